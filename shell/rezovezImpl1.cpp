// Main form: start-up with the single-instance rule and the database connection, the login,
// the two faces of the menu bar and the opening of module windows in the client panel.
#include "shell/rezovezImpl1.h"

#include "ui_rezovezImpl1.h"

#include "platform/core/Clock.h"
#include "platform/core/NamedMutex.h"
#include "platform/core/Process.h"
#include "platform/core/Settings.h"
#include "platform/core/StreamedProperties.h"
#include "platform/core/Text.h"
#include "platform/core/Translation.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PasswordChar.h"
#include "platform/widgets/Style.h"
#include "platform/widgets/WaitCursor.h"
#include "shared/rules/Lookup.h"
#include "shared/rules/Permissions.h"
#include "shared/rules/ProcessState.h"
#include "shared/widgets/MyFormm.h"
#include "shared/widgets/ShellTexts.h"
#include "shared/widgets/WindowColours.h"
#include "shell/ServerExchange.h"
#include "shell/rules/Login.h"

#include <QAction>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cstring>

namespace {

// mk3's fixed width. ResetHighlights restores it on every reset, and LayOutMenuLabels never
// resizes mk3, so this width, not mk3's caption, places mk4 and the labels after it.
constexpr int kExamLabelWidth = 77;

// The warnings that Login, RefusedDuringExam, Granted and Panel10Click show through systemMessage;
// the exit question's answer decides whether the process ends.
const QString kEmptyLoginName = QStringLiteral("登陆的工号不能为空，请再次输入！");
const QString kMismatch = QStringLiteral("输入的员工号和密码不匹配，请检查！");
const QString kExamRunning = QStringLiteral("正在考试中，不允许进行页面切换！");
const QString kNotGranted = QStringLiteral("对不起，你没有该模块的管理权限！");
const QString kConfirmExit = QStringLiteral("是否确认退出系统？");

// The two faces of the menu labels mk1 … mk9: learner caption, management caption and the
// menu the label drops down on the management face.
struct LabelFace {
    // An empty learner caption hides the label on the learner face, as ShowLearnerMenu does for
    // mk7 to mk9.
    QString learner;
    QString management;
    // Object name of a QMenu among the form's children, looked up by ShowManagementMenu; nullptr
    // means a click opens a module by caption instead of dropping a menu down.
    const char* menu;
};
// Built once on the first call and shared by both faces; entry i belongs to menuLabels_[i], so mk1
// is entry 0 and mk9 entry 8.
const std::array<LabelFace, 9>& labelFaces()
{
    static const std::array<LabelFace, 9> faces = {{
        {QStringLiteral("电子公告"), QStringLiteral("公告管理"), nullptr},
        {QStringLiteral("| 书本学习"), QStringLiteral("| 单位管理"), "danweiMenu"},
        {QStringLiteral("| 正式考试"), QStringLiteral("| 书本管理"), "shubenMenu"},
        {QStringLiteral("| 模拟考试"), QStringLiteral("| 试题管理"), "shitiMenu"},
        {QStringLiteral("| 个人成绩"), QStringLiteral("| 试卷管理"), nullptr},
        {QStringLiteral("| 修改密码"), QStringLiteral("| 计划管理"), nullptr},
        {QString(), QStringLiteral("| 成绩管理"), "chenjiMenu"},
        {QString(), QStringLiteral("| 角色管理"), nullptr},
        {QString(), QStringLiteral("| 系统管理"), nullptr},
    }};
    return faces;
}

} // namespace

QPointer<TMyForm> CurrentModule;

