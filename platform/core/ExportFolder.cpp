// The per-user export folder, made on first use and checked on every use.
#include "platform/core/ExportFolder.h"

#include "platform/core/FolderPath.h"
#include "platform/core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString exportFolder()
{
    // The setting wins over the default in the home folder; cleanPath removes doubled and trailing
    // separators.
    const QString folder = QDir::cleanPath(
        settings::value("PEMZ_EXPORT_DIR", QDir::homePath() + QStringLiteral("/pemz-export")));
    if (folder.isEmpty())
        return {};
    const QByteArray localPath = QFile::encodeName(QDir(folder).absolutePath());
    const auto makeFolder = [&] {
        // 0700 whatever the umask.
        return ::mkdir(localPath.constData(), 0700) == 0 &&
               ::chmod(localPath.constData(), 0700) == 0;
    };
    // When mkdir fails because a parent is missing, the parents are made and the folder tried once
    // more; an existing folder is left to the check below.
    if (!makeFolder() && errno == ENOENT && QDir().mkpath(QFileInfo(folder).absolutePath()))
        makeFolder();
    struct stat status {};
    // Accepted only as a folder owned by the effective user with no group or other write bit: mode
    // 0775 fails on S_IWGRP.
    if (::stat(localPath.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return {};
    return withTrailingSlash(QFile::decodeName(localPath));
}

QString exportFilePath(const QString& fileName)
{
    // Only a plain file name: no '/', and neither "." nor "..".
    if (fileName.isEmpty() || fileName.contains('/') || fileName == "." || fileName == "..")
        return {};
    const QString folder = exportFolder();
    return folder.isEmpty() ? QString() : folder + fileName;
}

} // namespace platform
