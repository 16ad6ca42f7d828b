// The password change through its real window, alone, with the file busy for a moment, and
// opened from the main form.
#include "organisation/EditPassM.h"
#include "platform/core/PasswordHash.h"
#include "platform/widgets/WaitCursor.h"
#include "tests/fixtures/Fixture.h"
#include "tests/shell/login_support.h"
#include "tests/support/BusyFile.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_EditPassM.h"
#include "ui_rezovezImpl1.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The exact message texts the tests compare with the recorded boxes.
const QString kMismatch = "两次填写的新密码不符合，请检查！";
const QString kWrongOld = "原密码填写不正确，请检查！";
const QString kChanged = "密码修改成功，请用新密码登陆！";

// Two persons share unit 1010 and the password "old". The window opens for P1 at 688x452, so P2's
// row can show that only P1's hash changes.
class PasswordWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.unit("1010", "总部")
            .person("P1", "zhang", "张三", "old", "1010")
            .person("P2", "li", "李四", "old", "1010");
        widgettest::openWindow(window, {.Conn = &database.connection(), .EmpNo = "P1"}, {688, 452});
    }

    // Fills the old, new and confirmation boxes, then clicks Image1, which submits the change.
    void submit(const QString& oldPassword, const QString& newPassword, const QString& confirmation)
    {
        window.ui().Edit1->setText(oldPassword);
        window.ui().Edit2->setText(newPassword);
        window.ui().Edit3->setText(confirmation);
        QTest::mouseClick(window.ui().Image1, Qt::LeftButton);
    }
    // Returns the stored 密码 value, or an empty string when no row matches the person number.
    QString storedHash(const QString& person)
    {
        db::Query row(database.connection(), "select 密码 from 人员 where 人员编号 = ?", {person});
        return row.next() ? row.text("密码") : QString();
    }

    // Members are built in this order and destroyed in reverse, so the window goes before the
    // database and seams.
    Seams seams;
    Fixture database;
    TEditPass window;
};

// One submission: its three box texts, the expected message and icon, and passwordAfter.
struct ChangeCase {
    const char* name;
    QString oldPassword;
    QString newPassword;
    QString confirmation;
    QString message;
    unsigned icon;
    QString passwordAfter; // the password the stored hash matches afterwards
};

// Gives gtest the case name for failure output.
void PrintTo(const ChangeCase& value, std::ostream* out)
{
    *out << value.name;
}

class PasswordChange : public PasswordWindow, public ::testing::WithParamInterface<ChangeCase> {};

// Expects exactly one box with the shared caption, MB_OK combined with the case's icon, and the
// window as owner. The stored value must verify against passwordAfter and never equal the plain
// new text. P2 must still verify "old", and the boxes keep what was typed.
TEST_P(PasswordChange, ShowsItsMessageAndStoresOnlyTheHashOfAnAcceptedPassword)
{
    const ChangeCase& change = GetParam();
    submit(change.oldPassword, change.newPassword, change.confirmation);

    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, change.message);
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[0].flags, platform::MB_OK | change.icon);
    EXPECT_EQ(seams.boxes()[0].owner, &window);
    const QString stored = storedHash("P1");
    EXPECT_TRUE(platform::verifyPassword(stored, change.passwordAfter));
    EXPECT_NE(stored, change.newPassword);
    EXPECT_TRUE(platform::verifyPassword(storedHash("P2"), "old")) << "nobody else's row changes";
    EXPECT_EQ(window.ui().Edit2->text(), change.newPassword) << "the boxes keep their texts";
}

// Trailing blanks on the old and new passwords are dropped ("new  " matches a confirmation of
// "new"). An empty new password is accepted. Both the old password and the confirmation compare
// letter case. When the confirmation differs and the old password is also wrong, the mismatch
// message wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordChange,
    ::testing::Values(
        ChangeCase{"changed", "old", "new", "new", kChanged, platform::MB_ICONINFORMATION, "new"},
        ChangeCase{"trailing_blanks_removed", "old  ", "new  ", "new", kChanged,
                   platform::MB_ICONINFORMATION, "new"},
        ChangeCase{"empty_new_password", "old", "", "", kChanged, platform::MB_ICONINFORMATION, ""},
        ChangeCase{"wrong_old_password", "bad", "new", "new", kWrongOld, platform::MB_ICONWARNING,
                   "old"},
        ChangeCase{"old_password_letter_case", "OLD", "new", "new", kWrongOld,
                   platform::MB_ICONWARNING, "old"},
        ChangeCase{"confirmation_differs", "old", "new", "other", kMismatch,
                   platform::MB_ICONWARNING, "old"},
        ChangeCase{"confirmation_differs_and_old_is_wrong", "bad", "new", "other", kMismatch,
                   platform::MB_ICONWARNING, "old"},
        ChangeCase{"confirmation_differs_in_letter_case", "old", "New", "new", kMismatch,
                   platform::MB_ICONWARNING, "old"}),
    [](const auto& info) { return std::string(info.param.name); });

// After the first change, clicking again with the same boxes compares "old" against a stored
// "new", giving the wrong-old message. Submitting "new" for all three then succeeds twice, since
// the old and new texts are equal.
TEST_F(PasswordWindow, TheSameBoxesSubmittedAgainNoLongerMatchTheOldPassword)
{
    submit("old", "new", "new");
    QTest::mouseClick(window.ui().Image1, Qt::LeftButton);
    EXPECT_EQ(seams.boxTexts(), QStringList({kChanged, kWrongOld}));
    EXPECT_TRUE(platform::verifyPassword(storedHash("P1"), "new"));

    submit("new", "new", "new");
    QTest::mouseClick(window.ui().Image1, Qt::LeftButton);
    // mid(2) skips the two boxes from the first round.
    EXPECT_EQ(seams.boxTexts().mid(2), QStringList({kChanged, kChanged}));
}

