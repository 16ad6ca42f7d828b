// The answered-paper review and its score dialog driven through their widgets: the rows and
// total, changing a score, the save in one transaction, the pass choice and closing unsaved.
#include "results/ChengjiQuwrenM.h"
#include "results/YueJuanFenshu.h"
#include "tests/fixtures/Fixture.h"
#include "tests/results/results_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_ChengjiQuwrenM.h"
#include "ui_YueJuanFenshu.h"

#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace resultstest;

// H1 gets ten answered questions and a stored score of 50. H2 is a result with no questions and
// default values.
class Review : public ::testing::Test {
protected:
    Review()
    {
        // Ten questions of types 0 … 9 scoring 5 each but the sixth, 4 of 6, and the last, 6 of
        // 6: 50 in all.
        database.planRow("K1", "安规考试")
            .result({.planId = "K1",
                     .paperNo = "S1",
                     .person = "E1",
                     .historyId = "H1",
                     .score = 50,
                     .pass = "1"});
        for (int question = 0; question < 10; ++question)
            database.answeredQuestion("H1", QString::number(question),
                                      QString("答%1").arg(question), QString("选%1").arg(question),
                                      question == 5 || question == 9 ? 6 : 5,
                                      question == 5   ? 4
                                      : question == 9 ? 6
                                                      : 5);
        database.result({.planId = "K1", .paperNo = "S1", .person = "E2", .historyId = "H2"});
    }

    db::Connection& connection() { return database.connection(); }

    // HistoryId and PassState are set before the window is opened, and the opened review reflects
    // them.
    void open(const QString& historyId = "H1", int passState = 1)
    {
        window = std::make_unique<TChengjiQuwren>();
        window->HistoryId = historyId;
        window->PassState = passState;
        widgettest::openWindow(*window, {.Conn = &connection(), .PageRows = 10});
    }

    Ui::TChengjiQuwren& ui() const { return window->ui(); }

    // Double-clicks the row and types `typed` into the score dialog before OK.
    void rescore(int row, const QString& typed)
    {
        // The score box must start empty for every rescore.
        whenShown<TYueJuanFenshuM>([typed](TYueJuanFenshuM& dialog) {
            EXPECT_TRUE(dialog.ui().Edit1->text().isEmpty());
            type(dialog.ui().Edit1, typed);
            click(dialog.ui().Image1);
        });
        doubleClickRow(ui().ListView1, row);
    }

    // Returns one stored score per question of the attempt, in ID order, which here is the
    // question order.
    QStringList storedScores(const QString& historyId = "H1")
    {
        return stored(connection(), "select 得分 from 历史试卷 where 试卷编号 = ? order by ID",
                      {historyId});
    }
    // Joins score, pass state and confirmation, for example "50|1|0" before any save.
    QStringList storedResult(const QString& historyId = "H1")
    {
        return stored(
            connection(),
            "select 得分 || '|' || 及格状态 || '|' || 成绩确认 from 成绩 where 历史ID = ?",
            {historyId});
    }

    Seams seams;
    Fixture database;
    // Declared last, the window is destroyed before the database it works on.
    std::unique_ptr<TChengjiQuwren> window;
};

TEST_F(Review, ListsEveryQuestionWithTypeAnswersPointsAndScoreAndTheTotal)
{
    open();
    EXPECT_EQ(window->windowTitle(), "阅卷");
    EXPECT_EQ(window->size(), QSize(816, 561));
    EXPECT_EQ(ui().Label3->text(), "是否及格：");
    EXPECT_EQ(ui().COL1->text(), "序号");
    EXPECT_EQ(ui().COL6->text(), "| 得分");
    QTreeWidget* list = ui().ListView1;
    EXPECT_EQ(column(list, 0), QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // Types 0 to 8 show their names, and type 9, which has none, shows its number.
    EXPECT_EQ(column(list, 1), QStringList({"单选题", "多选题", "判断题", "改错题", "填空题",
                                            "名词解释", "简答题", "问答题", "案例分析", "9"}));
    EXPECT_EQ(column(list, 2).first(), "答0");
    EXPECT_EQ(column(list, 3).last(), "选9");
    EXPECT_EQ(column(list, 4)[5], "6");
    EXPECT_EQ(column(list, 5)[5], "4");
    // The total is eight questions at 5, plus 4, plus 6, which makes 50.
    EXPECT_EQ(ui().Label1->text(), "总分为：50");
    EXPECT_EQ(ui().ComboBox1->currentText(), "及格");
}

TEST_F(Review, ThePassChoiceAtOpeningFollowsThePassState)
{
    // PassState 0 selects entry 0 (不及格), 1 selects entry 1 (及格), and any other value leaves no
    // entry chosen.
    for (const auto& [state, entry] :
         {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, -1}, std::pair{-1, -1}}) {
        open("H1", state);
        EXPECT_EQ(ui().ComboBox1->currentIndex(), entry) << state;
    }
}

