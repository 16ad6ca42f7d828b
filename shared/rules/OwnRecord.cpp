// The owner test and the owner-bound delete on a connection; failures end quietly.
#include "shared/rules/OwnRecord.h"

#include "platform/core/db/Connection.h"

bool IsOwnRecord(db::Connection* connection, const OwnedTable& owned, const QString& key,
                 const QString& empNo)
{
    if (!connection || !connection->isOpen())
        return false;
    try {
        // Only the table and column names are spliced into the text; key and empNo are bound, and
        // a row is found only when both match.
        db::Query query(*connection,
                        QStringLiteral("select ID from ") + owned.table +
                            QStringLiteral(" where ID = ? and ") + owned.ownerColumn +
                            QStringLiteral(" = ?"),
                        {key, empNo});
        // Finding a first row is enough; the ID it holds is not read.
        return query.next();
    } catch (const db::Error&) {
        return false;
    }
}

bool deleteOwnedRecord(db::Connection* connection, const OwnedTable& owned, const QString& key,
                       const QString& empNo, bool administrator)
{
    if (!connection || !connection->isOpen())
        return false;
    try {
        const QString deleteByKey =
            QStringLiteral("delete from ") + owned.table + QStringLiteral(" where ID = ?");
        // An administrator deletes by key alone; otherwise the owner condition joins the same
        // statement, so a non-owner's delete removes no row and gives false.
        if (administrator)
            return connection->execute(deleteByKey, {key}) > 0;
        return connection->execute(deleteByKey + QStringLiteral(" and ") + owned.ownerColumn +
                                       QStringLiteral(" = ?"),
                                   {key, empNo}) > 0;
    } catch (const db::Error&) {
        return false;
    }
}
