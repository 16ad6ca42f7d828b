// The formal exam through the real window: a learner picks a plan and a paper, answers every
// question type, moves with the buttons, the number box and the answer card, hands in and sees
// the score; the countdown on a scripted clock; the start refused; the hand-in stored once.
#include "exams/AnswerCard.h"
#include "exams/QuestionView.h"
#include "exams/ZHSHKaoshi.h"
#include "platform/core/Clock.h"
#include "platform/widgets/HandlerGuard.h"
#include "shared/rules/ProcessState.h"
#include "shared/widgets/Upload.h"
#include "tests/exams/NumberBoxCases.h"
#include "tests/fixtures/Fixture.h"
#include "tests/support/MainFormDriver.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "tests/support/WidgetActions.h"
#include "ui_AnswerCard.h"
#include "ui_Upload.h"
#include "ui_ZHSHKaoshi.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace widgettest;
using numberbox::Entry;
using numberbox::GoTo;

// The scripted wall time falls inside the plan's 08:00–10:00 window. The seams never move it in
// most tests, so a stored hand-in shows 09:00:00 as both start and end.
const QDateTime kNow(QDate(2026, 5, 10), QTime(9, 0));
// One second of the scripted monotonic clock: the countdown test times out a one-minute paper at
// 61 * kSecond.
constexpr qint64 kSecond = 1000000000;
// The message shown when storing a hand-in fails. Several tests count it to prove it appears only
// once.
const QString kStoreFailed = "数据库连接失败，请稍后再次提交！";

// Joins each row's cells with '|' so a whole table compares as a list of strings. An empty cell
// leaves two bars side by side, as in "7||10|0".
QStringList rowTexts(db::Connection& connection, const QString& sql)
{
    QStringList texts;
    db::Query query(connection, sql);
    while (query.next()) {
        QStringList cells;
        for (int column = 0; column < query.columnCount(); ++column)
            cells << query.text(column);
        texts << cells.join('|');
    }
    return texts;
}

// Replaces a rich edit's whole text by one committed input-method string, the way a Chinese input
// method enters it.
void write(QTextEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    // Clearing the selection first makes the commit replace the old text instead of being inserted
    // beside it.
    box->textCursor().removeSelectedText();
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(box, &event);
}

// Each test gets its own Seams and Fixture database with nine questions, q0 to q8, one of each
// type 0 to 8. The stored paper lists them in reverse at 10 points each. Yet the window shows q0
// as question 1 and stores the history in type order.
class FormalExam : public testing::Test {
protected:
    FormalExam()
    {
        seams.setProgramFolder(db.folder());
        seams.setNow(kNow);
        // expectMessage and the failure tests check this caption on error boxes.
        platform::setHandlerErrorCaption("系统提示"); // as the main form sets it
        // The window's monotonic clock reads the fixture's `clock` member, so a test moves time by
        // assigning to it. The destructor removes the hook.
        platform::setMonotonicClockForTesting([this] { return std::optional<qint64>(clock); });
        // DatabaseConnected and ExamInProgress are program-wide. Saving and resetting them here
        // and in the destructor keeps one test's state out of the next.
        savedConnected = DatabaseConnected;
        DatabaseConnected = true;
        ExamInProgress = 0;

        db.studyBook("b1", "安规").studyEntry("e1", "b1", "一");
        const QString keywords[] = {"停电", "验电"};
        const QStringList shares{"40", "60"};
        db.question({"q0", "0", "", "工作票由谁签发", "b1", "e1"});
        db.questionAnswer("q0", "B", {"班组长", "工作票签发人", "值班员", "调度员"});
        db.question({"q1", "1", "", "哪些属于安全措施", "b1", "e1"});
        db.questionAnswer("q1", "A,C", {"停电", "吃饭", "验电"});
        db.question({"q2", "2", "", "验电前应先检查验电器", "b1", "e1"});
        db.questionAnswer("q2", "1");
        db.question({"q3", "3", "", "应合上开关", "b1", "e1"});
        db.questionAnswer("q3", "应断开开关", {"断开"}, {"100"});
        db.question({"q4", "4", "", "先___后___", "b1", "e1"});
        db.questionAnswer("q4", "停电;验电", {"一", "二", "三"});
        // Types 5 to 8 share keywords 停电 at 40 and 验电 at 60. On a 10-point question, "先停电" earns
        // 4, "验电" 6, and both keywords 10.
        for (int type = 5; type <= 8; ++type) {
            const QString id = QString("q%1").arg(type);
            db.question({id, QString::number(type), "", "第" + id, "b1", "e1"});
            db.questionAnswer(id, "停电和验电", {keywords[0], keywords[1]}, shares);
        }
        QList<QPair<QString, int>> paper;
        for (int type = 8; type >= 0; --type)
            paper.append({QString("q%1").arg(type), 10});
        db.storedPaper("SP1", "综合试卷", paper);
        db.plan("PL1", "五月考试", "2026-05-10 08:00", "2026-05-10 10:00", "1");
        // The paper list shows the last value, 45, in its 考试时间(分) column. The countdown test
        // lowers 考试时间 to 1 minute.
        db.planPaper("PL1", "SP1", "综合试卷", "0", -1, 90, 60, 45);
    }

