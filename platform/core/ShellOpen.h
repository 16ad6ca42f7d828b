// Opening a file with the program the desktop associates with it, behind a seam tests replace.
#pragma once

#include <QString>
#include <functional>

namespace platform {

// Asks the desktop to open the local file; true when the request was handed on.
bool openWithShell(const QString& path);

// Replaces the desktop opener; an empty handler restores it. Returns the previous handler.
using ShellOpenHandler = std::function<bool(const QString& path)>;
ShellOpenHandler setShellOpenHandler(ShellOpenHandler handler);

} // namespace platform
