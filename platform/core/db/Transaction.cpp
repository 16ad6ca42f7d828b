// A write transaction that is rolled back unless it was committed, and a read transaction.
#include "platform/core/db/Connection.h"
#include "platform/core/db/Statement.h"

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

ReadTransaction::ReadTransaction(Connection& connection) : connection_(connection)
{
    sqlite3* handle = connection_.handle();
    began_ = handle && sqlite3_get_autocommit(handle) &&
             sqlite3_exec(handle, "begin", nullptr, nullptr, nullptr) == SQLITE_OK;
}

ReadTransaction::~ReadTransaction()
{
    sqlite3* handle = connection_.handle();
    if (!began_ || !handle || sqlite3_get_autocommit(handle))
        return;
    if (sqlite3_exec(handle, "commit", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(handle, "rollback", nullptr, nullptr, nullptr);
}

} // namespace db
