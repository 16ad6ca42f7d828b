// The per-user folder that exports with fixed file names are written into, so that no two users
// share a target and no shared temporary folder is used.
#pragma once

#include <QString>

namespace platform {

// The folder with a trailing '/': PEMZ_EXPORT_DIR when it is set, else "pemz-export" in the
// home folder. Made (mode 0700) when missing. An empty text when it cannot be made, or when it
// is not a folder of this user that only this user may write.
QString exportFolder();

// The export folder followed by fileName; an empty text when there is no export folder or
// fileName is not a plain file name.
QString exportFilePath(const QString& fileName);

} // namespace platform
