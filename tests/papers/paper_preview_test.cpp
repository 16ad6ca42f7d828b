// The paper preview driven through its real widgets: what it shows, the totals, the score boxes,
// deleting and replacing, the rows it hands back, and acting on the right question when a
// rebuild comes while a question's handler waits on a box or the picker.
#include "papers/ViewShiJuanM.h"
#include "platform/widgets/MessageBox.h"
#include "tests/fixtures/Fixture.h"
#include "tests/support/Seams.h"
#include "tests/support/WidgetActions.h"

#include "ui_ViewShiJuanM.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using widgettest::click;
using widgettest::retype;

// The key is "Q-" plus the content. The answer comes last so most rows can leave it out.
PaperRow row(const QString& type, const QString& content, const QString& points,
             const QStringList& options = {}, const QString& answer = {})
{
    PaperRow result;
    result.typeName = type;
    result.Content = content;
    result.Answer = answer;
    result.Points = points;
    for (qsizetype option = 0; option < options.size(); ++option)
        result.options[size_t(option)] = options.at(option);
    result.QuestionId = "Q-" + content;
    return result;
}

// Gives the content of each row in order, to show which questions remain and where.
QStringList contents(const std::vector<PaperRow>& rows)
{
    QStringList result;
    for (const PaperRow& each : rows)
        result << each.Content;
    return result;
}

// Finds a child by object name and gives null when there is none, which the view-mode test relies
// on.
template <class Widget> Widget* child(TViewShiJuan& preview, const QString& name)
{
    return preview.findChild<Widget*>(name);
}

// A missing heading gives an empty string, which shows that a question is gone after a rebuild.
QString heading(TViewShiJuan& preview, int number)
{
    auto* label = child<QLabel>(preview, "Heading" + QString::number(number));
    return label ? label->text() : QString();
}

// Waits for the deferred rebuild: the panels follow the list once Timer1 has ticked.
bool rebuilt(TViewShiJuan& preview)
{
    // Waits up to 5000 ms for Timer1 to stop and gives false on a timeout, so the asserts around
    // it fail instead of hanging.
    return QTest::qWaitFor([&] { return !preview.Timer1->isActive(); }, 5000);
}

class Preview : public testing::Test {
protected:
    // The editor's connection is the fixture database, so replacements read the questions inserted
    // by the tests.
    Preview() { editor_.Conn = &database_.connection(); }

    // Opens the preview on `rows` as the editor does, runs `act` in it, and returns whether the
    // rows were handed back.
    bool preview(std::function<void(TViewShiJuan&)> act, ::EditorMode mode = ::EditorMode::Modify)
    {
        widgettest::whenShown<TViewShiJuan>(std::move(act));
        // The window handler is registered before previewPaper shows the window. The return says
        // whether the rows were handed back into rows_.
        return previewPaper(editor_, "安全规程考试", mode, rows_, picker_);
    }

    Seams seams_;
    Fixture database_;
    TMyForm editor_;
    // Totals start at 2 + 3 + 5 = 10. The single choice has an empty option C, and the true/false
    // has an option that is not shown.
    std::vector<PaperRow> rows_{row("单选题", "一", "2", {"甲", "乙", "", "丁"}),
                                row("判断题", "二", "3", {"不显示"}, "正确"),
                                row("简答题", "三", "5")};
    TViewShiJuan::ReplacementPicker picker_;
};

TEST_F(Preview, ShowsTheQuestionsAndTotalsAndHandsBackNewPoints)
{
    EXPECT_TRUE(preview([](TViewShiJuan& window) {
        EXPECT_EQ(window.ui().Label1->text(), "安全规程考试");
        EXPECT_EQ(heading(window, 1), "第1题  单选题  本题分数");
        EXPECT_EQ(heading(window, 3), "第3题  简答题  本题分数");
        // The empty option C is skipped, so the letters jump from B to D.
        EXPECT_EQ(child<QLabel>(window, "QuestionText1")->text(),
                  "\n    一\n    A:甲    B:乙    D:丁\n\n");
        EXPECT_EQ(child<QLabel>(window, "QuestionText2")->text(), "\n    二\n\n\n");
        EXPECT_EQ(window.ui().Label2->text(), "共3道题  共10分");

        retype(child<QLineEdit>(window, "ScoreEdit2"), "10");
        // The total follows a score box at once, with no rebuild: 2 + 10 + 5 = 17.
        EXPECT_EQ(window.ui().Label2->text(), "共3道题  共17分");
        click(window.ui().suiButton1);
    }));
    EXPECT_EQ(rows_.size(), 3u);
    EXPECT_EQ(rows_[1].Points, "10");
    EXPECT_EQ(rows_[1].QuestionId, "Q-二");
    // Only the points change; the key and the answer of the row come back as they were.
    EXPECT_EQ(rows_[1].Answer, "正确");
}

