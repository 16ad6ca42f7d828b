// Folder texts with their trailing '/', and the test override of a folder.
#include "platform/core/FolderPath.h"

namespace platform {

QString withTrailingSlash(QString folder)
{
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

void FolderOverride::set(const QString& folder)
{
    folder_ = folder.isEmpty() ? QString() : withTrailingSlash(folder);
}

} // namespace platform
