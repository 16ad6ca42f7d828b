// Another program keeping the database file busy for a moment: a second connection holds a lock
// on the file until a connection of this process starts waiting for it, then lets go.
//
//   BusyFile busy;                      // before the connections that are to wait are opened
//   Fixture database;
//   busy.hold(database.connectionString(), BusyFile::Lock::Shared);
//   ... a save ...                      // waits, and succeeds once the lock is gone
//   EXPECT_GT(busy.waits(), 0);
//
// It must outlive the connections opened after it.
#pragma once

#include "platform/core/db/Connection.h"

#include <QString>

#include <functional>

struct sqlite3_vfs;

class BusyFile {
public:
    enum class Lock {
        Shared,    // a reader inside its transaction
        Reserved,  // a writer that has begun
        Exclusive, // a writer that keeps everyone out
    };

    // Puts a database file layer in place that sees connections wait; only connections opened
    // afterwards go through it.
    BusyFile();
    ~BusyFile();
    BusyFile(const BusyFile&) = delete;
    BusyFile& operator=(const BusyFile&) = delete;

    // Takes the lock at once, from a connection of its own.
    void hold(const QString& connectionString, Lock lock);
    bool holding() const { return holding_; }
    // How often a connection paused because of a lock while this object existed.
    int waits() const { return waits_; }
    // Runs probe at each such pause, before the lock held here is let go.
    void onPause(std::function<void()> probe) { probe_ = std::move(probe); }

private:
    static int sleepWatched(sqlite3_vfs* layer, int microseconds);

    db::Connection holder_;
    bool holding_ = false;
    int waits_ = 0;
    std::function<void()> probe_;
};
