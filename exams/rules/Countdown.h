// The formal exam's countdown on the monotonic clock: ticks show the whole seconds left, rounded
// up, to a deadline one second past the exam's minutes, so late or merged ticks never lengthen
// the exam and a change of the wall clock plays no part.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class ExamCountdown {
public:
    // Deadline := startNanoseconds + (60 x minutes + 1) s.
    void start(qint64 startNanoseconds, int minutes);
    bool started() const { return started_; }

    // Seconds left at `nowNanoseconds`, rounded up; 0 or less once the deadline is reached.
    qint64 secondsLeft(qint64 nowNanoseconds) const;

private:
    bool started_ = false;
    qint64 deadline_ = 0;
};

// " [m分s秒]" for the seconds left.
QString countdownText(qint64 seconds);
