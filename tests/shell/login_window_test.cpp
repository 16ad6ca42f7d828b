// Logging in through the real main form: the button, Enter, Tab, the automation login, the
// maintenance login, the attempts that end the process, and what a login sets.
#include "tests/shell/login_support.h"

#include <gtest/gtest.h>

namespace {

// The exact warning texts; boxTexts is compared literally, in order.
const QString kEmptyName = "登陆的工号不能为空，请再次输入！";
const QString kMismatch = "输入的员工号和密码不匹配，请检查！";

// How an attempt is made: clicking the login image, Return in the name box, keypad Enter in the
// password box, or calling LoginSystem directly, which skips the boxes.
enum class Via { Button, EnterInName, EnterInPassword, Automation };

struct Attempt {
    QString name;
    QString password;
    Via via = Via::Button;
};

// attemptsCounted is compared with form.LoginAttempts. exitCode is nullopt when the seams recorded
// no exit. boxes lists the warning texts in order. permissions, roleNames, managementTab and
// pageRows are checked only when loggedIn is true.
struct LoginCase {
    const char* name;
    void (*prepare)(Fixture&);
    std::vector<Attempt> attempts;
    bool loggedIn;
    int attemptsCounted;
    std::optional<int> exitCode;
    QStringList boxes;
    QString permissions;
    QString roleNames;
    bool managementTab;
    int pageRows;
};

// Lets gtest print a case by its name in failure output instead of dumping the struct's bytes.
void PrintTo(const LoginCase& login, std::ostream* out) { *out << login.name; }

// 张三 (P1, login "zhang", password "pw") with the roles 甲 and 乙 of three roles.
void personWithRoles(Fixture& database)
{
    // Each role's permissions start with a comma, so joining the three roles gives
    // ",dwgl,,rygl,,stgl", and their names join as "甲,乙,丙".
    database.role("RA", "甲", ",dwgl").role("RB", "乙", ",rygl").role("RC", "丙", ",stgl");
    database.person("P1", "zhang", "张三", "pw", "1010", "RA,RB,RC");
}
void personWithRolesAndTrailingComma(Fixture& database)
{
    database.role("RA", "甲", ",dwgl").role("RB", "乙", ",rygl").role("RC", "丙", ",stgl");
    // The trailing comma must not change the outcome: the case expects the same permissions and
    // names as without it.
    database.person("P1", "zhang", "张三", "pw", "1010", "RA,RB,RC,");
}
void personWithoutRoles(Fixture& database) { database.person("P1", "zhang", "张三", "pw", "1010"); }
void personWithUnknownRole(Fixture& database)
{
    database.person("P1", "zhang", "张三", "pw", "1010", "NOPE");
}
// The driver creates only unit 1010, so unit 7777 does not exist and the login is refused as a
// mismatch.
void personOfMissingUnit(Fixture& database)
{
    database.person("P1", "zhang", "张三", "pw", "7777", "RA");
}
// With no settings row, the case expects PageRows to stay 0.
void personWithoutSettingsRow(Fixture& database)
{
    personWithRoles(database);
    database.noSettingsRow();
}
void personWithOddSettings(Fixture& database)
{
    personWithRoles(database);
    // The arguments are rows per page, tree mode and paper switch (see the settings test). The
    // second value is no number, yet the case expects PageRows to be 25.
    database.settings(25, "x", "1");
}
// Leaves the person table empty; only the maintenance login case uses it.
void emptyPersonTable(Fixture&) {}

class LoginWindow : public ::testing::TestWithParam<LoginCase> {};

// Each case gets a fresh driver and database. Probe windows are registered before the form starts,
// so the module opened after login is a probe. The attempts are replayed, then the boxes, counter,
// exit code and panels are compared.
TEST_P(LoginWindow, EndsInTheExpectedState)
{
    const LoginCase& login = GetParam();
    MainFormDriver driver;
    RegisterProbeWindows();
    login.prepare(driver.database);
    Trezovez& form = driver.start();

    for (const Attempt& attempt : login.attempts) {
        switch (attempt.via) {
        case Via::Button:
            driver.loginByButton(attempt.name, attempt.password);
            break;
        case Via::EnterInName:
            driver.typeLogin(attempt.name, attempt.password);
            // Return here and keypad Enter in the password box, so both keys are exercised.
            QTest::keyClick(driver.ui().Edit1, Qt::Key_Return);
            break;
        case Via::EnterInPassword:
            driver.typeLogin(attempt.name, attempt.password);
            QTest::keyClick(driver.ui().Edit2, Qt::Key_Enter);
            break;
        case Via::Automation: {
            // The name box text is captured before LoginSystem runs, so the check can prove the
            // call neither read nor changed it.
            const QString typed = driver.ui().Edit1->text();
            form.LoginSystem(attempt.name, attempt.password);
            EXPECT_EQ(driver.ui().Edit1->text(), typed) << "the boxes are neither read nor changed";
            break;
        }
        }
    }

    EXPECT_EQ(driver.seams.boxTexts(), login.boxes);
    // Every box shown must be an OK warning titled 系统提示 and owned by the form.
    for (const auto& box : driver.seams.boxes()) {
        EXPECT_EQ(box.caption, "系统提示");
        EXPECT_EQ(box.flags, platform::MB_OK | platform::MB_ICONWARNING);
        EXPECT_EQ(box.owner, &form);
    }
    EXPECT_EQ(form.LoginAttempts, login.attemptsCounted);
    EXPECT_EQ(driver.seams.exitCode(), login.exitCode);
    EXPECT_EQ(driver.loggedIn(), login.loggedIn);
    // Panel1, the login panel, stays visible exactly when no login succeeded.
    EXPECT_EQ(driver.ui().Panel1->isVisible(), !login.loggedIn);
    // A failed login must leave no module window open; the rest of the checks apply only after a
    // login.
    if (!login.loggedIn) {
        EXPECT_TRUE(CurrentModule.isNull());
        return;
    }
    // Whatever the roles, the first page is TXuexiGongGao and the captions show the learner's
    // face, even when the management tab is offered.
    EXPECT_EQ(OpenedClass(), "TXuexiGongGao") << "the learner's first page";
    EXPECT_EQ(driver.captions(), kLearnerFace);
    EXPECT_EQ(form.context.Permissions, login.permissions);
    EXPECT_EQ(form.context.RoleNames, login.roleNames);
    EXPECT_EQ(driver.managementTabShown(), login.managementTab);
    EXPECT_TRUE(driver.ui().Panel21->isVisible());
    EXPECT_EQ(form.context.PageRows, login.pageRows);
    // The rows-per-page value is also handed to the opened module.
    EXPECT_EQ(CurrentModule->PageRows, login.pageRows);
}

// An empty list for the cases that show no box.
const QStringList none;

// Worked outcomes: a blank-only name "   " is treated as empty, and no empty attempt is counted (0
// after three). Trailing blanks on a password still log in. Letter case matters for passwords and
// for the maintenance name. A failed automation attempt counts and warns like a typed one. After
// two failures a correct third attempt logs in, yet the counter reaches 3 and the exit code is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginWindow,
    ::testing::Values(LoginCase{"empty_name_is_not_counted",
                                personWithRoles,
                                {{"", "pw"}, {"   ", "pw"}, {"", "", Via::Automation}},
                                false,
                                0,
                                std::nullopt,
                                {kEmptyName, kEmptyName, kEmptyName},
                                {},
                                {},
                                false,
                                0},
                      LoginCase{"wrong_password",
                                personWithRoles,
                                {{"zhang", "bad"}},
                                false,
                                1,
                                std::nullopt,
                                {kMismatch},
                                {},
                                {},
                                false,
                                0},
                      LoginCase{"password_letter_case_matters",
                                personWithRoles,
                                {{"zhang", "PW"}},
                                false,
                                1,
                                std::nullopt,
                                {kMismatch},
                                {},
                                {},
                                false,
                                0},
                      LoginCase{"unknown_name",
                                personWithRoles,
                                {{"nobody", "pw"}},
                                false,
                                1,
                                std::nullopt,
                                {kMismatch},
                                {},
                                {},
                                false,
                                0},
                      LoginCase{"unit_missing",
                                personOfMissingUnit,
                                {{"zhang", "pw"}},
                                false,
                                1,
                                std::nullopt,
                                {kMismatch},
                                {},
                                {},
                                false,
                                0},
                      LoginCase{"password_with_trailing_blanks",
                                personWithRoles,
                                {{"zhang", "pw  "}},
                                true,
                                1,
                                std::nullopt,
                                none,
                                ",dwgl,,rygl,,stgl",
                                "甲,乙,丙",
                                true,
                                10},
                      LoginCase{"role_list_with_trailing_comma",
                                personWithRolesAndTrailingComma,
                                {{"zhang", "pw"}},
                                true,
                                1,
                                std::nullopt,
                                none,
                                ",dwgl,,rygl,,stgl",
                                "甲,乙,丙",
                                true,
                                10},
                      LoginCase{"empty_roles",
                                personWithoutRoles,
                                {{"zhang", "pw"}},
                                true,
                                1,
                                std::nullopt,
                                none,
                                "",
                                "",
                                false,
                                10},
                      LoginCase{"role_that_does_not_exist",
                                personWithUnknownRole,
                                {{"zhang", "pw"}},
                                true,
                                1,
                                std::nullopt,
                                none,
                                "",
                                "",
                                false,
                                10},
                      LoginCase{"enter_in_the_name_box",
                                personWithRoles,
                                {{"zhang", "pw", Via::EnterInName}},
                                true,
                                1,
                                std::nullopt,
                                none,
                                ",dwgl,,rygl,,stgl",
                                "甲,乙,丙",
                                true,
                                10},
                      LoginCase{"enter_in_the_password_box",
                                personWithRoles,
                                {{"zhang", "pw", Via::EnterInPassword}},
                                true,
                                1,
                                std::nullopt,
                                none,
                                ",dwgl,,rygl,,stgl",
                                "甲,乙,丙",
                                true,
                                10},
                      LoginCase{"automation_login",
                                personWithRoles,
                                {{"zhang", "pw", Via::Automation}},
                                true,
                                1,
                                std::nullopt,
                                none,
                                ",dwgl,,rygl,,stgl",
                                "甲,乙,丙",
                                true,
                                10},
                      LoginCase{"maintenance_login_on_an_empty_person_table",
                                emptyPersonTable,
                                {{"tovr", "wobq"}},
                                true,
                                1,
                                std::nullopt,
                                none,
                                "dwgl,rygl",
                                "",
                                true,
                                10},
                      LoginCase{"maintenance_login_letter_case_matters",
                                emptyPersonTable,
                                {{"TOVR", "wobq"}},
                                false,
                                1,
                                std::nullopt,
                                {kMismatch},
                                {},
                                {},
                                false,
                                0},
                      LoginCase{"missing_settings_row_leaves_rows_per_page_0",
                                personWithoutSettingsRow,
                                {{"zhang", "pw"}},
                                true,
                                1,
                                std::nullopt,
                                none,
                                ",dwgl,,rygl,,stgl",
                                "甲,乙,丙",
                                true,
                                0},
                      LoginCase{"settings_read_until_a_value_is_no_number",
                                personWithOddSettings,
                                {{"zhang", "pw"}},
                                true,
                                1,
                                std::nullopt,
                                none,
                                ",dwgl,,rygl,,stgl",
                                "甲,乙,丙",
                                true,
                                25},
                      LoginCase{"an_empty_attempt_between_failures_does_not_count",
                                personWithRoles,
                                {{"zhang", "bad"}, {"", "pw"}, {"zhang", "bad"}},
                                false,
                                2,
                                std::nullopt,
                                {kMismatch, kEmptyName, kMismatch},
                                {},
                                {},
                                false,
                                0},
                      LoginCase{"three_failures_end_the_process",
                                personWithRoles,
                                {{"zhang", "a"}, {"zhang", "b"}, {"zhang", "c"}},
                                false,
                                3,
                                1,
                                {kMismatch, kMismatch, kMismatch},
                                {},
                                {},
                                false,
                                0},
                      LoginCase{"two_failures_then_success_logs_in_and_ends",
                                personWithRoles,
                                {{"zhang", "a"}, {"x", "b", Via::Automation}, {"zhang", "pw"}},
                                true,
                                3,
                                1,
                                {kMismatch, kMismatch},
                                ",dwgl,,rygl,,stgl",
                                "甲,乙,丙",
                                true,
                                10}),
    [](const auto& info) { return std::string(info.param.name); });

