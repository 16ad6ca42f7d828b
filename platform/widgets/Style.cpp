// Style sheets of the four skins: list views, trees, scroll bars, buttons, menus and frames.
#include "platform/widgets/Style.h"

#include <QAbstractScrollArea>
#include <QColor>

namespace platform {
namespace {

const char* sheetOf(SkinStyle style)
{
    switch (style) {
    case SkinStyle::DeepBlue:
        return "QTreeView, QListView, QTableView { border: 1px solid #1f3b63; }"
               "QScrollBar { background: #dfe8f5; }"
               "QScrollBar::handle { background: #3a5f95; border-radius: 3px; }"
               "QPushButton { background: #2d4f80; color: white; border: 1px solid #1f3b63; "
               "padding: 2px 8px; }";
    case SkinStyle::WinXP:
        return "QTreeView, QListView, QTableView { border: 1px solid #7f9db9; }"
               "QScrollBar { background: #eeede5; }"
               "QScrollBar::handle { background: #c1d3fb; border: 1px solid #7f9db9; "
               "border-radius: 3px; }"
               "QPushButton { background: qlineargradient(y1:0, y2:1, stop:0 #ffffff, stop:1 "
               "#d6d0c5);"
               " border: 1px solid #003c74; border-radius: 3px; padding: 2px 8px; }"
               "QProgressBar { border: 1px solid #7f9db9; } QProgressBar::chunk { background: "
               "#2fb32f; }";
    case SkinStyle::MacOS:
        // Menus: a black frame and a black side bar 26 pixels wide left of the items.
        return "QMenu { background: black; color: black; border: 1px solid black; padding: 0px;"
               " font: 10pt \"SimSun\"; }"
               "QMenu::item { background: white; color: black; height: 20px; margin-left: 26px;"
               " padding: 0px 16px 0px 6px; }"
               "QMenu::item:selected { background: #3973C4; color: white; }"
               "QMenu::separator { height: 12px; margin-left: 26px; background: white; }"
               "QPushButton { background: qlineargradient(y1:0, y2:1, stop:0 #fdfdfd, stop:1 "
               "#cfd6df);"
               " border: 1px solid #8a8a8a; border-radius: 8px; padding: 2px 10px; }"
               "QGroupBox { border: 1px solid #9a9a9a; border-radius: 4px; margin-top: 8px; }";
    case SkinStyle::BlueGlass:
        return "QWidget#skinTitleBar { background: qlineargradient(y1:0, y2:1, stop:0 #6f9fd8,"
               " stop:0.5 #3a6fb5, stop:1 #2a5a9a); border-top-left-radius: 11px;"
               " border-top-right-radius: 11px; }"
               "QLabel#skinCaption { color: white; font: bold 8pt \"Tahoma\"; }"
               "QToolButton { background: transparent; color: white; border: none; }";
    }
    return "";
}

} // namespace

void applySkin(QWidget* widget, SkinStyle style)
{
    // The skin joins the widget's own sheet, so that a font the form gives it stays. Bare
    // declarations become the rule they stand for, as rules cannot follow them.
    QString own = widget->styleSheet().trimmed();
    if (!own.isEmpty() && !own.contains(QLatin1Char('{')))
        own = QStringLiteral("* { %1 }").arg(own);
    const QString skin = QString::fromLatin1(sheetOf(style));
    widget->setStyleSheet(own.isEmpty() ? skin : own + QLatin1Char(' ') + skin);
}

void setSkinnedBackground(QAbstractScrollArea* view, const QColor& colour)
{
    // The view's own class, so that views inside it (a header) keep their colours.
    QString selector = QString::fromLatin1(view->metaObject()->className());
    selector.replace(QLatin1String("::"), QLatin1String("--"));
    view->setStyleSheet(
        view->styleSheet() +
        QStringLiteral(" %1 { background-color: %2; }").arg(selector, colour.name()));
}

} // namespace platform
