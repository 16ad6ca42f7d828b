// The score list and the own scores driven through their widgets: confirmed results only, the
// lookups and texts of a row, the search conditions alone and together, and the own scores'
// paging.
#include "results/GerenChengjiM.h"
#include "results/chengjiM.h"
#include "shared/widgets/PagedList.h"
#include "tests/fixtures/Fixture.h"
#include "tests/results/results_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_GerenChengjiM.h"
#include "ui_chengjiM.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace resultstest;

const QDate kToday(2026, 3, 10);

// Collects the key PagedList::keyOf gives each top-level row; the tests compare these with the
// history IDs of the results (R1…, X00…, L01…).
QStringList rowKeys(const QTreeWidget* list)
{
    QStringList keys;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        keys << PagedList::keyOf(list->topLevelItem(row));
    return keys;
}

class ScoreList : public ::testing::Test {
protected:
    // The clock is fixed at 16:00 on kToday before any window opens, so both date pickers start on
    // that day and the today search is repeatable.
    ScoreList()
    {
        seams.setNow(QDateTime(kToday, QTime(16, 0)));
        // 总部 with 一分部 (and its 一班组 below it) and 二分部.
        database.unit("10", "总部")
            .unit("1010", "一分部", "10")
            .unit("101010", "一班组", "1010")
            .unit("1011", "二分部", "10")
            .person("E1", "zs", "张三", "pw", "1010")
            .person("E2", "zsi", "张四", "pw", "101010")
            .person("E3", "lw", "李五", "pw", "1011")
            .person("E4", "wl", "王六", "pw", "10");
        // K3's title holds a % and K4's a quote, for the like-pattern and quoting searches below.
        // The row expectations show 变电安规 for paper S1 under K3 and K4 as well.
        database.planRow("K1", "安规普考")
            .planRow("K2", "线路专考")
            .planRow("K3", "达标100%考试")
            .planRow("K4", "It's 考试")
            .planPaper("K1", "S1", "变电安规")
            .planPaper("K2", "S2", "线路安规");
        struct Row {
            const char* history;
            const char* plan;
            const char* paper;
            const char* person;
            const char* start;
            const char* end;
            int score;
            const char* pass;
            const char* confirmed;
        };
        // Edge rows: R3 ends at 00:00:00 of the next day; R5's start does not read, so it has no
        // duration; R7 is unconfirmed and is never listed. R8 points at a plan, paper and person
        // that do not exist and ends before it starts.
        const Row rows[] = {
            {"R1", "K1", "S1", "E1", "2026-03-10 07:57:57", "2026-03-10 09:00:00", 90, "1", "1"},
            {"R2", "K1", "S1", "E2", "2026-03-10 23:00:00", "2026-03-10 23:59:59", 50, "0", "1"},
            {"R3", "K2", "S2", "E3", "2026-03-10 23:00:00", "2026-03-11 00:00:00", 80, "1", "1"},
            {"R4", "K2", "S2", "E4", "2026-03-04 09:00:00", "2026-03-05 10:00:00", 75, "1", "1"},
            {"R5", "K3", "S1", "E1", "昨天", "2026-03-10 12:00:00", 40, "0", "1"},
            {"R6", "K4", "S1", "E3", "2026-03-10 12:00:00", "2026-03-10 13:00:00", 95, "1", "1"},
            {"R7", "K1", "S1", "E3", "2026-03-10 12:00:00", "2026-03-10 13:00:00", 30, "0", "0"},
            {"R8", "K9", "S9", "E9", "2026-03-01 11:00:00", "2026-03-01 10:00:00", 60, "1", "1"},
        };
        for (const Row& row : rows)
            database.result({.planId = row.plan,
                             .paperNo = row.paper,
                             .person = row.person,
                             .historyId = row.history,
                             .start = row.start,
                             .end = row.end,
                             .score = row.score,
                             .pass = row.pass,
                             .confirmed = row.confirmed});
    }

