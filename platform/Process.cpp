// Hard process end and the executable's folder.
#include "platform/Process.h"

#include <QFileInfo>
#include <unistd.h>

namespace platform {
namespace {

TerminateHandler& terminateHandler()
{
    static TerminateHandler current;
    return current;
}

QString& folderOverride()
{
    static QString folder;
    return folder;
}

QString withTrailingSlash(QString folder)
{
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

} // namespace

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
    if (!folderOverride().isEmpty())
        return folderOverride();
    return withTrailingSlash(QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).absolutePath());
}

void setExecutableFolderForTesting(const QString& folder)
{
    folderOverride() = folder.isEmpty() ? QString() : withTrailingSlash(folder);
}

} // namespace platform
