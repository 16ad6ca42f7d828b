// Windows colour values (0x00BBGGRR) as Qt colours.
#pragma once

#include <QColor>
#include <cstdint>

namespace platform {

// Windows keeps red in the low byte, so 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF. The
// top byte is ignored.
constexpr QRgb rgbFromWindowsColour(std::uint32_t value)
{
    return qRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline QColor fromWindowsColour(std::uint32_t value)
{
    return QColor(rgbFromWindowsColour(value));
}

inline std::uint32_t toWindowsColour(const QColor& colour)
{
    // This is the reverse packing. The top byte stays 0 and the colour's alpha is dropped.
    return std::uint32_t(colour.red()) | std::uint32_t(colour.green()) << 8 |
           std::uint32_t(colour.blue()) << 16;
}

} // namespace platform
