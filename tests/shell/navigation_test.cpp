// The main form's navigation driven through its real widgets: every entry with its window,
// permission code and hand-over, the two refusals, the two faces of the menu bar, re-login,
// exit and the hover highlighting.
#include "tests/shell/login_support.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace {

// These are the exact texts of the two warning boxes. The tests compare whole strings, so any
// change of wording fails them.
const QString kNotGranted = "对不起，你没有该模块的管理权限！";
const QString kExamRunning = "正在考试中，不允许进行页面切换！";
const QString kAllCodes =
    ",dwgl,rygl,sbmlgl,sbnrgl,mcjsgl,sgalgl,stgl,kszygl,kstmgl,sjgl,jhgl,yjpf,"
    "cjgl,cjtj,jsgl1,xtgl,dzbbgl";

// Management entries are only reachable after Panel19 has switched the bar to its management face.
enum class Face { Learner, Management };

// An entry describes the widget clicked and the optional menu item. It also gives the window class
// expected, the permission code needed (empty when none) and whether the opened window receives
// the role names and the root unit name.
struct Entry {
    const char* name;
    Face face;
    const char* control; // the label, tab or icon clicked
    const char* item;    // the menu item chosen in the label's drop-down menu, if any
    const char* windowClass;
    const char* code;
    bool roleNames;
    bool rootUnitName;
};

// The mk labels are reused across faces. For example, mk5 opens TGerenChengjiManager on the
// learner face but Tshijuanmanager on the management face. Entries with an item drop a menu down
// from their label first. The order of this table is also the order that ReachedEntries reports.
const std::vector<Entry> kEntries = {
    {"study_tab", Face::Management, "Panel21", nullptr, "TXuexiGongGao", "", false, false},
    {"study_tab_icon", Face::Management, "Image14", nullptr, "TXuexiGongGao", "", false, false},
    {"management_tab", Face::Learner, "Panel19", nullptr, "TManager", "dzbbgl", true, false},
    {"management_tab_icon", Face::Learner, "Image12", nullptr, "TManager", "dzbbgl", true, false},
    {"notices", Face::Learner, "mk1", nullptr, "TXuexiGongGao", "", false, false},
    {"notice_manager", Face::Management, "mk1", nullptr, "TManager", "dzbbgl", true, false},
    {"book_study", Face::Learner, "mk2", nullptr, "TBook", "", false, false},
    {"formal_exam", Face::Learner, "mk3", nullptr, "TKaoshi", "", false, false},
    {"mock_exam", Face::Learner, "mk4", nullptr, "TMoNiKaoshiST", "", false, false},
    {"own_scores", Face::Learner, "mk5", nullptr, "TGerenChengjiManager", "", true, false},
    {"papers", Face::Management, "mk5", nullptr, "Tshijuanmanager", "sjgl", true, false},
    {"password", Face::Learner, "mk6", nullptr, "TEditPass", "", true, false},
    {"plans", Face::Management, "mk6", nullptr, "TjihuaManager", "jhgl", true, false},
    {"roles", Face::Management, "mk8", nullptr, "TJiaoseManager", "jsgl1", false, false},
    {"system", Face::Management, "mk9", nullptr, "TXiTongManager", "xtgl", false, false},
    {"units", Face::Management, "mk2", "N1", "TunitManager", "dwgl", true, true},
    {"people", Face::Management, "mk2", "N2", "TempManager", "rygl", true, false},
    {"book_tree", Face::Management, "mk3", "N7", "TBookNode", "sbmlgl", false, false},
    {"book_items", Face::Management, "mk3", "N8", "TBookNRManager", "sbnrgl", false, false},
    {"glossary", Face::Management, "mk3", "N9", "TMCJSManager", "mcjsgl", false, false},
    {"cases", Face::Management, "mk3", "N10", "TALManager", "sgalgl", false, false},
    {"questions", Face::Management, "mk4", "N11", "TshitiManager", "stgl", true, false},
    {"specialities", Face::Management, "mk4", "N13", "TkszyManager", "kszygl", false, false},
    {"speciality_entries", Face::Management, "mk4", "N14", "TkstmManager", "kstmgl", false, false},
    {"marking", Face::Management, "mk7", "N20", "Tyuejuanpingfen", "yjpf", false, false},
    {"scores", Face::Management, "mk7", "N21", "TchengjiManager", "cjgl", false, false},
    {"statistics", Face::Management, "mk7", "N22", "TtongjiManager", "cjtj", false, false},
};