// A person number with no row shows the wrong-old message, inserts no row and leaves P1's hash
// alone.
TEST_F(PasswordWindow, APersonMissingFromTheTableNeverPassesTheOldPassword)
{
    window.EmpNo = "P9";
    submit("old", "new", "new");
    EXPECT_EQ(seams.boxTexts(), QStringList{kWrongOld});
    EXPECT_EQ(database.count("人员"), 2);
    EXPECT_TRUE(platform::verifyPassword(storedHash("P1"), "old"));
}

// The centre panel is the window width minus 300. At 688 it is 388, so the box sits at (388-369)/2
// = 9. At 1000, 700 gives 165. At 500 the panel is 200, narrower than the box, so the box's left
// edge stays at 0.
TEST_F(PasswordWindow, TheBoxIsCentredInTheCentrePanel)
{
    struct Width {
        int window;
        int boxLeft;
    };
    // The side panels take 150 each; the box is 369 wide.
    for (const Width& width :
         {Width{688, (388 - 369) / 2}, Width{1000, (700 - 369) / 2}, Width{500, 0}}) {
        window.resize(width.window, 452);
        EXPECT_EQ(window.ui().Panel2->x(), width.boxLeft) << width.window;
        EXPECT_EQ(window.ui().Image3->x(), width.boxLeft);
        EXPECT_EQ(window.ui().Label2->x(), width.boxLeft + window.ui().Image3->width());
    }
    // The confirmation box takes at most 20 characters. Every box masks its input, so three typed
    // characters show as three asterisks.
    EXPECT_EQ(window.ui().Edit3->maxLength(), 20);
    for (QLineEdit* box : {window.ui().Edit1, window.ui().Edit2, window.ui().Edit3}) {
        box->setText("pw1");
        EXPECT_EQ(box->displayText(), "***") << box->objectName().toStdString();
    }
}

// Another program holding the file for a moment, as a reader or as a writer, delays the change;
// the old password is not blamed.
class BusyPasswordChange : public ::testing::TestWithParam<BusyFile::Lock> {
protected:
    // Destroyed after the fixture's connection, since members are destroyed in reverse order.
    BusyFile busy; // before the fixture's connection
    Seams seams;
    Fixture database;
};

// The person row is written before the lock is taken. The wait cursor is enabled before the click
// so that the save's lock wait shows it. onPause records the override cursor, or the arrow when
// there is none, at each pause.
TEST_P(BusyPasswordChange, WaitsForTheLockAndSucceeds)
{
    database.unit("1010", "总部").person("P1", "zhang", "张三", "old", "1010");
    TEditPass window;
    window.Conn = &database.connection();
    window.EmpNo = "P1";
    window.show();
    busy.hold(database.connectionString(), GetParam());
    platform::showWaitCursorWhileWaitingForLocks();
    QList<Qt::CursorShape> cursors; // the cursor at each pause of the wait
    busy.onPause([&cursors] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        cursors << (cursor ? cursor->shape() : Qt::ArrowCursor);
    });

    window.ui().Edit1->setText("old");
    window.ui().Edit2->setText("new");
    window.ui().Edit3->setText("new");
    QTest::mouseClick(window.ui().Image1, Qt::LeftButton);

    // The save waited at least once yet still succeeded with the changed message alone.
    EXPECT_EQ(seams.boxTexts(), QStringList{kChanged});
    EXPECT_GT(busy.waits(), 0);
    // The hourglass while the save waited, and the arrow again once it was stored.
    ASSERT_FALSE(cursors.isEmpty());
    EXPECT_EQ(cursors.first(), Qt::WaitCursor);
    // No override cursor remains once the save is done.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    db::Query row(database.connection(), "select 密码 from 人员 where 人员编号 = ?", {"P1"});
    ASSERT_TRUE(row.next());
    EXPECT_TRUE(platform::verifyPassword(row.text("密码"), "new"));
}

// Names the two cases Reader and Writer.
INSTANTIATE_TEST_SUITE_P(, BusyPasswordChange,
                         ::testing::Values(BusyFile::Lock::Shared, BusyFile::Lock::Exclusive),
                         [](const auto& info) {
                             return std::string(info.param == BusyFile::Lock::Shared ? "Reader"
                                                                                     : "Writer");
                         });

// After logging in, clicking mk6 opens TEditPass as the current module for P1. After the change
// the same window stays current. Clicking Panel8 and logging in again, the old password is refused
// and the new one accepted.
TEST(PasswordFromTheMainForm, ALearnerChangesThePasswordAndLogsInWithTheNewOne)
{
    MainFormDriver driver;
    RegisterProbeWindows();
    modules::registerWindow<TEditPass>();
    driver.database.person("P1", "zhang", "张三", "old", "1010");
    driver.start();
    driver.loginByButton("zhang", "old");
    MainFormDriver::click(driver.ui().mk6);
    auto* window = qobject_cast<TEditPass*>(CurrentModule.data());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->EmpNo, "P1");

    window->ui().Edit1->setText("old");
    window->ui().Edit2->setText("fresh");
    window->ui().Edit3->setText("fresh");
    QTest::mouseClick(window->ui().Image1, Qt::LeftButton);
    EXPECT_EQ(driver.seams.boxTexts(), QStringList{kChanged});
    EXPECT_EQ(CurrentModule.data(), window) << "the window stays open";

    MainFormDriver::click(driver.ui().Panel8);
    driver.loginByButton("zhang", "old");
    EXPECT_FALSE(driver.loggedIn());
    driver.loginByButton("zhang", "fresh");
    EXPECT_TRUE(driver.loggedIn());
}

} // namespace
