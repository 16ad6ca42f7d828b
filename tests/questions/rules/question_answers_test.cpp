// The answer rules of the question editors: option, blank and keyword checks, the percentage
// sum, and the answer stored and read back.
#include "questions/rules/QuestionAnswers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QList<bool> marks(const QString& letters)
{
    QList<bool> marked(6, false);
    for (QChar letter : letters)
        marked[letter.unicode() - 'A'] = true;
    return marked;
}

struct ChoiceCase {
    const char* what;
    QStringList options;
    QString marked;
    bool single;
    bool multiple;
};

TEST(ChoiceChecks, OptionsWithoutGapAndMarksAmongThem)
{
    const QList<ChoiceCase> cases = {
        {"three options, C marked", {"甲", "乙", "丙", "", "", ""}, "C", true, true},
        {"one option marked", {"甲", "", "", "", "", ""}, "A", true, true},
        {"all six empty", {"", "", "", "", "", ""}, "A", false, false},
        {"blanks only everywhere", {" ", "  ", "", "", "", ""}, "A", false, false},
        {"gap at B", {"甲", "", "丙", "", "", ""}, "A", false, false},
        {"blank-only B between A and C", {"甲", "   ", "丙", "", "", ""}, "A", false, false},
        {"first option empty", {"", "乙", "", "", "", ""}, "B", false, false},
        {"mark behind the last option", {"甲", "乙", "丙", "", "", ""}, "E", false, false},
        {"marks within and behind", {"甲", "乙", "丙", "", "", ""}, "AD", true, false},
        {"six options none marked", {"1", "2", "3", "4", "5", "6"}, "", false, true},
        {"six options all marked", {"1", "2", "3", "4", "5", "6"}, "ABCDEF", true, true},
        {"trailing blanks after the last", {"甲", "乙", " ", "", "", ""}, "B", true, true},
    };
    for (const ChoiceCase& c : cases) {
        EXPECT_EQ(CheckSingleChoice({c.options, marks(c.marked)}), c.single) << c.what;
        EXPECT_EQ(CheckMultipleChoice({c.options, marks(c.marked)}), c.multiple) << c.what;
    }
}

struct KeywordCase {
    const char* what;
    QStringList texts;
    QStringList percentages;
    bool passes;
};

TEST(KeywordChecks, TextsWithoutGapEachWithItsPercentage)
{
    const QList<KeywordCase> cases = {
        {"two rows", {"甲", "乙", "", ""}, {"60", "40", "", ""}, true},
        {"no text", {"", "", "", ""}, {"100", "", "", ""}, false},
        {"first empty", {"", "乙", "", ""}, {"50", "50", "", ""}, false},
        {"second percentage empty", {"甲", "乙", "丙", ""}, {"20", "", "50", ""}, false},
        {"percentage behind the last text is not looked at",
         {"甲", "", "", ""},
         {"100", "", "", "10"},
         true},
        {"blank-only text counts as filled here", {"甲", "  ", "", ""}, {"50", "50", "", ""}, true},
    };
    for (const KeywordCase& c : cases)
        EXPECT_EQ(CheckKeywordRows(c.texts, c.percentages), c.passes) << c.what;
}

TEST(KeywordChecks, TheFirstHalfFilledRowIsNamed)
{
    EXPECT_EQ(FirstHalfFilledRow({"甲", "乙", "", "", ""}, {"50", "50", "", "", ""}), 0);
    EXPECT_EQ(FirstHalfFilledRow({"甲", "乙", "", "", ""}, {"50", "50", "", "", "0"}), 5);
    EXPECT_EQ(FirstHalfFilledRow({"甲", " \t", "", ""}, {"50", "50", "", ""}), 2);
    QStringList ten(10), tenPercentages(10);
    tenPercentages[9] = "10";
    EXPECT_EQ(FirstHalfFilledRow(ten, tenPercentages), 10);
}

TEST(PercentageSums, AddTheFilledBoxesAsWholeNumbers)
{
    EXPECT_EQ(PercentageSum({"20", "30", "050", "", ""}), 100);
    EXPECT_EQ(PercentageSum({"50", "50", "", "", "10"}), 110);
    EXPECT_EQ(PercentageSum({"50", "50", "", "0"}), 100);
    EXPECT_EQ(PercentageSum({"", ""}), 0);
    EXPECT_THROW(PercentageSum({"50", "五十"}), std::runtime_error);
}

TEST(StoredAnswers, AreEncodedAndReadBack)
{
    EXPECT_EQ(SingleChoiceAnswer(marks("C")), "C");
    EXPECT_EQ(SingleChoiceAnswer(marks("BD")), "B");
    EXPECT_EQ(SingleChoiceAnswer(marks("")), "");
    EXPECT_EQ(MultipleChoiceAnswer(marks("DAC")), "A,C,D");
    EXPECT_EQ(MultipleChoiceAnswer(marks("B")), "B");

    EXPECT_EQ(SingleChoiceMarks("D"), marks("D"));
    for (const char* unmarked : {"", "d", "A,B", " A", "AB", "G"})
        EXPECT_EQ(SingleChoiceMarks(unmarked), marks("")) << unmarked;
    EXPECT_EQ(MultipleChoiceMarks("A,C"), marks("AC"));
    EXPECT_EQ(MultipleChoiceMarks("C,A"), marks("AC"));
    EXPECT_EQ(MultipleChoiceAnswer(MultipleChoiceMarks("C,A")), "A,C");
    EXPECT_EQ(MultipleChoiceMarks("AC"), marks("AC"));
    EXPECT_EQ(MultipleChoiceMarks("a,c"), marks(""));

    EXPECT_EQ(TruthAnswer(true, false), "1");
    EXPECT_EQ(TruthAnswer(false, true), "0");
    EXPECT_EQ(TruthAnswer(false, false), "");

    EXPECT_EQ(JoinBlanks({"甲", "乙;丙", "", "", "", ""}), "甲;乙;丙");
}

TEST(StoredAnswers, ADifficultyOutsideTheListChoosesNothing)
{
    EXPECT_EQ(DifficultyPosition("0"), 0);
    EXPECT_EQ(DifficultyPosition("2"), 2);
    for (const char* other : {"", "3", "-1", "x", "01"})
        EXPECT_EQ(DifficultyPosition(other), -1) << other;
}

} // namespace