// Clicks the entry's control and, for a menu item, the item in the menu the label dropped down.
// Returns that menu, or nullptr.
QMenu* choose(Trezovez& form, const Entry& entry)
{
    // A control that is missing, or hidden on the current face, is reported as a failure. Only a
    // missing control stops the choice early.
    auto* clicked = form.findChild<QWidget*>(entry.control);
    EXPECT_TRUE(clicked && clicked->isVisible()) << entry.control;
    if (!clicked)
        return nullptr;
    // On the management face, a click on a label that has a menu drops that menu down. choose then
    // clicks the item inside it.
    MainFormDriver::click(clicked);
    if (!entry.item)
        return nullptr;
    auto* item = form.findChild<QAction*>(entry.item);
    QMenu* menu = nullptr;
    // The menu is found through the action's associated objects rather than by name. When several
    // QMenu objects hold the action, the last one listed is taken.
    for (QObject* owner : item->associatedObjects()) {
        if (auto* candidate = qobject_cast<QMenu*>(owner))
            menu = candidate;
    }
    // If the click did not drop the menu down, as during an exam, nothing is chosen. The menu is
    // still returned so the caller can check that it stayed hidden.
    if (menu && menu->isVisible()) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        EXPECT_FALSE(menu->isVisible()) << "choosing an item closes the menu";
    }
    return menu;
}

enum class Scenario { Granted, NotGranted, ExamRunning };

struct NavigationCase {
    Entry entry;
    Scenario scenario;
};

// gtest prints the parameter through PrintTo in failure messages, and only the entry's name is
// printed.
void PrintTo(const NavigationCase& navigation, std::ostream* out)
{
    *out << navigation.entry.name;
}

// Every entry gets a Granted case and an ExamRunning case, and only entries with a code also get a
// NotGranted case. With 27 entries, 19 of them with codes, this gives 73 cases.
std::vector<NavigationCase> navigationCases()
{
    std::vector<NavigationCase> cases;
    for (const Entry& entry : kEntries) {
        cases.push_back({entry, Scenario::Granted});
        if (*entry.code)
            cases.push_back({entry, Scenario::NotGranted});
        cases.push_back({entry, Scenario::ExamRunning});
    }
    return cases;
}

// The one permission code, or every code but it.
QString permissionsFor(const NavigationCase& navigation)
{
    const QString code = navigation.entry.code;
    // The code and its leading comma are cut out of the full list. For example, "dwgl" turns
    // ",dwgl,rygl,…" into ",rygl,…".
    if (navigation.scenario == Scenario::NotGranted)
        return QString(kAllCodes).remove("," + code);
    // Granted and ExamRunning cases get only the entry's own code. An entry without a code gets
    // ",yjpf", so the role still carries some code.
    return code.isEmpty() ? QString(",yjpf") : "," + code;
}

class Navigation : public ::testing::TestWithParam<NavigationCase> {
protected:
    // A fatal failure here makes gtest skip the test body, so no case runs against a form that is
    // not logged in.
    void SetUp() override
    {
        RegisterProbeWindows();
        driver.database.role("RT", "教员", permissionsFor(GetParam()));
        driver.database.person("P1", "zhang", "张三", "pw", "1010", "RT");
        driver.start();
        driver.loginByButton("zhang", "pw");
        ASSERT_TRUE(driver.loggedIn());
    }

