// The answered-paper Word export: the attempt's rows read into questions, the sections, numbers,
// options and answers on the document model, the two header lines, and the real file written
// through the export frame.
#include "results/AnsweredPaperExport.h"
#include "shared/rules/PaperDocument.h"
#include "shared/widgets/WordExport.h"
#include "tests/fixtures/Fixture.h"
#include "tests/support/RtfText.h"
#include "tests/support/Seams.h"

#include "platform/core/ShellOpen.h"
#include "platform/widgets/FileDialog.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One stored row of an answered question. The options field fills K0 to K9 in order.
struct Row {
    QString type;
    QString content;
    QString answer;
    QString own;
    int points;
    int score;
    QStringList options; // K0 … K9
};

// Inserts each row under the given attempt id. Values are added in the same order as the column
// list.
void addRows(db::Connection& connection, const QString& attempt, const QList<Row>& rows)
{
    for (const Row& row : rows) {
        QVariantList values{attempt, row.type,   row.content, row.answer,
                            row.own, row.points, row.score};
        for (int index = 0; index < 10; ++index)
            values << row.options.value(index);
        connection.execute("insert into 历史试卷(试卷编号, 类型, 内容, 答案, 自己答案, 分数, 得分, "
                           "K0, K1, K2, K3, K4, K5, K6, K7, K8, K9) "
                           "values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           values);
    }
}

// An attempt of types 0, 2, 5 and 8, stored out of type order, with a row of type 9.
const QList<Row> kAttempt = {
    {"2", "判断一", "0", "1", 1, 0, {}},
    {"0", "单选一", "A", "B", 2, 0, {"甲", "乙", "丙", "", "戊", "", "", "不显示"}},
    {"5", "名词一", "标准解释", "我的解释", 5, 3, {}},
    {"9", "越界题", "x", "y", 7, 7, {}},
    {"2", "判断二", "1", "0", 1, 0, {}},
    {"0", "单选二", "C", "C", 2, 2, {"子", "丑", "寅"}},
    {"2", "判断三", "1", "", 1, 0, {}},
    {"8", "案例一", "标准分析", "我的分析", 10, 6, {}},
};

// Collects the plain text of each paragraph in document order, so a whole document can be compared
// as a list.
QStringList paragraphTexts(const office::Document& document)
{
    QStringList texts;
    for (const office::Paragraph& paragraph : document.paragraphs())
        texts << paragraph.text();
    return texts;
}

class AnsweredPaperExport : public ::testing::Test {
protected:
    AnsweredPaperExport()
    {
        addRows(database.connection(), "h1", kAttempt);
        // Every save dialog is recorded, and the dialog answers with chosen. chosen is empty until
        // a test sets a path.
        platform::setFileDialogHandler([this](const platform::FileDialogCall& call) {
            dialogs << call;
            return chosen;
        });
        // Files handed to the shell are recorded instead of opened, and the open reports success.
        platform::setShellOpenHandler([this](const QString& path) {
            opened << path;
            return true;
        });
    }
    // Both lambdas capture this, so the handlers are reset before the fixture is destroyed.
    // Otherwise a later test could call into a dead fixture.
    ~AnsweredPaperExport() override
    {
        platform::setFileDialogHandler({});
        platform::setShellOpenHandler({});
    }

    // Builds the document model the way the export does, but writes no file. EXPECT is used
    // instead of ASSERT because gtest's ASSERT cannot be used in a function that returns a value.
    office::Document written(const QString& attempt)
    {
        office::Document document;
        const auto paper = readAnsweredPaper(database.connection(), attempt);
        EXPECT_TRUE(paper && paper->typesRead);
        if (paper) {
            beginWordDocument(document, "安规试卷", scoreListHeader("一分部", "张三", "88"));
            writeAnsweredQuestions(document, paper->Questions);
        }
        return document;
    }

    Seams seams;
    Fixture database;
    QTemporaryDir folder;
    QString chosen;
    QList<platform::FileDialogCall> dialogs;
    QStringList opened;
};

TEST_F(AnsweredPaperExport, WritesSectionsNumbersOptionsAndAnswers)
{
    // Sections follow type order 0, 2, 5, 8 even though the rows are stored mixed, and the type-9
    // row is left out. Numbering runs on across sections, from 1 to 7. Empty options get no line,
    // but the letters keep their positions, so K4 prints as E. Judge answers print 1 as 正确, 0 as
    // 错误, and an empty answer as ().
    const QStringList texts = paragraphTexts(written("h1"));
    const QStringList expected = {
        "安规试卷",
        "",
        "单位：一分部    姓名：张三     成绩：88",
        "",
        "一、单选题  共2题，共4分，得2分",
        "1,单选一(B)  [2分] [得0分]",
        "    A 甲",
        "    B 乙",
        "    C 丙",
        "    E 戊",
        "标准答案：",
        "A",
        "",
        "2,单选二(C)  [2分] [得2分]",
        "    A 子",
        "    B 丑",
        "    C 寅",
        "标准答案：",
        "C",
        "",
        "二、判断题  共3题，共3分，得0分",
        "3,判断一(正确)  [1分] [得0分]",
        "标准答案：",
        "错误",
        "",
        "4,判断二(错误)  [1分] [得0分]",
        "标准答案：",
        "正确",
        "",
        "5,判断三()  [1分] [得0分]",
        "标准答案：",
        "正确",
        "",
        "三、名词解释  共1题，共5分，得3分",
        "6,名词一(我的解释)  [5分] [得3分]",
        "    答：我的解释",
        "标准答案：",
        "标准解释",
        "",
        "四、案例分析  共1题，共10分，得6分",
        "7,案例一(我的分析)  [10分] [得6分]",
        "    答：我的分析",
        "标准答案：",
        "标准分析",
        "",
    };
    EXPECT_EQ(texts, expected);
}

TEST_F(AnsweredPaperExport, BoldOnlyOnHeadingsAndStandardAnswerLabels)
{
    const office::Document document = written("h1");
    for (const office::Paragraph& paragraph : document.paragraphs()) {
        const QString text = paragraph.text();
        // A paragraph counts as a heading if it is the title, the unit line, a section heading or
        // a standard-answer label. The check for 、 matches only the section headings in this
        // paper.
        const bool heading = text.contains("、") || text == "标准答案：" || text == "安规试卷" ||
                             text.startsWith("单位：");
        for (const office::TextRun& run : paragraph.runs)
            EXPECT_EQ(run.format.bold, heading) << text.toStdString();
    }
}

TEST(AnsweredPaperHeaders, ScoreListHasFourBlanksBeforeTheNameOwnScoresFive)
{
    // The score list puts four blanks after the unit, and the own-scores header puts five. Both
    // put five blanks before the score.
    EXPECT_EQ(scoreListHeader("一分部", "张三", "88"), "单位：一分部    姓名：张三     成绩：88");
    EXPECT_EQ(ownScoresHeader("一分部", "张三", "88"), "单位：一分部     姓名：张三     成绩：88");
}

TEST_F(AnsweredPaperExport, WritesTheChosenFileAndOffersToOpenIt)
{
    // The dialog returns a path without an extension, and the export appends .doc to it.
    chosen = folder.filePath("答卷");
    // Answering yes to the success question is what makes the export hand the file to the shell.
    seams.answerNext(platform::IDYES);
    ExportAnsweredPaper(nullptr, &database.connection(), "h1", "安规试卷",
                        scoreListHeader("一分部", "张三", "88"));

    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].caption, "导出试卷于......");
    EXPECT_EQ(dialogs[0].fileName, "安规试卷.doc");
    const QString path = chosen + ".doc";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is read back as RTF, so the same section and question lines can be found in the
    // written file.
    const rtftest::Reading reading = rtftest::readRtf(file.readAll());
    EXPECT_TRUE(reading.text.contains("三、名词解释  共1题，共5分，得3分"));
    EXPECT_TRUE(reading.text.contains("5,判断三()  [1分] [得0分]"));
    EXPECT_EQ(seams.boxTexts(), QStringList{"试卷导出成功，是否打开已导出的试卷？"});
    EXPECT_EQ(opened, QStringList{path});
    // The wait cursor set for the export has been removed again by the time it returns.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(AnsweredPaperExport, WithoutRowsNothingHappens)
{
    chosen = folder.filePath("答卷");
    // An attempt with no rows and a closed connection each stop before any dialog. No box is shown
    // and no file is written.
    ExportAnsweredPaper(nullptr, &database.connection(), "no attempt", "安规试卷", "x");
    db::Connection closed;
    ExportAnsweredPaper(nullptr, &closed, "h1", "安规试卷", "x");
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_FALSE(QFile::exists(chosen + ".doc"));
}

TEST_F(AnsweredPaperExport, ATypeThatIsNoNumberEndsTheExportQuietly)
{
    addRows(database.connection(), "h2",
            {{"0", "单选", "A", "A", 2, 2, {"甲"}}, {"单选", "坏行", "A", "A", 2, 2, {}}});
    const auto paper = readAnsweredPaper(database.connection(), "h2");
    ASSERT_TRUE(paper);
    EXPECT_FALSE(paper->typesRead);

    chosen = folder.filePath("答卷");
    // The dialog is shown, but the unreadable type stops the export without a file, a message or
    // an open, and the cursor is restored.
    ExportAnsweredPaper(nullptr, &database.connection(), "h2", "安规试卷", "x");
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_FALSE(QFile::exists(chosen + ".doc"));
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
