// A write transaction that is rolled back unless it was committed.
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace db {

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    connection_.execute(QStringLiteral("begin immediate"));
}

Transaction::~Transaction()
{
    if (done_)
        return;
    // SQLite may have rolled back by itself after some errors; the connection may be gone.
    sqlite3* handle = connection_.handle();
    if (handle && !sqlite3_get_autocommit(handle))
        sqlite3_exec(handle, "rollback", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    connection_.execute(QStringLiteral("commit"));
    done_ = true;
}

} // namespace db
