// The settings window through its real window: loading the row, the number-only box, saving,
// and the hidden paper switch written back as stored.
#include "organisation/XiTongM.h"
#include "platform/widgets/HandlerGuard.h"
#include "tests/fixtures/Fixture.h"
#include "tests/shell/login_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_XiTongM.h"
#include "ui_rezovezImpl1.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The exact box texts the save shows on refusal and on success.
const QString kBadInput = "数据填写不正确，请检查！";
const QString kSaved = "系统设置修改成功！";

// QVariant lets a case store numbers, texts with trailing blanks, or non-numeric texts exactly as
// written.
struct Row {
    QVariant pageRows;
    QVariant unitTreeMode;
    QVariant paperChooseOne;
};

class SettingsWindow : public ::testing::Test {
protected:
    // Removes any settings row, inserts the case's row if there is one, then opens the window on
    // the fixture's connection at 688 by 452.
    void open(std::optional<Row> row)
    {
        platform::setHandlerErrorCaption("系统提示");
        database.noSettingsRow();
        if (row)
            database.connection().execute(
                "insert into 系统 (显示行数, 单位分级, 试卷选一) values (?, ?, ?)",
                {row->pageRows, row->unitTreeMode, row->paperChooseOne});
        widgettest::openWindow(window, {.Conn = &database.connection()}, {688, 452});
    }
    void save() { QTest::mouseClick(window.ui().Image1, Qt::LeftButton); }
    // Reads the settings row back; nullopt when there is none.
    std::optional<Row> stored()
    {
        db::Query row(database.connection(), "select 显示行数, 单位分级, 试卷选一 from 系统");
        if (!row.next())
            return std::nullopt;
        return Row{row.value("显示行数"), row.value("单位分级"), row.value("试卷选一")};
    }

    Seams seams;
    Fixture database;
    // Declared after database, so it is destroyed before the connection it was given.
    TXiTongManager window;
};

// An index of -1 means that no item of the box is chosen.
struct LoadCase {
    const char* name;
    std::optional<Row> row;
    QString rowsText;
    int paperIndex;
    int unitTreeIndex;
};

void PrintTo(const LoadCase& value, std::ostream* out)
{
    *out << value.name;
}

class SettingsLoad : public SettingsWindow, public ::testing::WithParamInterface<LoadCase> {};