// The three settings values become PageRows, UnitTreeMode and PaperChooseOne. The name, number and
// unit fields come from the person row, and the unit name from unit 1010, which the driver
// creates.
TEST(LoginWindowSettings, ModeAndPaperSwitchComeFromTheSettingsRow)
{
    MainFormDriver driver;
    RegisterProbeWindows();
    personWithRoles(driver.database);
    driver.database.settings(7, "0", "1");
    Trezovez& form = driver.start();
    driver.loginByButton("zhang", "pw");
    EXPECT_EQ(form.context.PageRows, 7);
    EXPECT_EQ(form.context.UnitTreeMode, 0);
    EXPECT_EQ(form.context.PaperChooseOne, 1);
    EXPECT_EQ(form.context.EmpName, "张三");
    EXPECT_EQ(form.context.EmpNo, "P1");
    EXPECT_EQ(form.context.UnitNo, "1010");
    EXPECT_EQ(form.context.UnitName, "总部");
}

TEST(LoginWindowKeys, TabInTheNameBoxGoesToThePasswordBox)
{
    MainFormDriver driver;
    RegisterProbeWindows();
    Trezovez& form = driver.start();
    // On the offscreen platform focus is granted only inside an active window, so the form is
    // activated and the test waits for it before setting focus.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    driver.ui().Edit1->setFocus();
    ASSERT_TRUE(driver.ui().Edit1->hasFocus());
    QTest::keyClick(driver.ui().Edit1, Qt::Key_Tab);
    EXPECT_TRUE(driver.ui().Edit2->hasFocus());
    // No box appears, so Tab only moves focus and does not attempt a login.
    EXPECT_TRUE(driver.seams.boxes().isEmpty());
}

