// The hourglass as the application's override cursor.
#include "platform/widgets/WaitCursor.h"

#include "platform/core/db/Connection.h"
#include "platform/core/db/LockWait.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace platform {

WaitCursor::WaitCursor()
{
    // Override cursors stack: each construction pushes one and each destruction pops one, so
    // nested WaitCursors give back the cursor that was there before.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

void showWaitCursorWhileWaitingForLocks()
{
    db::setLockWaitHook([](bool waiting) {
        // The hook skips every call made off the GUI thread, both waiting and done, so the push
        // and the pop always stay paired.
        if (!qApp || QThread::currentThread() != qApp->thread())
            return;
        if (waiting)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

} // namespace platform
