// A named, per-user mutex that lives until the process ends: a lock file held with flock.
#pragma once

#include <QString>

namespace platform {

enum class NamedMutexResult { Created, AlreadyExists, Failed };

// Takes the lock named `name` for the rest of the process. AlreadyExists when another process,
// or this one, already holds it. The lock files lie in $XDG_RUNTIME_DIR, else in a private
// per-user folder under /tmp.
NamedMutexResult createNamedMutex(const QString& name);

// Releases every lock this process took (tests only: a real mutex lives until the process ends).
void releaseNamedMutexesForTesting();

} // namespace platform
