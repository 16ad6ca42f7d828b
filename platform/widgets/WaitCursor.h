// The hourglass cursor for the time a piece of work runs.
#pragma once

namespace platform {

// The hourglass from construction to destruction; the arrow again afterwards, also when an
// exception ends the work.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Shows the hourglass while a database statement waits for a lock that another program holds.
void showWaitCursorWhileWaitingForLocks();

} // namespace platform