    ~FormalExam() override
    {
        // The window goes first, so it is gone before the clock hook and the globals it reads are
        // reset.
        window.reset();
        platform::setMonotonicClockForTesting({});
        DatabaseConnected = savedConnected;
        ExamInProgress = 0;
    }

    void open()
    {
        // Each call replaces the previous window, which lets a test reopen and see the lists
        // afresh.
        window = std::make_unique<TKaoshi>();
        LoginContext context;
        context.Conn = &db.connection();
        context.EmpNo = "L1";
        context.EmpName = "王学员";
        openWindow(*window, context, QSize(1000, 640));
    }

    Ui::TKaoshi& ui() { return window->ui(); }
    QuestionView& view() { return window->view(); }

    // Opens the window, double-clicks the first plan, then the paper; the start question is
    // answered Yes unless the test scripted another answer.
    void start()
    {
        open();
        ASSERT_EQ(ui().ListView1->topLevelItemCount(), 1);
        doubleClickRow(ui().ListView1, 0);
        // Stage 1 is the plan list, stage 2 the paper list, and 3 a running exam.
        ASSERT_EQ(window->ExamStage, 2);
        ASSERT_EQ(ui().ListView1->topLevelItemCount(), 1);
        // This second double-click asks the start question. Seams answers Yes unless answerNext
        // scripted otherwise.
        doubleClickRow(ui().ListView1, 0);
    }

    // These are the two tables a hand-in writes, so 0 means nothing was stored.
    int storedRows() { return db.count("成绩") + db.count("历史试卷"); }

    Seams seams;
    Fixture db;
    qint64 clock = 1000 * kSecond;
    bool savedConnected = false;
    std::unique_ptr<TKaoshi> window;
};

TEST_F(FormalExam, PlanAndPaperListsShowTheirColumns)
{
    open();
    EXPECT_EQ(window->ExamStage, 1);
    EXPECT_EQ(column(ui().ListView1, 0), QStringList{"五月考试"});
    EXPECT_EQ(column(ui().ListView1, 1), QStringList{"2026-05-10 08:00"});
    EXPECT_EQ(column(ui().ListView1, 2), QStringList{"2026-05-10 10:00"});
    EXPECT_EQ(ui().COL1->text(), "计划标题");
    EXPECT_FALSE(ui().COL4->isVisible());
    EXPECT_EQ(ui().Label2->text(), "选择考试计划");

    doubleClickRow(ui().ListView1, 0);
    EXPECT_EQ(window->PlanId, "PL1");
    EXPECT_EQ(ui().Label2->text(), "选择考试试卷");
    QStringList cells;
    for (int c = 0; c < 5; ++c)
        cells << ui().ListView1->topLevelItem(0)->text(c);
    // The paper row's five cells: title, source (试卷库 for a stored paper) and the three plan-paper
    // numbers.
    EXPECT_EQ(cells, (QStringList{"综合试卷", "试卷库", "90", "60", "45"}));
    EXPECT_EQ(ui().COL5->text(), "| 考试时间(分)");
    EXPECT_TRUE(ui().COL5->isVisible());
    // Switching to the paper list leaves no row selected.
    EXPECT_EQ(ui().ListView1->selectedItems().size(), 0);
    EXPECT_TRUE(seams.boxes().isEmpty());
}

// The DeepBlue skin's frame around the list, which keeps the 12-pixel SimSun of its form.
TEST_F(FormalExam, TheListWearsTheSkinInItsFormsFont)
{
    open();
    const QImage frame = ui().ListView1->grab().toImage();
    // The pixel at the left edge, half-way down, lies on the skin's frame.
    EXPECT_EQ(frame.pixelColor(0, frame.height() / 2).name().toStdString(), "#1f3b63");
    EXPECT_EQ(ui().ListView1->font().family(), "SimSun");
    EXPECT_EQ(ui().ListView1->font().pixelSize(), 12);
}