Trezovez::Trezovez(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::Trezovez>())
{
    // Qt's own texts (box buttons, file dialogs) in Chinese, whatever language the host has.
    platform::installQtTranslation(QLocale(QLocale::Chinese, QLocale::China));
    platform::showWaitCursorWhileWaitingForLocks();
    ui_->setupUi(this);
    platform::setPasswordChar(ui_->Edit2, QLatin1Char('*'));
    // Points at the member connection, which lives as long as the form; HandOverContext sets it
    // again on each hand-over.
    context.Conn = &ADOConnection1;
    ui_->Label1->setTextFormat(Qt::PlainText);
    // A child of the form, so Qt deletes it with the form; its blockReceived is the only way a
    // server reply reaches Config.
    ClientSocket1 = new ServerExchange(this);
    connect(ClientSocket1, &ServerExchange::blockReceived, this,
            [this](const ConfigBlock& block) { ApplyServerBlock(block); });
    setColour(this, QPalette::Window, colourOf(WindowColour::White));
    fillBackground(ui_->qujian, WindowColour::Client);
    fillBackground(ui_->Panel7, WindowColour::Black);
    fillBackground(ui_->Panel5, WindowColour::Black);
    fillBackground(ui_->Panel18, WindowColour::Gray);
    // Lets eventFilter see qujian's Resize events, which recentre the login panel and stretch the
    // current module.
    ui_->qujian->installEventFilter(this);
    // The banner and bars stay hidden until a login; ShowApplication shows them and Panel8Click
    // hides them again.
    for (QWidget* bar : {ui_->Panel3, ui_->Panel7, ui_->Panel18, ui_->Panel5})
        bar->hide();
    platform::setHandlerErrorCaption(kSystemCaption);
    // Wiring comes first; ActiveFormCreate runs last because it may end the process, and on
    // success it leaves the login boxes filled.
    WireNavigation();
    ActiveFormCreate();
}

Trezovez::~Trezovez()
{
    // Deleted in the destructor's body, while members such as ADOConnection1 still exist, rather
    // than later among qujian's children in QWidget's destructor. The parent check skips a window
    // that is no longer in qujian; the QPointer is null once the window is gone.
    if (CurrentModule && CurrentModule->parent() == ui_->qujian)
        delete CurrentModule.data();
}

void Trezovez::WireNavigation()
{
    // This order is the index into labelFaces() and dropDowns_: mk1 at 0 through mk9 at 8.
    menuLabels_ = {ui_->mk1, ui_->mk2, ui_->mk3, ui_->mk4, ui_->mk5,
                   ui_->mk6, ui_->mk7, ui_->mk8, ui_->mk9};
    // The nine menu labels plus the four bottom-bar tab labels all share the bold bar font and the
    // pointer highlight.
    highlighted_ = {menuLabels_.begin(), menuLabels_.end()};
    highlighted_ << ui_->Panel8 << ui_->Panel10 << ui_->Panel21 << ui_->Panel19;

    QFont barFont(QStringLiteral("宋体"));
    barFont.setBold(true);
    barFont.setPixelSize(14);
    for (QLabel* label : highlighted_) {
        label->setFont(barFont);
        label->setTextFormat(Qt::PlainText);
        label->setCursor(Qt::PointingHandCursor);
    }
    setColour(ui_->Label1, QPalette::WindowText, colourOf(WindowColour::White));
    for (QMenu* menu : {ui_->danweiMenu, ui_->shubenMenu, ui_->shitiMenu, ui_->chenjiMenu})
        platform::applySkin(menu, platform::SkinStyle::MacOS);

    // clicks_ maps each clickable object to its handler; eventFilter runs the handler on a
    // left-button release. Each tab shares its handler with its icon.
    for (QLabel* label : menuLabels_)
        clicks_.insert(label, [this, label] { MenuLabelClick(label); });
    clicks_.insert(ui_->Panel19, [this] { Panel19Click(); });
    clicks_.insert(ui_->Image12, [this] { Panel19Click(); });
    clicks_.insert(ui_->Panel21, [this] { Panel21Click(); });
    clicks_.insert(ui_->Image14, [this] { Panel21Click(); });
    clicks_.insert(ui_->Panel8, [this] { Panel8Click(); });
    clicks_.insert(ui_->Image5, [this] { Panel8Click(); });
    clicks_.insert(ui_->Panel10, [this] { Panel10Click(); });
    clicks_.insert(ui_->Image2, [this] { Panel10Click(); });
    // QHash keys are unique, so each clickable object is given the filter once by this loop.
    for (QObject* clickable : clicks_.keys())
        clickable->installEventFilter(this);

    // The pointer over a label highlights it; over the banner, the bars and the icons it only
    // clears the highlights.
    QList<QWidget*> tracked = {ui_->Panel3,  ui_->Image1, ui_->Panel7, ui_->menuLabels,
                               ui_->Panel5,  ui_->Label1, ui_->Image2, ui_->Image5,
                               ui_->Image12, ui_->Image14};
    // Mouse tracking sends moves without a held button, so the highlight follows the bare pointer.
    for (QLabel* label : highlighted_)
        tracked << label;
    for (QWidget* widget : tracked) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }

    // Each action's objectName, such as "N1", is the key MenuItemClick passes to findEntry.
    for (QAction* item : {ui_->N1, ui_->N2, ui_->N7, ui_->N8, ui_->N9, ui_->N10, ui_->N11, ui_->N13,
                          ui_->N14, ui_->N20, ui_->N21, ui_->N22})
        platform::connectGuarded(item, &QAction::triggered, this,
                                 [this, item] { MenuItemClick(item); });
    platform::connectGuarded(ui_->Image7, &platform::PictureButton::clicked, this,
                             [this] { Image7Click(); });
    // The login panel's Image8 exits like the bottom bar's exit tab.
    platform::connectGuarded(ui_->Image8, &platform::PictureButton::clicked, this,
                             [this] { Panel10Click(); });
    platform::connectGuarded(ui_->Edit1, &QLineEdit::returnPressed, this,
                             [this] { Image7Click(); });
    platform::connectGuarded(ui_->Edit2, &QLineEdit::returnPressed, this,
                             [this] { Image7Click(); });
    // Lets eventFilter take Tab in the login-name box.
    ui_->Edit1->installEventFilter(this);
}