    // Finds a widget by its object name and returns nullptr when there is none.
    QWidget* control(const char* name) const { return driver.form->findChild<QWidget*>(name); }

    MainFormDriver driver;
};

TEST_P(Navigation, OpensTheWindowOrRefusesWithTheExactText)
{
    const NavigationCase& navigation = GetParam();
    const Entry& entry = navigation.entry;
    Trezovez& form = *driver.form;
    if (entry.face == Face::Management)
        MainFormDriver::click(control("Panel19"));
    // A QPointer turns null once its window is deleted, which lets the Granted branch check that
    // the replaced window was released.
    const QPointer<TMyForm> before = CurrentModule;
    const qsizetype boxesBefore = driver.seams.boxes().size();
    // The flag is raised only after the face switch, so the switch itself is not refused.
    if (navigation.scenario == Scenario::ExamRunning)
        ExamInProgress = 1;

    QMenu* menu = choose(form, entry);
    if (entry.item) {
        ASSERT_TRUE(menu);
        if (navigation.scenario == Scenario::ExamRunning) {
            EXPECT_FALSE(menu->isVisible()) << "no menu drops down during an exam";
        }
    }

    // Only the boxes raised by this one choice are compared.
    const QStringList boxes = driver.boxesSince(boxesBefore);
    switch (navigation.scenario) {
    case Scenario::Granted: {
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" / ").toStdString();
        // The ASSERT stops the test on a wrong class, because the following lines dereference
        // CurrentModule.
        ASSERT_EQ(OpenedClass(), entry.windowClass);
        EXPECT_TRUE(before.isNull()) << "the replaced window is released";
        // The window must sit inside qujian and carry the connection and login values the form
        // hands over. RoleNames and RootUnitName are filled only for entries marked to receive
        // them and are empty otherwise.
        EXPECT_EQ(CurrentModule->parentWidget(), driver.ui().qujian);
        EXPECT_TRUE(CurrentModule->isVisible());
        EXPECT_EQ(CurrentModule->Conn, &form.ADOConnection1);
        EXPECT_EQ(CurrentModule->EmpNo, "P1");
        EXPECT_EQ(CurrentModule->EmpName, "张三");
        EXPECT_EQ(CurrentModule->UnitNo, "1010");
        EXPECT_EQ(CurrentModule->RootUnitNo, "1010");
        // The handed-over permissions equal exactly what the login granted, for example ",dwgl"
        // for the units entry.
        EXPECT_EQ(CurrentModule->Permissions, permissionsFor(navigation));
        EXPECT_EQ(CurrentModule->PageRows, 10);
        EXPECT_EQ(CurrentModule->RoleNames, entry.roleNames ? "教员" : "");
        EXPECT_EQ(CurrentModule->RootUnitName, entry.rootUnitName ? "Norvane" : "");
        break;
    }
    case Scenario::NotGranted: {
        EXPECT_EQ(boxes, QStringList{kNotGranted});
        // Panel19 and Image12 are the management tab and its icon. Every other control should
        // leave the shown window untouched.
        const bool managementTab =
            QString(entry.control) == "Panel19" || QString(entry.control) == "Image12";
        if (managementTab) {
            // The refused tab still shows the management face and empties the client area.
            EXPECT_TRUE(CurrentModule.isNull());
            EXPECT_TRUE(before.isNull());
            EXPECT_EQ(driver.captions(), kManagementFace);
        } else {
            EXPECT_EQ(CurrentModule, before) << "a refusal leaves everything as it was";
            if (before) {
                EXPECT_TRUE(before->isVisible());
            }
        }
        break;
    }
    case Scenario::ExamRunning:
        EXPECT_EQ(boxes, QStringList{kExamRunning});
        // The face also stays as it was before the choice: the management face for management
        // entries and the learner face otherwise.
        EXPECT_EQ(CurrentModule, before) << "nothing changes during an exam";
        EXPECT_EQ(ExamInProgress, 1);
        EXPECT_EQ(driver.captions(),
                  entry.face == Face::Management ? kManagementFace : kLearnerFace);
        break;
    }
    // Every box raised since the count was taken, refusals included, must be a warning with only
    // an OK button and this caption.
    for (const auto& box : driver.seams.boxes().mid(boxesBefore)) {
        EXPECT_EQ(box.caption, "系统提示");
        EXPECT_EQ(box.flags, platform::MB_OK | platform::MB_ICONWARNING);
    }
}

