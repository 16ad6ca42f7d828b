// Reading the rows of a select: columns by name or index, texts trimmed at the end.
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/core/db/Statement.h"

#include <limits>

namespace db {

// The values are bound when the statement is prepared; reading the first row still needs a call of
// next().
Query::Query(Connection& connection, const QString& sql, const QVariantList& params)
    : statement_(detail::prepare(detail::openHandle(connection), sql, params))
{
}

Query::~Query()
{
    sqlite3_finalize(statement_);
}

bool Query::next()
{
    // Stepping past the end would start the select again.
    if (atEnd_)
        return false;
    // On leaving, by return or throw, this tells the lock-wait hook that a reported wait has
    // ended.
    const detail::LockWaitEnd waitEnd;
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        onRow_ = true;
        return true;
    }
    // Both flags change before fail(), so after an error the row getters refuse with SQLITE_MISUSE
    // and later next() calls return false.
    onRow_ = false;
    atEnd_ = true;
    if (result != SQLITE_DONE)
        detail::fail(sqlite3_db_handle(statement_), result);
    return false;
}

void Query::rerun(const QVariantList& params)
{
    sqlite3_reset(statement_);
    onRow_ = false;
    // If binding throws, the query stays at its end and next() returns false instead of stepping
    // with stale values.
    atEnd_ = true; // until the new values are bound
    detail::bind(statement_, params);
    atEnd_ = false;
}

int Query::columnCount() const
{
    return sqlite3_column_count(statement_);
}

QString Query::columnName(int index) const
{
    return QString::fromUtf8(sqlite3_column_name(statement_, checkedIndex(index)));
}

int Query::checkedIndex(int index) const
{
    // Valid indexes run from 0 to columnCount() - 1; others fail with SQLITE_RANGE.
    if (index < 0 || index >= columnCount())
        detail::fail(SQLITE_RANGE);
    return index;
}

int Query::indexOf(const QString& column) const
{
    const int count = columnCount();
    for (int i = 0; i < count; ++i) {
        // Names are read from SQLite on each lookup in a linear search; the first of equal names
        // wins.
        if (column.compare(QString::fromUtf8(sqlite3_column_name(statement_, i)),
                           Qt::CaseInsensitive) == 0)
            return i;
    }
    throw Error(SQLITE_ERROR, "no such column: " + column.toStdString());
}

QString Query::text(int index) const
{
    checkedIndex(index);
    // Column getters need a current row; before the first next() or after the end they fail with
    // SQLITE_MISUSE.
    if (!onRow_)
        detail::fail(SQLITE_MISUSE);
    const auto* characters = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    // NULL gives an empty but non-null QString.
    if (!characters)
        return QString(QLatin1String(""));
    return platform::trimTrailing(
        QString::fromUtf8(characters, sqlite3_column_bytes(statement_, index)));
}

QByteArrayView Query::utf8(int index) const
{
    checkedIndex(index);
    if (!onRow_)
        detail::fail(SQLITE_MISUSE);
    const auto* characters = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    // NULL gives an empty view; otherwise the view points into SQLite's memory for the current
    // row.
    if (!characters)
        return {};
    return QByteArrayView(characters, sqlite3_column_bytes(statement_, index));
}

std::optional<qint64> Query::storedInteger(int index) const
{
    checkedIndex(index);
    if (!onRow_)
        detail::fail(SQLITE_MISUSE);
    // No conversion: the integer 5 gives 5, while the text "5" or the real 5.0 gives none.
    if (sqlite3_column_type(statement_, index) != SQLITE_INTEGER)
        return std::nullopt;
    return qint64(sqlite3_column_int64(statement_, index));
}

QString Query::text(const QString& column) const
{
    return text(indexOf(column));
}

QVariant Query::value(const QString& column) const
{
    const int index = indexOf(column);
    if (!onRow_)
        detail::fail(SQLITE_MISUSE);
    switch (sqlite3_column_type(statement_, index)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(statement_, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement_, index));
    case SQLITE_TEXT: {
        // sqlite3_column_text is called before sqlite3_column_bytes so the byte count is that of
        // the UTF-8 text returned.
        const auto* characters =
            reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
        return QVariant(QString::fromUtf8(characters, sqlite3_column_bytes(statement_, index)));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, index));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(statement_, index)));
    }
    default:
        return QVariant();
    }
}

int Query::integer(const QString& column) const
{
    const QVariant raw = value(column);
    bool valid = false;
    qint64 number = 0;
    switch (raw.typeId()) {
    case QMetaType::LongLong:
        number = raw.toLongLong(&valid);
        break;
    case QMetaType::Double: {
        // Reals round to the nearest whole number only inside int range widened by one half: 2.5
        // gives 3, 2147483647.4 gives 2147483647, 2147483647.6 gives 0.
        const double real = raw.toDouble();
        valid = real > double(std::numeric_limits<int>::min()) - 0.5 &&
                real < double(std::numeric_limits<int>::max()) + 0.5;
        number = valid ? qRound64(real) : 0;
        break;
    }
    case QMetaType::QString:
        // Text counts only when the whole trimmed text is a base-10 integer: " 42 " gives 42,
        // while "4.2" or "" gives 0.
        number = raw.toString().trimmed().toLongLong(&valid);
        break;
    default:
        break;
    }
    // A stored integer beyond int range also gives 0 rather than being cut to fit.
    if (!valid || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

bool Query::isNull(const QString& column) const
{
    // The column name is checked before the row, so an unknown name is reported even when no row
    // is current.
    const int index = indexOf(column);
    if (!onRow_)
        detail::fail(SQLITE_MISUSE);
    return sqlite3_column_type(statement_, index) == SQLITE_NULL;
}

} // namespace db
