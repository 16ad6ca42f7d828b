// Private temporary folder: mkdtemp under QDir::tempPath(), checked to be a 0700 folder we own.
#include "platform/core/TempFolder.h"

#include "platform/core/FolderPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

FolderOverride& folderOverride()
{
    static FolderOverride folder;
    return folder;
}

QString makePrivateFolder()
{
    // The application name prefixes the folder; an empty name, or one with '/', is replaced so the
    // pattern stays one path component under the temporary folder.
    QString prefix = QCoreApplication::applicationName();
    if (prefix.isEmpty() || prefix.contains('/'))
        prefix = QStringLiteral("app");
    QByteArray pattern =
        QFile::encodeName(QDir::tempPath() + '/' + prefix + QStringLiteral("-XXXXXX"));
    // mkdtemp replaces the six X's inside pattern itself and creates the folder, so pattern then
    // holds the real path.
    if (!::mkdtemp(pattern.data()))
        return {};
    struct stat status {};
    // lstat does not follow links, so a symbolic link at that path fails the S_ISDIR test; the
    // folder must also belong to the effective user and have exactly mode 0700.
    if (::lstat(pattern.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid() || (status.st_mode & 0777) != 0700)
        return {};
    return withTrailingSlash(QFile::decodeName(pattern));
}

} // namespace

QString privateTempFolder()
{
    if (folderOverride().isSet())
        return folderOverride().folder();
    static std::mutex guard;
    static QString folder;
    // The lock makes concurrent first calls create only one folder.
    const std::lock_guard lock(guard);
    // A failed attempt leaves folder empty, so a later call tries again; after a success the same
    // folder is returned for the rest of the process.
    if (folder.isEmpty())
        folder = makePrivateFolder();
    return folder;
}

void setPrivateTempFolderForTesting(const QString& folder)
{
    folderOverride().set(folder);
}

} // namespace platform
