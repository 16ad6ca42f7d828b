// Setting the computer's clock to a local date and time, behind a seam that tests replace.
#pragma once

#include <functional>

class QDateTime;

namespace platform {

// Sets the system clock to the given local date and time. A refusal (the process lacks the
// right to change the clock) or an invalid time is ignored.
void setLocalClock(const QDateTime& localTime);

// Replaces the real setting; an empty handler restores it. Returns the previous handler.
using ClockHandler = std::function<void(const QDateTime& localTime)>;
ClockHandler setClockHandler(ClockHandler handler);

} // namespace platform