TEST_F(Preview, ScoreBoxTakesTwoDigitsWhenTypedButKeepsAHundred)
{
    rows_[0].Points = "100";
    EXPECT_TRUE(preview([](TViewShiJuan& window) {
        EXPECT_EQ(child<QLineEdit>(window, "ScoreEdit1")->text(), "100");
        // A stored 100 is shown and counted: 100 + 3 + 5 = 108.
        EXPECT_EQ(window.ui().Label2->text(), "共3道题  共108分");
        auto* box = child<QLineEdit>(window, "ScoreEdit3");
        // Typing keeps at most two digits and only digits: "123" leaves "12" and "7x" leaves "7".
        retype(box, "123");
        EXPECT_EQ(box->text(), "12");
        retype(box, "7x");
        EXPECT_EQ(box->text(), "7");
        click(window.ui().suiButton1);
    }));
    EXPECT_EQ(rows_[0].Points, "100");
    EXPECT_EQ(rows_[2].Points, "7");
}

TEST_F(Preview, EmptyScoreCountsZeroButIsRefusedAtOk)
{
    EXPECT_TRUE(preview([this](TViewShiJuan& window) {
        auto* box = child<QLineEdit>(window, "ScoreEdit3");
        // An empty box counts as zero (2 + 3 + 0 = 5) and raises no box until OK is pressed.
        retype(box, "");
        EXPECT_EQ(window.ui().Label2->text(), "共3道题  共5分");
        EXPECT_TRUE(seams_.boxes().isEmpty());
        click(window.ui().suiButton1);
        // The refused OK leaves the window open, so a corrected score can still be handed back.
        EXPECT_TRUE(window.isVisible());
        ASSERT_EQ(seams_.boxes().size(), 1);
        EXPECT_EQ(seams_.boxes()[0].text, "数据填写不正确，请检查！");
        EXPECT_EQ(seams_.boxes()[0].caption, "系统提示");
        EXPECT_EQ(seams_.boxes()[0].flags, platform::MB_OK | platform::MB_ICONWARNING);
        retype(box, "4");
        click(window.ui().suiButton1);
    }));
    EXPECT_EQ(rows_[2].Points, "4");
}

TEST_F(Preview, DeletingRenumbersAfterTheRebuildAndOkHandsBackTheRest)
{
    EXPECT_TRUE(preview([this](TViewShiJuan& window) {
        seams_.answerNext(platform::IDNO);
        click(child<QPushButton>(window, "DeleteButton2"));
        // Answering No deletes nothing and does not start the timer.
        EXPECT_FALSE(window.Timer1->isActive()) << "No deletes nothing";
        click(child<QPushButton>(window, "DeleteButton2"));
        EXPECT_EQ(seams_.boxes().last().text, "是否删除指定的数据？");
        EXPECT_EQ(seams_.boxes().last().caption, "删除数据");
        EXPECT_EQ(seams_.boxes().last().flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
        // The second click takes the seam's default answer. Headings and totals change only when
        // the deferred rebuild runs.
        EXPECT_EQ(window.ui().Label2->text(), "共3道题  共10分")
            << "the totals wait for the rebuild";
        ASSERT_TRUE(rebuilt(window));
        // After the rebuild the former third question is numbered 2, and no third heading is left.
        // The total is 2 + 5 = 7.
        EXPECT_EQ(heading(window, 2), "第2题  简答题  本题分数");
        EXPECT_EQ(heading(window, 3), "");
        EXPECT_EQ(window.ui().Label2->text(), "共2道题  共7分");
        click(window.ui().suiButton1);
    }));
    EXPECT_EQ(contents(rows_), (QStringList{"一", "三"}));
}

TEST_F(Preview, EmptiedPreviewEmptiesTheEditorOnlyWithOk)
{
    // The pass that cancels runs first and hands nothing back, so the pass that confirms again
    // starts from three rows.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        const bool handedBack = preview([confirm](TViewShiJuan& window) {
            for (int left = 3; left > 0; --left) {
                click(child<QPushButton>(window, "DeleteButton1"));
                // Each rebuild makes a new DeleteButton1, so the next click must wait for it.
                ASSERT_TRUE(rebuilt(window));
            }
            EXPECT_EQ(window.ui().Label2->text(), "共0道题  共0分");
            // suiButton1 is OK and suiButton2 is cancel. Only OK hands back, and here it hands
            // back an empty list.
            click(confirm ? window.ui().suiButton1 : window.ui().suiButton2);
        });
        EXPECT_EQ(handedBack, confirm);
        EXPECT_EQ(rows_.size(), confirm ? 0u : 3u);
    }
}

TEST_F(Preview, ViewModeHasNoButtonsAndFixedScores)
{
    EXPECT_FALSE(preview(
        [](TViewShiJuan& window) {
            EXPECT_EQ(child<QPushButton>(window, "DeleteButton1"), nullptr);
            EXPECT_EQ(child<QPushButton>(window, "ReplaceButton1"), nullptr);
            EXPECT_FALSE(child<QLineEdit>(window, "ScoreEdit1")->isEnabled());
            // Closing without OK hands nothing back.
            window.close();
        },
        ::EditorMode::View));
    EXPECT_EQ(rows_.size(), 3u);
}

