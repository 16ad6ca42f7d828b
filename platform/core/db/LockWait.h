// Telling the program that a statement waits for a lock that another connection holds, so that
// it can show it; the database layer itself shows nothing.
#pragma once

#include <functional>

namespace db {

// Called with true when a statement begins to wait for a lock that another connection holds, and
// with false once that statement has ended; one hook for the process, none by default.
using LockWaitHook = std::function<void(bool waiting)>;
void setLockWaitHook(LockWaitHook hook);

} // namespace db