// Values load in the order rows, paper switch, unit tree mode, and loading stops at the first one
// that is no whole number. With paper switch "x" the unit tree box stays unset though its "0" is
// valid, while "x" in unit tree mode leaves the paper box at 1. Stored "0" and "1" choose index 0
// and 1, trailing blanks included, and a number outside a box leaves that box unset.
TEST_P(SettingsLoad, FillsTheControlsUntilAValueIsNoWholeNumber)
{
    const LoadCase& load = GetParam();
    open(load.row);
    EXPECT_EQ(window.ui().Edit1->text(), load.rowsText);
    EXPECT_EQ(window.ui().ComboBox1->currentIndex(), load.paperIndex);
    EXPECT_EQ(window.ui().ComboBox2->currentIndex(), load.unitTreeIndex);
    // The paper switch and its label stay hidden; only the unit tree box is shown.
    EXPECT_FALSE(window.ui().ComboBox1->isVisible());
    EXPECT_FALSE(window.ui().Label4->isVisible());
    EXPECT_TRUE(window.ui().ComboBox2->isVisible());
    EXPECT_TRUE(seams.boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLoad,
    ::testing::Values(LoadCase{"enabled_and_disabled", Row{10, "1", "0"}, "10", 0, 1},
                      LoadCase{"trailing_blanks", Row{25, "0 ", "1 "}, "25", 1, 0},
                      LoadCase{"no_row", std::nullopt, "", -1, -1},
                      LoadCase{"switch_outside_the_list", Row{10, "5", "7"}, "10", -1, -1},
                      LoadCase{"paper_switch_no_number", Row{10, "0", "x"}, "10", -1, -1},
                      LoadCase{"unit_tree_mode_no_number", Row{10, "x", "1"}, "10", 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// typedRows replaces Edit1's text through setText, bypassing the key filter.
struct SaveCase {
    const char* name;
    std::optional<Row> row;
    QString typedRows; // replaces the loaded text
    int unitTreeIndex; // -2: as loaded
    QString message;
    std::optional<Row> expected;
};

void PrintTo(const SaveCase& value, std::ostream* out)
{
    *out << value.name;
}

class SettingsSave : public SettingsWindow, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SettingsSave, WritesTheRowOrRefusesWithTheExactText)
{
    const SaveCase& change = GetParam();
    open(change.row);
    window.ui().Edit1->setText(change.typedRows);
    // -2 is the only sentinel; -1 is passed on and clears the choice.
    if (change.unitTreeIndex != -2)
        window.ui().ComboBox2->setCurrentIndex(change.unitTreeIndex);
    save();

    ASSERT_EQ(seams.boxTexts(), QStringList{change.message});
    // Success shows the information icon, and every refusal shows the warning icon.
    const bool saved = change.message == kSaved;
    EXPECT_EQ(seams.boxes()[0].flags,
              platform::MB_OK | (saved ? platform::MB_ICONINFORMATION : platform::MB_ICONWARNING));
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    const std::optional<Row> after = stored();
    ASSERT_EQ(after.has_value(), change.expected.has_value());
    if (after) {
        EXPECT_EQ(after->pageRows, change.expected->pageRows);
        EXPECT_EQ(after->unitTreeMode, change.expected->unitTreeMode);
        EXPECT_EQ(after->paperChooseOne, change.expected->paperChooseOne);
    }
}

// A save writes the typed rows as a number (007 becomes 7, and 0 is accepted) and the unit tree
// index as "0" or "1". It writes the paper switch back as loaded, even 7 or x. An empty rows box,
// an unchosen unit tree box or a missing row is refused with kBadInput, and the row stays as it
// was.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsSave,
    ::testing::Values(
        SaveCase{"enable_unit_tree", Row{10, "1", "0"}, "20", 0, kSaved, Row{20, "0", "0"}},
        SaveCase{"disable_unit_tree", Row{10, "0", "1"}, "20", 1, kSaved, Row{20, "1", "1"}},
        SaveCase{"zero_rows", Row{10, "1", "0"}, "0", -2, kSaved, Row{0, "1", "0"}},
        SaveCase{"leading_zeros", Row{10, "1", "0"}, "007", -2, kSaved, Row{7, "1", "0"}},
        SaveCase{"empty_rows", Row{10, "1", "0"}, "", -2, kBadInput, Row{10, "1", "0"}},
        SaveCase{"unit_tree_not_chosen", Row{10, "5", "0"}, "10", -2, kBadInput, Row{10, "5", "0"}},
        SaveCase{"unexpected_paper_switch_written_back", Row{10, "1", "7"}, "12", 0, kSaved,
                 Row{12, "0", "7"}},
        SaveCase{"paper_switch_no_number_written_back", Row{10, "0", "x"}, "12", 1, kSaved,
                 Row{12, "1", "x"}},
        SaveCase{"no_row", std::nullopt, "10", 0, kBadInput, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsWindow, TheRowsBoxTakesThreeDigitsAndDropsEveryOtherKey)
{
    open(Row{10, "1", "0"});
    QLineEdit* rows = window.ui().Edit1;
    rows->clear();
    // Letters, the minus, the blank and the dot are dropped as they are typed, leaving "12".
    QTest::keyClicks(rows, "1a-2 .");
    EXPECT_EQ(rows->text(), "12");
    QTest::keyClick(rows, Qt::Key_Backspace);
    EXPECT_EQ(rows->text(), "1");
    // The box holds at most three characters, so "2345" typed after "1" gives "123".
    QTest::keyClicks(rows, "2345");
    EXPECT_EQ(rows->text(), "123");
    QTest::keyClick(rows, Qt::Key_Return);
    EXPECT_TRUE(seams.boxes().isEmpty()) << "Enter is dropped too";
}

TEST_F(SettingsWindow, APastedTextThatIsNoNumberShowsTheErrorAndWritesNothing)
{
    open(Row{10, "1", "0"});
    // setText gets round the key filter; the save's integer conversion then raises the error shown
    // in the box, and 显示行数 stays 10.
    window.ui().Edit1->setText("1x");
    save();
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "'1x' is not a valid integer value");
    EXPECT_EQ(seams.boxes()[0].flags, platform::MB_OK | platform::MB_ICONERROR);
    EXPECT_EQ(stored()->pageRows, 10);
}

TEST_F(SettingsWindow, ARowRemovedAfterLoadingIsReportedAsNotSaved)
{
    open(Row{10, "1", "0"});
    // The row goes after loading, so the update finds nothing: the failure box shows and no row is
    // created.
    database.connection().execute("delete from 系统");
    save();
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "修改数据失败！");
    EXPECT_EQ(seams.boxes()[0].flags, platform::MB_OK | platform::MB_ICONERROR);
    EXPECT_FALSE(stored());
}

TEST(SettingsFromTheMainForm, ASavedChangeCountsFromTheNextLogin)
{
    MainFormDriver driver;
    RegisterProbeWindows();
    modules::registerWindow<TXiTongManager>();
    // The person's only role grants xtgl, and the settings 10, "1", "0" are stored before the form
    // starts.
    driver.database.role("RS", "管理", ",xtgl").person("P1", "zhang", "张三", "pw", "1010", "RS");
    driver.database.settings(10, "1", "0");
    Trezovez& form = driver.start();
    driver.loginByButton("zhang", "pw");
    MainFormDriver::click(driver.ui().Panel19);
    MainFormDriver::click(driver.ui().mk9);
    // qobject_cast gives null if the opened module is some other window, which the next assertion
    // catches.
    auto* window = qobject_cast<TXiTongManager*>(CurrentModule.data());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->ui().Edit1->text(), "10");

    window->ui().Edit1->setText("30");
    window->ui().ComboBox2->setCurrentIndex(0);
    QTest::mouseClick(window->ui().Image1, Qt::LeftButton);
    EXPECT_EQ(driver.seams.boxTexts().last(), kSaved);
    // The form's context keeps the value read at login, and the reopened module gets 10 from it
    // again.
    EXPECT_EQ(form.context.PageRows, 10);
    MainFormDriver::click(driver.ui().mk9);
    EXPECT_EQ(CurrentModule->PageRows, 10) << "the running login keeps its settings";

    // Panel8 and a second login read the saved row, which brings in 30 rows and unit tree mode 0.
    MainFormDriver::click(driver.ui().Panel8);
    driver.loginByButton("zhang", "pw");
    EXPECT_EQ(form.context.PageRows, 30);
    EXPECT_EQ(form.context.UnitTreeMode, 0);
}

} // namespace
