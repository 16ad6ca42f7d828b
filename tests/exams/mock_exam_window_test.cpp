// The mock exam through the real window: rules composed on the rule face, the draw, answering,
// hand-in and score with nothing stored, and the export of the answered paper.
#include "exams/MoNiKaoshiSTM.h"
#include "exams/QuestionView.h"
#include "platform/core/ShellOpen.h"
#include "platform/widgets/HandlerGuard.h"
#include "shared/rules/ProcessState.h"
#include "shared/rules/RandomDraw.h"
#include "shared/widgets/RuleListPanel.h"
#include "tests/exams/NumberBoxCases.h"
#include "tests/fixtures/Fixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/RtfText.h"
#include "tests/support/Seams.h"
#include "tests/support/WidgetActions.h"
#include "ui_MoNiKaoshiSTM.h"
#include "ui_RuleListPanel.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace widgettest;
using numberbox::Entry;
using numberbox::GoTo;

using filetest::readFile;

// Five questions: single choices s1 to s3, plus true-or-false t1 and t2, where t1 alone carries
// "2" in its last field. Exports go to a temporary folder named by PEMZ_EXPORT_DIR, and shell
// opens are recorded, not performed.
class MockExam : public testing::Test {
protected:
    MockExam()
    {
        seams.setProgramFolder(db.folder());
        platform::setHandlerErrorCaption("系统提示"); // as the main form sets it
        savedConnected = DatabaseConnected;
        DatabaseConnected = true;
        ExamInProgress = 0;
        // A null saved value means the variable was unset, and the destructor restores exactly
        // that.
        savedExportDir = qgetenv("PEMZ_EXPORT_DIR");
        qputenv("PEMZ_EXPORT_DIR", QFile::encodeName(exportDir.path()));
        platform::setShellOpenHandler([this](const QString& path) {
            opened << path;
            return true;
        });

        db.studyBook("b1", "安规").studyEntry("e1", "b1", "一");
        db.speciality("b1", "变电");
        db.examEntry(db.specialityIds("b1").at(0), "e1");
        db.question({"s1", "0", "", "工作票由谁签发", "b1", "e1", "0"});
        db.questionAnswer("s1", "B", {"班组长", "工作票签发人", "值班员"});
        db.question({"s2", "0", "", "谁许可工作", "b1", "e1", "0"});
        db.questionAnswer("s2", "A", {"工作许可人", "班组长"});
        db.question({"s3", "0", "", "谁监护工作", "b1", "e1", "0"});
        db.questionAnswer("s3", "A", {"监护人", "班组长"});
        db.question({"t1", "2", "", "验电前应检查验电器", "b1", "e1", "2"});
        db.questionAnswer("t1", "1");
        db.question({"t2", "2", "", "可以带电作业", "b1", "e1", "0"});
        db.questionAnswer("t2", "0");
    }

    ~MockExam() override
    {
        window.reset();
        // Clearing the counter keeps scripted seeds out of later tests.
        programRandom().setCounter({});
        platform::setShellOpenHandler({});
        if (savedExportDir.isNull())
            qunsetenv("PEMZ_EXPORT_DIR");
        else
            qputenv("PEMZ_EXPORT_DIR", savedExportDir);
        DatabaseConnected = savedConnected;
        ExamInProgress = 0;
    }

    void open()
    {
        window = std::make_unique<TMoNiKaoshiST>();
        LoginContext context;
        context.Conn = &db.connection();
        context.EmpNo = "L1";
        context.EmpName = "王学员";
        context.UnitName = "一班";
        openWindow(*window, context, QSize(1000, 640));
    }

    Ui::TMoNiKaoshiST& ui() { return window->ui(); }
    Ui::RuleListPanel& rules() { return window->rules().ui(); }

    // Fills the six inputs (type and difficulty by item index) and adds the rule.
    void addRule(int type, int difficulty, const QString& points, const QString& count)
    {
        rules().ComboBox2->setCurrentIndex(0);
        window->rules().ComboBox2Change();
        rules().ComboBox4->setCurrentIndex(0);
        rules().ComboBox6->setCurrentIndex(type);
        rules().ComboBox5->setCurrentIndex(difficulty);
        retype(rules().Edit3, points);
        // Points go into Edit3 and the count into Edit1; Image1 adds the rule.
        retype(rules().Edit1, count);
        click(rules().Image1);
    }

