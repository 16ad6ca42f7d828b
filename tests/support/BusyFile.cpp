// The busy file: a copy of the default SQLite file layer whose pause, taken by a connection that
// waits for a lock, first releases the lock held here.
#include "tests/support/BusyFile.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

// The default file layer found at construction. The watching layer copies it and calls its sleep,
// and the destructor makes it the default again.
sqlite3_vfs* realLayer = nullptr;
sqlite3_vfs watchingLayer;
BusyFile* current = nullptr;

} // namespace

BusyFile::BusyFile()
{
    // The layer and `current` are file-level statics that the static sleep callback reads, so a
    // second instance would take over the first one's hook.
    if (current)
        throw std::logic_error("one BusyFile at a time");
    realLayer = sqlite3_vfs_find(nullptr);
    // Copying the whole struct keeps every other file operation of the default layer. Only the
    // name, the link and xSleep differ.
    watchingLayer = *realLayer;
    watchingLayer.zName = "pemz-test-busy-file";
    watchingLayer.pNext = nullptr;
    watchingLayer.xSleep = sleepWatched;
    // Registered as the default layer, so only connections opened after this point go through the
    // watched sleep.
    sqlite3_vfs_register(&watchingLayer, 1);
    current = this;
}

BusyFile::~BusyFile()
{
    // The holder closes first, so its lock is released before the watching layer is unregistered.
    holder_.close();
    current = nullptr;
    sqlite3_vfs_unregister(&watchingLayer);
    sqlite3_vfs_register(realLayer, 1);
}

void BusyFile::hold(const QString& connectionString, Lock lock)
{
    holder_.setConnectionString(connectionString);
    holder_.open();
    switch (lock) {
    case Lock::Shared: {
        // A deferred begin takes no lock by itself. The read that follows is what acquires the
        // shared lock.
        holder_.execute(QStringLiteral("begin"));
        db::Query read(holder_, QStringLiteral("select count(*) from sqlite_master"));
        read.next();
        break;
    }
    case Lock::Reserved:
        holder_.execute(QStringLiteral("begin immediate"));
        break;
    case Lock::Exclusive:
        holder_.execute(QStringLiteral("begin exclusive"));
        break;
    }
    holding_ = true;
}

int BusyFile::sleepWatched(sqlite3_vfs*, int microseconds)
{
    if (current) {
        ++current->waits_;
        if (current->probe_)
            current->probe_();
        // The lock is rolled back at the first pause only. Later pauses are just counted and
        // probed.
        if (current->holding_) {
            current->holding_ = false;
            current->holder_.execute(QStringLiteral("rollback"));
        }
    }
    return realLayer->xSleep(realLayer, microseconds);
}
