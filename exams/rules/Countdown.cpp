// Countdown arithmetic in nanoseconds.
#include "exams/rules/Countdown.h"

namespace {
constexpr qint64 kSecond = 1000000000;
}

void ExamCountdown::start(qint64 startNanoseconds, int minutes)
{
    started_ = true;
    // With 30 minutes the deadline is 1801 s after the start.
    deadline_ = startNanoseconds + (qint64(60) * minutes + 1) * kSecond;
}

qint64 ExamCountdown::secondsLeft(qint64 nowNanoseconds) const
{
    const qint64 left = deadline_ - nowNanoseconds;
    if (left <= 0)
        return 0;
    // Ceiling division: 1.2 s left shows 2, and only left <= 0 shows 0.
    return (left + kSecond - 1) / kSecond;
}

QString countdownText(qint64 seconds)
{
    return QStringLiteral(" [%1分%2秒]").arg(seconds / 60).arg(seconds % 60);
}
