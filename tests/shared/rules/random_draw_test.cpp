// The generator's values and the pick rule of the draws, with scripted seeds.
#include "shared/rules/RandomDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// A counter that hands out the given readings in turn and counts how often it was read.
struct ScriptedCounter {
    std::vector<std::uint64_t> readings;
    std::size_t reads = 0;

    MonotonicCounter counter()
    {
        return [this] { return readings.at(reads++); };
    }
};

struct SeedCase {
    std::uint32_t seed;
    int firstValue;
};

void PrintTo(const SeedCase& seed, std::ostream* out)
{
    *out << "seed " << seed.seed;
}

class GeneratorVectors : public testing::TestWithParam<SeedCase> {};

TEST_P(GeneratorVectors, FirstNextAfterSeed)
{
    RandomGenerator generator;
    generator.Seed(GetParam().seed);
    EXPECT_EQ(generator.Next(), GetParam().firstValue);
}

TEST_P(GeneratorVectors, SeedRandomTakesTheLowBitsOfTheCounter)
{
    ScriptedCounter script{{(std::uint64_t(0xABCDu) << 32) | GetParam().seed}};
    RandomGenerator generator(script.counter());
    generator.SeedRandom();
    EXPECT_EQ(generator.Next(), GetParam().firstValue);
    EXPECT_EQ(script.reads, 1u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratorVectors,
                         testing::Values(SeedCase{0, 346}, SeedCase{1, 130}, SeedCase{12345, 24996},
                                         SeedCase{0xFFFFFFFFu, 561}));

TEST(Generator, StateAdvancesModulo2To32AndValuesStayIn15Bits)
{
    RandomGenerator generator;
    generator.Seed(0xFFFFFFFFu);
    // 0xFFFFFFFF x 22695477 + 1 wraps to 0xFEA5B1CC; Next advances from there.
    EXPECT_EQ(generator.state(), 0xFEA5B1CCu);
    std::uint32_t expected = 0xFEA5B1CCu;
    for (int i = 0; i < 1000; ++i) {
        expected = expected * 22695477u + 1u;
        const int value = generator.Next();
        ASSERT_EQ(value, int((expected >> 16) & 0x7FFF));
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
    }
}

struct PickCase {
    const char* name;
    int candidates;
    int wanted;
    std::vector<std::uint64_t> seeds;
    std::vector<int> picked;
};

void PrintTo(const PickCase& pick, std::ostream* out)
{
    *out << pick.name;
}

class Picks : public testing::TestWithParam<PickCase> {};

TEST_P(Picks, FollowTheRule)
{
    const PickCase& pick = GetParam();
    ScriptedCounter script{pick.seeds};
    RandomGenerator generator(script.counter());
    generator.Seed(777);
    const std::uint32_t stateBefore = generator.state();

    EXPECT_EQ(pickCandidates(pick.candidates, pick.wanted, generator), pick.picked);
    // Every seed of the script is used, one per pick; a draw that takes all reads none.
    EXPECT_EQ(script.reads, pick.seeds.size());
    if (pick.seeds.empty()) {
        EXPECT_EQ(generator.state(), stateBefore);
    }
}

// Next() after the seeds: 0 -> 346, 1 -> 130, 12345 -> 24996, 0xFFFFFFFF -> 561.
INSTANTIATE_TEST_SUITE_P(
    Draws, Picks,
    testing::Values(
        PickCase{"FewerThanWantedTakesAllInOrder", 3, 5, {}, {0, 1, 2}},
        PickCase{"AsManyAsWantedTakesAllInOrder", 3, 3, {}, {0, 1, 2}},
        PickCase{"NoCandidates", 0, 3, {}, {}}, PickCase{"NothingWanted", 10, 0, {}, {}},
        // 346 % 10 = 6; 130 % 9 = 4 among the rest is candidate 4; 24996 % 8 = 4 is candidate 5.
        // Without removing the taken ones the third pick would be candidate 6 again.
        PickCase{"TakenCandidatesLeaveThePool", 10, 3, {0, 1, 12345}, {6, 4, 5}},
        // 561 % 4 = 1; 346 % 3 = 1 among {0, 2, 3} is 2; 130 % 2 = 0 among {0, 3} is 0.
        PickCase{"IndexCountsAmongTheRemaining", 4, 3, {0xFFFFFFFFu, 0, 1}, {1, 2, 0}},
        // The high bits of the counter play no part.
        PickCase{"OnlyTheLowBitsSeed", 2, 1, {0x500000000ull}, {0}},
        // 346 each time: 346 % 5 = 1, then % 4 = 2 (3), % 3 = 1 (2), % 2 = 0 (0).
        PickCase{"SameSeedEveryPickStillNoRepeat", 5, 4, {0, 0, 0, 0}, {1, 3, 2, 0}}),
    [](const testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

TEST(Picks, NeverRepeatACandidateWhateverTheSeeds)
{
    for (int candidates = 2; candidates <= 40; ++candidates) {
        for (int wanted = 1; wanted < candidates; ++wanted) {
            ScriptedCounter script;
            for (int i = 0; i < wanted; ++i)
                script.readings.push_back(std::uint64_t(candidates) * 7919u + std::uint64_t(i));
            RandomGenerator generator(script.counter());
            const std::vector<int> picked = pickCandidates(candidates, wanted, generator);
            ASSERT_EQ(picked.size(), std::size_t(wanted));
            const std::set<int> distinct(picked.begin(), picked.end());
            ASSERT_EQ(distinct.size(), picked.size()) << candidates << " of " << wanted;
            ASSERT_GE(*distinct.begin(), 0);
            ASSERT_LT(*distinct.rbegin(), candidates);
        }
    }
}

TEST(Picks, TheProgramGeneratorReadsItsReplaceableCounter)
{
    ScriptedCounter script{{12345, 1}};
    const MonotonicCounter previous = programRandom().setCounter(script.counter());
    // 24996 % 3 = 0; 130 % 2 = 0 among {1, 2} is 1.
    const std::vector<int> picked = pickCandidates(3, 2);
    programRandom().setCounter(previous);
    EXPECT_EQ(picked, (std::vector<int>{0, 1}));
    EXPECT_EQ(script.reads, 2u);
}

} // namespace