// Who closes the plans that ended: only the login panel's login of a person with permissions.
struct PlanLogin {
    const char* name;
    QString roles;
    bool automation;
    // The plan's execution state after login: "2" when it was closed, "1" when it was left open.
    QString expectedState;
};

void PrintTo(const PlanLogin& value, std::ostream* out) { *out << value.name; }

class ExpiredPlansAtLogin : public ::testing::TestWithParam<PlanLogin> {};

// Two plans in state 1 end one minute before and one minute after the clock set on the seams. Only
// the earlier one may change, and only after a panel login by a person with permissions.
TEST_P(ExpiredPlansAtLogin, AreClosedOnlyByThePanelLoginOfAPersonWithPermissions)
{
    const PlanLogin& login = GetParam();
    MainFormDriver driver;
    RegisterProbeWindows();
    // An empty role list gives a person without permissions; role RA carries ",jhgl".
    driver.database.role("RA", "甲", ",jhgl").person("P1", "zhang", "张三", "pw", "1010", login.roles);
    driver.database.connection().execute(
        "insert into 计划 (ID, 制订人, 结束日期, 结束时间, 执行状态) values "
        "('old', 'P1', '2024-05-01', '09:59', '1'), ('new', 'P1', '2024-05-01', '10:01', '1')");
    // The clock is fixed before the form starts, so "ended" is judged against a known instant.
    driver.seams.setNow(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    Trezovez& form = driver.start();

    if (login.automation)
        form.LoginSystem("zhang", "pw");
    else
        driver.loginByButton("zhang", "pw");

    ASSERT_TRUE(driver.loggedIn());
    // Returns an empty text when the row is missing, so a deleted plan would not pass as "1".
    auto stateOf = [&](const QString& id) {
        db::Query plan(driver.database.connection(), "select 执行状态 from 计划 where ID = ?", {id});
        return plan.next() ? plan.text("执行状态") : QString();
    };
    EXPECT_EQ(stateOf("old"), login.expectedState);
    // In every case the plan that ends after the set time stays open.
    EXPECT_EQ(stateOf("new"), "1");
}

// Only a panel login with role RA closes the ended plan. An automation login with the same role,
// or a panel login without roles, leaves it at "1".
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpiredPlansAtLogin,
    ::testing::Values(PlanLogin{"panel_login_with_permissions", "RA", false, "2"},
                      PlanLogin{"automation_login", "RA", true, "1"},
                      PlanLogin{"panel_login_without_permissions", "", false, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A LoginSystem call after a panel login replaces the employee, permissions and role names with
// those of the second person. The learner page reopens, and the module now carries the second
// person's number.
TEST(LoginAgain, AnAutomationLoginReplacesTheContextOfTheEarlierOne)
{
    MainFormDriver driver;
    RegisterProbeWindows();
    driver.database.role("RA", "甲", ",dwgl").role("RB", "乙", ",stgl");
    driver.database.person("P1", "zhang", "张三", "pw", "1010", "RA")
        .person("P2", "li", "李四", "pw2", "1010", "RB");
    Trezovez& form = driver.start();
    driver.loginByButton("zhang", "pw");
    form.LoginSystem("li", "pw2");
    EXPECT_EQ(form.context.EmpNo, "P2");
    EXPECT_EQ(form.context.Permissions, ",stgl");
    EXPECT_EQ(form.context.RoleNames, "乙");
    EXPECT_EQ(OpenedClass(), "TXuexiGongGao");
    EXPECT_EQ(CurrentModule->EmpNo, "P2");
}

} // namespace
