// The body of exported papers: sections in type order with numerals for the types present,
// numbering across sections, option lines, writing space, answers and scores.
#include "shared/rules/PaperDocument.h"

#include <gtest/gtest.h>

namespace {

// Builds a question record with its options filled into K in order. The own answer and the score
// default to empty text and 0.
ShiTi question(int type, const QString& content, const QString& answer, int points,
               const QStringList& options = {}, const QString& own = {}, int score = 0)
{
    ShiTi record;
    record.QuestionType = type;
    record.Content = content;
    record.Answer = answer;
    record.Points = points;
    for (qsizetype option = 0; option < options.size(); ++option)
        record.K[size_t(option)] = options.at(option);
    record.OwnAnswer = own;
    record.Score = score;
    return record;
}

// Sheet and SheetWithAnswers both call writePaperQuestions, differing only in its flag; Answered
// calls writeAnsweredQuestions.
enum class Writer { Sheet, SheetWithAnswers, Answered };

struct BodyCase {
    const char* name;
    Writer writer;
    std::vector<ShiTi> questions;
    QString expected; // Document::text() of the body alone
};

class Body : public testing::TestWithParam<BodyCase> {};

TEST_P(Body, ReadsAsExpected)
{
    const BodyCase& body = GetParam();
    office::Document document;
    if (body.writer == Writer::Answered)
        writeAnsweredQuestions(document, body.questions);
    else
        writePaperQuestions(document, body.questions, body.writer == Writer::SheetWithAnswers);
    EXPECT_EQ(document.text(), body.expected);
}

// A short-answer question (type 6) is followed by six blank lines after 答：.
const QString writingSpace6 = QString(6, '\n');

// The cases show the following. Empty options are skipped but later ones keep their letters (A, C,
// D), and the eighth option is not printed. Sections follow type order whatever the input order,
// and numbering runs on across them. Writing space has as many blank lines as the type code. With
// answers, the answer fills the parentheses and follows 答： with no writing space. Types 9 and -1
// are dropped without using a numeral. True/false values 0 and 1 print as 错误 and 正确.
INSTANTIATE_TEST_SUITE_P(
    Cases, Body,
    testing::Values(
        BodyCase{
            "ChoiceOptionsKeepTheirLetters",
            Writer::Sheet,
            {question(0, "停电顺序", "A", 2, {"甲", "", "丙", "丁", "", "", "", "不显示"})},
            "\n一、单选题  共1题，共2分\n1,停电顺序(   )  [2分]\n    A 甲\n    C 丙\n    D 丁\n"},
        BodyCase{"SectionsInTypeOrderNumberedAcross",
                 Writer::Sheet,
                 {question(6, "简答", "要点", 10), question(4, "填空一", "甲", 3),
                  question(4, "填空二", "乙", 2)},
                 "\n一、填空题  共2题，共5分\n1,填空一(   )  [3分]\n\n2,填空二(   )  [2分]\n"
                 "\n二、简答题  共1题，共10分\n3,简答(   )  [10分]\n    答：\n" +
                     writingSpace6},
        BodyCase{"WritingSpaceGrowsWithTheTypeCode",
                 Writer::Sheet,
                 {question(5, "名词", "", 4), question(8, "案例", "", 20)},
                 "\n一、名词解释  共1题，共4分\n1,名词(   )  [4分]\n    答：\n" + QString(5, '\n') +
                     "\n二、案例分析  共1题，共20分\n2,案例(   )  [20分]\n    答：\n" +
                     QString(8, '\n')},
        BodyCase{"AnswersInParenthesesAndAfterTheAnswerMark",
                 Writer::SheetWithAnswers,
                 {question(8, "案例", "先停电", 20), question(2, "判断", "正确", 1),
                  question(1, "多选", "AB", 2, {"甲", "乙"})},
                 "\n一、多选题  共1题，共2分\n1,多选(AB)  [2分]\n    A 甲\n    B 乙\n"
                 "\n二、判断题  共1题，共1分\n2,判断(正确)  [1分]\n"
                 "\n三、案例分析  共1题，共20分\n3,案例(先停电)  [20分]\n    答：先停电\n"},
        BodyCase{"RecordsOfNoKnownTypeAreLeftOut",
                 Writer::Sheet,
                 {question(9, "九", "", 1), question(3, "改错", "", 2), question(-1, "负", "", 4)},
                 "\n一、改错题  共1题，共2分\n1,改错(   )  [2分]\n"},
        BodyCase{
            "AnsweredTrueFalseShowsWordsAndTheStandardAnswer",
            Writer::Answered,
            {question(2, "判断一", "0", 1, {}, "1", 0), question(2, "判断二", "1", 1, {}, "", 0)},
            "\n一、判断题  共2题，共2分，得0分\n1,判断一(正确)  [1分] [得0分]\n标准答案：\n错误\n"
            "\n2,判断二()  [1分] [得0分]\n标准答案：\n正确\n"},
        BodyCase{"AnsweredWrittenShowsTheOwnAnswerTwice",
                 Writer::Answered,
                 {question(5, "名词", "标准", 5, {}, "定义", 3),
                  question(0, "单选", "A", 2, {"甲", "乙"}, "A", 2)},
                 "\n一、单选题  共1题，共2分，得2分\n1,单选(A)  [2分] [得2分]\n    A 甲\n    B 乙\n"
                 "标准答案：\nA\n"
                 "\n二、名词解释  共1题，共5分，得3分\n2,名词(定义)  [5分] [得3分]\n    答：定义\n"
                 "标准答案：\n标准\n"},
        BodyCase{"LineBreaksInsideAQuestionEndTheLine",
                 Writer::Sheet,
                 {question(4, "第一行\r\n第二行", "", 2)},
                 "\n一、填空题  共1题，共2分\n1,第一行\n第二行(   )  [2分]\n"}),
    [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

// In an answered paper only the section heading and the 标准答案： mark are bold; the question line and
// the standard answer are plain.
TEST(Body, HeadingsAndStandardAnswerMarksAloneAreBold)
{
    office::Document document;
    writeAnsweredQuestions(document, {question(4, "填空", "甲", 2, {}, "乙", 0)});
    QStringList bold;
    QStringList plain;
    for (const office::Paragraph& paragraph : document.paragraphs()) {
        for (const office::TextRun& run : paragraph.runs)
            (run.format.bold ? bold : plain) << run.text;
    }
    EXPECT_EQ(bold, (QStringList{"一、填空题  共1题，共2分，得0分", "标准答案："}));
    EXPECT_EQ(plain, (QStringList{"1,填空(乙)  [2分] [得0分]", "甲"}));
}

// Every code below kQuestionTypeCount survives the round trip through its name. A name with an
// extra 题 is not recognised and gives -1, and code 9 has no name. Numerals count from 0, so 8
// gives 九、.
TEST(TypeTables, NamesCodesAndNumerals)
{
    for (int code = 0; code < kQuestionTypeCount; ++code)
        EXPECT_EQ(questionTypeCode(questionTypeName(code)), code);
    EXPECT_EQ(questionTypeName(8), "案例分析");
    EXPECT_EQ(questionTypeCode("案例分析题"), -1);
    EXPECT_EQ(questionTypeName(9), "");
    EXPECT_EQ(sectionNumeral(0), "一、");
    EXPECT_EQ(sectionNumeral(8), "九、");
}

} // namespace