    QStringList drawnIds() const
    {
        QStringList ids;
        for (const ShiTi& question : window->QuestionList)
            ids << question.QuestionId;
        return ids;
    }

    Seams seams;
    Fixture db;
    QTemporaryDir exportDir;
    QByteArray savedExportDir;
    QStringList opened;
    bool savedConnected = false;
    std::unique_ptr<TMoNiKaoshiST> window;
};

TEST_F(MockExam, RuleFaceRefusesAStartWithoutRulesAnIncompleteRuleAndANo)
{
    open();
    EXPECT_TRUE(ui().Panel1->isVisible());
    EXPECT_FALSE(ui().Panel4->isVisible());
    EXPECT_EQ(rules().ListView1->topLevelItemCount(), 0);

    // Image4 starts the exam; with no rule it only shows this message.
    click(ui().Image4);
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "没有设置出题规则，请先设置！");
    EXPECT_EQ(seams.boxes()[0].caption, "模拟考试");
    EXPECT_TRUE(ui().Panel1->isVisible());

    // An empty points box is refused and nothing is added.
    addRule(0, 0, "", "2");
    EXPECT_EQ(seams.boxTexts().last(), "数据填写不正确，请检查！");
    EXPECT_EQ(rules().ListView1->topLevelItemCount(), 0);

    addRule(0, 0, "5", "2");
    // Answering No keeps the rule and draws nothing.
    seams.answerNext(platform::IDNO);
    click(ui().Image4);
    EXPECT_EQ(seams.boxTexts().last(), "是否开始进行考试？");
    EXPECT_TRUE(ui().Panel1->isVisible());
    EXPECT_FALSE(ui().Panel4->isVisible());
    EXPECT_EQ(window->rules().WorkingRules().size(), 1u);
    EXPECT_TRUE(window->QuestionList.empty());
}

TEST_F(MockExam, TotalsCountEveryRowAndFollowDeletes)
{
    open();
    EXPECT_EQ(window->findChild<QLabel*>("Label22")->text(), "");
    addRule(0, 0, "2", "3");
    addRule(2, 0, "4", "5");
    // The totals are 3 × 2 + 5 × 4 = 26 points over 3 + 5 = 8 questions.
    EXPECT_EQ(window->findChild<QLabel*>("Label22")->text(), "共 8 题  共 26 分");
    addRule(1, 1, "0", "4"); // a rule of 0 points still counts its questions
    EXPECT_EQ(window->findChild<QLabel*>("Label22")->text(), "共 12 题  共 26 分");
    // Deleting every row shows zeros, not the empty text of a fresh face.
    for (int row = 0; row < 3; ++row)
        rules().ListView1->topLevelItem(row)->setCheckState(0, Qt::Checked);
    click(rules().Image2);
    EXPECT_EQ(window->findChild<QLabel*>("Label22")->text(), "共 0 题  共 0 分");
}

TEST_F(MockExam, DrawFollowsTheRulesAndTheScriptedSeeds)
{
    const std::uint64_t seeds[] = {7, 1234, 99};
    int reading = 0;
    // Each reading of the program's random counter returns the next of 7, 1234, 99, cycling.
    programRandom().setCounter([&] { return seeds[reading++ % 3]; });
    open();
    addRule(0, 0, "5", "2");  // two of the three single choices, by the seeds
    addRule(2, 2, "10", "5"); // 困难: only t1, once
    addRule(2, 0, "3", "0");  // no question
    click(ui().Image4);

    // Resetting reading replays the seeds the window drew from, so pickCandidates gives the two
    // pool positions the window must have picked.
    RandomGenerator same([&] { return seeds[reading++ % 3]; });
    reading = 0;
    const std::vector<int> picks = pickCandidates(3, 2, same);
    const QStringList pool{"s1", "s2", "s3"};
    ASSERT_EQ(window->QuestionList.size(), 3u);
    EXPECT_EQ(drawnIds(), (QStringList{pool[picks[0]], pool[picks[1]], "t1"}));
    EXPECT_EQ(window->QuestionList[0].Points, 5);
    EXPECT_EQ(window->QuestionList[2].Points, 10);
    EXPECT_EQ(window->ExamRunning, 1);
    EXPECT_EQ(ui().Label10->text(), "模拟考试");
    EXPECT_EQ(ui().Label2->text(), "考试中......");
    EXPECT_FALSE(ui().Panel1->isVisible());
    EXPECT_EQ(ui().Panel2->width(), 150);
    // Unlike the formal exam, the mock exam leaves ExamInProgress at 0.
    EXPECT_EQ(ExamInProgress, 0);
}

