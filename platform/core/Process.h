// The process itself: ending it at once, and the folder of its executable.
#pragma once

#include <QString>
#include <functional>

namespace platform {

// Ends the whole process at once with the exit code, as a hard stop (no clean-up runs).
// Tests replace it; the replacement returns, so callers return right after calling it.
void terminateProcess(int exitCode);
using TerminateHandler = std::function<void(int exitCode)>;
TerminateHandler setTerminateHandler(TerminateHandler handler);

// Folder of the running executable (not of a loaded library), with a trailing '/'.
QString executableFolder();
// Folder of the module that holds this code, with a trailing '/': the loaded library when the
// code is linked into one, else the executable's own folder. Tests cannot move it.
QString moduleFolder();
// Tests point the program folder elsewhere; an empty text restores the real one.
void setExecutableFolderForTesting(const QString& folder);

} // namespace platform