TEST_F(Review, ARescoreChangesTheTotalAtOnceAndTheSaveWritesEveryRowAndTheResult)
{
    open();
    // The sixth question goes from 4 to 6, so the total becomes 50 − 4 + 6 = 52. Raising the first
    // from 5 to 9 then gives 56.
    rescore(5, "6");
    EXPECT_EQ(column(ui().ListView1, 5)[5], "6");
    EXPECT_EQ(ui().Label1->text(), "总分为：52");
    // Scores above the question's points are accepted.
    rescore(0, "9");
    EXPECT_EQ(ui().Label1->text(), "总分为：56");
    EXPECT_EQ(storedScores()[0], "5") << "nothing is written before the save";

    chooseEntry(ui().ComboBox1, 0); // 不及格 although the total is above the pass mark
    click(ui().Image1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(seams.boxes().isEmpty());
    // The save writes every question's score, including the unchanged ones.
    EXPECT_EQ(storedScores(), QStringList({"9", "5", "5", "5", "5", "6", "5", "5", "5", "6"}));
    // The pass state comes from the choice and not from the total: 56 is stored with "0", and the
    // result is confirmed.
    EXPECT_EQ(storedResult(), QStringList{"56|0|1"});
    // The other result, H2, is not touched.
    EXPECT_EQ(storedResult("H2"), QStringList{"0|0|0"});
}

TEST_F(Review, WithoutAPassChoiceNothingIsWrittenAndTheReviewStaysWithItsScores)
{
    // PassState 7 maps to no entry, so the save has no pass choice.
    open("H1", 7);
    rescore(5, "6");
    click(ui().Image1);
    ASSERT_EQ(seams.boxTexts(), QStringList{"及格状态没有设置，请确认！"});
    EXPECT_EQ(seams.boxes().last().caption, "阅卷评分");
    EXPECT_EQ(seams.boxes().last().flags, MB_OK | MB_ICONWARNING);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ui().Label1->text(), "总分为：52");
    EXPECT_EQ(storedScores()[5], "4");
    EXPECT_EQ(storedResult(), QStringList{"50|1|0"});

    chooseEntry(ui().ComboBox1, 1);
    click(ui().Image1);
    // After a choice is made, the same click saves the kept total of 52 and confirms the result.
    EXPECT_EQ(storedResult(), QStringList{"52|1|1"});
}

TEST_F(Review, ClosingWithoutSavingWritesNothing)
{
    open();
    rescore(5, "6");
    // Image2 closes the review and drops the rescore.
    click(ui().Image2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(storedScores()[5], "4");
    EXPECT_EQ(storedResult(), QStringList{"50|1|0"});
}

TEST_F(Review, AnAttemptWithoutQuestionsTotalsZeroAndSavesNothing)
{
    open("H2", 0);
    EXPECT_EQ(ui().ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(ui().Label1->text(), "总分为：0");
    click(ui().Image1);
    EXPECT_FALSE(window->isVisible());
    // A save with no questions closes the review and leaves even H2's confirmation at "0".
    EXPECT_EQ(storedResult("H2"), QStringList{"0|0|0"});
}

TEST_F(Review, AFailingStatementLeavesEverythingAsItWasAndTheReviewOpen)
{
    // Reads the question IDs so that each case can make the update of one chosen row fail.
    const QStringList questionIds =
        stored(connection(), "select ID from 历史试卷 where 试卷编号 = 'H1' order by ID");
    // The first, a middle and the last question's update, then the result's.
    const std::pair<QString, QString> failing[] = {
        {"历史试卷", "NEW.ID = " + questionIds.first()},
        {"历史试卷", "NEW.ID = " + questionIds[5]},
        {"历史试卷", "NEW.ID = " + questionIds.last()},
        {"成绩", "1"},
    };
    // Each round installs a trigger named refusal that fails the matching update. Because every
    // update runs in one transaction, a failure anywhere, including the final update of the
    // result, undoes the earlier ones.
    for (const auto& [table, when] : failing) {
        SCOPED_TRACE((table + " " + when).toStdString());
        refuse(connection(), "refusal", "update", table, when);
        const qsizetype boxes = seams.boxes().size();
        open();
        rescore(5, "6");
        click(ui().Image1);
        ASSERT_EQ(seams.boxes().size(), boxes + 1);
        // kIconMask keeps only the icon bits of the box flags.
        EXPECT_EQ(seams.boxes().last().flags & platform::kIconMask, MB_ICONERROR);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(storedScores(), QStringList({"5", "5", "5", "5", "5", "4", "5", "5", "5", "6"}));
        EXPECT_EQ(storedResult(), QStringList{"50|1|0"});
        // Dropping the trigger lets the next case start with every update allowed again.
        connection().execute("drop trigger refusal");
    }
}

TEST_F(Review, TheScoreBoxTakesDigitsOnlyAndOkNeedsAWholeNumber)
{
    open();
    struct Case {
        const char* typed;
        const char* pasted;
        const char* boxShows;
        bool closes;
        const char* score; // the row's score afterwards
    };
    const Case cases[] = {
        {"12", "", "12", true, "12"},
        {"0", "", "0", true, "0"},
        {"a1b2", "", "12", true, "12"},
        {"", "", "", false, "4"},    // OK with an empty box keeps the dialog open
        {"7", "3x", "7", true, "7"}, // a paste with a letter is refused whole
        {"", "25", "25", true, "25"},
        {"99999999999", "", "99999999999", false, "4"}, // too large: as if empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        bool closed = false;
        QString shown;
        // For each case the dialog is driven in the handler, and the text and visibility are
        // captured for checks after the double-click returns.
        whenShown<TYueJuanFenshuM>([&](TYueJuanFenshuM& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "修改分数");
            EXPECT_EQ(dialog.ui().Label1->text(), "分数：");
            type(dialog.ui().Edit1, c.typed);
            if (*c.pasted) {
                QApplication::clipboard()->setText(c.pasted);
                dialog.ui().Edit1->paste();
            }
            shown = dialog.ui().Edit1->text();
            click(dialog.ui().Image1);
            // The dialog is still visible after OK only when it refused the value.
            closed = !dialog.isVisible();
        });
        doubleClickRow(ui().ListView1, 5);
        EXPECT_EQ(shown, c.boxShows);
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(column(ui().ListView1, 5)[5], c.score);
        // The window is not reopened, so row 5 is reset to "4" to give each case the same starting
        // score.
        ui().ListView1->topLevelItem(5)->setText(5, "4");
    }
}

} // namespace