TEST_F(MockExam, EmptyPoolsGiveNoQuestionsAndNoHandIn)
{
    open();
    // Type index 3 has no question in the bank.
    addRule(3, 0, "5", "2"); // no 改错题 in the bank
    click(ui().Image4);
    EXPECT_TRUE(window->QuestionList.empty());
    EXPECT_EQ(ui().Label10->text(), "无试题");
    EXPECT_TRUE(ui().Label10->isVisible());
    EXPECT_EQ(window->ExamRunning, 0);
    EXPECT_FALSE(ui().Image11->isVisible());
    QTest::mouseDClick(ui().Label10, Qt::LeftButton);
    EXPECT_EQ(window->view().CardWindow, nullptr);
}

TEST_F(MockExam, LearnerAnswersHandsInSeesTheScoreAndExports)
{
    open();
    addRule(0, 0, "5", "3");  // s1, s2, s3 in key order
    addRule(2, 0, "10", "1"); // t2
    click(ui().Image4);
    ASSERT_EQ(drawnIds(), (QStringList{"s1", "s2", "s3", "t2"}));
    EXPECT_EQ(ui().Label4->text(), "共4题    单选题 [5]分");
    // The number box takes digits only, typed or pasted.
    type(ui().Edit9, "a2");
    repaste(ui().Edit9, "3x");
    EXPECT_EQ(ui().Edit9->text(), "2");

    // 转 from the first question, whose answer is stored first. The box holds any number of
    // digits: a number outside the paper stays, an empty box or one beyond an integer is the
    // conversion error, and leading zeros convert.
    QRadioButton* const options[] = {ui().danxuan1, ui().danxuan2, ui().danxuan3};
    int answers = 0;
    // Each case starts at index 0. "5" lies beyond the four questions and stays, and
    // "000000000003" converts to index 2.
    const GoTo cases[] = {
        {"", Entry::Typed, "'' 不是有效的整数值", 0},
        {"2147483648", Entry::Pasted, "'2147483648' 不是有效的整数值", 0},
        {"123456789012", Entry::Typed, "'123456789012' 不是有效的整数值", 0},
        {"123456789012", Entry::Pasted, "'123456789012' 不是有效的整数值", 0},
        {"0", Entry::Typed, "", 0},
        {"5", Entry::Typed, "", 0},
        {"000000000003", Entry::Pasted, "", 2},
    };
    for (const GoTo& c : cases) {
        SCOPED_TRACE(c.number);
        ASSERT_EQ(window->view().CurrentIndex, 0);
        // Options cycle A, B, C, so each case stores a different answer for question 1.
        const int option = answers++ % 3;
        tick(options[option]);
        numberbox::enter(ui().Edit9, c);
        EXPECT_EQ(ui().Edit9->text(), c.number);
        const qsizetype boxes = seams.boxes().size();
        click(ui().Image12);
        numberbox::expectMessage(seams, c, boxes);
        EXPECT_EQ(window->view().CurrentIndex, c.shownAfter);
        EXPECT_TRUE(ui().Label3->text().contains(QString("第%1题:").arg(c.shownAfter + 1)));
        EXPECT_EQ(window->QuestionList[0].OwnAnswer, QString(QChar('A' + option)));
    }
    click(ui().Image6); // back to the first question

    tick(ui().danxuan2); // B, right
    click(ui().Image8);
    tick(ui().danxuan2); // B, wrong
    click(ui().Image8);
    // The third move reaches t2, and 错误 stores its "0".
    click(ui().Image8);                            // s3 left empty
    tick(ui().danxuan2);                           // 错误, right
    ASSERT_NE(window->view().CardWindow, nullptr); // opened by the first saved answer
    EXPECT_TRUE(window->view().CardWindow->isVisible());
    QTest::mouseDClick(ui().Label10, Qt::LeftButton);
    EXPECT_FALSE(window->view().CardWindow->isVisible());
    QTest::mouseDClick(ui().Label10, Qt::LeftButton);
    EXPECT_TRUE(window->view().CardWindow->isVisible());

    seams.answerNext(platform::IDNO);
    // Answering No keeps the exam running, but the current answer is saved before the question is
    // asked.
    click(ui().Image11);
    EXPECT_EQ(seams.boxTexts().last(), "是否提交试卷？");
    EXPECT_EQ(window->ExamRunning, 1);
    EXPECT_EQ(window->QuestionList[3].OwnAnswer, "0"); // saved before the question

    click(ui().Image11);
    // The score is 15: s1 gives 5 and t2 gives 10, while s2 and s3 give nothing.
    EXPECT_EQ(window->ExamScore, 15);
    EXPECT_EQ(window->ExamRunning, 0);
    EXPECT_EQ(ui().Label2->text(), "本次考试完毕");
    EXPECT_EQ(ui().Label10->text(), "本次考试得分为：15分");
    EXPECT_FALSE(ui().Label10->isEnabled());
    EXPECT_FALSE(window->view().CardWindow->isVisible());
    EXPECT_TRUE(ui().Image13->isVisible());
    EXPECT_EQ(ui().Image13->x(), (ui().Panel8->width() - ui().Image13->width()) / 2);
    // A mock exam stores nothing, not even its rules.
    EXPECT_EQ(db.count("成绩") + db.count("历史试卷") + db.count("试卷规则"), 0);
    EXPECT_EQ(ExamInProgress, 0);

    const int boxesBefore = int(seams.boxes().size());
    click(ui().Image13);
    // The export writes tmp.doc in the export folder and hands that path to the shell-open hook.
    const QString target = QDir(exportDir.path()).filePath("tmp.doc");
    EXPECT_EQ(opened, QStringList{target});
    EXPECT_EQ(int(seams.boxes().size()), boxesBefore); // no question, no message
    const rtftest::Reading reading = rtftest::readRtf(readFile(target));
    EXPECT_TRUE(reading.balanced);
    EXPECT_EQ(reading.columns, 2);
    const QString text = reading.text;
    // Each question line carries the learner's answer in brackets, its points and the points
    // earned. Each section gives its count, total and earned points, such as 3 × 5 = 15 with 5
    // earned.
    for (const char* line :
         {"模拟考试\n\n单位：一班     姓名：王学员     成绩：15\n",
          "\n一、单选题  共3题，共15分，得5分\n",
          "1,工作票由谁签发(B)  [5分] [得5分]\n    A 班组长\n    B 工作票签发人\n",
          "2,谁许可工作(B)  [5分] [得0分]\n", "3,谁监护工作()  [5分] [得0分]\n", "标准答案：\nA\n",
          "\n二、判断题  共1题，共10分，得10分\n",
          "4,可以带电作业(错误)  [10分] [得10分]\n标准答案：\n错误\n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();

    // A second run replaces the file without a question.
    click(ui().Image13);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(int(seams.boxes().size()), boxesBefore);
}

TEST_F(MockExam, FailedExportKeepsTheWindowAndItsResult)
{
    open();
    addRule(2, 0, "10", "1");
    click(ui().Image4);
    tick(ui().danxuan2);
    click(ui().Image11);
    ASSERT_EQ(ui().Label10->text(), "本次考试得分为：10分");

    const QString target = QDir(exportDir.path()).filePath("tmp.doc");
    // A folder at the target path makes the save fail.
    ASSERT_TRUE(QDir().mkpath(target)); // a folder where the file should go
    click(ui().Image13);
    ASSERT_FALSE(seams.boxes().isEmpty());
    // A failed save shows this warning and opens nothing, and the result and export button remain.
    EXPECT_EQ(seams.boxes().last().text, "文件" + target + "保存失败！");
    EXPECT_EQ(seams.boxes().last().caption, "警告");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ui().Label10->text(), "本次考试得分为：10分");
    EXPECT_TRUE(ui().Image13->isVisible());
}

} // namespace
