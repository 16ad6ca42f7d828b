// Running one prepared statement again and again with newly bound values.
#include "platform/core/db/PreparedStatement.h"

#include "platform/core/db/Connection.h"
#include "platform/core/db/Statement.h"

namespace db {

PreparedStatement::PreparedStatement(Connection& connection, const QString& sql)
    : statement_(detail::prepare(detail::openHandle(connection), sql))
{
}

PreparedStatement::~PreparedStatement()
{
    sqlite3_finalize(statement_);
}

int PreparedStatement::execute(const QVariantList& params)
{
    sqlite3* handle = sqlite3_db_handle(statement_);
    const detail::LockWaitEnd waitEnd;
    detail::bind(statement_, params);
    const int totalBefore = sqlite3_total_changes(handle);
    int result;
    while ((result = sqlite3_step(statement_)) == SQLITE_ROW) {
    }
    if (result != SQLITE_DONE) {
        const Error error(result, sqlite3_errmsg(handle));
        sqlite3_reset(statement_);
        throw error;
    }
    sqlite3_reset(statement_);
    // sqlite3_changes() keeps the count of the last insert, update or delete: only trust it
    // when this statement changed something.
    return sqlite3_total_changes(handle) == totalBefore ? 0 : sqlite3_changes(handle);
}

} // namespace db
