// The process's private temporary folder: made once, readable only by its owner (mode 0700).
#pragma once

#include <QString>

namespace platform {

// The folder with a trailing '/', made once under the system's temporary folder; an empty
// text while it cannot be made. It stays after the process ends, like any temporary
// file another program may still be reading.
QString privateTempFolder();

// Tests point the folder elsewhere; an empty text restores the process's own.
void setPrivateTempFolderForTesting(const QString& folder);

} // namespace platform
