// Reading and writing the block's text fields in code page 936.
#include "shell/rules/ConfigBlock.h"

#include "platform/core/CodePage.h"

#include <cstring>

QString fieldTextOf(const char* field, std::size_t length)
{
    return platform::fromCodePage936(QByteArray(field, static_cast<qsizetype>(length)));
}

void setFieldText(char* field, std::size_t size, const QString& text)
{
    std::memset(field, 0, size);
    QByteArray bytes = platform::toCodePage936(text);
    std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), size - 1);
    // Never cut a double-byte character in half.
    std::size_t cut = 0;
    while (cut < length) {
        const bool lead = static_cast<unsigned char>(bytes[cut]) >= 0x81;
        const std::size_t width = lead ? 2 : 1;
        if (cut + width > length)
            break;
        cut += width;
    }
    std::memcpy(field, bytes.constData(), cut);
}
