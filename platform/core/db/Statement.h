// Inner helpers of the connection: preparing a statement with its values bound, and
// turning SQLite results into db::Error.
#pragma once

#include "platform/core/db/Connection.h"

#include <sqlite3.h>

namespace db::detail {

// Throws Error carrying SQLite's current message for the connection.
[[noreturn]] void fail(sqlite3* handle, int code);
// Throws Error with SQLite's standard text for the code.
[[noreturn]] void fail(int code);

// The open handle of the connection; Error when it is closed.
sqlite3* openHandle(const Connection& connection);

// Prepares exactly one statement and binds params to its parameters in order. The number
// of values must match the statement's parameters. The caller finalizes the result.
sqlite3_stmt* prepare(sqlite3* handle, const QString& sql, const QVariantList& params);
// Binds params to the statement's parameters in order; their number must match.
void bind(sqlite3_stmt* statement, const QVariantList& params);

// Reports the end of a wait for a lock that began while it lived (see setLockWaitHook).
class LockWaitEnd {
public:
    LockWaitEnd() = default;
    ~LockWaitEnd();
    LockWaitEnd(const LockWaitEnd&) = delete;
    LockWaitEnd& operator=(const LockWaitEnd&) = delete;
};

} // namespace db::detail
