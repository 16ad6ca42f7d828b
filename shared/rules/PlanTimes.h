// How every reader takes a plan's start or end: its date and time texts joined with one blank,
// "YYYY-MM-DD HH:mm", with seconds where an imported or older file stored them.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace plantimes {

// The moment of "YYYY-MM-DD HH:mm" or "YYYY-MM-DD HH:mm:ss" (month, day and hour may have one
// digit; blanks around the text are ignored); none when the text does not read. Stored times are
// wall-clock texts: the moment is read without a zone, so that a change of daylight saving time
// between two of them does not count. Compare it with wallClock(now) only.
std::optional<QDateTime> readPlanTime(const QString& text);
// date + " " + time, read as above.
std::optional<QDateTime> readPlanTime(const QString& date, const QString& time);

// The local moment now as a wall-clock reading comparable with readPlanTime.
QDateTime wallClock(const QDateTime& now);

} // namespace plantimes
