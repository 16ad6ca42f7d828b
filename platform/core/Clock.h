// The computer's clock: the local date and time the system reads, a monotonic clock for
// countdowns and the performance counter, and setting the local clock. Tests replace each.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace platform {

// The local date and time, and its date.
QDateTime now();
QDate today();

// Replaces the wall clock that now() and today() read; an empty function restores the system's.
// Returns the previous one.
using WallClock = std::function<QDateTime()>;
WallClock setWallClockForTesting(WallClock clock);

// A count of nanoseconds that never goes back, whatever the local clock is set to (the
// performance counter): for countdowns and elapsed time, not a date. None when it cannot be
// read.
std::optional<qint64> monotonicNanoseconds();

// Replaces the monotonic clock; an empty function restores the system's. Returns the previous
// one.
using MonotonicClock = std::function<std::optional<qint64>()>;
MonotonicClock setMonotonicClockForTesting(MonotonicClock clock);

// Sets the system clock to the given local date and time. A refusal (the process lacks the
// right to change the clock) or an invalid time is ignored.
void setLocalClock(const QDateTime& localTime);

// Replaces the real setting; an empty handler restores it. Returns the previous handler.
using ClockHandler = std::function<void(const QDateTime& localTime)>;
ClockHandler setClockHandler(ClockHandler handler);

} // namespace platform
