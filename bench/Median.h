// The median wall time of a piece of work run several times, for the benchmarks.
#pragma once

#include <QElapsedTimer>
#include <QList>

#include <algorithm>
#include <functional>

inline double medianMilliseconds(int runs, const std::function<void()>& work)
{
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        work();
        times << clock.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
