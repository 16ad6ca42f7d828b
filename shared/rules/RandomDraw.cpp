// The random generator: state x 22695477 + 1 modulo 2^32, reseeded before every pick.
#include "shared/rules/RandomDraw.h"

#include "platform/core/Clock.h"

#include <QDateTime>
#include <QThread>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// The monotonic counter; when it cannot be read, after a pause of one second, the clock in
// seconds.
std::uint64_t counterOrClock()
{
    if (const std::optional<qint64> nanoseconds = platform::monotonicNanoseconds())
        return std::uint64_t(*nanoseconds);
    QThread::sleep(1);
    return std::uint64_t(platform::now().toSecsSinceEpoch());
}

} // namespace

RandomGenerator::RandomGenerator(MonotonicCounter counter)
{
    setCounter(std::move(counter));
}

void RandomGenerator::Seed(std::uint32_t seed)
{
    state_ = seed;
    Next();
}

int RandomGenerator::Next()
{
    state_ = state_ * 22695477u + 1u;
    return int((state_ >> 16) & 32767u);
}

void RandomGenerator::SeedRandom()
{
    Seed(std::uint32_t(counter_()));
}

MonotonicCounter RandomGenerator::setCounter(MonotonicCounter counter)
{
    if (!counter)
        counter = counterOrClock;
    return std::exchange(counter_, std::move(counter));
}

RandomGenerator& programRandom()
{
    static RandomGenerator generator;
    return generator;
}

std::vector<int> pickCandidates(int candidateCount, int wanted, RandomGenerator& generator)
{
    if (candidateCount <= wanted) {
        std::vector<int> all(std::size_t(std::max(0, candidateCount)));
        std::iota(all.begin(), all.end(), 0);
        return all;
    }
    std::vector<int> picked;
    std::vector<int> taken; // ascending
    for (int pick = 0; pick < wanted; ++pick) {
        generator.SeedRandom();
        int candidate = generator.Next() % (candidateCount - pick);
        // The candidate-th one not yet taken: step over every taken one at or before it.
        for (const int before : taken) {
            if (before > candidate)
                break;
            ++candidate;
        }
        picked.push_back(candidate);
        taken.insert(std::upper_bound(taken.begin(), taken.end(), candidate), candidate);
    }
    return picked;
}