    // Each call builds a fresh window on the fixture's connection, with unit 10 as the root unit
    // and ten rows per page.
    void open()
    {
        window = std::make_unique<TchengjiManager>();
        widgettest::openWindow(
            *window,
            {.Conn = &database.connection(), .RootUnitNo = "10", .PageRows = 10, .UnitTreeMode = 1},
            {1100, 560});
    }

    Ui::TchengjiManager& ui() const { return window->ui(); }
    QStringList keys() const { return rowKeys(ui().ListView1); }

    Seams seams;
    Fixture database;
    std::unique_ptr<TchengjiManager> window;
};

// The list opens unfiltered with the seven confirmed results in reverse order of insertion; R7 is
// left out. The unit combo holds the four units with none chosen, and PageKeys holds their unit
// numbers in combo order.
TEST_F(ScoreList, OpensWithEveryConfirmedResultNewestFirstAndTodayInBothDates)
{
    open();
    EXPECT_EQ(window->windowTitle(), "成绩管理");
    EXPECT_EQ(ui().Label2->text(), "成绩管理");
    const QStringList labels{ui().Label3->text(), ui().Label5->text(), ui().Label4->text(),
                             ui().Label7->text(), ui().Label8->text(), ui().Label6->text()};
    EXPECT_EQ(labels, QStringList({"考试计划：", "考试部门：", "考试人：", "开始时间：",
                                   "结束时间：", "是否及格："}));
    EXPECT_EQ(ui().Edit2->maxLength(), 50);
    EXPECT_EQ(ui().Edit3->maxLength(), 10);
    EXPECT_EQ(ui().COL8->text(), "| 是否及格");
    EXPECT_EQ(keys(), QStringList({"R8", "R6", "R5", "R4", "R3", "R2", "R1"}));
    EXPECT_EQ(ui().Label1->text(), "共7条 每页10条  共1页  第1页");
    EXPECT_EQ(ui().DateTimePicker1->date(), kToday);
    EXPECT_EQ(ui().DateTimePicker2->date(), kToday);
    EXPECT_EQ(ui().ComboBox1->count(), 4);
    EXPECT_EQ(ui().ComboBox1->currentIndex(), -1);
    EXPECT_EQ(window->PageKeys, QStringList({"10", "1010", "101010", "1011"}));
    EXPECT_EQ(ui().ComboBox2->count(), 3);
    EXPECT_EQ(ui().ComboBox2->itemText(1), "不及格");
}

// The columns are plan, paper, person, unit, end time, duration, score and pass text. R8's lookups
// are empty and so is its duration, since its end precedes its start. R5's duration is empty
// because its start does not read.
TEST_F(ScoreList, ARowShowsItsLookupsEndDurationScoreAndPassState)
{
    open();
    QTreeWidget* list = ui().ListView1;
    ASSERT_EQ(list->columnCount(), 8);
    const QStringList expected[] = {
        // R8: plan, paper and person have gone; its end lies before its start.
        {"", "", "", "", "2026-03-01 10:00:00", "", "60", "及格"},
        {"It's 考试", "变电安规", "李五", "二分部", "2026-03-10 13:00:00", "01:00:00", "95",
         "及格"},
        {"达标100%考试", "变电安规", "张三", "一分部", "2026-03-10 12:00:00", "", "40", "不及格"},
        {"线路专考", "线路安规", "王六", "总部", "2026-03-05 10:00:00", "01:00:00", "75", "及格"},
        {"线路专考", "线路安规", "李五", "二分部", "2026-03-11 00:00:00", "01:00:00", "80", "及格"},
        {"安规普考", "变电安规", "张四", "一班组", "2026-03-10 23:59:59", "00:59:59", "50",
         "不及格"},
        {"安规普考", "变电安规", "张三", "一分部", "2026-03-10 09:00:00", "01:02:03", "90", "及格"},
    };
    for (int row = 0; row < 7; ++row) {
        QStringList cells;
        for (int column = 0; column < 8; ++column)
            cells << list->topLevelItem(row)->text(column);
        EXPECT_EQ(cells, expected[row]) << "row " << row;
    }
}

