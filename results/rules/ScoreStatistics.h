// The score statistics without widgets: for every finished plan inside a date range, every paper
// of the plan and the chosen unit (or each unit of its subtree), the expected and actual
// examinees, the pass rate and the average score.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace statistics {

// One row of the statistics list, every figure already as the list shows it.
struct StatisticsRow {
    QString planTitle;
    QString startText; // 开始日期 + " " + 开始时间
    QString endText;   // 结束日期 + " " + 结束时间
    QString paperName;
    QString unitName;
    int expected = 0;
    int sat = 0;
    QString rate;    // "66.67%"
    QString average; // "72.50"

    // The cells of the list row, from the plan title to the average.
    QStringList cells() const;
    bool operator==(const StatisticsRow&) const = default;
};

struct StatisticsRequest {
    QDate firstDate; // plans starting on or after this day
    QDate lastDate;  // and ending on or before this day
    QString unitCode;
    QString unitName; // the name shown when the subtree is not counted
    bool withSubunits = false;
};

// Whether a plan from startText to endText lies inside the range by whole days; false when
// either text does not read.
bool planInRange(const QString& startText, const QString& endText, const QDate& firstDate,
                 const QDate& lastDate);

// The bytes by which the run compares person keys and unit codes as SQLite gives their text:
// equal exactly when the texts, read as UTF-8 with trailing blanks and control characters
// removed, are equal. ASCII text is its trimmed bytes; other text is re-encoded into spare.
QByteArrayView comparableKey(QByteArrayView stored, QByteArray& spare);

// Counts the finished plans (执行状态 "2") newest first; within a plan its papers in stored
// order; within a paper the chosen unit, or its subtree's units in code order. A unit without
// expected persons gives no row. A database error while counting a paper drops that paper's rows,
// while listing a plan's papers the rest of the plan; an error while reading the plans ends the
// run with the rows counted so far.
QList<StatisticsRow> countStatistics(db::Connection& connection, const StatisticsRequest& request);

} // namespace statistics