TEST_F(FormalExam, NoToTheStartQuestionChangesNothing)
{
    // The first scripted answer goes to the start question, so the exam stays on the paper list.
    seams.answerNext(platform::IDNO);
    start();
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "是否开始进行正式考试？");
    EXPECT_EQ(seams.boxes()[0].caption, "正式考试");
    EXPECT_EQ(window->ExamStage, 2);
    EXPECT_EQ(ExamInProgress, 0);
    EXPECT_TRUE(ui().ListView1->isVisible());
}

TEST_F(FormalExam, LearnerAnswersEveryTypeHandsInAndSeesTheScore)
{
    start();
    EXPECT_EQ(ExamInProgress, 1);
    EXPECT_EQ(window->ExamRunning, 1);
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_EQ(ui().Label2->text(), "考试中......");
    EXPECT_EQ(ui().Label10->text(), "综合试卷");
    ASSERT_EQ(window->QuestionList.size(), 9u);
    // Label3 holds the question count and the current question's type and points.
    EXPECT_EQ(ui().Label3->text(), "共9题    单选题 [10]分");
    EXPECT_TRUE(ui().Label1->text().endsWith("第1题:    工作票由谁签发"));

    // Single choice: four options shown, the second chosen.
    EXPECT_TRUE(ui().danxuan4->isVisible());
    EXPECT_FALSE(ui().danxuan5->isVisible());
    EXPECT_EQ(ui().danxuan2->text(), "工作票签发人");
    // Clicking Image1 at the first question only shows this message and stays put.
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts().last(), "已经到了第一题！");
    tick(ui().danxuan2);
    // Moving on with Image6 stores the current answer, which the card later lists.
    click(ui().Image6);

    // Multiple choice A and C.
    EXPECT_TRUE(ui().duoxuan3->isVisible());
    tick(ui().duoxuan1);
    tick(ui().duoxuan3);
    click(ui().Image6);

    // True or false: 正确.
    EXPECT_EQ(ui().danxuan1->text(), "正确");
    EXPECT_EQ(ui().danxuan2->text(), "错误");
    EXPECT_FALSE(ui().danxuan2->isChecked());
    tick(ui().danxuan1);
    click(ui().Image6);

    // Correction: the box starts with the question's text.
    EXPECT_EQ(ui().RichEdit1->toPlainText(), "应合上开关");
    write(ui().RichEdit1, "应断开开关");
    click(ui().Image6);

    // Fill-in: three blanks.
    EXPECT_TRUE(ui().Edit3->isVisible());
    EXPECT_FALSE(ui().Edit4->isVisible());
    type(ui().Edit1, "停电");
    type(ui().Edit2, "验电");
    click(ui().Image6);

    // This is q5, the first type-5 question; the trailing notes give each answer's points by
    // keyword share.
    write(ui().RichEdit1, "先停电"); // 4 of 10
    click(ui().Image6);
    write(ui().RichEdit1, "停电后验电"); // 10
    click(ui().Image6);
    // q7 is left empty and scores 0; its history row reads "7||10|0".
    click(ui().Image6);            // left empty
    write(ui().RichEdit1, "验电"); // 6
    click(ui().Image6);
    // At the last question, Image6 only shows this message and the index stays 8.
    EXPECT_EQ(seams.boxTexts().last(), "已经到了最后一题！");
    EXPECT_EQ(view().CurrentIndex, 8);

    // The card lists every question with its points and the answers stored so far.
    ASSERT_NE(view().CardWindow, nullptr);
    QTreeWidget* card = view().CardWindow->ui().ListView1;
    EXPECT_EQ(column(card, 0).size(), 9);
    EXPECT_EQ(column(card, 1).first(), "10'");
    // The true-or-false answer shows as 正确 on the card but is stored as "1" in the history.
    EXPECT_EQ(column(card, 2).mid(0, 5),
              (QStringList{"B", "A,C", "正确", "应断开开关", "停电;验电"}));

    // The hand-in question is answered Yes by default.
    click(ui().Image2);
    EXPECT_EQ(seams.boxes().last().text, "试卷提交后，将不可以再进行本试卷的考试。是否提交试卷？");
    EXPECT_TRUE(window->HandedIn());
    EXPECT_EQ(ui().Label2->text(), "本次考试完毕");
    // The score is 70: five full answers make 50, then 4 + 10 + 0 + 6.
    EXPECT_EQ(ui().Label10->text(), "本次考试得分为：70分");
    EXPECT_FALSE(ui().Label10->isEnabled());
    EXPECT_FALSE(ui().Image2->isVisible());
    EXPECT_FALSE(view().CardWindow->isVisible());
    EXPECT_FALSE(window->Timer1->isActive());
    EXPECT_EQ(ExamInProgress, 0);
    EXPECT_EQ(window->ExamRunning, 0);

    // The pass state 1 comes with 70 points. Both times are the unchanged scripted now.
    EXPECT_EQ(rowTexts(db.connection(), "select 计划ID, 试卷ID, 人员ID, 开始时间, 结束时间, 得分, "
                                        "及格状态, 成绩确认 from 成绩"),
              QStringList{"PL1|SP1|L1|2026-05-10 09:00:00|2026-05-10 09:00:00|70|1|0"});
    // The history rows are joined to the score row through 历史ID and come in type order 0 to 8,
    // each with its own answer, points and points earned.
    EXPECT_EQ(rowTexts(db.connection(),
                       "select h.类型, h.自己答案, h.分数, h.得分 from 历史试卷 h, "
                       "成绩 c where h.试卷编号 = c.历史ID order by h.ID"),
              (QStringList{"0|B|10|10", "1|A,C|10|10", "2|1|10|10", "3|应断开开关|10|10",
                           "4|停电;验电|10|10", "5|先停电|10|4", "6|停电后验电|10|10", "7||10|0",
                           "8|验电|10|6"}));

    // The paper taken is no longer offered.
    open();
    // The plan is still listed, but its paper list is now empty.
    doubleClickRow(ui().ListView1, 0);
    EXPECT_EQ(ui().ListView1->topLevelItemCount(), 0);
}

