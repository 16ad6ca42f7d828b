// The Word export of a paper: the editor's rows as records, the written document read back as a
// word processor reads it, and the text that LibreOffice shows.
#include "papers/PaperExport.h"
#include "platform/core/ShellOpen.h"
#include "platform/widgets/FileDialog.h"
#include "tests/support/OfficeText.h"
#include "tests/support/RtfText.h"
#include "tests/support/Seams.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a row with its options copied by position, so an empty string leaves a gap at that
// letter. The key is "Q" plus the content, so a record can be traced back to its row (for example
// "验电应使用" gives "Q验电应使用").
PaperRow row(const QString& type, const QString& content, const QString& answer,
             const QString& points, const QStringList& options = {})
{
    PaperRow result;
    result.typeName = type;
    result.Content = content;
    result.Answer = answer;
    result.Points = points;
    for (qsizetype option = 0; option < options.size(); ++option)
        result.options[size_t(option)] = options.at(option);
    result.QuestionId = "Q" + content;
    return result;
}

// The rows are not in the order the export writes them. expectedText has the single choice first,
// then the true/false, then the short answer, and the 论述题 row is the one left out, so four rows
// give three records.
const std::vector<PaperRow> kPaper{
    row("简答题", "简述停电的步骤", "先断开断路器", "10"),
    row("单选题", "验电应使用", "A", "2", {"相应电压等级的验电器", "", "万用表"}),
    row("论述题", "不在九类之中", "", "5"),
    row("判断题", "工作票由工作负责人填写", "正确", "1"),
};

// The line under the title. The bold check compares it as one whole run.
const QString kHeader = "单位__________________部门：__________姓名：________成绩：________";

// Questions are numbered on across sections (1, 2, 3), and an empty option B writes no line.
// Without answers the short answer is followed by seven line breaks of blank space; with answers
// it is followed by the answer and one break.
QString expectedText(bool withAnswers)
{
    // With answers the mark holds the answer, for example "(A)  ["; without them it is three
    // blanks in the brackets.
    const auto mark = [withAnswers](const QString& answer) {
        return withAnswers ? "(" + answer + ")  [" : QString("(   )  [");
    };
    return "安全规程考试\n\n" + kHeader + "\n" + "\n一、单选题  共1题，共2分\n1,验电应使用" +
           mark("A") + "2分]\n    A 相应电压等级的验电器\n    C 万用表\n" +
           "\n二、判断题  共1题，共1分\n2,工作票由工作负责人填写" + mark("正确") + "1分]\n" +
           "\n三、简答题  共1题，共10分\n3,简述停电的步骤" + mark("先断开断路器") +
           "10分]\n    答：" + (withAnswers ? "先断开断路器\n" : QString(7, '\n'));
}

TEST(PaperRecords, RowsOfUnknownTypeAreLeftOutAndOthersKeepTheirCells)
{
    const auto records = paperQuestionRecords(kPaper);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 3u);
    // With the 论述题 row dropped, the records keep the other rows in order, so index 1 is kPaper's
    // second row and index 2 its fourth.
    const ShiTi& choice = records->at(1);
    EXPECT_EQ(choice.QuestionType, 0);
    EXPECT_EQ(choice.QuestionId, "Q验电应使用");
    EXPECT_EQ(choice.Answer, "A");
    EXPECT_EQ(choice.K[0], "相应电压等级的验电器");
    EXPECT_EQ(choice.K[2], "万用表");
    // The points cell "2" arrives as the whole number 2.
    EXPECT_EQ(choice.Points, 2);
    EXPECT_EQ(records->at(2).QuestionType, 2);
}

TEST(PaperRecords, PointsThatAreNoWholeNumberGiveNothing)
{
    // Only the second row is bad, yet the whole call gives nothing, so one row that cannot be read
    // fails every row.
    for (const QString points : {"", "十", "1.5", "x2"}) {
        SCOPED_TRACE(points.toStdString());
        EXPECT_FALSE(
            paperQuestionRecords({row("填空题", "甲", "", "3"), row("判断题", "乙", "", points)}));
    }
}

