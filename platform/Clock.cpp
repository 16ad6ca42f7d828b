// The system clock through clock_settime, unless a test has replaced the handler.
#include "platform/Clock.h"

#include <QDateTime>
#include <ctime>
#include <utility>

namespace platform {
namespace {

ClockHandler& handler() {
    static ClockHandler current;
    return current;
}

} // namespace

void setLocalClock(const QDateTime& localTime) {
    if (handler()) {
        handler()(localTime);
        return;
    }
    if (!localTime.isValid())
        return;
    const qint64 milliseconds = localTime.toMSecsSinceEpoch();
    timespec moment{};
    moment.tv_sec = static_cast<time_t>(milliseconds / 1000);
    moment.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    ::clock_settime(CLOCK_REALTIME, &moment); // EPERM without the right: ignored
}

ClockHandler setClockHandler(ClockHandler handler) {
    return std::exchange(platform::handler(), std::move(handler));
}

} // namespace platform
