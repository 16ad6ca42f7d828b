// Shell open through QDesktopServices unless a test has replaced the handler.
#include "platform/core/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {
namespace {

ShellOpenHandler& handler()
{
    static ShellOpenHandler current;
    return current;
}

} // namespace

bool openWithShell(const QString& path)
{
    if (handler())
        return handler()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

ShellOpenHandler setShellOpenHandler(ShellOpenHandler replacement)
{
    return std::exchange(handler(), std::move(replacement));
}

} // namespace platform
