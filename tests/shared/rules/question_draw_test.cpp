// The random draw against a small question bank: candidates by speciality, type and
// difficulty, picks from scripted seeds.
#include "shared/rules/QuestionDraw.h"

#include "tests/fixtures/Fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Keeps the keys in draw order, so the expectations below check the order as well as the members.
std::vector<QString> idsOf(const std::vector<DrawnQuestion>& drawn)
{
    std::vector<QString> ids;
    for (const DrawnQuestion& question : drawn)
        ids.push_back(question.Id);
    return ids;
}

class QuestionDraw : public testing::Test {
protected:
    void SetUp() override
    {
        db.studyBook("b1", "安规").studyEntry("e1", "b1", "一").studyEntry("e2", "b1", "二");
        db.studyEntry("e3", "b1", "三");
        db.speciality("b1", "变电").speciality("b1", "线路");
        // The first key is taken as 变电 and the second as 线路, in the order the specialities were
        // added.
        const QStringList ids = db.specialityIds("b1");
        substation = ids.at(0);
        lines = ids.at(1);
        // 变电 examines entries e1 and e2, and 线路 examines only e3, so q2 with "e3,e1" belongs to
        // both.
        db.examEntry(substation, "e1").examEntry(substation, "e2").examEntry(lines, "e3");
        // q1..q5: single choice, simple, examined in the substation speciality in several ways.
        db.question({"q5", "0", "", "五", "b1", "e2"});
        // The questions that give no difficulty are read as difficulty "0" by the draws below,
        // since q1 and q2 are found with "0".
        db.question({"q1", "0", "", "一", "b1", "e1"});
        db.question({"q2", "0", "", "二", "b1", "e3,e1"});   // any listed entry counts
        db.question({"q3", "0", "", "三", "b1", "e3"});      // another speciality's entry
        db.question({"q4", "1", "", "四", "b1", "e1"});      // another type
        db.question({"q6", "0", "", "六", "b1", "e1", "2"}); // another difficulty
        db.question({"q7", "0", "", "七", "b1", "e10"});     // no entry of the speciality
    }

    Fixture db;
    QString substation;
    QString lines;
};

// The result is sorted by id, not by insertion: q5 was added first yet comes last among q1, q2 and
// q5.
TEST_F(QuestionDraw, CandidatesInIdOrderByAnyEntryOfTheSpeciality)
{
    EXPECT_EQ(drawCandidateIds(db.connection(), {substation, "0", "0", 1}),
              (std::vector<QString>{"q1", "q2", "q5"}));
    EXPECT_EQ(drawCandidateIds(db.connection(), {lines, "0", "0", 1}),
              (std::vector<QString>{"q2", "q3"}));
    EXPECT_EQ(drawCandidateIds(db.connection(), {substation, "0", "2", 1}),
              (std::vector<QString>{"q6"}));
    // A speciality key that is not a number finds nothing, including one shaped like an extra
    // condition.
    for (const QString& notANumber : {QString(), QStringLiteral("1 or 1=1"), QStringLiteral("x")})
        EXPECT_TRUE(drawCandidateIds(db.connection(), {notANumber, "0", "0", 1}).empty());
    // A type of "-1" matches no question, so the candidates are empty rather than all types.
    EXPECT_TRUE(drawCandidateIds(db.connection(), {substation, "-1", "0", 1}).empty());
}

TEST_F(QuestionDraw, ListItemsCountTrimmedAndWhole)
{
    // Spaces around a list item are trimmed, so " e2 " counts as e2 of 变电.
    db.question({"q8", "0", "", "八", "b1", " e2 ,e9"});
    // The tab and the ideographic space around e1 are trimmed as well, so q9 is found.
    db.question({"q9", "0", "", "九", "b1", QStringLiteral("e9,\te1\u3000")}); // wide space too
    // Items must match whole: "e1x" and "e" are neither e1 nor e2, so qa is left out.
    db.question({"qa", "0", "", "甲", "b1", "e1x,e"});
    // Inner spaces and prefixes count as part of the item, so "e 1" and "一e1" do not match and qb
    // is left out.
    db.question({"qb", "0", "", "乙", "b1", QStringLiteral("e9,e 1,一e1")});
    EXPECT_EQ(drawCandidateIds(db.connection(), {substation, "0", "0", 1}),
              (std::vector<QString>{"q1", "q2", "q5", "q8", "q9"}));
}

TEST_F(QuestionDraw, NoMoreCandidatesThanWantedTakesAllInOrderWithoutTheGenerator)
{
    int reads = 0;
    // The generator only counts its reads; the count must stay zero because a draw that takes
    // every candidate needs no random numbers.
    RandomGenerator generator([&reads] {
        ++reads;
        return std::uint64_t(0);
    });
    for (const int wanted : {3, 5}) {
        const auto drawn =
            drawQuestions(db.connection(), {substation, "0", "0", wanted}, generator);
        EXPECT_EQ(idsOf(drawn), (std::vector<QString>{"q1", "q2", "q5"}));
    }
    EXPECT_EQ(reads, 0);
    // Wanting zero questions gives an empty draw.
    EXPECT_TRUE(drawQuestions(db.connection(), {substation, "0", "0", 0}, generator).empty());
}

TEST_F(QuestionDraw, PicksFromScriptedSeedsAreDistinctAndFilled)
{
    // Seed 0 gives 346: 346 % 3 = 1 takes q2; seed 1 gives 130: 130 % 2 = 0 takes q1.
    std::vector<std::uint64_t> seeds{0, 1};
    std::size_t next = 0;
    // seeds.at throws if the draw reads a third seed, so the draw of two must read exactly two at
    // most.
    RandomGenerator generator([&] { return seeds.at(next++); });
    const auto drawn = drawQuestions(db.connection(), {substation, "0", "0", 2}, generator);
    // q2 is the first pick from {q1, q2, q5}, and q1 is then picked from the remaining {q1, q5}.
    EXPECT_EQ(idsOf(drawn), (std::vector<QString>{"q2", "q1"}));
    EXPECT_EQ(drawn.at(0).Content, "二");
    EXPECT_EQ(drawn.at(0).QuestionType, "0");

    // Many seeds: never one question twice.
    std::uint64_t counter = 7;
    // Each read adds 977, so every run gets fresh seeds and the 20 runs cover many picks.
    RandomGenerator busy([&counter] { return counter += 977; });
    for (int run = 0; run < 20; ++run) {
        const auto ids = idsOf(drawQuestions(db.connection(), {substation, "0", "0", 2}, busy));
        // A set of size 2 proves the two picks of a run differ.
        EXPECT_EQ(std::set<QString>(ids.begin(), ids.end()).size(), 2u);
    }
}

} // namespace
