// The rules of marking and the result lists without widgets: which plans are ready for marking,
// the texts of a result row and of an answered question, the score box and the score search.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <optional>

namespace results {

// Whether a plan ending at endDate ("YYYY-MM-DD") and endTime ("HH:mm", seconds allowed) has
// ended at `now`;
// a plan ending exactly now has. An end that does not read as a date and time has not.
bool planHasEnded(const QString& endDate, const QString& endTime, const QDateTime& now);

// endTime minus startTime (both "YYYY-MM-DD HH:MM:SS") as "HH:mm:ss", the hours of the day of
// the difference (25 hours show as 01:00:00); empty when the end lies before the start or a time
// does not read.
QString durationText(const QString& startTime, const QString& endTime);

// "及格" for the pass state "1", else "不及格".
QString passText(const QString& passState);

// The name of a question type code ("0" 单选题 … "8" 案例分析); any other code unchanged.
QString questionTypeText(const QString& code);

// The score typed into the score box: digits only; none when empty or too large for an int.
std::optional<int> typedScore(const QString& text);

// The pass state that presets the review's pass choice: 0 or 1, else none.
std::optional<int> passChoice(const QString& passState);

struct ListQuery {
    QString sql;
    QVariantList params;
};

// The inputs of a score search, each with trailing blanks removed; an empty text adds nothing.
struct ScoreSearch {
    QString planText;   // part of a plan title; "%" and "_" stay wildcards
    QString personText; // part of a person's name
    QString unitCode;   // the chosen unit's code; empty when no unit entry is chosen
    QDate firstDate;    // results ending from 00:00:00 of this day
    QDate lastDate;     // to 23:59:59 of this day
    QString passState;  // "0", "1" or empty
};

// The confirmed results newest first, and those found by a search.
ListQuery confirmedResults();
ListQuery scoreSearchQuery(const ScoreSearch& search);

} // namespace results
