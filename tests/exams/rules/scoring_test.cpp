// Automatic scoring: exact answers, keyword shares in whole percent, trimming and the paper total.
#include "exams/rules/Scoring.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// A question of the given type with keywords K[0], K[1], ... and their shares P[0], P[1], ...
ShiTi question(int type, int points, const QString& answer, const QString& ownAnswer,
               std::initializer_list<std::pair<const char*, const char*>> keywords = {})
{
    // Keyword slots are filled from K[0]/P[0] in the order given, and other slots keep their
    // defaults.
    ShiTi item;
    item.QuestionType = type;
    item.QuestionId = QStringLiteral("T1");
    item.Answer = answer;
    item.OwnAnswer = ownAnswer;
    item.Points = points;
    std::size_t k = 0;
    for (const auto& [keyword, share] : keywords) {
        item.K[k] = QString::fromUtf8(keyword);
        item.P[k] = QString::fromUtf8(share);
        ++k;
    }
    return item;
}

// A model answer containing both test keywords, used as the answer of the keyword-scored types.
const QString kModel = QStringLiteral("停电、验电、装设接地线、悬挂标示牌");

// The name becomes the test name suffix and the failure text. The score is expected from
// ScorePaper, from the stored Score, and from questionScore alike.
struct ScoreCase {
    const char* name;
    ShiTi question;
    int score;
};

void PrintTo(const ScoreCase& score, std::ostream* out)
{
    *out << score.name;
}

// Types 0, 1, 2 and 4 compare the trimmed own answer with the trimmed model answer exactly and
// case-sensitively, ignoring keywords. An empty own answer, type 9 or a negative type scores 0.
class QuestionScores : public testing::TestWithParam<ScoreCase> {};

TEST_P(QuestionScores, AsScorePaperGivesThem)
{
    std::vector<ShiTi> paper{GetParam().question};
    // The stale 99 shows that ScorePaper overwrites Score rather than keeping or adding to it.
    paper.front().Score = 99; // left from an earlier scoring
    EXPECT_EQ(ScorePaper(paper), GetParam().score);
    EXPECT_EQ(paper.front().Score, GetParam().score);
    EXPECT_EQ(questionScore(GetParam().question), GetParam().score);
}