TEST_F(FormalExam, MovesGoToAndTheCardKeepTheAnswers)
{
    start();
    // Go to the fill-in question by its number and fill only the second blank.
    retype(ui().Edit7, "5");
    click(ui().Image7);
    EXPECT_EQ(view().CurrentIndex, 4);
    type(ui().Edit2, "y");
    // Leaving the fill-in question with Image8 stores only the second blank, as "y", and shows the
    // last question.
    click(ui().Image8);
    EXPECT_EQ(window->QuestionList[4].OwnAnswer, "y");
    EXPECT_EQ(view().CurrentIndex, 8);
    click(ui().Image4);
    EXPECT_EQ(view().CurrentIndex, 7);

    // Back to it: the text stands in its own blank.
    retype(ui().Edit7, "5");
    click(ui().Image7);
    // Back on the question, the stored "y" refills the second blank and not the first.
    EXPECT_EQ(ui().Edit1->text(), "");
    EXPECT_EQ(ui().Edit2->text(), "y");

    // Only digits reach the box, typed or pasted.
    retype(ui().Edit7, "a");
    EXPECT_EQ(ui().Edit7->text(), "");
    repaste(ui().Edit7, "3x");
    EXPECT_EQ(ui().Edit7->text(), "");

    // 转 from question 6, whose answer is stored first. The box holds any number of digits: a
    // number outside the paper stays, an empty box or one beyond an integer is the conversion
    // error, and leading zeros convert.
    QTreeWidget* card = view().CardWindow->ui().ListView1;
    int answers = 0;
    // 2147483648 is one above the largest 32-bit int. Each case starts at index 5, so a case that
    // stays keeps 5, "000000000005" reaches index 4, and "3" reaches index 2.
    const GoTo cases[] = {
        {"", Entry::Typed, "'' 不是有效的整数值", 5},
        {"2147483648", Entry::Typed, "'2147483648' 不是有效的整数值", 5},
        {"123456789012", Entry::Typed, "'123456789012' 不是有效的整数值", 5},
        {"123456789012", Entry::Pasted, "'123456789012' 不是有效的整数值", 5},
        {"0", Entry::Typed, "", 5},
        {"10", Entry::Typed, "", 5},
        {"000000000005", Entry::Pasted, "", 4},
        {"3", Entry::Typed, "", 2},
    };
    for (const GoTo& c : cases) {
        SCOPED_TRACE(c.number);
        // The card's row 5 brings every case back to question 6.
        doubleClickRow(card, 5);
        ASSERT_EQ(view().CurrentIndex, 5);
        // A fresh answer per case ("答1", "答2", …) proves 转 stored question 6's answer even when it
        // refuses or stays.
        const QString answer = QString("答%1").arg(++answers);
        write(ui().RichEdit1, answer);
        numberbox::enter(ui().Edit7, c);
        // The box keeps the whole digit string, even twelve digits.
        EXPECT_EQ(ui().Edit7->text(), c.number);
        const qsizetype boxes = seams.boxes().size();
        click(ui().Image7);
        numberbox::expectMessage(seams, c, boxes);
        EXPECT_EQ(view().CurrentIndex, c.shownAfter);
        EXPECT_TRUE(ui().Label1->text().contains(QString("第%1题:").arg(c.shownAfter + 1)));
        // A refused or staying 转 never shows the empty-paper status.
        EXPECT_NE(ui().Label10->text(), "无试题");
        EXPECT_EQ(window->QuestionList[5].OwnAnswer, answer);
    }

    // The card's double-click shows the question of the row.
    doubleClickRow(card, 0);
    EXPECT_EQ(view().CurrentIndex, 0);
    EXPECT_EQ(ui().Label3->text(), "共9题    单选题 [10]分");
    EXPECT_EQ(view().CardWindow->height(), 200);

    // The status line's double-click hides and shows the card.
    QTest::mouseDClick(ui().Label10, Qt::LeftButton);
    EXPECT_FALSE(view().CardWindow->isVisible());
    QTest::mouseDClick(ui().Label10, Qt::LeftButton);
    EXPECT_TRUE(view().CardWindow->isVisible());
}

