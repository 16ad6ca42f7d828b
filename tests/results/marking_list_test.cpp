// The marking list driven through its widgets: which plans it offers, the attempts of the chosen
// plan, confirming a whole plan and the review it opens.
#include "results/ChengjiQuwrenM.h"
#include "results/yuejuanpf.h"
#include "shared/widgets/PagedList.h"
#include "tests/fixtures/Fixture.h"
#include "tests/results/results_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_ChengjiQuwrenM.h"
#include "ui_yuejuanpf.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace resultstest;

const QDateTime kNow(QDate(2026, 3, 10), QTime(14, 30));

// Each test gets its own fixture database holding one unit and the persons E1 and E2, with the
// clock fixed first. The tests add their plans and results before calling open, and then read the
// window's drop-down, its rows and the stored confirmations back.
class MarkingList : public ::testing::Test {
protected:
    MarkingList()
    {
        // Every "has the plan ended" check in the window is measured against kNow. K2, which ends
        // exactly at kNow, counts as ended. K3, which ends one minute later, does not.
        seams.setNow(kNow);
        database.unit("1010", "总部")
            .person("E1", "zhang", "张三", "pw", "1010")
            .person("E2", "li", "李四", "pw", "1010");
    }

    db::Connection& connection() { return database.connection(); }

    // Replaces any window opened before. pageRows is the page size that shows up in Label1, for
    // example "每页2条" after open(2). The window gets the fixture's connection and a fixed 900 by
    // 520 size.
    void open(int pageRows = 10)
    {
        window = std::make_unique<Tyuejuanpingfen>();
        widgettest::openWindow(*window, {.Conn = &connection(), .PageRows = pageRows}, {900, 520});
    }

    Ui::Tyuejuanpingfen& ui() const { return window->ui(); }

    // Returns the plan titles in the order the drop-down shows them, so a test can compare them
    // with the expected offer, newest first.
    QStringList entries() const
    {
        QStringList titles;
        for (int entry = 0; entry < ui().ComboBox2->count(); ++entry)
            titles << ui().ComboBox2->itemText(entry);
        return titles;
    }

    // Returns the keys PagedList stored on the rows of the current page only. In these tests the
    // keys are the results' history IDs, for example "K7-1".
    QStringList rowKeys() const
    {
        QStringList keys;
        for (int row = 0; row < ui().ListView1->topLevelItemCount(); ++row)
            keys << PagedList::keyOf(ui().ListView1->topLevelItem(row));
        return keys;
    }

    // Ordering by ID keeps one position per result row, so a test can tell which attempt was
    // confirmed and which was left as it was.
    QStringList confirmations(const QString& plan)
    {
        return stored(connection(), "select 成绩确认 from 成绩 where 计划ID = ? order by ID",
                      {plan});
    }

    // window is declared last, so it is destroyed first, while the database its connection belongs
    // to still exists.
    Seams seams;
    Fixture database;
    std::unique_ptr<Tyuejuanpingfen> window;
};

// A plan is offered only when it is in state "2", its end date and time read as a moment at or
// before kNow, and at least one of its attempts is unconfirmed. K5 fails because its end time "下午"
// is not a clock time. K8 fails because it has no attempts at all.
TEST_F(MarkingList, OffersEndedPlansInStateTwoThatHaveAnUnconfirmedAttempt)
{
    struct Case {
        const char* id;
        const char* title;
        const char* state;
        const char* endDate;
        const char* endTime;
        QStringList confirmations; // of the plan's attempts
        bool offered;
    };
    const Case cases[] = {
        {"K1", "昨天结束", "2", "2026-03-09", "14:30", {"0"}, true},
        {"K2", "此刻结束", "2", "2026-03-10", "14:30", {"0"}, true},
        {"K3", "一分钟后结束", "2", "2026-03-10", "14:31", {"0"}, false},
        {"K4", "执行中", "1", "2026-03-09", "14:30", {"0"}, false},
        {"K5", "结束不明", "2", "2026-03-09", "下午", {"0"}, false},
        {"K6", "全部确认", "2", "2026-03-09", "14:30", {"1", "1"}, false},
        {"K7", "一份未确认", "2", "2026-03-09", "14:30", {"1", "0", "1"}, true},
        {"K8", "无人考试", "2", "2026-03-09", "14:30", {}, false},
    };
    QStringList offered;
    for (const Case& c : cases) {
        database.planRow(c.id, c.title, c.state, "2026-03-01", "08:00", c.endDate, c.endTime);
        // Adds one result per confirmation string, with persons E0, E1 and so on and history IDs
        // "<plan>-<index>". K7's unconfirmed second attempt therefore becomes "K7-1".
        for (int attempt = 0; attempt < c.confirmations.size(); ++attempt)
            database.result({.planId = c.id,
                             .paperNo = "S1",
                             .person = QString("E%1").arg(attempt),
                             .historyId = QString("%1-%2").arg(c.id).arg(attempt),
                             .confirmed = c.confirmations[attempt]});
        // Cases are added from K1 to K8, so prepending the offered ones gives K7, K2, K1.
        if (c.offered)
            offered.prepend(c.title); // newest plan first
    }
    open();
    EXPECT_EQ(window->windowTitle(), "阅卷评分");
    EXPECT_EQ(ui().Label2->text(), "阅卷评分");
    EXPECT_EQ(ui().Label3->text(), "考试计划：");
    EXPECT_EQ(entries(), offered);
    // The first offered plan is preselected, and its attempts are listed without any user action.
    EXPECT_EQ(ui().ComboBox2->currentIndex(), 0);
    // One key slot per plan in state "2"; the offered plans' keys index for index.
    EXPECT_EQ(window->PageKeys, QStringList({"K7", "K2", "K1", "", "", "", ""}));
    // The first plan's list: only its one unconfirmed attempt.
    EXPECT_EQ(rowKeys(), QStringList{"K7-1"});
    // One row on a ten-row page gives one page, and the list stands on page 1.
    EXPECT_EQ(ui().Label1->text(), "共1条 每页10条  共1页  第1页");
}

