// The rules of an exam attempt without windows: the own-answer encoding both ways, the
// countdown on a scripted clock, and the draw of a paper's rule into records.
#include "exams/rules/AnswerEncoding.h"
#include "exams/rules/Countdown.h"
#include "exams/rules/ExamDraw.h"
#include "shared/rules/QuestionTypes.h"
#include "tests/fixtures/Fixture.h"

#include <gtest/gtest.h>

namespace {

using answers::Blanks;
using answers::Marks;

// The six marks stand for the letters A to F by position. Each case encodes them both ways and
// decodes only the multiple-choice text, because the single-choice text keeps just the first
// selected letter: marks B and D give "B" but "B,D".
TEST(AnswerEncoding, ChoicesBothWays)
{
    struct Case {
        Marks marks;
        const char* single; // first selected letter
        const char* multiple;
    };
    const Case cases[] = {
        {{false, false, false, false, false, false}, "", ""},
        {{true, false, false, false, false, false}, "A", "A"},
        {{false, true, false, true, false, false}, "B", "B,D"},
        {{true, false, true, true, false, false}, "A", "A,C,D"},
        {{false, false, false, false, false, true}, "F", "F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answers::encodeSingleChoice(c.marks), QString(c.single));
        EXPECT_EQ(answers::encodeMultipleChoice(c.marks), QString(c.multiple));
        // No marks give an empty text both ways, so decoding an empty answer yields six false
        // marks.
        EXPECT_EQ(answers::multipleChoiceMarks(c.multiple), c.marks) << c.multiple;
    }
    // The index is zero-based, so "C" is 2. Empty text, two letters, or a letter past F all give
    // -1.
    EXPECT_EQ(answers::singleChoiceIndex("C"), 2);
    EXPECT_EQ(answers::singleChoiceIndex(""), -1);
    EXPECT_EQ(answers::singleChoiceIndex("AB"), -1);
    EXPECT_EQ(answers::singleChoiceIndex("G"), -1);
}

// "1" comes from the first mark and "0" from the second, and the decoded index is that mark's
// position. With no mark the encoding is empty, and any other text decodes to -1.
TEST(AnswerEncoding, TrueFalseBothWays)
{
    EXPECT_EQ(answers::encodeTrueFalse(true, false), "1");
    EXPECT_EQ(answers::encodeTrueFalse(false, true), "0");
    EXPECT_EQ(answers::encodeTrueFalse(false, false), "");
    EXPECT_EQ(answers::trueFalseIndex("1"), 0);
    EXPECT_EQ(answers::trueFalseIndex("0"), 1);
    EXPECT_EQ(answers::trueFalseIndex("正确"), -1);
}

// Empty blanks are dropped and trailing whitespace is trimmed before joining with ';', so {"", "b
// ", "c\t"} gives "b;c". Decoding therefore cannot restore a blank's position: "x;z" comes back as
// two parts, not three. Decoding keeps at most six parts, so seven give the first six.
TEST(AnswerEncoding, FillInBothWays)
{
    EXPECT_EQ(answers::encodeFillIn({"x", "", "z"}), "x;z");
    EXPECT_EQ(answers::encodeFillIn({"", "b ", "c\t"}), "b;c");
    EXPECT_EQ(answers::encodeFillIn({}), "");
    EXPECT_EQ(answers::fillInParts("x;z"), (Blanks{"x", "z"}));
    EXPECT_EQ(answers::fillInParts("a;b;c;d;e"), (Blanks{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(answers::fillInParts("a;b;c;d;e;f;g"), (Blanks{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(answers::fillInParts(""), Blanks{});
}

// The written text loses its trailing blanks and line breaks but keeps leading ones. The written
// types are 3, 5, 6, 7 and 8, and type names exist for 0 to 8 only.
TEST(AnswerEncoding, WrittenTypesAndNames)
{
    EXPECT_EQ(answers::encodeText("应断开开关 \r\n"), "应断开开关");
    EXPECT_EQ(answers::encodeText(" 前导空格保留"), " 前导空格保留");
    for (int type : {3, 5, 6, 7, 8})
        EXPECT_TRUE(answers::isWrittenType(type)) << type;
    for (int type : {-1, 0, 1, 2, 4, 9})
        EXPECT_FALSE(answers::isWrittenType(type)) << type;
    EXPECT_EQ(questionTypeName(0), "单选题");
    EXPECT_EQ(questionTypeName(8), "案例分析");
    EXPECT_EQ(questionTypeName(9), "");
}

// The countdown clock counts in nanoseconds.
constexpr qint64 kSecond = 1000000000;

TEST(ExamCountdown, SecondsLeftRoundUpToTheDeadline)
{
    ExamCountdown countdown;
    // The 123 ns offset keeps the ticks off whole seconds of the absolute clock, so rounding is
    // measured from the start.
    const qint64 start = 5 * kSecond + 123;
    countdown.start(start, 45);
    struct Tick {
        qint64 after;
        qint64 left;
    };
    // The deadline lies one second past the start plus 45 × 60 seconds, at start + 2701 s, and
    // seconds left round up. At 1 s that gives 2700, at 2.5 s ceil(2698.5) = 2699, at 2700 s + 1
    // ns short of a second still 1, and from 2701 s on 0.
    const Tick ticks[] = {
        {kSecond, 2700},                   // [45分0秒]
        {2 * kSecond, 2699},               // [44分59秒]
        {2 * kSecond + kSecond / 2, 2699}, // a late tick rounds up
        {2700 * kSecond, 1},
        {2700 * kSecond + kSecond - 1, 1},
        {2701 * kSecond, 0}, // the deadline: hand in
        {9999 * kSecond, 0},
    };
    for (const Tick& tick : ticks)
        EXPECT_EQ(countdown.secondsLeft(start + tick.after), tick.left) << tick.after;
    // The text shows minutes and seconds with a leading blank: 2699 is 44 minutes 59 seconds.
    EXPECT_EQ(countdownText(2700), " [45分0秒]");
    EXPECT_EQ(countdownText(2699), " [44分59秒]");
    EXPECT_EQ(countdownText(1), " [0分1秒]");

    ExamCountdown none;
    none.start(start, 0); // a paper of 0 minutes ends at the first tick
    EXPECT_EQ(none.secondsLeft(start + kSecond), 0);
}

// The fixture holds one book with one entry, a speciality tied to that entry, and two questions of
// type 6 and difficulty 1. Only q1 gets a model answer with keywords and shares.
class RuleDraw : public testing::Test {
protected:
    RuleDraw()
    {
        db.studyBook("b1", "安规").studyEntry("e1", "b1", "一");
        db.speciality("b1", "变电");
        // The speciality id is read back, since the fixture assigns it.
        speciality = db.specialityIds("b1").at(0);
        db.examEntry(speciality, "e1");
        db.question({"q1", "6", "", "简述停电步骤", "b1", "e1", "1"});
        db.questionAnswer("q1", "停电验电", {"停电", "验电"}, {"40", "60"});
        db.question({"q2", "6", "", "简述验电", "b1", "e1", "1"});
    }

    Fixture db;
    QString speciality;
};

TEST_F(RuleDraw, AppendsRecordsWithThePointsOfTheRule)
{
    std::vector<ShiTi> paper(1); // questions of an earlier rule stay first
    // Five questions are wanted but only two match, so exactly two records are appended. Each
    // carries the rule's 7 points rather than anything from the question.
    DrawRandomQuestions(&db.connection(), paper, "b1", speciality, "6", "1", 5, 7);
    ASSERT_EQ(paper.size(), 3u);
    // Index 1, because the default record placed before the draw keeps index 0.
    const ShiTi& first = paper[1];
    EXPECT_EQ(first.QuestionType, 6);
    EXPECT_EQ(first.QuestionId, "q1");
    EXPECT_EQ(first.Content, "简述停电步骤");
    EXPECT_EQ(first.Answer, "停电验电");
    EXPECT_EQ(first.K[1], "验电");
    EXPECT_EQ(first.P[1], "60");
    EXPECT_EQ(first.Points, 7);
    EXPECT_EQ(first.Score, 0);
    EXPECT_TRUE(first.OwnAnswer.isEmpty());
    EXPECT_EQ(paper[2].QuestionId, "q2");
}

// Any empty field, zero wanted, zero points, or a difficulty with no matching question leaves the
// paper untouched.
TEST_F(RuleDraw, InvalidRulesAndAClosedConnectionAddNothing)
{
    struct Case {
        const char* book;
        QString speciality;
        const char* type;
        const char* difficulty;
        int wanted;
        int points;
    };
    const Case cases[] = {
        {"", speciality, "6", "1", 1, 1},   {"b1", "", "6", "1", 1, 1},
        {"b1", speciality, "", "1", 1, 1},  {"b1", speciality, "6", "", 1, 1},
        {"b1", speciality, "6", "1", 0, 1}, {"b1", speciality, "6", "1", 1, 0},
        {"b1", speciality, "6", "2", 1, 1}, // no candidate
    };
    for (const Case& c : cases) {
        std::vector<ShiTi> paper;
        DrawRandomQuestions(&db.connection(), paper, c.book, c.speciality, c.type, c.difficulty,
                            c.wanted, c.points);
        EXPECT_TRUE(paper.empty()) << c.book << "/" << c.type << "/" << c.difficulty;
    }
    std::vector<ShiTi> paper;
    DrawRandomQuestions(nullptr, paper, "b1", speciality, "6", "1", 1, 1);
    // A default-constructed connection, like a null pointer, adds no record.
    db::Connection closed;
    DrawRandomQuestions(&closed, paper, "b1", speciality, "6", "1", 1, 1);
    EXPECT_TRUE(paper.empty());
}

} // namespace
