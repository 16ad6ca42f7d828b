// The system clock through QDateTime, clock_gettime and clock_settime, unless a test has
// replaced it.
#include "platform/core/Clock.h"

#include <ctime>
#include <utility>

namespace platform {
namespace {

// Each seam starts as an empty function, which means the system clock is used until a test sets
// one.
WallClock& wallClock()
{
    static WallClock current;
    return current;
}

MonotonicClock& monotonicClock()
{
    static MonotonicClock current;
    return current;
}

ClockHandler& handler()
{
    static ClockHandler current;
    return current;
}

} // namespace

QDateTime now()
{
    const WallClock& clock = wallClock();
    return clock ? clock() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

WallClock setWallClockForTesting(WallClock clock)
{
    return std::exchange(wallClock(), std::move(clock));
}

std::optional<qint64> monotonicNanoseconds()
{
    if (const MonotonicClock& clock = monotonicClock())
        return clock();
    timespec moment{};
    if (::clock_gettime(CLOCK_MONOTONIC, &moment) != 0)
        return std::nullopt;
    // Seconds and nanoseconds as one count: 2 s and 500 ns give 2000000500.
    return qint64(moment.tv_sec) * 1000000000 + moment.tv_nsec;
}

MonotonicClock setMonotonicClockForTesting(MonotonicClock clock)
{
    return std::exchange(monotonicClock(), std::move(clock));
}

void setLocalClock(const QDateTime& localTime)
{
    // A test handler receives every time, invalid ones included.
    if (handler()) {
        handler()(localTime);
        return;
    }
    if (!localTime.isValid())
        return;
    // Milliseconds split into the timespec: 1500 ms gives tv_sec 1 and tv_nsec 500000000.
    const qint64 milliseconds = localTime.toMSecsSinceEpoch();
    timespec moment{};
    moment.tv_sec = static_cast<time_t>(milliseconds / 1000);
    moment.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    ::clock_settime(CLOCK_REALTIME, &moment); // EPERM without the right: ignored
}

ClockHandler setClockHandler(ClockHandler handler)
{
    // Qualified, because the parameter named handler hides the function.
    return std::exchange(platform::handler(), std::move(handler));
}

} // namespace platform