// Every case sets all six conditions again, so nothing carries over from the previous case, and
// each search returns to the first page.
TEST_F(ScoreList, SearchesByEachConditionAloneAndAllTogether)
{
    open();
    struct Case {
        const char* name;
        const char* plan;
        const char* person;
        int unit; // entry of the unit combo, -1 for none
        QDate first;
        QDate last;
        int pass; // entry of the pass box
        QStringList found;
    };
    const QDate march1(2026, 3, 1), march11(2026, 3, 11);
    // The dates filter on the end time: R3, ending at midnight of 03-11, drops out of a today-only
    // search, and R5 is found though its start does not read. A unit entry matches its own people
    // only, without sub-units. Pass entry 0 adds no condition, 1 keeps 不及格 and 2 keeps 及格. A quote
    // searches as plain text, while % and _ act as like wildcards.
    const Case cases[] = {
        {"today", "", "", -1, kToday, kToday, -1, {"R6", "R5", "R2", "R1"}},
        {"to 23:59:59 of the last day",
         "",
         "",
         -1,
         kToday,
         march11,
         -1,
         {"R6", "R5", "R3", "R2", "R1"}},
        {"every date", "", "", -1, march1, march11, 0, {"R8", "R6", "R5", "R4", "R3", "R2", "R1"}},
        {"plan", "安规", "", -1, march1, march11, -1, {"R2", "R1"}},
        {"person", "", "张", -1, march1, march11, -1, {"R5", "R2", "R1"}},
        {"plan and person", "安规", "三", -1, march1, march11, -1, {"R1"}},
        {"unit without its sub-units", "", "", 1, march1, march11, -1, {"R5", "R1"}},
        {"sub-unit", "", "", 2, march1, march11, -1, {"R2"}},
        {"top unit", "", "", 0, march1, march11, -1, {"R4"}},
        {"不及格", "", "", -1, march1, march11, 1, {"R5", "R2"}},
        {"及格", "", "", -1, march1, march11, 2, {"R8", "R6", "R4", "R3", "R1"}},
        {"everything", "安规", "张", 1, kToday, kToday, 2, {"R1"}},
        {"a quote", "'", "", -1, march1, march11, -1, {"R6"}},
        {"% stays a wildcard",
         "%",
         "",
         -1,
         march1,
         march11,
         -1,
         {"R6", "R5", "R4", "R3", "R2", "R1"}},
        {"_ stays a wildcard", "100_", "", -1, march1, march11, -1, {"R5"}},
        {"a quote in the name", "", "'", -1, march1, march11, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        retype(ui().Edit2, c.plan);
        retype(ui().Edit3, c.person);
        ui().ComboBox1->setCurrentIndex(c.unit);
        // An index of -1 is followed by clearing the edit text, so no unit name stays typed in the
        // box.
        if (c.unit < 0)
            ui().ComboBox1->setEditText({});
        ui().DateTimePicker1->setDate(c.first);
        ui().DateTimePicker2->setDate(c.last);
        ui().ComboBox2->setCurrentIndex(c.pass);
        click(ui().Image9);
        EXPECT_EQ(keys(), c.found);
        EXPECT_EQ(window->PageIndex, 0);
    }
    // No search above shows a message box, quotes included.
    EXPECT_TRUE(seams.boxes().isEmpty());
}

// The input method commit puts text into the combo's editor without choosing an entry. The search
// then ignores the unit, and all seven results in the date range are listed.
TEST_F(ScoreList, AUnitTypedWithoutChoosingAnEntryAddsNoCondition)
{
    open();
    ui().DateTimePicker1->setDate(QDate(2026, 3, 1));
    ui().DateTimePicker2->setDate(QDate(2026, 3, 11));
    QLineEdit* unitBox = ui().ComboBox1->lineEdit();
    unitBox->setFocus();
    QInputMethodEvent event;
    event.setCommitString("一班组");
    QCoreApplication::sendEvent(unitBox, &event);
    ASSERT_EQ(ui().ComboBox1->currentText(), "一班组");
    click(ui().Image9);
    EXPECT_EQ(keys().size(), 7);
}

// A refused search leaves ListSql and the listed rows as the last accepted search left them. The
// refusal shows an error box with an OK button.
TEST_F(ScoreList, AFirstDateAfterTheLastIsRefusedAndTheListStays)
{
    open();
    retype(ui().Edit2, "安规");
    ui().DateTimePicker1->setDate(QDate(2026, 3, 1));
    click(ui().Image9);
    ASSERT_EQ(keys(), QStringList({"R2", "R1"}));
    const QString searched = window->ListSql;

    ui().DateTimePicker1->setDate(QDate(2026, 3, 11));
    retype(ui().Edit2, "");
    click(ui().Image9);
    ASSERT_EQ(seams.boxTexts(), QStringList{"开始时间不能大于结束时间，请再次输入！"});
    EXPECT_EQ(seams.boxes().last().caption, "系统提示");
    EXPECT_EQ(seams.boxes().last().flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(window->ListSql, searched);
    EXPECT_EQ(keys(), QStringList({"R2", "R1"}));
}

// Twelve more confirmed K1 results end at 15:00 today, inside the default date range. With R1 and
// R2 that makes 14 results, or two pages of ten. Page 2 holds the last four, and page 3 is refused
// as out of range.
TEST_F(ScoreList, PagingAndTheJumpKeepTheSearch)
{
    for (int extra = 0; extra < 12; ++extra)
        database.result({.planId = "K1",
                         .paperNo = "S1",
                         .person = QString("X%1").arg(extra),
                         .historyId = QString("X%1").arg(extra, 2, 10, QChar('0')),
                         .end = "2026-03-10 15:00:00",
                         .confirmed = "1"});
    open();
    retype(ui().Edit2, "安规");
    click(ui().Image9);
    EXPECT_EQ(ui().Label1->text(), "共14条 每页10条  共2页  第1页");
    retype(ui().Edit1, "2");
    click(ui().Image7);
    EXPECT_EQ(keys(), QStringList({"X01", "X00", "R2", "R1"}));
    retype(ui().Edit1, "3");
    click(ui().Image7);
    EXPECT_EQ(seams.boxTexts(), QStringList{"输入的页码不对，请再次输入！"});
}

// E1 has twelve confirmed attempts whose score equals the attempt number, on papers P1 to P12,
// which are no papers of K1. U1 is E1's result without a confirmed state, and O1 is another
// person's confirmed result; neither may appear.
class OwnScores : public ::testing::Test {
protected:
    OwnScores()
    {
        database.planRow("K1", "安规普考").planPaper("K1", "S1", "变电安规");
        // The learner's confirmed attempts L01 … L12 (one per paper), one waiting for marking,
        // and another person's.
        for (int attempt = 1; attempt <= 12; ++attempt)
            database.result({.planId = "K1",
                             .paperNo = QString("P%1").arg(attempt),
                             .person = "E1",
                             .historyId = QString("L%1").arg(attempt, 2, 10, QChar('0')),
                             .score = attempt,
                             .pass = "1",
                             .confirmed = "1"});
        database.result({.planId = "K1", .paperNo = "S1", .person = "E1", .historyId = "U1"})
            .result({.planId = "K1",
                     .paperNo = "S1",
                     .person = "E2",
                     .historyId = "O1",
                     .confirmed = "1"});
    }

    // EmpNo picks whose scores are shown; five rows per page makes the twelve attempts three
    // pages.
    void open(const QString& learner = "E1")
    {
        window = std::make_unique<TGerenChengjiManager>();
        widgettest::openWindow(
            *window, {.Conn = &database.connection(), .EmpNo = learner, .PageRows = 5}, {900, 520});
    }

    Ui::TGerenChengjiManager& ui() const { return window->ui(); }
    QStringList keys() const { return rowKeys(ui().ListView1); }

    Seams seams;
    Fixture database;
    std::unique_ptr<TGerenChengjiManager> window;
};

// Image6 shows the last page, L02 and L01. Jumping to page 2 shows L07 to L03, and page 4 is
// refused without changing the rows.
TEST_F(OwnScores, ListsOnlyTheLearnersConfirmedResultsAlsoAfterAPageJump)
{
    open();
    EXPECT_EQ(window->windowTitle(), "个人成绩");
    EXPECT_EQ(ui().COL3->text(), "| 考试时间 ");
    EXPECT_EQ(ui().ListView1->columnCount(), 6);
    EXPECT_EQ(keys(), QStringList({"L12", "L11", "L10", "L09", "L08"}));
    EXPECT_EQ(ui().Label1->text(), "共12条 每页5条  共3页  第1页");
    const QTreeWidgetItem* first = ui().ListView1->topLevelItem(0);
    EXPECT_EQ(first->text(0), "安规普考");
    EXPECT_EQ(first->text(1), "") << "paper P12 is no paper of the plan";
    // No start or end was passed for these results, so the one-hour duration comes from the
    // fixture's default times.
    EXPECT_EQ(first->text(3), "01:00:00");
    EXPECT_EQ(first->text(4), "12");
    EXPECT_EQ(first->text(5), "及格");

    click(ui().Image6);
    EXPECT_EQ(keys(), QStringList({"L02", "L01"}));
    retype(ui().Edit1, "2");
    click(ui().Image7);
    EXPECT_EQ(keys(), QStringList({"L07", "L06", "L05", "L04", "L03"}));
    retype(ui().Edit1, "4");
    click(ui().Image7);
    EXPECT_EQ(seams.boxTexts(), QStringList{"输入的页码不对，请再次输入！"});
    EXPECT_EQ(keys(), QStringList({"L07", "L06", "L05", "L04", "L03"}));
}

// E3's only result is unconfirmed, so the list is empty, and the label shows zero rows per page as
// well as zero rows and pages.
TEST_F(OwnScores, ALearnerWithoutConfirmedResultsSeesAnEmptyList)
{
    database.result({.planId = "K1", .paperNo = "S2", .person = "E3", .historyId = "U3"});
    open("E3");
    EXPECT_EQ(ui().ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(ui().Label1->text(), "共0条 每页0条  共0页  第0页");
}

// Image1 is enabled at open with no row selected, and clicking it then shows nothing. A
// control-click on the selected row clears the selection, which disables Image1 with a forbidden
// cursor. Selecting a row again enables it with a pointing-hand cursor.
TEST_F(OwnScores, TheExportButtonFollowsTheSelection)
{
    open();
    EXPECT_TRUE(ui().Image1->isEnabled()) << "enabled when the window opens";
    click(ui().Image1); // nothing selected: nothing happens
    EXPECT_TRUE(seams.boxes().isEmpty());

    clickRow(ui().ListView1, 1);
    EXPECT_TRUE(ui().Image1->isEnabled());
    QTest::mouseClick(ui().ListView1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      widgettest::cellCentre(ui().ListView1, 1, 1));
    ASSERT_TRUE(ui().ListView1->selectedItems().isEmpty());
    EXPECT_FALSE(ui().Image1->isEnabled());
    EXPECT_EQ(ui().Image1->cursor().shape(), Qt::ForbiddenCursor);
    clickRow(ui().ListView1, 0);
    EXPECT_TRUE(ui().Image1->isEnabled());
    EXPECT_EQ(ui().Image1->cursor().shape(), Qt::PointingHandCursor);
}

} // namespace