std::string navigationName(const ::testing::TestParamInfo<NavigationCase>& info)
{
    static const char* const scenarios[] = {"granted", "not_granted", "exam_running"};
    // Builds names such as "units_not_granted". The array is indexed by the Scenario value, so its
    // order must follow the enum.
    return std::string(info.param.entry.name) + "_" + scenarios[int(info.param.scenario)];
}

INSTANTIATE_TEST_SUITE_P(Entries, Navigation, ::testing::ValuesIn(navigationCases()),
                         navigationName);

class MainFormNavigation : public ::testing::Test {
protected:
    void logIn(const QString& permissions)
    {
        RegisterProbeWindows();
        driver.database.role("RT", "教员", permissions);
        driver.database.person("P1", "zhang", "张三", "pw", "1010", "RT");
        driver.start();
        driver.loginByButton("zhang", "pw");
        ASSERT_TRUE(driver.loggedIn());
    }
    QLabel* label(int number) const
    {
        // Numbers 1 to 9 map to the labels mk1 to mk9, and an unknown number gives nullptr.
        return driver.form->findChild<QLabel*>(QString("mk%1").arg(number));
    }

    MainFormDriver driver;
};

TEST_F(MainFormNavigation, BothFacesLayTheLabelsOutLeftToRightAndOnlyManagementDropsMenusDown)
{
    logIn(kAllCodes);
    // mk1 starts at x 17, and each label starts 4 pixels after the previous one ends. For example,
    // a 60-wide mk1 puts mk2 at 17 + 60 + 4 = 81. Each visible label must also be at least as wide
    // as its caption.
    auto expectLaidOut = [&] {
        EXPECT_EQ(label(1)->x(), 17);
        for (int number = 2; number <= 9; ++number)
            EXPECT_EQ(label(number)->x(), label(number - 1)->x() + label(number - 1)->width() + 4)
                << number;
        for (int number = 1; number <= 9; ++number) {
            QLabel* shown = label(number);
            if (shown->isVisible()) {
                EXPECT_GE(shown->width(), shown->fontMetrics().horizontalAdvance(shown->text()))
                    << "the caption fits: " << number;
            }
        }
    };
    EXPECT_EQ(driver.captions(), kLearnerFace);
    expectLaidOut();

    // Switching to the management face also opens the TManager window.
    MainFormDriver::click(driver.ui().Panel19);
    EXPECT_EQ(driver.captions(), kManagementFace);
    EXPECT_EQ(OpenedClass(), "TManager");
    expectLaidOut();

    const std::vector<std::pair<int, const char*>> dropDowns = {
        {2, "danweiMenu"}, {3, "shubenMenu"}, {4, "shitiMenu"}, {7, "chenjiMenu"}};
    for (const auto& [number, menuName] : dropDowns) {
        auto* menu = driver.form->findChild<QMenu*>(menuName);
        ASSERT_TRUE(menu);
        MainFormDriver::click(label(number));
        ASSERT_TRUE(menu->isVisible()) << menuName;
        // The menu drops down 2 pixels right of the label's left edge, at the top of qujian. The
        // point is mapped to global coordinates because a menu is a top-level window.
        const QPoint corner(label(number)->mapTo(driver.form.get(), QPoint(0, 0)).x() + 2,
                            driver.ui().qujian->y());
        EXPECT_EQ(menu->pos(), driver.form->mapToGlobal(corner)) << menuName;
        EXPECT_EQ(OpenedClass(), "TManager") << "dropping a menu down opens nothing";
        // Hiding the menu before the next label means each visibility check sees only its own
        // menu.
        menu->hide();
    }

    // Back to the learner face: the same labels open windows instead.
    MainFormDriver::click(driver.ui().Panel21);
    EXPECT_EQ(driver.captions(), kLearnerFace);
    // On the learner face mk2 opens TBook directly, and danweiMenu stays hidden.
    MainFormDriver::click(label(2));
    EXPECT_EQ(OpenedClass(), "TBook");
    EXPECT_FALSE(driver.form->findChild<QMenu*>("danweiMenu")->isVisible());
    EXPECT_TRUE(driver.seams.boxes().isEmpty());
}

