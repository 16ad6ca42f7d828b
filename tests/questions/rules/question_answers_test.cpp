// The answer rules of the question editors: option, blank and keyword checks, the percentage
// sum, and the answer stored and read back.
#include "questions/rules/QuestionAnswers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Each letter sets the flag at its offset from 'A', so "AD" gives true at positions 0 and 3 of
// six.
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
    // Options must be filled from A without gap, and a blank-only option counts as empty; single
    // choice passes when its first mark falls within the options, as "AD" over three shows, while
    // multiple choice fails on any mark behind the last option yet passes with none marked.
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
        // Each case goes through both checks with a freshly built set of marks.
        EXPECT_EQ(checkSingleChoice({c.options, marks(c.marked)}), c.single) << c.what;
        EXPECT_EQ(checkMultipleChoice({c.options, marks(c.marked)}), c.multiple) << c.what;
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
    // Texts must run from the first row without gap and each text needs a percentage; unlike the
    // choice checks, a blank-only text counts as filled.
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
        EXPECT_EQ(checkKeywordRows(c.texts, c.percentages), c.passes) << c.what;
}

TEST(KeywordChecks, TheFirstHalfFilledRowIsNamed)
{
    // The result is the one-based number of the first row with a percentage but no text, or 0 when
    // there is none; "0" counts as filled and whitespace counts as no text.
    EXPECT_EQ(firstHalfFilledRow({"甲", "乙", "", "", ""}, {"50", "50", "", "", ""}), 0);
    EXPECT_EQ(firstHalfFilledRow({"甲", "乙", "", "", ""}, {"50", "50", "", "", "0"}), 5);
    EXPECT_EQ(firstHalfFilledRow({"甲", " \t", "", ""}, {"50", "50", "", ""}), 2);
    QStringList ten(10), tenPercentages(10);
    tenPercentages[9] = "10";
    // Nine empty rows and a percentage in the tenth give 10.
    EXPECT_EQ(firstHalfFilledRow(ten, tenPercentages), 10);
}

TEST(PercentageSums, AddTheFilledBoxesAsWholeNumbers)
{
    // Empty boxes are skipped and "050" reads as 50, so 20 + 30 + 50 = 100.
    EXPECT_EQ(percentageSum({"20", "30", "050", "", ""}), 100);
    // A percentage without a text is still added: 50 + 50 + 10 = 110.
    EXPECT_EQ(percentageSum({"50", "50", "", "", "10"}), 110);
    EXPECT_EQ(percentageSum({"50", "50", "", "0"}), 100);
    EXPECT_EQ(percentageSum({"", ""}), 0);
    // A box that is no whole number throws.
    EXPECT_THROW(percentageSum({"50", "五十"}), std::runtime_error);
}

TEST(StoredAnswers, AreEncodedAndReadBack)
{
    EXPECT_EQ(singleChoiceAnswer(marks("C")), "C");
    // Only the first marked letter is stored.
    EXPECT_EQ(singleChoiceAnswer(marks("BD")), "B");
    EXPECT_EQ(singleChoiceAnswer(marks("")), "");
    // Marks are stored comma-joined in letter order, whatever order they were set in.
    EXPECT_EQ(multipleChoiceAnswer(marks("DAC")), "A,C,D");
    EXPECT_EQ(multipleChoiceAnswer(marks("B")), "B");

    EXPECT_EQ(singleChoiceMarks("D"), marks("D"));
    for (const char* unmarked : {"", "d", "A,B", " A", "AB", "G"})
        EXPECT_EQ(singleChoiceMarks(unmarked), marks("")) << unmarked;
    EXPECT_EQ(multipleChoiceMarks("A,C"), marks("AC"));
    EXPECT_EQ(multipleChoiceMarks("C,A"), marks("AC"));
    EXPECT_EQ(multipleChoiceAnswer(multipleChoiceMarks("C,A")), "A,C");
    // Commas are optional when reading a multiple answer, but lowercase letters mark nothing.
    EXPECT_EQ(multipleChoiceMarks("AC"), marks("AC"));
    EXPECT_EQ(multipleChoiceMarks("a,c"), marks(""));

    // The first flag stores "1", the second "0", and neither stores an empty answer.
    EXPECT_EQ(truthAnswer(true, false), "1");
    EXPECT_EQ(truthAnswer(false, true), "0");
    EXPECT_EQ(truthAnswer(false, false), "");

    // Empty blanks are dropped and the rest joined with ";", so a blank holding ";" cannot be told
    // apart from two blanks.
    EXPECT_EQ(joinBlanks({"甲", "乙;丙", "", "", "", ""}), "甲;乙;丙");
}

TEST(StoredAnswers, ADifficultyOutsideTheListChoosesNothing)
{
    EXPECT_EQ(difficultyPosition("0"), 0);
    EXPECT_EQ(difficultyPosition("2"), 2);
    // Only the exact texts "0", "1" and "2" map to a position; "01" does not.
    for (const char* other : {"", "3", "-1", "x", "01"})
        EXPECT_EQ(difficultyPosition(other), -1) << other;
}

} // namespace