TEST_F(FormalExam, CountdownOnTheMonotonicClockAndTheAutomaticHandIn)
{
    // This makes the exam last one minute.
    db.connection().execute("update 考试试卷 set 考试时间 = 1");
    start();
    const qint64 started = clock;
    tick(ui().danxuan2);
    struct Step {
        qint64 after;
        const char* shown;
    };
    // The wall clock plays no part; late ticks do not lengthen the exam.
    for (const Step& step :
         {Step{kSecond, "综合试卷 [1分0秒]"}, Step{2 * kSecond, "综合试卷 [0分59秒]"},
          Step{30 * kSecond + kSecond / 2, "综合试卷 [0分31秒]"},
          Step{60 * kSecond, "综合试卷 [0分1秒]"}}) {
        clock = started + step.after;
        // The wall clock jumps an hour ahead, yet the time shown follows only the monotonic clock.
        seams.setNow(kNow.addSecs(3600));
        // Timer1Timer is called directly instead of waiting on the QTimer.
        window->Timer1Timer();
        EXPECT_EQ(ui().Label10->text(), step.shown);
    }
    EXPECT_EQ(storedRows(), 0);
    clock = started + 61 * kSecond;
    // This now becomes the stored end time, 09:01:01.
    seams.setNow(kNow.addSecs(61));
    window->Timer1Timer();
    EXPECT_TRUE(window->HandedIn());
    // Only q0 was answered right, for 10 points, and the stored pass state is 0.
    EXPECT_EQ(ui().Label10->text(), "本次考试得分为：10分");
    EXPECT_EQ(rowTexts(db.connection(), "select 结束时间, 得分, 及格状态 from 成绩"),
              QStringList{"2026-05-10 09:01:01|10|0"});
    // All nine questions are stored, answered or not.
    EXPECT_EQ(db.count("历史试卷"), 9);
    EXPECT_EQ(ExamInProgress, 0);
    EXPECT_TRUE(seams.boxes().size() == 1); // only the start question: the time-out asks nothing
}

TEST_F(FormalExam, TimeOutDuringTheHandInQuestionStoresOnce)
{
    start();
    tick(ui().danxuan2);
    // While the hand-in question is open, the deadline passes and a tick runs before Yes returns.
    // The counts that follow show that the two paths store one hand-in between them.
    platform::setMessageBoxHandler([this](const platform::MessageBoxCall&) {
        clock += 3000 * kSecond; // the deadline passes while the question is open
        window->Timer1Timer();
        return int(platform::IDYES);
    });
    click(ui().Image2);
    EXPECT_TRUE(window->HandedIn());
    EXPECT_EQ(db.count("成绩"), 1);
    EXPECT_EQ(db.count("历史试卷"), 9);
    // A later tick and a second click store nothing more.
    window->Timer1Timer();
    click(ui().Image2);
    EXPECT_EQ(db.count("成绩"), 1);
}