TEST_F(MainFormNavigation, WithoutTheNoticeCodeTheManagementBarStillWorksByItsOwnCodes)
{
    // Without "dzbbgl" the click on Panel19 is refused and the client area is left empty, yet the
    // management face still shows. mk9 then opens by its own code, "xtgl".
    logIn(",dwgl,xtgl");
    MainFormDriver::click(driver.ui().Panel19);
    EXPECT_EQ(driver.seams.boxTexts(), QStringList{kNotGranted});
    EXPECT_TRUE(CurrentModule.isNull());
    EXPECT_EQ(driver.captions(), kManagementFace);

    MainFormDriver::click(label(9));
    EXPECT_EQ(OpenedClass(), "TXiTongManager");
    // On the management face mk1 needs "dzbbgl", so it is refused again and TXiTongManager stays
    // open.
    MainFormDriver::click(label(1));
    EXPECT_EQ(driver.seams.boxTexts(), QStringList({kNotGranted, kNotGranted}));
    EXPECT_EQ(OpenedClass(), "TXiTongManager") << "a refused 公告管理 leaves everything as it was";
    EXPECT_EQ(driver.captions(), kManagementFace);
}

TEST_F(MainFormNavigation, TheNoticeManagerLabelDoesAllTheManagementTabDoes)
{
    logIn(",dzbbgl,xtgl");
    MainFormDriver::click(driver.ui().Panel19);
    MainFormDriver::click(label(9));
    QPointer<TMyForm> settings = CurrentModule;
    // With "dzbbgl", mk1 replaces the settings window with TManager, and that window receives the
    // role names just as it does from Panel19.
    MainFormDriver::click(label(1));
    EXPECT_TRUE(settings.isNull());
    EXPECT_EQ(OpenedClass(), "TManager");
    EXPECT_EQ(CurrentModule->RoleNames, "教员");
    EXPECT_EQ(driver.captions(), kManagementFace);
    EXPECT_TRUE(driver.seams.boxes().isEmpty());
}

TEST_F(MainFormNavigation, TheFormalExamReplacesAnEarlierExamAndClearsTheFlagBeforeItShows)
{
    // The role is given no codes, because learner entries such as the formal exam need none.
    logIn("");
    // An exam window that raises the flag while it is made, as a running exam would.
    modules::registerWindow("TKaoshi", [] {
        ExamInProgress = 1;
        return new ProbeWindow("TKaoshi");
    });
    MainFormDriver::click(label(3));
    ASSERT_EQ(OpenedClass(), "TKaoshi");
    EXPECT_EQ(ExamInProgress, 0);
    QPointer<TMyForm> first = CurrentModule;
    // Because the flag was cleared, the second click is not refused. The new exam window replaces
    // the first one.
    MainFormDriver::click(label(3));
    EXPECT_TRUE(first.isNull()) << "the earlier exam window is released";
    EXPECT_EQ(OpenedClass(), "TKaoshi");
    EXPECT_EQ(ExamInProgress, 0);
    EXPECT_TRUE(driver.seams.boxes().isEmpty());
}

