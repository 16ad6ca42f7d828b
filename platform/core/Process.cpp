// Hard process end, the executable's folder and the folder of the module holding this code.
#include "platform/core/Process.h"

#include "platform/core/FolderPath.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace platform {
namespace {

TerminateHandler& terminateHandler()
{
    // The handler is a function-local static that stays empty until setTerminateHandler stores
    // one, and terminateProcess checks it on every call.
    static TerminateHandler current;
    return current;
}

FolderOverride& folderOverride()
{
    static FolderOverride folder;
    return folder;
}

QString runningExecutableFolder()
{
    // /proc/self/exe is a link to the running executable, so its target's folder is the real
    // program folder even when started through another link.
    return withTrailingSlash(QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).absolutePath());
}

} // namespace

void terminateProcess(int exitCode)
{
    // With a handler set, it runs instead of _exit and the function returns, so the caller's
    // following lines still execute.
    if (terminateHandler()) {
        terminateHandler()(exitCode);
        return;
    }
    ::_exit(exitCode);
}

TerminateHandler setTerminateHandler(TerminateHandler handler)
{
    // std::exchange hands back the previous handler, so a test can put it back when it is done.
    return std::exchange(terminateHandler(), std::move(handler));
}

QString executableFolder()
{
    // The test override wins whenever it is set; setting it to an empty text falls back to the
    // real folder.
    if (folderOverride().isSet())
        return folderOverride().folder();
    return runningExecutableFolder();
}

QString moduleFolder()
{
    // dladdr1 with RTLD_DL_LINKMAP finds the link_map of the loaded object that contains
    // moduleFolder's own address, so code inside a library reports the library's path.
    Dl_info symbol;
    link_map* module = nullptr;
    // The executable's own entry has an empty name.
    if (dladdr1(reinterpret_cast<void*>(&moduleFolder), &symbol, reinterpret_cast<void**>(&module),
                RTLD_DL_LINKMAP) != 0 &&
        module && module->l_name && module->l_name[0] != '\0')
        return withTrailingSlash(QFileInfo(QFile::decodeName(module->l_name)).absolutePath());
    // Reached when the lookup fails or the entry is the executable's own, whose name is empty; the
    // test override is not consulted here.
    return runningExecutableFolder();
}

void setExecutableFolderForTesting(const QString& folder)
{
    folderOverride().set(folder);
}

} // namespace platform
