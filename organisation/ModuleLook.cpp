// Colours, title font and the centring of the box in the organisation's small windows.
#include "organisation/ModuleLook.h"

#include "platform/Colour.h"

#include <QLabel>
#include <QWidget>

namespace organisation {
namespace {

// The colour is kept in its Windows form and converted by platform::fromWindowsColour where it is
// used.
constexpr std::uint32_t kClientColour = 16776176;

void fill(QWidget* widget, QColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Auto-fill is needed because a plain child widget does not paint its palette's Window role
    // without it.
    widget->setAutoFillBackground(true);
}

} // namespace

void applyModuleLook(QWidget* window, QWidget* leftPanel, QWidget* centrePanel, QWidget* rightPanel,
                     QLabel* title)
{
    // The window is white and the three panels take the client colour. The title is set in bold
    // 12-pixel 宋体 and drawn in QColor(0, 0, 128).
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

void centreBox(const QWidget* centre, QWidget* box, QWidget* picture, QWidget* title)
{
    // Example: a centre 400 wide and a box 300 wide give left 50. A box wider than the centre
    // makes left negative, and it is clamped to 0.
    int left = (centre->width() - box->width()) / 2;
    if (left < 1)
        left = 0;
    box->move(left, box->y());
    picture->move(left, picture->y());
    // The title is placed from the picture's new position, so the picture has to be moved first.
    title->move(picture->x() + picture->width(), title->y());
}

} // namespace organisation
