// Colours, title font and the centring of the box in the small module windows.
#include "shared/widgets/ModuleLook.h"

#include "platform/widgets/Colour.h"

#include <QLabel>
#include <QWidget>

namespace {

constexpr std::uint32_t kClientColour = 16776176;

void fill(QWidget* widget, QColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

void applyModuleLook(QWidget* window, QWidget* leftPanel, QWidget* centrePanel, QWidget* rightPanel,
                     QLabel* title)
{
    fill(window, Qt::white);
    for (QWidget* panel : {leftPanel, centrePanel, rightPanel})
        fill(panel, platform::fromWindowsColour(kClientColour));
    QFont titleFont(QStringLiteral("宋体"));
    titleFont.setBold(true);
    titleFont.setPixelSize(12);
    title->setFont(titleFont);
    QPalette navy = title->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    title->setPalette(navy);
}

void CenterPanel(const QWidget* container, QWidget* panel, QWidget* icon, QWidget* heading)
{
    int left = (container->width() - panel->width()) / 2;
    if (left < 1)
        left = 0;
    panel->move(left, panel->y());
    icon->move(left, icon->y());
    heading->move(icon->x() + icon->width(), heading->y());
}
