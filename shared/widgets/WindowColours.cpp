// Palettes of the windows' named colours.
#include "shared/widgets/WindowColours.h"

#include "platform/widgets/Colour.h"

#include <QWidget>

QColor colourOf(WindowColour name)
{
    // The enumerator's value is passed on as a 0x00BBGGRR colour.
    return platform::fromWindowsColour(static_cast<std::uint32_t>(name));
}

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    // The palette is copied, one role is changed, and the copy is set back, so the other roles
    // keep their values.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void fillBackground(QWidget* widget, WindowColour colour)
{
    setColour(widget, QPalette::Window, colourOf(colour));
    // Without auto-fill the Window colour is not painted and the parent shows through.
    widget->setAutoFillBackground(true);
}
