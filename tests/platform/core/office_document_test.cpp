// The document model and its RTF: what a word processor reads back from a written document, and
// the save that leaves no partial file.
#include "platform/core/office/Document.h"
#include "tests/support/RtfText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using office::Alignment;
using office::Document;

// A title, a header line, a bold heading and a question with option lines, as an exported
// exam sheet has them.
Document examSheet()
{
    Document document;
    // The tests read 1200 and 850 back as 24000 and 17000 RTF twips, twenty to the unit, so the
    // size is given in points.
    document.setPageSize(1200, 850);
    document.setTextColumns(2);
    document.setFontName("黑体");
    document.setFontSize(20);
    document.setBold(true);
    document.setAlignment(Alignment::Centred);
    document.typeText("安全规程考试");
    document.typeParagraph();
    document.typeParagraph();
    document.setFontSize(12);
    document.setBold(true);
    document.setAlignment(Alignment::Left);
    document.typeText("单位______姓名：____");
    document.typeParagraph();
    document.setBold(true);
    document.typeParagraph();
    document.typeText("一、单选题  共1题，共2分");
    document.setBold(false);
    document.typeParagraph();
    // typeText splits at each "\r\n" into paragraphs, and the braces and backslash are there to
    // test RTF escaping.
    document.typeText("1,停电的顺序(   )  [2分]\r\n    A 先断开断路器\r\n    C {备用} \\ 选项\r\n");
    return document;
}

TEST(Document, ModelKeepsParagraphsAlignmentAndFormats)
{
    const Document document = examSheet();
    // text() joins the paragraphs with "\n", so the empty open last paragraph shows up as a
    // trailing "\n" after the last option line.
    EXPECT_EQ(document.text(), QStringLiteral("安全规程考试\n\n单位______姓名：____\n\n"
                                              "一、单选题  共1题，共2分\n1,停电的顺序(   )  [2分]\n"
                                              "    A 先断开断路器\n    C {备用} \\ 选项\n"));
    const auto& paragraphs = document.paragraphs();
    ASSERT_EQ(paragraphs.size(), 9);
    EXPECT_EQ(paragraphs[0].alignment, Alignment::Centred);
    // Paragraph 1 was opened while the alignment was still Centred, and nothing changed it
    // afterwards.
    EXPECT_EQ(paragraphs[1].alignment, Alignment::Centred); // a paragraph end keeps the alignment
    EXPECT_EQ(paragraphs[2].alignment, Alignment::Left); // set while the insertion point was in it
    EXPECT_EQ(paragraphs[0].runs[0].format, (office::CharacterFormat{"黑体", 20, true}));
    EXPECT_EQ(paragraphs[4].runs[0].format, (office::CharacterFormat{"黑体", 12, true}));
    // The paragraph mark keeps the format in force when typeParagraph was called, after
    // setBold(false), so it differs from the paragraph's own run.
    EXPECT_EQ(paragraphs[4].markFormat, (office::CharacterFormat{"黑体", 12, false}));
    EXPECT_EQ(paragraphs[5].runs[0].format.bold, false);
    // This is the paragraph opened by the final "\r\n" of examSheet's last typeText: never ended,
    // with no text.
    EXPECT_FALSE(paragraphs.last().ended);
    EXPECT_TRUE(paragraphs.last().runs.isEmpty());
    EXPECT_EQ(document.textColumns(), 2);
}

TEST(Document, RtfCarriesFontsPageColumnsBoldRunsAndAlignment)
{
    const QByteArray rtf = examSheet().toRtf();
    const rtftest::Reading reading = rtftest::readRtf(rtf);

    // RTF documents start with this group header and end with the closing brace of the same group,
    // which the reader reports as balanced.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
    EXPECT_TRUE(reading.balanced);
    for (const char byte : rtf)
        ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << "RTF is written in ASCII";

    EXPECT_EQ(reading.paperWidth, 24000);
    EXPECT_EQ(reading.paperHeight, 17000);
    EXPECT_EQ(reading.sectionWidth, 24000);
    EXPECT_EQ(reading.sectionHeight, 17000);
    EXPECT_EQ(reading.columns, 2);

    // The model has nine paragraphs, but the empty, unended last one produces no RTF paragraph, so
    // a reader finds eight.
    ASSERT_EQ(reading.paragraphs.size(), 8);
    // The font index is taken from the first run, and the loop below then requires every run of
    // every paragraph to use it.
    const int heiti = reading.paragraphs[0].runs[0].font;
    ASSERT_TRUE(reading.fonts.contains(heiti));
    EXPECT_EQ(reading.fonts[heiti].name, QStringLiteral("黑体"));
    EXPECT_EQ(reading.fonts[heiti].characterSet, 134);
    for (const rtftest::Font& font : reading.fonts)
        EXPECT_EQ(font.characterSet, 134) << font.name.toStdString();

    struct Expected {
        bool centred;
        QString text;
        int halfPoints;
        bool bold;
    };
    // The sizes are in half points, 20 pt giving 40 and 12 pt giving 24; paragraph 4 is bold
    // although its mark is not, because the run format and the mark format are separate.
    const QList<Expected> expected = {
        {true, "安全规程考试", 40, true},
        {true, "", 40, true},
        {false, "单位______姓名：____", 24, true},
        {false, "", 24, true},
        {false, "一、单选题  共1题，共2分", 24, true},
        {false, "1,停电的顺序(   )  [2分]", 24, false},
        {false, "    A 先断开断路器", 24, false},
        {false, "    C {备用} \\ 选项", 24, false},
    };
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // SCOPED_TRACE adds the paragraph index to any failure inside the loop.
        SCOPED_TRACE(i);
        const rtftest::Paragraph& paragraph = reading.paragraphs[i];
        EXPECT_EQ(paragraph.centred, expected[i].centred);
        EXPECT_EQ(paragraph.text(), expected[i].text);
        for (const rtftest::Run& run : paragraph.runs) {
            EXPECT_EQ(run.font, heiti);
            EXPECT_EQ(run.halfPoints, expected[i].halfPoints);
            EXPECT_EQ(run.bold, expected[i].bold);
        }
    }
}

