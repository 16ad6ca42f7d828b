// Plan dates and times read one way everywhere.
#include "shared/rules/PlanTimes.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace plantimes {

// Both "HH:mm" and "HH:mm:ss" read here, and the text is trimmed before matching.
std::optional<QDateTime> readPlanTime(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(
        "^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2}) ([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?$"));
    const QRegularExpressionMatch parts = form.match(text.trimmed());
    if (!parts.hasMatch())
        return std::nullopt;
    // A missing seconds group captures empty text, which toInt turns into 0, so "8:05" reads as
    // 08:05:00.
    const auto number = [&parts](int part) { return parts.captured(part).toInt(); };
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6));
    // The pattern accepts month 13 or hour 25; QDate and QTime validity rejects such fields, and
    // the result is none.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // The fields are taken as UTC, so no offset or daylight rule moves them.
    return QDateTime(date, time, QTimeZone::utc());
}

std::optional<QDateTime> readPlanTime(const QString& date, const QString& time)
{
    return readPlanTime(date + QLatin1Char(' ') + time);
}

// Keeps now's date and time fields and labels them UTC, so they compare field by field with
// readPlanTime's results.
QDateTime wallClock(const QDateTime& now)
{
    return QDateTime(now.date(), now.time(), QTimeZone::utc());
}

} // namespace plantimes
