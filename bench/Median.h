// The median wall time of a piece of work run several times, and the median wall and processor
// times, for the benchmarks.
#pragma once

#include <QElapsedTimer>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <ctime>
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

// Medians in milliseconds: wall time, and this thread's processor time.
struct WallAndProcessor {
    double wall = 0;
    double cpu = 0;
};

inline double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Medians of `runs` timed runs of `work`, each after an untimed `prepare`.
inline WallAndProcessor measureWallAndProcessor(const std::function<void()>& work,
                                                const std::function<void()>& prepare = {},
                                                int runs = 15)
{
    QList<double> walls;
    QList<double> cpus;
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        const double cpuStart = threadMilliseconds();
        walls << medianMilliseconds(1, work);
        cpus << threadMilliseconds() - cpuStart;
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    return {walls[runs / 2], cpus[runs / 2]};
}

inline void printWallAndProcessor(const char* what, const WallAndProcessor& figures, int goal)
{
    std::printf("%s: %.2f ms (processor %.2f ms; goal < %d ms)\n", what, figures.wall, figures.cpu,
                goal);
}