class PaperExport : public testing::Test {
protected:
    void SetUp() override
    {
        // The dialog records the name offered and answers with a path that has no extension.
        platform::setFileDialogHandler([this](const platform::FileDialogCall& call) {
            offered_.append(call.fileName);
            return folder_.filePath("卷");
        });
        // Opening the written file is answered as done, so the export can go on after its last
        // box.
        platform::setShellOpenHandler([](const QString&) { return true; });
    }
    void TearDown() override
    {
        // Empty handlers undo both replacements, so they do not reach other tests.
        platform::setFileDialogHandler({});
        platform::setShellOpenHandler({});
    }
    // The dialog answered "卷" and the file is expected at "卷.doc", so the export adds the
    // extension itself.
    QString target() const { return folder_.filePath("卷.doc"); }
    QByteArray written() const
    {
        QFile file(target());
        // A missing file reads as an empty array, so a check on its text fails instead of the test
        // crashing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    Seams seams_;
    QTemporaryDir folder_;
    QStringList offered_;
};

TEST_F(PaperExport, DocumentReadsBackWithItsFormats)
{
    ASSERT_EQ(ExportPaperToWord(nullptr, "安全规程考试  ", kPaper, false), WordExportEnd::Saved);
    // The trailing spaces of the title stay in the offered file name, but expectedText starts with
    // the title trimmed, so only the document drops them.
    EXPECT_EQ(offered_, QStringList{"安全规程考试  .doc"}) << "the name as typed";
    const rtftest::Reading reading = rtftest::readRtf(written());
    EXPECT_TRUE(reading.balanced);
    EXPECT_EQ(reading.paperWidth, 24000);
    EXPECT_EQ(reading.paperHeight, 17000);
    EXPECT_EQ(reading.columns, 2);
    EXPECT_EQ(reading.text, expectedText(false));

    // Every run is in 黑体 with the Chinese character set; the title and the empty line under it
    // are centred, the title alone large; bold are the title, the header line and the headings.
    QStringList bold;
    for (qsizetype index = 0; index < reading.paragraphs.size(); ++index) {
        const rtftest::Paragraph& paragraph = reading.paragraphs.at(index);
        // Only paragraphs 0 and 1 are centred: the title and the empty line under it.
        EXPECT_EQ(paragraph.centred, index < 2) << paragraph.text().toStdString();
        for (const rtftest::Run& run : paragraph.runs) {
            EXPECT_EQ(reading.fonts.value(run.font).name, "黑体");
            EXPECT_EQ(reading.fonts.value(run.font).characterSet, 134);
            // The title paragraph has 40 half-points and every other paragraph 24.
            EXPECT_EQ(run.halfPoints, index == 0 ? 40 : 24);
            if (run.bold)
                bold << run.text;
        }
    }
    // The bold runs are collected in document order, so this list also checks the order of the
    // headings.
    EXPECT_EQ(bold, (QStringList{"安全规程考试", kHeader, "一、单选题  共1题，共2分",
                                 "二、判断题  共1题，共1分", "三、简答题  共1题，共10分"}));
}

TEST_F(PaperExport, AnswersWhenTicked)
{
    ASSERT_EQ(ExportPaperToWord(nullptr, "安全规程考试", kPaper, true), WordExportEnd::Saved);
    EXPECT_EQ(rtftest::readRtf(written()).text, expectedText(true));
}

TEST_F(PaperExport, EmptyPaperHasTitleAndHeaderOnly)
{
    ASSERT_EQ(ExportPaperToWord(nullptr, "空卷", {}, false), WordExportEnd::Saved);
    // With no rows there is no section, only the title, the empty line and the header.
    EXPECT_EQ(rtftest::readRtf(written()).text, "空卷\n\n" + kHeader + "\n");
    // A successful export asks whether to open the file; the handler set in SetUp answers that
    // request.
    EXPECT_EQ(seams_.boxTexts(), QStringList{"试卷导出成功，是否打开已导出的试卷？"});
}

TEST_F(PaperExport, PointsThatAreNoNumberEndItBeforeTheDialog)
{
    // A points cell that cannot be read ends the export before anything is asked: no file name was
    // offered, no box was shown and no file was written.
    EXPECT_EQ(ExportPaperToWord(nullptr, "卷", {row("填空题", "甲", "", "")}, false),
              WordExportEnd::Cancelled);
    EXPECT_TRUE(offered_.isEmpty());
    EXPECT_TRUE(seams_.boxes().isEmpty());
    EXPECT_FALSE(QFile::exists(target()));
}

// The word processor opens the exported paper and shows its text.
class PaperExportSlow : public PaperExport {};

TEST_F(PaperExportSlow, LibreOfficeShowsThePaper)
{
    // Without an office program the test is skipped rather than failed.
    if (officetest::officeProgram().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    ASSERT_EQ(ExportPaperToWord(nullptr, "安全规程考试", kPaper, false), WordExportEnd::Saved);
    const auto text = officetest::convertToText(target());
    // The conversion gives nothing when it fails, so it is asserted before the text is read.
    ASSERT_TRUE(text) << "soffice did not convert the file";
    // It is the same text the RTF reading gave, so the reader used here and the word processor
    // agree.
    EXPECT_EQ(*text, expectedText(false));
}

} // namespace
