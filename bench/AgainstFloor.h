// Timing a piece of the product beside its floor, the least work that gives the same result: the
// two run in turns, so that the machine's load falls on both alike, and the medians, least and
// most times and the ratio print together.
#pragma once

#include "bench/Median.h"

#include <QList>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace bench {

struct AgainstFloor {
    QList<double> product; // milliseconds of each run
    QList<double> floor;
    bool same = true; // every floor run gave what the product run before it gave
};

// `runs` turns of the product, then the floor; `same` compares what the two gave in a turn.
inline AgainstFloor alternate(int runs, const std::function<void()>& product,
                              const std::function<void()>& floor, const std::function<bool()>& same)
{
    AgainstFloor times;
    for (int run = 0; run < runs; ++run) {
        times.product << medianMilliseconds(1, product);
        times.floor << medianMilliseconds(1, floor);
        times.same = same() && times.same;
    }
    return times;
}

// The median, least and most of the values.
struct Spread {
    double median = 0;
    double least = 0;
    double most = 0;
};

inline Spread spreadOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

// Prints the product's times against its goal (none when 0), the floor's, and the ratio of the
// medians with the least and most ratio of a turn; `sameText` names what the two gave alike ("same
// page").
inline void printAgainstFloor(const char* what, int goalMilliseconds, const char* floorWhat,
                              const AgainstFloor& times, const char* sameText)
{
    QList<double> ratios;
    for (qsizetype run = 0; run < times.product.size(); ++run)
        ratios << times.product[run] / times.floor[run];
    const Spread product = spreadOf(times.product);
    const Spread floor = spreadOf(times.floor);
    const Spread ratio = spreadOf(ratios);
    std::printf("%s: %.2f ms median of %d (%.2f-%.2f", what, product.median,
                int(times.product.size()), product.least, product.most);
    if (goalMilliseconds > 0)
        std::printf("; goal < %d ms", goalMilliseconds);
    std::printf(")\n");
    std::printf("  floor (%s): %.2f ms (%.2f-%.2f), ratio %.2f (%.2f-%.2f), %s\n", floorWhat,
                floor.median, floor.least, floor.most, product.median / floor.median, ratio.least,
                ratio.most, times.same ? sameText : "DIFFERENT RESULTS");
}

} // namespace bench
