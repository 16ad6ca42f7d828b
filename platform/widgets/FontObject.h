// The standard font object of automation, showing and changing a widget's font.
#pragma once

#include "platform/core/com/Dispatch.h"

class QWidget;

namespace com {

// The standard font object (Name 0, Size 2 in points, Bold 3, Italic 4, Underline 5,
// Strikethrough 6) as a live view of a widget's font: reading gives the widget's current font,
// writing changes it. Once the widget is gone every call returns E_UNEXPECTED.
ComPtr<IFontDisp> createFontObject(QWidget* widget);
// Gives the widget the font that any font object describes.
HRESULT applyFontObject(IFontDisp* font, QWidget* widget);

} // namespace com