// An untouched document gives a single column of A4 paper, 11906 by 16838 twips, in the default
// font at 21 half points, which is 10.5 pt, not bold and left aligned.
TEST(Document, NewDocumentIsOneColumnOfTheDefaultFont)
{
    Document document;
    document.typeText("x");
    const rtftest::Reading reading = rtftest::readRtf(document.toRtf());
    EXPECT_EQ(reading.columns, 1);
    EXPECT_EQ(reading.paperWidth, 11906);
    EXPECT_EQ(reading.paperHeight, 16838);
    ASSERT_EQ(reading.paragraphs.size(), 1);
    const rtftest::Run& run = reading.paragraphs[0].runs[0];
    EXPECT_EQ(reading.fonts[run.font].name, QString::fromUtf8(Document::defaultFontName));
    EXPECT_EQ(run.halfPoints, 21);
    EXPECT_FALSE(run.bold);
    EXPECT_FALSE(reading.paragraphs[0].centred);
}

struct TextCase {
    const char* name;
    QString typed;
    // rtfPart is a substring check only, so other content may surround it.
    QByteArray rtfPart; // must occur in the RTF
    QString readBack;   // the document's text as a reader gets it
};

// gtest prints the parameter through this function, so failures name the case instead of dumping
// its bytes.
void PrintTo(const TextCase& textCase, std::ostream* out)
{
    *out << textCase.name;
}

class TypedText : public testing::TestWithParam<TextCase> {};

