// Skinned looks by style name, as Qt style sheets applied to a widget and its children.
#pragma once

class QWidget;

namespace platform {

enum class SkinStyle { DeepBlue, WinXP, MacOS, BlueGlass };

void applySkin(QWidget* widget, SkinStyle style);

} // namespace platform