void Trezovez::ActiveFormCreate()
{
    // A second running copy finds the mutex already created, reports it and ends with exit code 1.
    if (platform::createNamedMutex(QStringLiteral("PEMZ_KRDO_CLENT")) ==
        platform::NamedMutexResult::AlreadyExists) {
        systemMessage(this, QStringLiteral("系统已经运行!"),
                      platform::MB_OK | platform::MB_ICONERROR);
        platform::terminateProcess(1);
        return;
    }
    CurrentModule = nullptr;
    // Config is raw bytes, filled by memcpy in ServerExchange, so zeroing clears every text field
    // until ConnectDatabase and a server block set them.
    std::memset(&Config, 0, sizeof Config);
    LoginAttempts = 0;
    context.Permissions.clear();
    context.UnitTreeMode = 0;
    context.PaperChooseOne = 0;
    // On failure FailConnection has already shown its message and ended the process; the boxes are
    // not prefilled.
    if (!ConnectDatabase())
        return;
    PrefillLoginBoxes();
}

// The built-in text of both login boxes, the login-name box first.
void Trezovez::PrefillLoginBoxes()
{
    // One setting fills both boxes.
    const QString prefill = platform::settings::loginPrefill();
    ui_->Edit1->setText(prefill);
    ui_->Edit2->setText(prefill);
}

bool Trezovez::ConnectDatabase()
{
    const QString provider = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");
    const QString file = platform::executableFolder() + QStringLiteral("pemz.con");
    const QString key = QStringLiteral(";Jet OLEDB:Database Password=") +
                        platform::settings::databasePassword() +
                        QStringLiteral(";Persist Security Info=True");
    // Config keeps the unquoted string; the opened connection uses the quoted one built below. The
    // root unit number and name here stand until a server block replaces Config.
    setFieldText(Config.ConnStr, provider + file + key);
    setFieldText(Config.RootUnitNo, QStringLiteral("1010"));
    setFieldText(Config.RootUnitName, QStringLiteral("Norvane"));
    try {
        // The connection gets the full path, quoted: a folder may hold ';' or quotes, and a
        // long folder is not cut at the field's size.
        QString quotedFile = file;
        quotedFile.replace(QLatin1Char('"'), QLatin1String("\"\""));
        ADOConnection1.setConnectionString(provider + QLatin1Char('"') + quotedFile +
                                           QLatin1Char('"') + key);
        ADOConnection1.open();
    } catch (const std::exception&) {
        return FailConnection();
    }
    // A file cut short or damaged in its first pages opens with its key; it fails here instead
    // of at every login.
    if (!login::loginTablesReadable(&ADOConnection1)) {
        ADOConnection1.close();
        return FailConnection();
    }
    // Set only after both the open and the table check succeed.
    DatabaseConnected = true;
    return true;
}