TEST_F(MainFormNavigation, OpeningTheSameEntryTwiceGivesTwoWindows)
{
    logIn(",dwgl");
    MainFormDriver::click(driver.ui().Panel19);
    auto* units = driver.form->findChild<QAction*>("N1");
    // trigger runs the action without dropping the menu down. Each trigger makes a new window and
    // deletes the previous one.
    units->trigger();
    QPointer<TMyForm> first = CurrentModule;
    ASSERT_EQ(OpenedClass(), "TunitManager");
    units->trigger();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(OpenedClass(), "TunitManager");
}

TEST_F(MainFormNavigation, ReloginClearsTheContextAndShowsTheLoginPanel)
{
    logIn(kAllCodes);
    Trezovez& form = *driver.form;
    MainFormDriver::click(driver.ui().Panel19);
    QPointer<TMyForm> shown = CurrentModule;
    // These values are set so the test can check which ones the re-login resets and which ones it
    // keeps.
    form.context.ServerHost = "10.1.1.1";
    form.context.UnitTreeMode = 1;
    form.context.PaperChooseOne = 1;
    form.LoginAttempts = 2;

    // Panel8 is the re-login control. It releases the window and brings back the login panel with
    // the bars hidden.
    MainFormDriver::click(driver.ui().Panel8);

    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(CurrentModule.isNull());
    EXPECT_TRUE(driver.ui().Panel1->isVisible());
    for (QWidget* bar :
         {driver.ui().Panel3, driver.ui().Panel5, driver.ui().Panel7, driver.ui().Panel18})
        EXPECT_FALSE(bar->isVisible()) << bar->objectName().toStdString();
    EXPECT_EQ(driver.ui().Edit1->text(), "qelto");
    EXPECT_EQ(driver.ui().Edit2->text(), "qelto");
    EXPECT_EQ(form.LoginAttempts, 0);
    EXPECT_TRUE(form.context.EmpName.isEmpty());
    EXPECT_TRUE(form.context.EmpNo.isEmpty());
    EXPECT_TRUE(form.context.UnitName.isEmpty());
    EXPECT_TRUE(form.context.UnitNo.isEmpty());
    EXPECT_TRUE(form.context.Permissions.isEmpty());
    // PageRows goes back to 10 and the two modes go back to 0. RoleNames and ServerHost keep their
    // values.
    EXPECT_EQ(form.context.PageRows, 10);
    EXPECT_EQ(form.context.UnitTreeMode, 0);
    EXPECT_EQ(form.context.PaperChooseOne, 0);
    EXPECT_EQ(form.context.RoleNames, "教员") << "kept until the next login";
    EXPECT_EQ(form.context.ServerHost, "10.1.1.1");
    for (int number = 1; number <= 9; ++number)
        EXPECT_EQ(label(number)->text(), kManagementFace[number - 1])
            << "captions stay until the next login";
    EXPECT_TRUE(driver.seams.boxes().isEmpty());

    // The count of attempts starts again: two failures do not end the process.
    driver.loginByButton("zhang", "bad");
    driver.loginByButton("zhang", "bad");
    // The attempt count restarted at 0, so two failures record no exit code.
    EXPECT_FALSE(driver.seams.exitCode());
    driver.loginByButton("zhang", "pw");
    EXPECT_EQ(driver.captions(), kLearnerFace);
    EXPECT_EQ(driver.seams.exitCode(), 1);
}

TEST_F(MainFormNavigation, AfterReloginWithoutASettingsRowWindowsGetTenRowsPerPage)
{
    // Without a settings row, the first login hands over 0 rows per page. After re-login through
    // Image5 the windows get 10 rows.
    driver.database.noSettingsRow();
    logIn("");
    EXPECT_EQ(CurrentModule->PageRows, 0);
    MainFormDriver::click(driver.ui().Image5);
    driver.loginByButton("zhang", "pw");
    EXPECT_EQ(CurrentModule->PageRows, 10);
}

