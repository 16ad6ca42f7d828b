// The program's random generator and the rule by which a draw picks its candidates: questions for
// a paper or an exam, persons for a plan paper.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// A reading of a monotonic counter; seeding uses its low 32 bits.
using MonotonicCounter = std::function<std::uint64_t()>;

class RandomGenerator {
public:
    // Seeds from the given counter; an empty one reads the monotonic clock in nanoseconds.
    explicit RandomGenerator(MonotonicCounter counter = {});

    // The state becomes seed, then advances once; that value is thrown away.
    void Seed(std::uint32_t seed);
    // Advances the state once and returns bits 16 to 30 of the new state (0 to 32767).
    int Next();
    // Seed with the low 32 bits of a fresh counter reading.
    void SeedRandom();

    // Replaces the counter (an empty one restores the clock); returns the previous one.
    MonotonicCounter setCounter(MonotonicCounter counter);

    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_ = 0;
    MonotonicCounter counter_;
};

// The one generator of the program.
RandomGenerator& programRandom();

// Indexes into a list of candidateCount candidates, in pick order. With no more candidates than
// wanted, every candidate once in list order, without touching the generator. Otherwise wanted
// picks: each seeds with SeedRandom and takes Next() modulo the number of candidates not yet
// taken, counted in list order among those, so no candidate is taken twice.
std::vector<int> pickCandidates(int candidateCount, int wanted,
                                RandomGenerator& generator = programRandom());
