// Windows colour values (0x00BBGGRR) as Qt colours.
#pragma once

#include <QColor>
#include <cstdint>

namespace platform {

constexpr QRgb rgbFromWindowsColour(std::uint32_t value)
{
    return qRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline QColor fromWindowsColour(std::uint32_t value) { return QColor(rgbFromWindowsColour(value)); }

} // namespace platform