TEST_F(MarkingList, ListsTheChosenPlansAttemptsWithPaperPersonEndAndScore)
{
    // With no state or times given, planRow still makes a plan the list offers, as the entries
    // check below shows.
    database.planRow("K1", "安规考试一").planRow("K2", "安规考试二");
    // K2 names its S1 paper differently from K1 and also has an S3 paper. K1 itself has only S1.
    database.planPaper("K1", "S1", "变电安规")
        .planPaper("K2", "S1", "变电安规（二）")
        .planPaper("K2", "S3", "线路安规");
    // H2's paper S2 is named by neither plan, and H3's person E9 is not a fixture person. Both
    // therefore show an empty text in their columns.
    database
        .result({.planId = "K1",
                 .paperNo = "S1",
                 .person = "E1",
                 .historyId = "H1",
                 .end = "2026-03-01 10:15:00",
                 .score = 88,
                 .pass = "1"})
        .result({.planId = "K1",
                 .paperNo = "S2",
                 .person = "E2",
                 .historyId = "H2",
                 .end = "2026-03-01 10:20:00",
                 .score = 45})
        .result({.planId = "K1",
                 .paperNo = "S3",
                 .person = "E9",
                 .historyId = "H3",
                 .end = "2026-03-01 10:25:00",
                 .score = 60})
        .result({.planId = "K2", .paperNo = "S1", .person = "E1", .historyId = "H4"});
    open();
    ASSERT_EQ(entries(), QStringList({"安规考试二", "安规考试一"}));
    EXPECT_EQ(ui().COL1->text(), "试卷标题");
    EXPECT_EQ(ui().COL4->text(), "| 成绩");
    // K2 is the newest plan and is preselected, so the list opens with its single attempt H4.
    EXPECT_EQ(rowKeys(), QStringList{"H4"});

    // Moves the drop-down with the keyboard to the second entry, K1, which lists K1's three
    // attempts.
    chooseEntry(ui().ComboBox2, 1);
    EXPECT_EQ(rowKeys(), QStringList({"H1", "H2", "H3"}));
    QTreeWidget* list = ui().ListView1;
    EXPECT_EQ(list->columnCount(), 4);
    // The paper number alone names the paper, whatever the plan; a paper or person that has
    // gone shows an empty text.
    EXPECT_EQ(column(list, 0), QStringList({"变电安规", "", "线路安规"}));
    EXPECT_EQ(column(list, 1),
              QStringList({"2026-03-01 10:15:00", "2026-03-01 10:20:00", "2026-03-01 10:25:00"}));
    EXPECT_EQ(column(list, 2), QStringList({"张三", "李四", ""}));
    // Scores show as plain integers. H3's 60 is shown even though no pass state was given for it.
    EXPECT_EQ(column(list, 3), QStringList({"88", "45", "60"}));
    EXPECT_EQ(ui().Label1->text(), "共3条 每页10条  共1页  第1页");
}

