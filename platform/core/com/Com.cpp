// Class identifier text form and the server lock count.
#include "platform/core/com/Com.h"

#include <cstdio>

namespace com {

namespace {

// The counters are kept per module; objects and server locks are counted apart, so an unmatched
// unlock cannot cancel out a live object.
std::atomic<long> liveObjects{0};
std::atomic<long> serverLocks{0};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // A character that is not a hex digit in either case gives -1, which stops readHex.
    return -1;
}

// Reads `digits` hex digits at text[position], advancing position.
bool readHex(std::string_view text, size_t& position, int digits, uint64_t& value)
{
    // Shifts in four bits per digit, so "1F" gives 31; on a bad digit it fails with position on
    // that digit.
    value = 0;
    for (int i = 0; i < digits; ++i, ++position) {
        const int digit = position < text.size() ? hexDigit(text[position]) : -1;
        if (digit < 0)
            return false;
        value = value << 4 | static_cast<uint64_t>(digit);
    }
    return true;
}

bool readChar(std::string_view text, size_t& position, char expected)
{
    if (position >= text.size() || text[position] != expected)
        return false;
    ++position;
    return true;
}

} // namespace

std::optional<Guid> Guid::parse(std::string_view text)
{
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    if (text.size() != 38)
        return std::nullopt;
    // After the 38-character length check no trailing text is possible, and the reads walk the
    // fixed layout from the braces inward.
    Guid guid{};
    size_t position = 0;
    uint64_t value = 0;
    if (!readChar(text, position, '{') || !readHex(text, position, 8, value))
        return std::nullopt;
    guid.data1 = static_cast<uint32_t>(value);
    if (!readChar(text, position, '-') || !readHex(text, position, 4, value))
        return std::nullopt;
    guid.data2 = static_cast<uint16_t>(value);
    if (!readChar(text, position, '-') || !readHex(text, position, 4, value))
        return std::nullopt;
    guid.data3 = static_cast<uint16_t>(value);
    if (!readChar(text, position, '-'))
        return std::nullopt;
    // The last sixteen digits fill data4 byte by byte, with a '-' before the third byte, which
    // gives the groups of four and twelve digits.
    for (int i = 0; i < 8; ++i) {
        if (i == 2 && !readChar(text, position, '-'))
            return std::nullopt;
        if (!readHex(text, position, 2, value))
            return std::nullopt;
        guid.data4[i] = static_cast<uint8_t>(value);
    }
    if (!readChar(text, position, '}'))
        return std::nullopt;
    return guid;
}

std::string Guid::toString() const
{
    // 38 characters plus the terminating zero.
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  unsigned(data1), unsigned(data2), unsigned(data3), data4[0], data4[1], data4[2],
                  data4[3], data4[4], data4[5], data4[6], data4[7]);
    return text;
}

void lockServer()
{
    ++serverLocks;
}

void unlockServer()
{
    long current = serverLocks.load();
    // Decrements only while the count is above zero, retrying when another thread changed it in
    // between, so an unmatched unlock never drives it negative.
    while (current > 0 && !serverLocks.compare_exchange_weak(current, current - 1)) {
    }
}

long serverLockCount()
{
    // Sum of both counters; 0 means there is no live object and no lock.
    return liveObjects.load() + serverLocks.load();
}

void detail::objectCreated()
{
    // Called from Object's constructor, and objectDestroyed from its destructor, so every live
    // Object counts once.
    ++liveObjects;
}

void detail::objectDestroyed()
{
    --liveObjects;
}

} // namespace com