// Returns false so a caller can end with return FailConnection().
bool Trezovez::FailConnection()
{
    systemMessage(this, QStringLiteral("数据库连接失败！"), platform::MB_OK);
    platform::terminateProcess(1);
    return false;
}

void Trezovez::ApplyStoredProperties(const platform::StreamedObject& stored)
{
    const QVariant width = stored.property("Width");
    const QVariant height = stored.property("Height");
    // The size is applied only when both width and height are stored; each other property is
    // applied on its own.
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
    // A stored height of -12 gives a 12-pixel font, as does 12; 0 leaves the current size.
    if (fontHeight.isValid() && fontHeight.toInt() != 0)
        storedFont.setPixelSize(std::abs(fontHeight.toInt()));
    setFont(storedFont);
    // Only "clWhite" is acted on; any other stored colour leaves the palette set in the
    // constructor.
    if (stored.property("Color").toString() == QLatin1String("clWhite"))
        setColour(this, QPalette::Window, colourOf(WindowColour::White));
}

// ---- Exam server ----

void Trezovez::ExamClose()
{
    ResetHighlights();
    // The send returns at once; any reply arrives later through blockReceived and
    // ApplyServerBlock.
    ClientSocket1->NotifyExamEnd(context.ServerHost);
}

void Trezovez::ApplyServerBlock(const ConfigBlock& block)
{
    // The whole block replaces Config, so the next window opened gets the server's root unit from
    // HandOverContext.
    Config = block;
    ui_->Label1->setText(fieldText(Config.RootUnitName));
    const QDateTime serverTime =
        QDateTime::fromString(fieldText(Config.ServerTime), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A time not in exactly that form parses as invalid and leaves the clock alone.
    if (serverTime.isValid())
        platform::setLocalClock(serverTime);
}

// ---- Login ----

void Trezovez::Image7Click()
{
    ResetHighlights();
    Login(ui_->Edit1->text(), ui_->Edit2->text(), true);
}

void Trezovez::LoginSystem(const QString& user, const QString& password)
{
    ResetHighlights();
    Login(user, password, false);
}

void Trezovez::Login(const QString& typedName, const QString& typedPassword, bool fromLoginPanel)
{
    // Only trailing spaces go; leading ones stay part of the name and password.
    const QString name = platform::trimTrailing(typedName);
    const QString password = platform::trimTrailing(typedPassword);
    if (name.isEmpty()) {
        systemMessage(this, kEmptyLoginName, platform::MB_OK | platform::MB_ICONWARNING);
    } else {
        // Counts every attempt with a name, successful or not; an empty name is not counted.
        // Panel8Click resets it to 0.
        ++LoginAttempts;
        bool loggedIn = false;
        // The maintenance login is tried first, skips the credential lookup and gets a fixed
        // permission set; both kinds of login load the system settings.
        if (login::isMaintenanceLogin(name, password)) {
            LoadSystemSettings();
            context.Permissions = login::kMaintenancePermissions;
            loggedIn = true;
        } else if (CheckCredentials(name, password)) {
            LoadSystemSettings();
            context.Permissions = GetPermissions(context.EmpNo);
            loggedIn = true;
        } else {
            systemMessage(this, kMismatch, platform::MB_OK | platform::MB_ICONWARNING);
        }
        if (loggedIn)
            ShowApplication(fromLoginPanel);
    }
    // Checked after every call, so once the count reaches 3 the process ends, whatever this
    // attempt's outcome.
    if (LoginAttempts >= 3)
        platform::terminateProcess(1);
}

void Trezovez::ShowApplication(bool fromLoginPanel)
{
    ui_->Panel1->hide();
    for (QWidget* bar : {ui_->Panel3, ui_->Panel5, ui_->Panel7, ui_->Panel18})
        bar->show();
    ShowStudyPage();
    // Non-empty permissions show both tabs and their icons; empty ones hide the management tab and
    // its icon. Expired plans are closed only for a panel login with permissions.
    if (!context.Permissions.isEmpty()) {
        for (QWidget* tab : {ui_->Image14, ui_->Panel21, ui_->Image12, ui_->Panel19})
            tab->show();
        if (fromLoginPanel)
            CloseExpiredPlans();
    } else {
        ui_->Panel19->hide();
        ui_->Image12->hide();
    }
}

bool Trezovez::CheckCredentials(const QString& loginName, const QString& password)
{
    const std::optional<login::Person> person =
        login::CheckCredentials(&ADOConnection1, loginName, password);
    if (!person)
        return false;
    // Only a match copies the person into the context; a failed check leaves it as it was.
    context.UnitNo = person->UnitNo;
    context.EmpName = person->EmpName;
    context.EmpNo = person->EmpNo;
    context.UnitName = person->UnitName;
    return true;
}

void Trezovez::LoadSystemSettings()
{
    // Seeded with the context's current values and copied back in full after the load.
    login::SystemSettings settings{context.PageRows, context.UnitTreeMode, context.PaperChooseOne};
    login::LoadSystemSettings(&ADOConnection1, settings);
    context.PageRows = settings.PageRows;
    context.UnitTreeMode = settings.UnitTreeMode;
    context.PaperChooseOne = settings.PaperChooseOne;
}

QString Trezovez::GetPermissions(const QString& personNumber)
{
    return login::GetPermissions(&ADOConnection1, personNumber, context.RoleNames);
}

QString Trezovez::GetRoleNames(const QString& roleList)
{
    return ::GetRoleNames(&ADOConnection1, roleList);
}

QString Trezovez::GetRolePermissions(const QString& roleNumber)
{
    return login::GetRolePermissions(&ADOConnection1, roleNumber);
}

void Trezovez::CloseExpiredPlans()
{
    login::CloseExpiredPlans(&ADOConnection1, context.EmpNo, platform::now());
}

// ---- Navigation ----

void Trezovez::ShowStudyPage()
{
    if (RefusedDuringExam())
        return;
    // The study entry opens first. The management pass shows all nine labels, then the learner
    // pass sets the final face: learner captions, mk7 to mk9 hidden and no drop-down menus.
    OpenEntry(*modules::findEntry(QStringLiteral("Panel21")));
    ShowManagementMenu();
    ShowLearnerMenu();
    ResetHighlights();
}

void Trezovez::ShowManagementMenu()
{
    for (std::size_t i = 0; i < menuLabels_.size(); ++i) {
        const LabelFace& face = labelFaces()[i];
        menuLabels_[i]->setText(face.management);
        menuLabels_[i]->show();
        // findChild returns nullptr when no menu has that name, and the label then opens a module
        // instead.
        dropDowns_[i] = face.menu ? findChild<QMenu*>(QLatin1String(face.menu)) : nullptr;
    }
    LayOutMenuLabels();
}

void Trezovez::ShowLearnerMenu()
{
    for (std::size_t i = 0; i < menuLabels_.size(); ++i) {
        const QString& caption = labelFaces()[i].learner;
        menuLabels_[i]->setText(caption);
        menuLabels_[i]->setVisible(!caption.isEmpty());
        // On the learner face no label drops a menu down; each click looks up its caption.
        dropDowns_[i] = nullptr;
    }
    LayOutMenuLabels();
}

// Left to right from 17 with 4 pixels between labels, hidden ones included; a label is as
// wide as its caption, except mk3, whose width ResetHighlights keeps at 77.
void Trezovez::LayOutMenuLabels()
{
    // With mk1's caption 56 pixels wide, mk1 sits at 17 and mk2 at 17 + 56 + 4 = 77.
    int left = 17;
    for (QLabel* label : menuLabels_) {
        if (label != ui_->mk3)
            label->resize(label->fontMetrics().horizontalAdvance(label->text()), label->height());
        label->move(left, label->y());
        left += label->width() + 4;
    }
}

void Trezovez::ResetHighlights()
{
    for (QLabel* label : highlighted_)
        setColour(label, QPalette::WindowText, colourOf(WindowColour::White));
    ui_->mk3->resize(kExamLabelWidth, ui_->mk3->height());
}

void Trezovez::Highlight(QLabel* label)
{
    ResetHighlights();
    // The reset first means at most one label is blue at a time.
    setColour(label, QPalette::WindowText, colourOf(WindowColour::Blue));
}

void Trezovez::Panel19Click()
{
    if (RefusedDuringExam())
        return;
    ShowManagementMenu();
    // The current module closes and the management face shows before the permission check, so a
    // refusal leaves an empty client area under the management menu.
    CloseCurrentModule();
    const modules::ModuleEntry& entry = *modules::findEntry(QStringLiteral("Panel19"));
    if (!Granted(entry.code))
        return;
    ResetHighlights();
    OpenEntry(entry);
}

void Trezovez::Panel21Click()
{
    ShowStudyPage();
}

void Trezovez::MenuLabelClick(QLabel* label)
{
    if (label != ui_->mk7)
        ResetHighlights();
    if (RefusedDuringExam())
        return;
    // A label not among menuLabels_ gives index 9 and fails the bound check below.
    const auto index =
        std::size_t(std::find(menuLabels_.begin(), menuLabels_.end(), label) - menuLabels_.begin());
    if (index < dropDowns_.size() && dropDowns_[index]) {
        // The menu drops at the label's left edge plus 2 and at the top of qujian, just under the
        // menu bar, in screen coordinates.
        const QPoint corner(label->mapTo(this, QPoint(0, 0)).x() + 2, ui_->qujian->y());
        dropDowns_[index]->popup(mapToGlobal(corner));
        return;
    }
    // The shown caption is the lookup key, leading "| " included, as in "| 书本学习".
    const modules::ModuleEntry* entry = modules::findEntry(label->text());
    if (!entry || !Granted(entry->code))
        return;
    // "公告管理" is the management tab's entry and does all the tab does.
    if (label == ui_->mk1 && label->text() == labelFaces()[0].management) {
        Panel19Click();
        return;
    }
    OpenEntry(*entry);
}

void Trezovez::MenuItemClick(QAction* item)
{
    ResetHighlights();
    // An item whose objectName has no entry, or whose code is not granted, opens nothing and
    // leaves the client area as it was.
    const modules::ModuleEntry* entry = modules::findEntry(item->objectName());
    if (!entry || !Granted(entry->code))
        return;
    OpenEntry(*entry);
}

void Trezovez::Panel8Click()
{
    ResetHighlights();
    if (RefusedDuringExam())
        return;
    CloseCurrentModule();
    ui_->Edit1->clear();
    ui_->Edit2->clear();
    // A new login starts with three fresh attempts.
    LoginAttempts = 0;
    // The layout keeps banner, menu bar and separator in this order when they come back.
    for (QWidget* bar : {ui_->Panel3, ui_->Panel5, ui_->Panel7, ui_->Panel18})
        bar->hide();
    ui_->Panel1->show();
    // The person, the permissions and the settings go; the roles' names and the servers stay.
    context = {.Conn = &ADOConnection1,
               .RoleNames = context.RoleNames,
               .ServerHost = context.ServerHost,
               .SiteHost = context.SiteHost,
               .PageRows = 10};
    PrefillLoginBoxes();
}

void Trezovez::Panel10Click()
{
    ResetHighlights();
    if (RefusedDuringExam())
        return;
    // Only a Yes ends the process; any other answer returns to the form.
    if (systemMessage(this, kConfirmExit, platform::MB_YESNO | platform::MB_ICONQUESTION) ==
        platform::IDYES)
        platform::terminateProcess(1);
}

bool Trezovez::RefusedDuringExam()
{
    // Only the value 1 counts as an exam in progress.
    if (ExamInProgress != 1)
        return false;
    systemMessage(this, kExamRunning, platform::MB_OK | platform::MB_ICONWARNING);
    return true;
}

bool Trezovez::Granted(const QString& code)
{
    // An empty code opens the module to everyone.
    if (code.isEmpty() || permissions::isGranted(context.Permissions, code))
        return true;
    systemMessage(this, kNotGranted, platform::MB_OK | platform::MB_ICONWARNING);
    return false;
}

// ---- Module windows ----

void Trezovez::CloseCurrentModule()
{
    if (CurrentModule) {
        TMyForm* closing = CurrentModule.data();
        // The pointer is cleared before close(), so anything running during the close finds no
        // current module; the window is then deleted at once.
        CurrentModule = nullptr;
        closing->close();
        delete closing;
    }
}

void Trezovez::OpenModule(TMyForm* window, int extras)
{
    // The caller's window becomes the current module, and CloseCurrentModule deletes it later.
    CloseCurrentModule();
    ShowModule(window, extras, false);
}

void Trezovez::OpenEntry(const modules::ModuleEntry& entry)
{
    CloseCurrentModule();
    // When no window is created for the class name, the client area stays empty after the close.
    if (TMyForm* window = modules::createWindow(entry.className))
        ShowModule(window, entry.extras, entry.clearsExamFlag);
}

void Trezovez::ShowModule(TMyForm* window, int extras, bool clearExamFlag)
{
    CurrentModule = window;
    // The context is handed over before the window is parented, sized to qujian and shown;
    // qujianResize keeps it sized to the client area.
    HandOverContext(*window, extras);
    window->setParent(ui_->qujian);
    window->setGeometry(ui_->qujian->rect());
    if (clearExamFlag)
        ExamInProgress = 0;
    window->show();
}

void Trezovez::HandOverContext(TMyForm& window, int extras)
{
    LoginContext handed = context;
    handed.Conn = &ADOConnection1;
    handed.RootUnitNo = fieldText(Config.RootUnitNo);
    // With extras holding only WithRootUnitName, the window gets the root unit's name but an empty
    // RoleNames; the root unit number is always handed over.
    handed.RootUnitName = extras & WithRootUnitName ? fieldText(Config.RootUnitName) : QString();
    if (!(extras & WithRoleNames))
        handed.RoleNames.clear();
    window.context() = handed;
}

// ---- Events ----

bool Trezovez::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == ui_->qujian)
            platform::guarded(this, [this] { qujianResize(); });
        break;
    case QEvent::MouseMove:
        // Taken here, so that the move does not reach the bar behind the label as well.
        if (auto* label = qobject_cast<QLabel*>(watched); label && highlighted_.contains(label))
            platform::guarded(this, [this, label] { Highlight(label); });
        else
            platform::guarded(this, [this] { ResetHighlights(); });
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto click = clicks_.constFind(watched);
        // The button must be released inside the widget, so pressing and dragging off cancels the
        // click.
        if (click != clicks_.constEnd() && widget && mouse->button() == Qt::LeftButton &&
            widget->rect().contains(mouse->position().toPoint())) {
            // Copied before the call, so the handler stays alive while it runs.
            const std::function<void()> handler = click.value();
            platform::guarded(this, handler);
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Tab in the login-name box goes to the password box when the key is released.
        if (watched == ui_->Edit1 && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
            if (event->type() == QEvent::KeyRelease)
                ui_->Edit2->setFocus(Qt::TabFocusReason);
            // Press and release are both consumed, so focus moves only on the release.
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Trezovez::qujianResize()
{
    QWidget* client = ui_->qujian;
    QWidget* login = ui_->Panel1;
    // The login panel is centred, never pushed past the top-left corner: a 300-wide client and a
    // 400-wide panel give (300 - 400) / 2 = -50, kept at 0.
    login->move(std::max(0, (client->width() - login->width()) / 2),
                std::max(0, (client->height() - login->height()) / 2));
    if (CurrentModule && CurrentModule->parentWidget() == client)
        CurrentModule->setGeometry(client->rect());
    ResetHighlights();
}