TEST_F(FormalExam, AStoringFailureShowsOnceAndTheRetryStoresOnce)
{
    start();
    tick(ui().danxuan2);
    // The trigger aborts every history insert. storedRows stays 0, so no score row is left behind
    // either.
    db.connection().execute("create trigger fail_history before insert on 历史试卷 begin "
                            "select raise(abort, 'disk full'); end");
    click(ui().Image2);
    EXPECT_EQ(seams.boxTexts().last(), kStoreFailed);
    EXPECT_EQ(seams.boxes().last().caption, "系统提示");
    EXPECT_EQ(storedRows(), 0);
    // The exam keeps running and the timer stays on, so the hand-in can be tried again.
    EXPECT_EQ(ExamInProgress, 1);
    EXPECT_TRUE(window->Timer1->isActive());

    // The time-out fails too: the answers freeze; ticks while the failure box is open add none.
    int failureBoxes = 0;
    // The handler runs a tick once while the first failure box is open. failureBoxes then stays 1,
    // showing that this nested tick adds no box.
    platform::setMessageBoxHandler([&](const platform::MessageBoxCall& call) {
        if (call.text == kStoreFailed && ++failureBoxes == 1)
            window->Timer1Timer();
        return int(platform::IDOK);
    });
    clock += 3000 * kSecond;
    window->Timer1Timer();
    EXPECT_EQ(failureBoxes, 1);
    // A remaining time of -1 marks the time-out.
    EXPECT_EQ(window->RemainingSeconds, -1);
    // After the time-out, answers freeze: a new tick and a move neither change the stored B nor
    // leave question 1.
    tick(ui().danxuan3);
    click(ui().Image6);
    EXPECT_EQ(view().CurrentIndex, 0);
    EXPECT_EQ(window->QuestionList[0].OwnAnswer, "B");

    db.connection().execute("drop trigger fail_history");
    // Once the trigger is gone, the next tick stores the hand-in with score 10.
    window->Timer1Timer();
    EXPECT_TRUE(window->HandedIn());
    EXPECT_EQ(db.count("成绩"), 1);
    EXPECT_EQ(db.count("历史试卷"), 9);
    EXPECT_EQ(rowTexts(db.connection(), "select 得分 from 成绩"), QStringList{"10"});
}

TEST_F(FormalExam, TheTimeOutsStoringFailureIsToldOnceThenRetriedQuietlyUntilStored)
{
    start();
    tick(ui().danxuan2);
    db.connection().execute("create trigger fail_history before insert on 历史试卷 begin "
                            "select raise(abort, 'disk full'); end");
    clock += 3000 * kSecond;
    // Five ticks past the deadline, each failing to store, show a single failure box.
    for (int second = 0; second < 5; ++second) {
        window->Timer1Timer();
        clock += kSecond;
    }
    EXPECT_EQ(seams.boxTexts(), (QStringList{"是否开始进行正式考试？", kStoreFailed}));
    EXPECT_EQ(storedRows(), 0);
    EXPECT_EQ(ExamInProgress, 1);
    EXPECT_TRUE(window->Timer1->isActive());

    db.connection().execute("drop trigger fail_history");
    // Two ticks after the trigger is gone still leave exactly one score row and nine history rows.
    window->Timer1Timer();
    window->Timer1Timer();
    EXPECT_TRUE(window->HandedIn());
    EXPECT_EQ(db.count("成绩"), 1);
    EXPECT_EQ(db.count("历史试卷"), 9);
    EXPECT_EQ(rowTexts(db.connection(), "select 得分 from 成绩"), QStringList{"10"});
    EXPECT_EQ(seams.boxTexts().count(kStoreFailed), 1);
}

TEST_F(FormalExam, NothingIsHandedInUnlessAnExamIsRunning)
{
    open();
    // At the plan and paper stages, Image2 and a tick neither ask nor store.
    click(ui().Image2);
    window->Timer1Timer();
    doubleClickRow(ui().ListView1, 0);
    click(ui().Image2);
    window->Timer1Timer();
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(storedRows(), 0);
    EXPECT_EQ(window->ExamStage, 2);
}

TEST_F(FormalExam, APlanWhoseTimesCarrySecondsIsOfferedAndStarts)
{
    // Times of day with seconds and no date still admit the 09:00 start.
    db.connection().execute("update 计划 set 开始时间 = '08:00:00', 结束时间 = '10:00:00'");
    start();
    EXPECT_EQ(window->ExamStage, 3);
    EXPECT_EQ(ExamInProgress, 1);
}

TEST_F(FormalExam, AHandInRefusedAsStoredElsewhereEndsTheExam)
{
    start();
    // A score row already stored for this plan, paper and learner under another 历史ID makes the
    // hand-in fail. Refused then ends the exam, and later ticks and clicks add nothing.
    db.connection().execute("insert into 成绩 (计划ID, 试卷ID, 人员ID, 历史ID) values "
                            "('PL1', 'SP1', 'L1', 'elsewhere')");
    click(ui().Image2);
    EXPECT_EQ(seams.boxTexts().count(kStoreFailed), 1);
    EXPECT_TRUE(window->Refused());
    EXPECT_FALSE(window->Timer1->isActive());
    EXPECT_EQ(ExamInProgress, 0);
    window->Timer1Timer();
    click(ui().Image2);
    EXPECT_EQ(seams.boxTexts().count(kStoreFailed), 1);
    EXPECT_EQ(db.count("成绩"), 1);
    EXPECT_EQ(db.count("历史试卷"), 0);
}