// exitCode is std::nullopt when the process must not end. boxes lists the expected texts of every
// box in order.
struct ExitCase {
    const char* name;
    const char* control;
    bool loggedIn;
    int answer;
    bool examRunning;
    std::optional<int> exitCode;
    QStringList boxes;
};

void PrintTo(const ExitCase& value, std::ostream* out)
{
    *out << value.name;
}

class ExitEntry : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitEntry, AsksAndEndsTheProcessOnYes)
{
    const ExitCase& exit = GetParam();
    MainFormDriver driver;
    RegisterProbeWindows();
    // No role is given to this person.
    driver.database.person("P1", "zhang", "张三", "pw", "1010");
    driver.start();
    if (exit.loggedIn)
        driver.loginByButton("zhang", "pw");
    const QPointer<TMyForm> shown = CurrentModule;
    // ExamInProgress is shared state, so each case sets it explicitly before the click.
    ExamInProgress = exit.examRunning ? 1 : 0;
    // The queued answer is given to the next yes/no box the form raises.
    driver.seams.answerNext(exit.answer);

    MainFormDriver::click(driver.form->findChild<QWidget*>(exit.control));

    EXPECT_EQ(driver.seams.boxTexts(), exit.boxes);
    EXPECT_EQ(driver.seams.exitCode(), exit.exitCode);
    // Exiting, or refusing to exit, never replaces the shown window.
    EXPECT_EQ(CurrentModule, shown);
    if (!driver.seams.boxes().isEmpty()) {
        const auto& box = driver.seams.boxes().back();
        EXPECT_EQ(box.caption, "系统提示");
        // The exit question is a Yes/No question box. A refusal during an exam is an OK-only
        // warning.
        EXPECT_EQ(box.flags, exit.examRunning ? platform::MB_OK | platform::MB_ICONWARNING
                                              : platform::MB_YESNO | platform::MB_ICONQUESTION);
    }
}

