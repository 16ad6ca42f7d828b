// Hard process end and the executable's folder.
#include "platform/Process.h"

#include "platform/FolderPath.h"

#include <QFileInfo>
#include <unistd.h>

namespace platform {
namespace {

TerminateHandler& terminateHandler()
{
    static TerminateHandler current;
    return current;
}

FolderOverride& folderOverride()
{
    static FolderOverride folder;
    return folder;
}

} // namespace

// A test handler takes the place of the exit and returns; otherwise _exit ends the process at
// once, without atexit handlers or stdio flushing.
void terminateProcess(int exitCode)
{
    if (terminateHandler()) {
        terminateHandler()(exitCode);
        return;
    }
    ::_exit(exitCode);
}

TerminateHandler setTerminateHandler(TerminateHandler handler)
{
    return std::exchange(terminateHandler(), std::move(handler));
}

QString executableFolder()
{
    if (folderOverride().isSet())
        return folderOverride().folder();
    // The folder of the running executable, read from the /proc/self/exe link, with a trailing
    // '/'.
    return withTrailingSlash(QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).absolutePath());
}

void setExecutableFolderForTesting(const QString& folder)
{
    // An empty folder removes the override.
    folderOverride().set(folder);
}

} // namespace platform