TEST_F(MarkingList, ConfirmingAllConfirmsEveryPaperAndPersonOfThePlanAndKeepsThePlan)
{
    database.planRow("K1", "安规考试一").planRow("K2", "安规考试二");
    // Adds four unconfirmed results of K1, one for each paper and person pair, every one scoring
    // 70 with pass state "1".
    for (const char* paper : {"S1", "S2"})
        for (const char* person : {"E1", "E2"})
            database.result({.planId = "K1",
                             .paperNo = paper,
                             .person = person,
                             .historyId = QString("H%1%2").arg(paper, person),
                             .score = 70,
                             .pass = "1"});
    database.result({.planId = "K2", .paperNo = "S1", .person = "E1", .historyId = "H9"});
    open();
    chooseEntry(ui().ComboBox2, 1);
    ASSERT_EQ(rowKeys().size(), 4);

    // Image1 confirms the chosen plan at once, without asking first.
    click(ui().Image1);
    EXPECT_TRUE(seams.boxes().isEmpty()) << "no question, no message";
    EXPECT_EQ(confirmations("K1"), QStringList({"1", "1", "1", "1"}));
    EXPECT_EQ(confirmations("K2"), QStringList{"0"});
    // Score and pass state are concatenated, 70 and "1" giving "701". A single distinct value
    // shows that confirming changed neither of them on any of the four rows.
    EXPECT_EQ(
        stored(connection(), "select distinct 得分 || 及格状态 from 成绩 where 计划ID = 'K1'"),
        QStringList{"701"});
    EXPECT_TRUE(rowKeys().isEmpty());
    // An empty list reports zero for every count, the rows per page included.
    EXPECT_EQ(ui().Label1->text(), "共0条 每页0条  共0页  第0页");
    EXPECT_EQ(entries(), QStringList({"安规考试二", "安规考试一"}));

    // Emitting activated directly runs the plan's listing again without moving the selection. It
    // stays empty because nothing of K1 is left unconfirmed.
    emit ui().ComboBox2->activated(1); // the same plan chosen again
    EXPECT_TRUE(rowKeys().isEmpty());
}

TEST_F(MarkingList, WithoutAPlanTheListIsEmptyAndConfirmingAsksForOne)
{
    // State "1" keeps K1 out of the drop-down, so there is no plan to confirm.
    database.planRow("K1", "未结束", "1").result({.planId = "K1", .historyId = "H1"});
    open();
    EXPECT_EQ(ui().ComboBox2->count(), 0);
    EXPECT_EQ(ui().ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(ui().Label1->text(), "共0条 每页0条  共0页  第0页");

    click(ui().Image1);
    ASSERT_EQ(seams.boxTexts(), QStringList{"请选择需要确认成绩的考试计划！"});
    EXPECT_EQ(seams.boxes().last().caption, "系统提示");
    EXPECT_EQ(seams.boxes().last().flags, MB_OK | MB_ICONWARNING);
    // The refused confirmation leaves the default "0" of the result untouched.
    EXPECT_EQ(confirmations("K1"), QStringList{"0"});
}

TEST_F(MarkingList, TheReviewGetsTheAttemptAndTheListReturnsToItsFirstPageAfterwards)
{
    database.planRow("K1", "安规考试一");
    // Five attempts, H0 to H4, scoring 50 to 54. The pass state "x" of H2 is neither "0" nor "1".
    const QStringList passStates{"1", "0", "x", "1", "0"};
    for (int attempt = 0; attempt < passStates.size(); ++attempt)
        database.result({.planId = "K1",
                         .paperNo = "S1",
                         .person = QString("E%1").arg(attempt),
                         .historyId = QString("H%1").arg(attempt),
                         .score = 50 + attempt,
                         .pass = passStates[attempt]});
    // Only H4 gets an answered question, so only its review has a row.
    database.answeredQuestion("H4", "0", "A", "B", 10, 4);
    // Two rows per page over five attempts gives three pages: H0 and H1, then H2 and H3, then H4.
    open(2);
    ASSERT_EQ(rowKeys(), QStringList({"H0", "H1"}));

    // The attempt of pass state "x" presets no pass choice.
    click(ui().Image5);
    ASSERT_EQ(rowKeys(), QStringList({"H2", "H3"}));
    // whenShown runs the handler once the modal review appears. Image2 closes the review unsaved,
    // as the review tests show.
    whenShown<TChengjiQuwren>([](TChengjiQuwren& review) {
        EXPECT_EQ(review.HistoryId, "H2");
        EXPECT_EQ(review.ui().ComboBox1->currentIndex(), -1);
        click(review.ui().Image2);
    });
    // After the review closes, the list is reloaded and goes back to its first page, even though
    // it was on the second.
    doubleClickRow(ui().ListView1, 0);
    EXPECT_EQ(window->PageIndex, 0);
    EXPECT_EQ(rowKeys(), QStringList({"H0", "H1"}));
    EXPECT_EQ(ui().Label1->text(), "共5条 每页2条  共3页  第1页");

    // A saved review confirms the attempt, which drops out of the list.
    click(ui().Image6);
    ASSERT_EQ(rowKeys(), QStringList{"H4"});
    // H4's pass state "0" reaches the review as PassState 0 and preselects 不及格. The review shares
    // the list window's connection.
    whenShown<TChengjiQuwren>([connection = &connection()](TChengjiQuwren& review) {
        EXPECT_EQ(review.PassState, 0);
        EXPECT_EQ(review.ui().ComboBox1->currentText(), "不及格");
        EXPECT_EQ(review.Conn, connection);
        click(review.ui().Image1);
    });
    doubleClickRow(ui().ListView1, 0);
    // Confirming H4 leaves four attempts, which fill two pages.
    EXPECT_EQ(ui().Label1->text(), "共4条 每页2条  共2页  第1页");
    // Only the fifth result, H4, was confirmed. H2's unsaved review wrote nothing.
    EXPECT_EQ(confirmations("K1"), QStringList({"0", "0", "0", "0", "1"}));
}

} // namespace
