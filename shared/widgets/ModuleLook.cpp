// Colours, title font and the centring of the box in the small module windows.
#include "shared/widgets/ModuleLook.h"
#include "shared/widgets/WindowColours.h"

#include <QLabel>
#include <QWidget>

namespace {

} // namespace

void applyModuleLook(QWidget* window, QWidget* leftPanel, QWidget* centrePanel, QWidget* rightPanel,
                     QLabel* title)
{
    fillBackground(window, WindowColour::White);
    // The window is white, and the three panels all get the client colour.
    for (QWidget* panel : {leftPanel, centrePanel, rightPanel})
        fillBackground(panel, WindowColour::Client);
    QFont titleFont(QStringLiteral("宋体"));
    titleFont.setBold(true);
    // A pixel size, unlike a point size, keeps the title the same height on any screen resolution.
    titleFont.setPixelSize(12);
    title->setFont(titleFont);
    setColour(title, QPalette::WindowText, colourOf(WindowColour::Navy));
}

void CenterPanel(const QWidget* container, QWidget* panel, QWidget* icon, QWidget* heading)
{
    int left = (container->width() - panel->width()) / 2;
    // A panel wider than its container gives a negative left, which is clamped to 0 here.
    if (left < 1)
        left = 0;
    panel->move(left, panel->y());
    icon->move(left, icon->y());
    // Uses the icon's new x, so the heading follows the icon after it moves. Example: a container
    // of 600 and a panel of 400 put the panel and icon at 100.
    heading->move(icon->x() + icon->width(), heading->y());
}