// A keyword score is floor(Points × sum of matched shares / 100) with the sum capped at 100. For
// example, 7 × 50 / 100 = 3.5 gives 3, 70 + 70 caps to 100 giving 10, and 5% of 10 gives 0. The
// product 2000000000 × 99 needs more than 32 bits, yet 1980000000 comes out exact. Matching is by
// plain substring, so a repeated keyword counts once, while two slots with the same text count
// twice.
INSTANTIATE_TEST_SUITE_P(
    Table, QuestionScores,
    testing::Values(
        // Keyword shares in whole percent: floor(Points x matched / 100).
        ScoreCase{"BothKeywords",
                  question(6, 10, kModel, "先停电再验电", {{"停电", "40"}, {"验电", "60"}}), 10},
        ScoreCase{"FirstKeyword",
                  question(6, 10, kModel, "先停电", {{"停电", "40"}, {"验电", "60"}}), 4},
        ScoreCase{"SecondKeyword",
                  question(6, 10, kModel, "先验电", {{"停电", "40"}, {"验电", "60"}}), 6},
        ScoreCase{"NoKeyword", question(6, 10, kModel, "不知道", {{"停电", "40"}, {"验电", "60"}}),
                  0},
        ScoreCase{"AnswerEqualToModel",
                  question(6, 10, kModel, kModel, {{"停电", "40"}, {"验电", "60"}}), 10},
        ScoreCase{"SingleKeywordOfShare100", question(5, 10, kModel, "停电", {{"停电", "100"}}),
                  10},
        ScoreCase{"FloorOfHalf", question(7, 7, kModel, "停电", {{"停电", "50"}, {"验电", "50"}}),
                  3},
        ScoreCase{"Shares15And85",
                  question(8, 13, kModel, "停电验电", {{"停电", "15"}, {"验电", "85"}}), 13},
        ScoreCase{"Share29Of100NoBinaryLoss", question(6, 100, kModel, "停电", {{"停电", "29"}}),
                  29},
        ScoreCase{"ImportedSharesAbove100Capped",
                  question(6, 10, kModel, "停电验电", {{"停电", "70"}, {"验电", "70"}}), 10},
        ScoreCase{"Share5Of10Points", question(6, 10, kModel, "停电", {{"停电", "5"}}), 0},
        ScoreCase{"LeadingZeroShare", question(6, 20, kModel, "停电", {{"停电", "050"}}), 10},
        ScoreCase{"KeywordFoundTwiceCountsOnce",
                  question(6, 10, kModel, "停电停电停电", {{"停电", "30"}}), 3},
        ScoreCase{"TwoSlotsSameTextCountTwice",
                  question(6, 10, kModel, "停电", {{"停电", "30"}, {"停电", "30"}}), 6},
        ScoreCase{"KeywordCaseSensitive", question(3, 10, "ABC", "abc", {{"ABC", "100"}}), 0},
        ScoreCase{"KeywordInChangedText",
                  question(3, 10, "应为断开", "应为断开开关", {{"断开", "100"}}), 10},
        ScoreCase{"ShareNotDigits",
                  question(6, 10, kModel, "停电验电", {{"停电", "5%"}, {"验电", "-50"}}), 0},
        ScoreCase{"ShareWithLeadingBlank", question(6, 10, kModel, "停电", {{"停电", " 50"}}), 0},
        ScoreCase{"ShareBeyond32Bits", question(6, 10, kModel, "停电", {{"停电", "4294967346"}}),
                  0},
        ScoreCase{"ShareOfLargest32BitNumberCapped",
                  question(6, 10, kModel, "停电", {{"停电", "2147483647"}}), 10},
        ScoreCase{"EmptyKeywordNotCounted", question(6, 10, kModel, "停电", {{"", "100"}}), 0},
        ScoreCase{"LargePointsExact", question(6, 2000000000, kModel, "停电", {{"停电", "99"}}),
                  1980000000},
        // Exact comparison for types 0, 1, 2 and 4, no partial credit.
        ScoreCase{"SingleChoiceRight", question(0, 2, "B", "B"), 2},
        ScoreCase{"SingleChoiceWrong", question(0, 2, "B", "C"), 0},
        ScoreCase{"SingleChoiceCaseSensitive", question(0, 2, "B", "b"), 0},
        ScoreCase{"OwnAnswerWithCrLf", question(0, 2, "B", "B\r\n"), 2},
        ScoreCase{"ModelAnswerWithTrailingBlank", question(0, 2, "B ", "B"), 2},
        ScoreCase{"MultipleChoicePartial", question(1, 4, "A,C,D", "A,C"), 0},
        ScoreCase{"MultipleChoiceRight", question(1, 4, "A,C,D", "A,C,D"), 4},
        ScoreCase{"ExactTypeIgnoresKeywords", question(1, 4, "A,C,D", "A,C", {{"A", "100"}}), 0},
        ScoreCase{"TrueFalseRight", question(2, 1, "1", "1"), 1},
        ScoreCase{"TrueFalseWrong", question(2, 1, "1", "0"), 0},
        ScoreCase{"FillInOtherOrder", question(4, 3, "x;z", "z;x"), 0},
        ScoreCase{"FillInRight", question(4, 3, "x;z", "x;z"), 3},
        // Passed over or not scored.
        ScoreCase{"EmptyAnswer", question(0, 2, "B", ""), 0},
        ScoreCase{"OnlyBlanksAgainstEmptyModel", question(6, 5, "", " \r\n"), 0},
        ScoreCase{"TypeOutsideTable", question(9, 5, "B", "B"), 0},
        ScoreCase{"NegativeType", question(-1, 5, "B", "B"), 0}),
    [](const testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

// The share text and the number keywordShare is expected to read from it.
struct ShareCase {
    const char* text;
    int share;
};

void PrintTo(const ShareCase& share, std::ostream* out)
{
    *out << '"' << share.text << '"';
}

class KeywordShares : public testing::TestWithParam<ShareCase> {};

// Only ASCII digits count, with leading zeros allowed. Signs, blanks, percent, decimals, fullwidth
// or Arabic-Indic digits, and anything above 2147483647 give 0 rather than a partial or wrapped
// value.
TEST_P(KeywordShares, DigitsOnly)
{
    EXPECT_EQ(keywordShare(QString::fromUtf8(GetParam().text)), GetParam().share);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeywordShares,
    testing::Values(ShareCase{"40", 40}, ShareCase{"100", 100}, ShareCase{"5", 5},
                    ShareCase{"050", 50}, ShareCase{"0000000000000050", 50}, ShareCase{"0", 0},
                    ShareCase{"", 0}, ShareCase{"5%", 0}, ShareCase{"-50", 0}, ShareCase{"+50", 0},
                    ShareCase{" 50", 0}, ShareCase{"50 ", 0}, ShareCase{"0.5", 0},
                    ShareCase{"５０", 0}, ShareCase{"٥٠", 0}, ShareCase{"2147483647", 2147483647},
                    ShareCase{"2147483648", 0}, ShareCase{"99999999999999999999999", 0}));

// Each question is truncated before summing: 2 + 3 + 3 + 0 + 0 = 8, where summing first would give
// 2 + 7 = 9.
TEST(ScorePaper, SumsTruncatedScoresAndResetsEveryQuestion)
{
    std::vector<ShiTi> paper{
        question(0, 2, "A", "A"),
        question(7, 7, kModel, "停电", {{"停电", "50"}, {"验电", "50"}}), // 3.5 -> 3
        question(7, 7, kModel, "验电", {{"停电", "50"}, {"验电", "50"}}), // 3.5 -> 3
        question(1, 4, "A,B", ""),                                        // unanswered
        question(2, 1, "0", "1"),
    };
    // Every Score starts at 50, so even the unanswered and wrong questions must be reset to 0.
    for (ShiTi& item : paper)
        item.Score = 50;

    EXPECT_EQ(ScorePaper(paper), 8);
    std::vector<int> scores;
    for (const ShiTi& item : paper)
        scores.push_back(item.Score);
    EXPECT_EQ(scores, (std::vector<int>{2, 3, 3, 0, 0}));

    // The learner changes an answer before a retried hand-in: scored again from scratch.
    paper[0].OwnAnswer = QStringLiteral("B");
    // With the first answer now wrong, its 2 points go and the total falls from 8 to 6.
    EXPECT_EQ(ScorePaper(paper), 6);
    EXPECT_EQ(paper[0].Score, 0);
}

TEST(ScorePaper, EmptyPaperScoresZero)
{
    // With no questions the total is 0.
    std::vector<ShiTi> paper;
    EXPECT_EQ(ScorePaper(paper), 0);
}

} // namespace
