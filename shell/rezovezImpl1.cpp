// Main form start-up: the single-instance rule, the database connection, the login panel.
#include "shell/rezovezImpl1.h"

#include "ui_rezovezImpl1.h"

#include "platform/Colour.h"
#include "platform/HandlerGuard.h"
#include "platform/MessageBox.h"
#include "platform/NamedMutex.h"
#include "platform/Process.h"
#include "platform/Settings.h"
#include "platform/StreamedProperties.h"
#include "shell/MyFormm.h"
#include "shell/ProcessState.h"
#include "shell/ShellTexts.h"

#include <QEvent>
#include <cstring>

Trezovez::Trezovez(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::Trezovez>())
{
    ui_->setupUi(this);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    QPalette client = ui_->qujian->palette();
    client.setColor(QPalette::Window, platform::fromWindowsColour(16776176));
    ui_->qujian->setPalette(client);
    ui_->qujian->setAutoFillBackground(true);
    ui_->qujian->installEventFilter(this);
    for (QWidget* bar : {ui_->Panel3, ui_->Panel7, ui_->Panel18, ui_->Panel5})
        bar->hide();
    platform::setHandlerErrorCaption(kSystemCaption);
    ActiveFormCreate();
}

Trezovez::~Trezovez()
{
    if (CurrentModule && CurrentModule->parent() == ui_->qujian)
        delete CurrentModule.data();
}

void Trezovez::ActiveFormCreate()
{
    if (platform::createNamedMutex(QStringLiteral("PEMZ_KRDO_CLENT")) ==
        platform::NamedMutexResult::AlreadyExists) {
        platform::messageBox(this, QStringLiteral("系统已经运行!"), kSystemCaption,
                             platform::MB_OK | platform::MB_ICONERROR);
        platform::terminateProcess(1);
        return;
    }
    CurrentModule = nullptr;
    std::memset(&Config, 0, sizeof Config);
    LoginAttempts = 0;
    Permissions.clear();
    UnitTreeMode = 0;
    PaperChooseOne = 0;
    if (!ConnectDatabase())
        return;
    const QString prefill = platform::settings::loginPrefill();
    ui_->Edit1->setText(prefill);
    ui_->Edit2->setText(prefill);
}

bool Trezovez::ConnectDatabase()
{
    const QString connectionString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                                     platform::executableFolder() +
                                     QStringLiteral("pemz.con;Jet OLEDB:Database Password=") +
                                     platform::settings::databasePassword() +
                                     QStringLiteral(";Persist Security Info=True");
    SetFieldText(Config.ConnStr, connectionString);
    SetFieldText(Config.RootUnitNo, QStringLiteral("1010"));
    SetFieldText(Config.RootUnitName, QStringLiteral("Norvane"));
    try {
        // The full text goes to the connection: a long folder is not cut at the field's size.
        ADOConnection1.setConnectionString(connectionString);
        ADOConnection1.open();
    } catch (const std::exception&) {
        platform::messageBox(this, QStringLiteral("数据库连接失败！"), kSystemCaption, platform::MB_OK);
        platform::terminateProcess(1);
        return false;
    }
    DatabaseConnected = true;
    return true;
}

void Trezovez::ApplyStoredProperties(const platform::StreamedObject& stored)
{
    const QVariant width = stored.property("Width");
    const QVariant height = stored.property("Height");
    if (width.isValid() && height.isValid())
        resize(width.toInt(), height.toInt());
    const QVariant caption = stored.property("Caption");
    if (caption.isValid())
        setWindowTitle(caption.toString());
    const QVariant fontName = stored.property("Font.Name");
    const QVariant fontHeight = stored.property("Font.Height");
    QFont storedFont = font();
    if (fontName.isValid())
        storedFont.setFamily(fontName.toString());
    if (fontHeight.isValid() && fontHeight.toInt() != 0)
        storedFont.setPixelSize(std::abs(fontHeight.toInt()));
    setFont(storedFont);
    if (stored.property("Color").toString() == QLatin1String("clWhite")) {
        QPalette background = palette();
        background.setColor(QPalette::Window, Qt::white);
        setPalette(background);
    }
}

void Trezovez::CloseCurrentModule()
{
    if (CurrentModule) {
        TMyForm* closing = CurrentModule.data();
        CurrentModule = nullptr;
        closing->close();
        delete closing;
    }
}

void Trezovez::OpenModule(TMyForm* window, int extras)
{
    CloseCurrentModule();
    CurrentModule = window;
    HandOverContext(*window, extras);
    window->setParent(ui_->qujian);
    window->setGeometry(ui_->qujian->rect());
    window->show();
}

void Trezovez::HandOverContext(TMyForm& window, int extras)
{
    window.Conn = &ADOConnection1;
    window.PageRows = PageRows;
    window.EmpName = EmpName;
    window.EmpNo = EmpNo;
    window.UnitName = UnitName;
    window.UnitNo = UnitNo;
    window.RootUnitNo = FieldText(Config.RootUnitNo);
    window.UnitTreeMode = UnitTreeMode;
    window.PaperChooseOne = PaperChooseOne;
    window.Permissions = Permissions;
    window.ServerHost = ServerHost;
    window.SiteHost = SiteHost;
    if (extras & WithRoleNames)
        window.RoleNames = RoleNames;
    if (extras & WithRootUnitName)
        window.RootUnitName = FieldText(Config.RootUnitName);
}

bool Trezovez::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->qujian && event->type() == QEvent::Resize)
        platform::guarded(this, [this] { qujianResize(); });
    return QWidget::eventFilter(watched, event);
}

void Trezovez::qujianResize()
{
    QWidget* client = ui_->qujian;
    QWidget* login = ui_->Panel1;
    login->move(std::max(0, (client->width() - login->width()) / 2),
                std::max(0, (client->height() - login->height()) / 2));
    if (CurrentModule && CurrentModule->parentWidget() == client)
        CurrentModule->setGeometry(client->rect());
}
