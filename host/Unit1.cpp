// Host window: frame, title bar buttons with the system menu, key handling and the control's
// creation.
#include "host/Unit1.h"

#include "ui_Unit1.h"

#include "platform/core/StreamedProperties.h"
#include "platform/core/com/Activation.h"
#include "platform/core/com/OleControl.h"
#include "platform/widgets/Style.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <stdexcept>

namespace {

// The class identifier that CreateControl parses and passes to CoCreateInstance.
const char* const kControlClassId = "{20BCAC91-B282-46FF-84CB-5404D7479D72}";

// Title bar of three pictures: left 162 px, stretched middle, right 101 px.
class TitleBarPainter : public QObject {
public:
    using QObject::QObject;
    // Returning false lets the bar's own paint handler run after these pictures are drawn, so
    // anything it paints lands on top of them.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* bar = static_cast<QWidget*>(watched);
        QPainter painter(bar);
        // Static pixmaps load once, on the first paint, and are shared by every bar this filter
        // paints.
        static const QPixmap left(":/pictures/titleleft.png");
        static const QPixmap middle(":/pictures/titlemiddle.png");
        static const QPixmap right(":/pictures/titleright.png");
        const int height = bar->height();
        painter.drawPixmap(QRect(0, 0, left.width(), height), left);
        // The middle picture is stretched over whatever the two ends leave. With a 690 px bar that
        // is 690 - 162 - 101 = 427 px.
        painter.drawPixmap(
            QRect(left.width(), 0, bar->width() - left.width() - right.width(), height), middle);
        painter.drawPixmap(QRect(bar->width() - right.width(), 0, right.width(), height), right);
        return false;
    }
};

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>())
{
    ui_->setupUi(this);
    setWindowFlag(Qt::FramelessWindowHint);
    platform::applySkin(ui_->skinTitleBar, platform::SkinStyle::BlueGlass);
    // Qt runs a widget's event filters in reverse order of installation, so the form's drag filter
    // installed next sees the bar's events before this painter. The painter is parented to the bar
    // and is deleted with it.
    ui_->skinTitleBar->installEventFilter(new TitleBarPainter(ui_->skinTitleBar));
    ui_->skinTitleBar->installEventFilter(this);
    ui_->systemMenuButton->setIcon(QIcon(QStringLiteral(":/pictures/sysmenu.png")));
    ui_->minimiseButton->setIcon(QIcon(QStringLiteral(":/pictures/minimise.png")));
    ui_->closeButton->setIcon(QIcon(QStringLiteral(":/pictures/close.png")));
    // Sets the maximise picture for the initial state, because no WindowStateChange has arrived
    // yet.
    ShowWindowStateOnButtons();
    connect(ui_->closeButton, &QToolButton::clicked, this, &QWidget::close);
    connect(ui_->minimiseButton, &QToolButton::clicked, this, &QWidget::showMinimized);
    connect(ui_->maximiseButton, &QToolButton::clicked, this,
            [this] { isMaximized() ? showNormal() : showMaximized(); });
    // The menu must exist before the button can call ShowSystemMenu, which pops up systemMenu_.
    CreateSystemMenu();
    connect(ui_->systemMenuButton, &QToolButton::clicked, this, &TForm1::ShowSystemMenu);
    // Runs last. Its exceptions leave the constructor, and main reports them and returns.
    CreateControl();
}

TForm1::~TForm1()
{
    // Deactivates in place before releasing the form's reference. The queried interface adds its
    // own reference, which is released straight after.
    if (control_) {
        com::IOleInPlaceActivation* activation = nullptr;
        if (control_->QueryInterface(com::IID_IOleInPlaceActivation,
                                     reinterpret_cast<void**>(&activation)) == com::S_OK) {
            activation->InPlaceDeactivate();
            activation->Release();
        }
        control_->Release();
    }
}

// Loaded into the control by CreateControl, but only when the control offers IPersistStreamInit.
QByteArray TForm1::StoredControlData()
{
    using Kind = platform::StreamedProperty::Kind;
    platform::StreamedObject stored;
    stored.className = "Trezovez";
    stored.objectName = "rezovez";
    stored.properties = {
        {"Left", 0, Kind::Integer},
        {"Top", 30, Kind::Integer},
        {"Width", 690, Kind::Integer},
        {"Height", 466, Kind::Integer},
        {"AxBorderStyle", QByteArray("afbNone"), Kind::Identifier},
        {"Caption", QByteArray("rezovez"), Kind::String},
        {"Color", QByteArray("clWhite"), Kind::Identifier},
        {"Font.Charset", QByteArray("DEFAULT_CHARSET"), Kind::Identifier},
        {"Font.Color", QByteArray("clWindowText"), Kind::Identifier},
        {"Font.Height", -11, Kind::Integer},
        {"Font.Name", QByteArray("MS Sans Serif"), Kind::String},
        {"Font.Style", QVariant::fromValue(QList<QByteArray>()), Kind::Set},
        {"OldCreateOrder", false, Kind::Boolean},
        {"PixelsPerInch", 96, Kind::Integer},
        {"TextHeight", 13, Kind::Integer},
    };
    return platform::writeStreamedObject(stored);
}

