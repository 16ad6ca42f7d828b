// The 426-byte block with the connection string and the top unit; the same bytes are the
// exam server's reply.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

#pragma pack(push, 1)
struct ConfigBlock {
    char ConnStr[256];
    char RootUnitName[100];
    char RootUnitNo[50];
    char ServerTime[20];
};
#pragma pack(pop)
static_assert(sizeof(ConfigBlock) == 426, "ConfigBlock is the 426-byte wire record");

QString fieldTextOf(const char* field, std::size_t length);

// A zero-terminated code-page-936 field read only within its own size.
template <std::size_t Size> QString fieldText(const char (&field)[Size])
{
    std::size_t length = 0;
    while (length < Size && field[length] != '\0')
        ++length;
    return fieldTextOf(field, length);
}

// Writes text as code page 936, cut to leave room for the closing zero, the rest zero-filled.
void setFieldText(char* field, std::size_t size, const QString& text);
template <std::size_t Size> void setFieldText(char (&field)[Size], const QString& text)
{
    setFieldText(field, Size, text);
}
