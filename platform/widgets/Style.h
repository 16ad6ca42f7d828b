// Skinned looks by style name, as Qt style sheets applied to a widget and its children.
#pragma once

class QAbstractScrollArea;
class QColor;
class QWidget;

namespace platform {

enum class SkinStyle { DeepBlue, WinXP, MacOS, BlueGlass };

void applySkin(QWidget* widget, SkinStyle style);

// The colour of a skinned view's content area. A palette colour gives way to the skin's sheet,
// so the colour joins the sheet.
void setSkinnedBackground(QAbstractScrollArea* view, const QColor& colour);

} // namespace platform