// Yes ends the process with code 1 and No leaves it running. During an exam, exit and both
// re-login controls raise only the exam text and ask nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExitEntry,
    ::testing::Values(
        ExitCase{"label_yes", "Panel10", true, platform::IDYES, false, 1, {"是否确认退出系统？"}},
        ExitCase{"label_no",
                 "Panel10",
                 true,
                 platform::IDNO,
                 false,
                 std::nullopt,
                 {"是否确认退出系统？"}},
        ExitCase{"icon_yes", "Image2", true, platform::IDYES, false, 1, {"是否确认退出系统？"}},
        ExitCase{
            "login_panel_yes", "Image8", false, platform::IDYES, false, 1, {"是否确认退出系统？"}},
        ExitCase{
            "during_an_exam", "Panel10", true, platform::IDYES, true, std::nullopt, {kExamRunning}},
        ExitCase{"relogin_during_an_exam",
                 "Panel8",
                 true,
                 platform::IDYES,
                 true,
                 std::nullopt,
                 {kExamRunning}},
        ExitCase{"relogin_icon_during_an_exam",
                 "Image5",
                 true,
                 platform::IDYES,
                 true,
                 std::nullopt,
                 {kExamRunning}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every entry of the management bar, chosen one after another: exactly those whose code the
// login grants open their window; the others refuse and leave the shown window.
struct ReachCase {
    const char* name;
    // Holds the role ids separated by commas, for example "RA,RB".
    const char* roles; // the person's roles; none: the maintenance login
    QStringList granted;
};

void PrintTo(const ReachCase& value, std::ostream* out)
{
    *out << value.name;
}

class ReachedEntries : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ReachedEntries, AreExactlyThoseTheLoginGrants)
{
    const ReachCase& reach = GetParam();
    MainFormDriver driver;
    RegisterProbeWindows();
    // role returns the database, so the calls chain. RA grants "dwgl" and "rygl", and RB grants
    // "stgl" and "kszygl".
    driver.database.role("RA", "单位管理员", ",dwgl,rygl").role("RB", "题库管理员", ",stgl,kszygl");
    Trezovez& form = driver.start();
    if (reach.roles) {
        driver.database.person("P1", "zhang", "张三", "pw", "1010", reach.roles);
        driver.loginByButton("zhang", "pw");
    } else {
        driver.loginByButton("tovr", "wobq");
    }
    ASSERT_TRUE(driver.loggedIn());
    // Without the management tab, clicking Panel19 could not bring up the management face that the
    // loop below needs.
    ASSERT_TRUE(driver.managementTabShown());
    MainFormDriver::click(driver.ui().Panel19);
    ASSERT_EQ(driver.captions(), kManagementFace);

    QStringList reached;
    for (const Entry& entry : kEntries) {
        // Learner entries and management entries without a code are skipped.
        if (entry.face != Face::Management || !*entry.code)
            continue;
        const QPointer<TMyForm> before = CurrentModule;
        const qsizetype boxesBefore = driver.seams.boxes().size();
        choose(form, entry);
        const QStringList boxes = driver.boxesSince(boxesBefore);
        // An entry counts as reached only when it raised no box, opened the expected class and
        // replaced the window. Any other result must be exactly one refusal with the window
        // unchanged.
        if (boxes.isEmpty() && OpenedClass() == entry.windowClass && CurrentModule != before) {
            reached << entry.name;
        } else {
            EXPECT_EQ(boxes, QStringList{kNotGranted}) << entry.name;
            EXPECT_EQ(CurrentModule, before) << entry.name;
        }
    }
    // reached follows the order of kEntries, so each granted list must follow that order too.
    EXPECT_EQ(reached, reach.granted);
}

INSTANTIATE_TEST_SUITE_P(
    Logins, ReachedEntries,
    ::testing::Values(ReachCase{"maintenance_login", nullptr, {"units", "people"}},
                      ReachCase{
                          "two_roles", "RA,RB", {"units", "people", "questions", "specialities"}},
                      ReachCase{"one_role", "RB", {"questions", "specialities"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFormNavigation, ThePointerHighlightsTheLabelUnderItAndClearsOverIcons)
{
    logIn(kAllCodes);
    const QColor white = QColor(255, 255, 255);
    const QColor blue = QColor(0, 0, 255);
    // The hover highlight is read from each widget's WindowText palette colour: blue under the
    // pointer and white otherwise.
    auto colourOf = [](QWidget* widget) { return widget->palette().color(QPalette::WindowText); };
    const QList<QWidget*> labels = {label(1),
                                    label(2),
                                    label(3),
                                    label(4),
                                    label(5),
                                    label(6),
                                    driver.ui().Panel8,
                                    driver.ui().Panel10,
                                    driver.ui().Panel21,
                                    driver.ui().Panel19};
    // Moving onto each widget in turn must make it the only blue one.
    for (QWidget* hovered : labels) {
        QTest::mouseMove(hovered);
        for (QWidget* other : labels)
            EXPECT_EQ(colourOf(other), other == hovered ? blue : white)
                << hovered->objectName().toStdString() << " " << other->objectName().toStdString();
    }
    const QList<QWidget*> clearing = {driver.ui().Image5,  driver.ui().Image2, driver.ui().Image12,
                                      driver.ui().Image14, driver.ui().Image1, driver.ui().Label1};
    // Each round first highlights mk2 and then moves onto an icon, which must clear the highlight.
    // mk3 stays 77 wide throughout.
    for (QWidget* icon : clearing) {
        QTest::mouseMove(label(2));
        ASSERT_EQ(colourOf(label(2)), blue);
        QTest::mouseMove(icon);
        EXPECT_EQ(colourOf(label(2)), white) << icon->objectName().toStdString();
        EXPECT_EQ(label(3)->width(), 77);
    }
}

} // namespace
