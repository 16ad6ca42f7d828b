// Reading stored values back and making the database refuse a write, for tests that check what a
// window or a rule wrote.
#pragma once

#include "platform/core/db/Connection.h"
#include "tests/fixtures/Fixture.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace dbtest {

// The texts of the first column of a select with bound values, row by row.
inline QStringList stored(db::Connection& connection, const QString& sql,
                          const QVariantList& params = {})
{
    db::Query query(connection, sql, params);
    QStringList values;
    while (query.next())
        values << query.text(0);
    return values;
}

inline QStringList stored(Fixture& database, const QString& sql, const QVariantList& params = {})
{
    return stored(database.connection(), sql, params);
}

// A trigger that refuses `event` on `table` (e.g. "insert", "update", "delete") when `when`
// holds for the row (NEW or OLD).
inline void refuse(db::Connection& connection, const QString& name, const QString& event,
                   const QString& table, const QString& when = "1")
{
    connection.execute("create trigger " + name + " before " + event + " on " + table + " when " +
                       when + " begin select raise(abort, 'refused'); end");
}

} // namespace dbtest