TEST_F(FormalExam, StartRefusedWhenTheWindowClosedOrThePaperWasTakenMeanwhile)
{
    // Each change happens between picking the paper and starting it. Now moves to 11:00, past the
    // plan's end, or a score row appears.
    const std::function<void()> meanwhile[] = {
        [this] { seams.setNow(kNow.addSecs(2 * 3600)); },
        [this] {
            db.connection().execute("insert into 成绩 (计划ID, 试卷ID, 人员ID) values "
                                    "('PL1', 'SP1', 'L1')");
        },
    };
    for (const auto& change : meanwhile) {
        open();
        doubleClickRow(ui().ListView1, 0);
        change();
        doubleClickRow(ui().ListView1, 0);
        EXPECT_EQ(window->ExamStage, 1);
        EXPECT_EQ(ExamInProgress, 0);
        EXPECT_FALSE(window->Timer1->isActive());
        EXPECT_TRUE(ui().ListView1->isVisible());
        EXPECT_EQ(ui().COL1->text(), "计划标题");
        EXPECT_EQ(ui().Label2->text(), "选择考试计划");
        EXPECT_EQ(ui().ListView1->columnCount(), 3);
        // The next iteration starts again from the fixture's now and an empty 成绩.
        seams.setNow(kNow);
        db.connection().execute("delete from 成绩");
    }
}

TEST_F(FormalExam, ALoadingFailureStopsTheStart)
{
    open();
    doubleClickRow(ui().ListView1, 0);
    // Renaming the paper-content table makes loading the paper's questions fail.
    db.connection().execute("alter table 试卷内容 rename to 别处");
    doubleClickRow(ui().ListView1, 0);
    // There are at least two boxes, and the last carries the error icon.
    ASSERT_GE(seams.boxes().size(), 2);
    EXPECT_EQ(seams.boxes().last().flags & platform::kIconMask, unsigned(platform::MB_ICONERROR));
    EXPECT_EQ(ExamInProgress, 0);
    EXPECT_NE(window->ExamStage, 3);
    EXPECT_FALSE(window->Timer1->isActive());
    EXPECT_TRUE(window->QuestionList.empty());
}

TEST_F(FormalExam, ADrawnPaperRuleByRuleAndAnEmptyPaper)
{
    db.speciality("b1", "变电");
    const QString speciality = db.specialityIds("b1").at(0);
    db.examEntry(speciality, "e1");
    db.planPaper("PL1", "DR1", "抽题卷", "1", -1, 20, 10, 30);
    // DR1's rules draw type 2 and then type 0. The tested results show the last number as each
    // question's points: q2 at 3, q0 at 4, in rule order.
    db.paperRule("DR1", "b1", speciality, "2", "0", 5, 3);
    db.paperRule("DR1", "b1", speciality, "0", "0", 1, 4);
    db.planPaper("PL1", "DR0", "空卷", "1", -1, 20, 10, 30);
    // DR0's rule matches no question, so its paper is empty.
    db.paperRule("DR0", "b1", speciality, "2", "2", 5, 3);

    open();
    doubleClickRow(ui().ListView1, 0);
    ASSERT_EQ(column(ui().ListView1, 0), (QStringList{"综合试卷", "抽题卷", "空卷"}));
    EXPECT_EQ(column(ui().ListView1, 1), (QStringList{"试卷库", "试题库", "试题库"}));
    doubleClickRow(ui().ListView1, 1);
    ASSERT_EQ(window->QuestionList.size(), 2u);
    EXPECT_EQ(window->QuestionList[0].QuestionId, "q2");
    EXPECT_EQ(window->QuestionList[0].Points, 3);
    EXPECT_EQ(window->QuestionList[1].QuestionId, "q0");
    EXPECT_EQ(window->QuestionList[1].Points, 4);
    EXPECT_EQ(window->PaperNo, "DR1");

    open();
    doubleClickRow(ui().ListView1, 0);
    doubleClickRow(ui().ListView1, 2);
    // An empty paper starts nothing: no timer, no hand-in button and no card, even after a
    // double-click on the status line.
    EXPECT_EQ(ui().Label10->text(), "无试题");
    EXPECT_EQ(ExamInProgress, 0);
    EXPECT_EQ(window->ExamRunning, 0);
    EXPECT_FALSE(window->Timer1->isActive());
    EXPECT_FALSE(ui().Image2->isVisible());
    QTest::mouseDClick(ui().Label10, Qt::LeftButton);
    EXPECT_EQ(view().CardWindow, nullptr);
}