// Each case is checked three ways: the raw RTF contains the expected escape, a reader gets
// readBack from the RTF, and the model's own text() gives the same.
TEST_P(TypedText, IsEscapedAndReadBack)
{
    Document document;
    document.typeText(GetParam().typed);
    const QByteArray rtf = document.toRtf();
    EXPECT_TRUE(rtf.contains(GetParam().rtfPart)) << rtf.constData();
    EXPECT_EQ(rtftest::readRtf(rtf).text, GetParam().readBack);
    EXPECT_EQ(document.text(), GetParam().readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Document, TypedText,
    testing::Values(TextCase{"Chinese", "试卷", "\\u-29739?\\u21367?", "试卷"},
                    // Code units above 32767 are negative numbers in RTF.
                    TextCase{"AboveSignedRange", QString(QChar(0xFE58)) + "，", "\\u-424?\\u-244?",
                             QString(QChar(0xFE58)) + "，"},
                    TextCase{"OutsideBasicPlane", "a😀b", "a\\u-10179?\\u-8704?b", "a😀b"},
                    TextCase{"RtfSpecialCharacters", "a\\{b}", "a\\\\\\{b\\}", "a\\{b}"},
                    TextCase{"Tab", "x\ty", "x\\tab y", "x\ty"},
                    TextCase{"CrLfEndsTheParagraph", "甲\r\n乙", "\\u30002?\\par", "甲\n乙"},
                    TextCase{"LoneCrOrLf", "a\rb\nc", "a\\par", "a\nb\nc"},
                    TextCase{"TwoLineEnds", "a\r\n\r\nb", "a\\par\n\\pard\\ql\\par", "a\n\nb"},
                    TextCase{"OtherControlCharactersLeftOut",
                             QString("a") + QChar(1) + QChar(0x7F) + "b", "ab", "ab"},
                    TextCase{"DigitsAfterAControlWord", "12分", "\\fs21 12\\u20998?", "12分"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The text mixes full-width punctuation and letters, circled digits, an ideographic space and 𠀀
// (U+20000, outside the basic plane); each paragraph keeps the font set before it was typed.
TEST(Document, ChineseTextRoundTrip)
{
    const QString text =
        QStringLiteral("电力安全工作规程（变电部分）：工作票、操作票；“两票三制”——"
                       "高压设备发生接地时，室内不得接近故障点4m以内。ＡＢＣ①②③　全角空格 ㈠ 𠀀");
    Document document;
    document.setFontName("宋体");
    document.typeText(text);
    document.typeParagraph();
    document.setFontName("黑体");
    document.typeText("第二段");
    const rtftest::Reading reading = rtftest::readRtf(document.toRtf());
    EXPECT_EQ(reading.text, text + "\n第二段");
    ASSERT_EQ(reading.paragraphs.size(), 2);
    EXPECT_EQ(reading.fonts[reading.paragraphs[0].runs[0].font].name, QStringLiteral("宋体"));
    EXPECT_EQ(reading.fonts[reading.paragraphs[1].runs[0].font].name, QStringLiteral("黑体"));
}

TEST(Document, FontSizesAreHalfPoints)
{
    Document document;
    // Sizes become half points, rounded: 20 gives 40, 12 gives 24, 10.5 gives 21, and 7.3 gives
    // 14.6, which rounds to 15.
    for (const double size : {20.0, 12.0, 10.5, 7.3}) {
        document.setFontSize(size);
        document.typeText("x");
        document.typeParagraph();
    }
    const rtftest::Reading reading = rtftest::readRtf(document.toRtf());
    ASSERT_EQ(reading.paragraphs.size(), 4);
    EXPECT_EQ(reading.paragraphs[0].runs[0].halfPoints, 40);
    EXPECT_EQ(reading.paragraphs[1].runs[0].halfPoints, 24);
    EXPECT_EQ(reading.paragraphs[2].runs[0].halfPoints, 21);
    EXPECT_EQ(reading.paragraphs[3].runs[0].halfPoints, 15);
}

TEST(Document, SaveWritesTheRtfAndReplacesAnOldFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("试卷.doc");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old file is 100000 bytes, far longer than the RTF, so a save that overwrote without
        // truncating would leave trailing 'x' bytes and fail the comparison below.
        old.write(QByteArray(100000, 'x'));
    }
    const Document document = examSheet();
    ASSERT_TRUE(document.save(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), document.toRtf());
    // Hidden files are listed as well, so a temporary file left beside the target would show up
    // here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("试卷.doc")});
}

TEST(Document, FailedSaveLeavesNoFile)
{
    QTemporaryDir folder;
    QFile plainFile(folder.filePath("file"));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.doc"));

    const Document document = examSheet();
    // The four paths fail for different reasons: a missing parent folder, a parent that is a plain
    // file, a target that is a folder, and an empty path.
    for (const QString& path : {folder.filePath("missing/tmp.doc"), folder.filePath("file/tmp.doc"),
                                folder.filePath("folder.doc"), QString()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(document.save(path));
    }
    // Only the two prepared entries may remain, and folder.doc must stay empty, so no failed save
    // may leave a partial or temporary file anywhere.
    const QStringList left =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, (QStringList{"file", "folder.doc"}));
    EXPECT_TRUE(QDir(folder.filePath("folder.doc"))
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// A word processor reads the saved ".doc" file: converted to text, it shows the typed text.
TEST(DocumentSlow, WordProcessorReadsTheSavedFile)
{
    // The test is skipped when no soffice binary is on the PATH.
    const QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    QTemporaryDir folder;
    const QString path = folder.filePath("paper.doc");
    const Document document = examSheet();
    ASSERT_TRUE(document.save(path));

    QProcess convert;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME and the UserInstallation profile both point into the temporary folder, so the
    // conversion starts from a fresh profile and writes nothing outside the folder.
    environment.insert("HOME", folder.path());
    convert.setProcessEnvironment(environment);
    convert.setWorkingDirectory(folder.path());
    convert.start(office,
                  {"--headless", "--norestore",
                   "-env:UserInstallation=file://" + folder.filePath("profile"), "--convert-to",
                   "txt:Text (encoded):UTF8", "--outdir", folder.filePath("out"), path});
    ASSERT_TRUE(convert.waitForStarted(30000));
    // On timeout the converter is killed and waited for briefly before the test fails, so no stray
    // process outlives the test.
    if (!convert.waitForFinished(240000)) {
        convert.kill();
        convert.waitForFinished(10000);
        FAIL() << "soffice did not finish in time";
    }
    ASSERT_EQ(convert.exitStatus(), QProcess::NormalExit);
    // The converter names its output after the input file, with a .txt extension, inside the out
    // folder.
    QFile converted(folder.filePath("out/paper.txt"));
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly))
        << convert.readAllStandardError().toStdString();
    QString text = QString::fromUtf8(converted.readAll());
    // Before comparing, a leading byte order mark, every U+2006 character and the CR of each CR LF
    // are removed, so that only the text itself is compared with document.text().
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.remove(QChar(0x2006));
    text.replace("\r\n", "\n");
    EXPECT_EQ(text, document.text());
}

} // namespace