TEST_F(Preview, ReplacementKeepsThePlaceAndTakesThePickersPoints)
{
    // The stored content has trailing spaces and answer "1". The replaced row shows them trimmed
    // and as 正确.
    database_.connection().execute(
        "insert into 试题(ID, 类型, 内容, 答案, K0) values(?, ?, ?, ?, ?)",
        {"T9", "2", "新判断  ", "1", ""});
    QList<std::pair<int, int>> asked;
    QString answer = "T9";
    // The picker records what it was asked and answers with whatever key `answer` holds when it is
    // called.
    picker_ = [&](TViewShiJuan&, int type, int points) {
        asked.append({type, points});
        return std::optional<TViewShiJuan::Replacement>({answer, 8});
    };
    EXPECT_TRUE(preview([&](TViewShiJuan& window) {
        answer = "gone";
        // An unknown key finds no question, so nothing is replaced and the timer is not started.
        click(child<QPushButton>(window, "ReplaceButton3"));
        EXPECT_FALSE(window.Timer1->isActive()) << "a key that finds no question changes nothing";
        answer = "T9";
        click(child<QPushButton>(window, "ReplaceButton3"));
        ASSERT_TRUE(rebuilt(window));
        EXPECT_EQ(heading(window, 3), "第3题  判断题  本题分数");
        // The picker's 8 replaces the row's 5: 2 + 3 + 8 = 13.
        EXPECT_EQ(window.ui().Label2->text(), "共3道题  共13分");
        click(window.ui().suiButton1);
    }));
    // Both clicks ask the picker with the same arguments, and the 5 is the third row's points.
    EXPECT_EQ(asked, (QList<std::pair<int, int>>{{6, 5}, {6, 5}}));
    ASSERT_EQ(rows_.size(), 3u);
    EXPECT_EQ(rows_[2].typeName, "判断题");
    EXPECT_EQ(rows_[2].Content, "新判断");
    EXPECT_EQ(rows_[2].Answer, "正确");
    EXPECT_EQ(rows_[2].Points, "8");
    EXPECT_EQ(rows_[2].QuestionId, "T9");
    EXPECT_EQ(contents(rows_).mid(0, 2), (QStringList{"一", "二"}));
}

// A rebuild is due (the first question was deleted) when 删除 of the third is clicked; the tick
// comes while its question is open. The handler still deletes the third question, not the
// question now at its old place, and its controls are not freed under it.
TEST_F(Preview, RebuildDuringTheQuestionActsOnTheRightQuestion)
{
    EXPECT_TRUE(preview([&](TViewShiJuan& window) {
        // Deleting the first question starts the timer, so a rebuild is due when the third
        // question is acted on.
        click(child<QPushButton>(window, "DeleteButton1"));
        ASSERT_TRUE(window.Timer1->isActive());
        bool buttonAlive = false;
        // This handler takes the place of the seam's answers and runs the tick from inside the
        // open box before answering Yes.
        platform::setMessageBoxHandler([&](const platform::MessageBoxCall&) {
            window.Timer1Timer(); // the tick arrives while the box is open
            buttonAlive = child<QPushButton>(window, "DeleteButton3") != nullptr;
            return int(platform::IDYES);
        });
        click(child<QPushButton>(window, "DeleteButton3"));
        EXPECT_TRUE(buttonAlive);
        ASSERT_TRUE(rebuilt(window));
        EXPECT_EQ(heading(window, 1), "第1题  判断题  本题分数");
        EXPECT_EQ(heading(window, 2), "");
        click(window.ui().suiButton1);
    }));
    // Only the first and the third questions are gone, leaving "二".
    EXPECT_EQ(contents(rows_), QStringList{"二"});
}

TEST_F(Preview, PickerOpenDuringARebuildReplacesItsOwnQuestion)
{
    // Type 5 is stored here, and the replaced row shows it as 名词解释.
    database_.connection().execute("insert into 试题(ID, 类型, 内容) values(?, ?, ?)",
                                   {"T5", "5", "新名词"});
    EXPECT_TRUE(preview([&](TViewShiJuan& window) {
        click(child<QPushButton>(window, "DeleteButton1"));
        // The chooser is set on the window itself, and it runs the tick before it returns.
        picker_ = nullptr;
        window.ChooseReplacement = [&](TViewShiJuan& open, int, int) {
            open.Timer1Timer();
            return std::optional<TViewShiJuan::Replacement>({"T5", 4});
        };
        click(child<QPushButton>(window, "ReplaceButton3"));
        ASSERT_TRUE(rebuilt(window));
        click(window.ui().suiButton1);
    }));
    // The first question was deleted and the third replaced, so the list is 二 followed by the new
    // question.
    EXPECT_EQ(contents(rows_), (QStringList{"二", "新名词"}));
    EXPECT_EQ(rows_[1].typeName, "名词解释");
}

TEST_F(Preview, EmptyPaperOpensNothing)
{
    rows_.clear();
    // With no rows previewPaper gives false, and no window handler is registered for it.
    EXPECT_FALSE(previewPaper(editor_, "卷", ::EditorMode::Modify, rows_, picker_));
}

} // namespace