QWidget* TForm1::ControlSite() const
{
    return ui_->rezovez1;
}

void TForm1::CreateControl()
{
    const com::Guid classId = *com::Guid::parse(kControlClassId);
    QString error;
    const com::HRESULT created = com::CoCreateInstance(classId, nullptr, com::IID_IUnknown,
                                                       reinterpret_cast<void**>(&control_), &error);
    // The layer's own error text is preferred, and an empty one falls back to "Class not
    // registered".
    if (created != com::S_OK || !control_)
        throw std::runtime_error(
            (error.isEmpty() ? QStringLiteral("Class not registered") : error).toStdString());

    com::IPersistStreamInit* persist = nullptr;
    // This step is optional: a control without IPersistStreamInit keeps its defaults. A control
    // that has it but refuses the data stops the creation.
    if (control_->QueryInterface(com::IID_IPersistStreamInit, reinterpret_cast<void**>(&persist)) ==
        com::S_OK) {
        const com::HRESULT loaded = persist->Load(StoredControlData());
        persist->Release();
        if (loaded != com::S_OK)
            throw std::runtime_error("The control refused its stored properties");
    }
    com::IOleInPlaceActivation* activation = nullptr;
    // In-place activation is required, unlike persistence.
    if (control_->QueryInterface(com::IID_IOleInPlaceActivation,
                                 reinterpret_cast<void**>(&activation)) != com::S_OK)
        throw std::runtime_error("The control cannot be activated in place");
    // Activates the control in ui_->rezovez1, the same widget ControlSite returns.
    const com::HRESULT activated = activation->InPlaceActivate(ui_->rezovez1);
    // Released before the result is checked, so the reference is returned on failure too.
    activation->Release();
    if (activated != com::S_OK)
        throw std::runtime_error("The control could not be activated");
}

void TForm1::CreateSystemMenu()
{
    systemMenu_ = new QMenu(this);
    systemMenu_->setObjectName(QStringLiteral("systemMenu"));
    QAction* restore =
        systemMenu_->addAction(QStringLiteral("还原(&R)"), this, &QWidget::showNormal);
    QAction* minimise =
        systemMenu_->addAction(QStringLiteral("最小化(&N)"), this, &QWidget::showMinimized);
    QAction* maximise =
        systemMenu_->addAction(QStringLiteral("最大化(&X)"), this, &QWidget::showMaximized);
    systemMenu_->addSeparator();
    QAction* close = systemMenu_->addAction(QStringLiteral("关闭(&C)"), this, &QWidget::close);
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // As the window stands when the menu opens: what it already is, it offers no more.
    connect(systemMenu_, &QMenu::aboutToShow, this, [this, restore, minimise, maximise] {
        // Restore is offered only when the window is maximised or minimised.
        restore->setEnabled(isMaximized() || isMinimized());
        minimise->setEnabled(!isMinimized());
        maximise->setEnabled(!isMaximized());
    });
}

void TForm1::ShowSystemMenu()
{
    QToolButton* button = ui_->systemMenuButton;
    // Opens the menu at the button's lower-left corner, in screen coordinates.
    systemMenu_->popup(button->mapToGlobal(QPoint(0, button->height())));
}

// The maximise button shows the restore picture while the window is maximised.
void TForm1::ShowWindowStateOnButtons()
{
    ui_->maximiseButton->setIcon(QIcon(isMaximized() ? QStringLiteral(":/pictures/restore.png")
                                                     : QStringLiteral(":/pictures/maximise.png")));
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange)
        ShowWindowStateOnButtons();
    // Calls the base handler after the pictures are updated, so Qt's default handling of the
    // change still runs.
    QWidget::changeEvent(event);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // Does not call QWidget::keyPressEvent, so no key that reaches the form passes on to a parent.
    FormKeyPress(event);
}

void TForm1::FormKeyPress(QKeyEvent* event)
{
    // A character key that reaches the window itself is discarded.
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->skinTitleBar) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Stores the distance from the press point to the frame's top-left corner, so moving
            // keeps the grabbed point under the cursor. Example: a press at (500,15) on a frame at
            // (400,0) stores (100,15), and the cursor at (600,40) then puts the frame at (500,25).
            // A maximised window is not dragged.
            dragOffset_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() -
                          frameGeometry().topLeft();
        } else if (event->type() == QEvent::MouseMove && !isMaximized()) {
            move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragOffset_);
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            isMaximized() ? showNormal() : showMaximized();
        }
    }
    // The base filter returns false, so the title bar still receives every event it watched.
    return QWidget::eventFilter(watched, event);
}
