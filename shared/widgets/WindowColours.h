// The named colours of this system's windows and the one way a window takes them on.
#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

class QWidget;

// Windows colour values (0x00BBGGRR) of the colours the windows use.
enum class WindowColour : std::uint32_t {
    White = 0xFFFFFF,
    Black = 0x000000,
    Gray = 0x808080,
    Navy = 0x800000,    // titles of the small module windows
    Blue = 0xFF0000,    // the main form's highlighted menu entry
    Client = 16776176,  // module windows, their panels and the odd rows of lists
    EvenRow = 16510676, // the even rows of lists (the first of a page)
    Tree = 16508116,    // unit and book trees
};

QColor colourOf(WindowColour name);

// Sets one colour of widget's palette; the background shows it only where it is filled.
void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// Paints widget's own background in colour instead of showing its parent's.
void fillBackground(QWidget* widget, WindowColour colour);