TEST_F(FormalExam, AttachmentsAndScrollingOfALongQuestion)
{
    db.connection().execute("insert into 附件 (编号, 文件名称, 说明, 关联) values "
                            "('q0', '图.png', '接线图', '202605100900000001')");
    db.connection().execute("update 试题 set 内容 = ? where ID = 'q0'",
                            {QString("很长的题目。").repeated(400)});
    start();
    EXPECT_TRUE(ui().Panel9->isVisible());
    EXPECT_EQ(view().Attachments.size(), 1);
    int shownRows = -1;
    // The callback runs on the upload dialog when it is shown and records its row count.
    whenShown<TUploadFile>([&shownRows](TUploadFile& dialog) {
        shownRows = dialog.ui().ListView1->topLevelItemCount();
    });
    click(ui().Image5);
    EXPECT_EQ(shownRows, 1);
    EXPECT_EQ(view().Attachments.size(), 1);

    // The question is taller than the room for it: the bar pages with the wheel.
    QScrollBar* bar = ui().ScrollBar1;
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 0);
    const int top = ui().Panel6->y();
    // One wheel notch down moves the bar by a page step, capped at its maximum, and Panel6 moves
    // up by the bar's value.
    view().MouseWheel(-120);
    EXPECT_EQ(bar->value(), std::min(bar->pageStep(), bar->maximum()));
    EXPECT_EQ(ui().Panel6->y(), top - bar->value());
    // Capping the loop at 1000 turns keeps a bar that stops moving from hanging the test.
    for (int turn = 0; turn < 1000 && bar->value() < bar->maximum(); ++turn)
        view().MouseWheel(-120);
    EXPECT_EQ(bar->value(), bar->maximum());
    for (int turn = 0; turn < 1000 && bar->value() > 0; ++turn)
        view().MouseWheel(120);
    EXPECT_EQ(ui().Panel6->y(), top);

    // The next question has no attachment and fits.
    click(ui().Image6);
    EXPECT_FALSE(ui().Panel9->isVisible());
    EXPECT_FALSE(bar->isVisible());
}

TEST(FormalExamScenario, TheMenuIsBlockedWhileTheExamRuns)
{
    Seams seams;
    Fixture db;
    seams.setProgramFolder(db.folder());
    seams.setNow(kNow);
    db.unit("1010", "总部").person("P9", "learner", "王学员", "pw9", "1010");
    db.studyBook("b1", "安规").studyEntry("e1", "b1", "一");
    db.question({"q0", "0", "", "工作票由谁签发", "b1", "e1"});
    db.questionAnswer("q0", "B", {"甲", "乙"});
    db.storedPaper("SP1", "综合试卷", {{"q0", 5}});
    db.plan("PL1", "五月考试", "2026-05-10 08:00", "2026-05-10 10:00", "1");
    // listedPerson lists P9 for this plan and paper, the learner who logs in below.
    db.planPaper("PL1", "SP1", "综合试卷", "0", 1, 5, 3, 45).listedPerson("PL1", "SP1", "P9");

    MainFormDriver driver;
    driver.showForm();
    driver.logIn("learner", "pw9");
    auto* exam = driver.openEntryOf<TKaoshi>();
    ASSERT_NE(exam, nullptr);
    ASSERT_EQ(exam->ui().ListView1->topLevelItemCount(), 1);
    doubleClickRow(exam->ui().ListView1, 0);
    doubleClickRow(exam->ui().ListView1, 0);
    ASSERT_EQ(ExamInProgress, 1);

    // Picks the mock exam's menu entry by class name.
    const auto chooseMockExam = [&driver] {
        for (const modules::ModuleEntry& entry : modules::entries()) {
            if (entry.className == "TMoNiKaoshiST")
                driver.choose(entry);
        }
    };
    chooseMockExam();
    EXPECT_EQ(seams.boxTexts().last(), "正在考试中，不允许进行页面切换！");
    // The refused switch leaves the formal exam as the current module.
    EXPECT_EQ(CurrentModule.data(), exam);

    tick(exam->ui().danxuan2);
    click(exam->ui().Image2);
    EXPECT_EQ(exam->ui().Label10->text(), "本次考试得分为：5分");
    EXPECT_EQ(ExamInProgress, 0);
    EXPECT_EQ(rowTexts(db.connection(), "select 人员ID, 得分, 及格状态 from 成绩"),
              QStringList{"P9|5|1"});
    const qsizetype boxes = seams.boxes().size();
    chooseMockExam();
    // After the hand-in, the switch goes through without a box.
    EXPECT_EQ(seams.boxes().size(), boxes);
    ASSERT_NE(CurrentModule.data(), nullptr);
    EXPECT_STREQ(CurrentModule->metaObject()->className(), "TMoNiKaoshiST");
    driver.form.reset();
}

} // namespace
