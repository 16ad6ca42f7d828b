// Named mutex as an flock'ed file; the descriptor stays open until the process ends.
#include "platform/core/NamedMutex.h"

#include <QDir>
#include <QList>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Descriptors of the locks taken; closing one releases its lock.
QList<int>& heldLocks()
{
    static QList<int> descriptors;
    return descriptors;
}

QString lockFolder()
{
    // The runtime folder is taken as it stands, with none of the checks below.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime;
    // mkdir may fail because the folder exists; lstat then checks what is there without following
    // a link: a folder of this uid with no group or other bits.
    const QString folder = QStringLiteral("/tmp/named-mutex-%1").arg(::getuid());
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid() || (info.st_mode & 0077) != 0)
        return {};
    return folder;
}

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains('/') && name != "." && name != "..";
}

} // namespace

NamedMutexResult createNamedMutex(const QString& name)
{
    const QString folder = lockFolder();
    if (folder.isEmpty() || !isPlainName(name))
        return NamedMutexResult::Failed;
    const QByteArray path = QFile::encodeName(folder + '/' + name + ".lock");
    // O_NOFOLLOW refuses a link as the lock file; O_CLOEXEC keeps started programs from inheriting
    // the descriptor and with it the lock.
    const int descriptor =
        ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return NamedMutexResult::Failed;
    // Non-blocking: EWOULDBLOCK means another open of the file holds the lock, even one made by
    // this process for the same name.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(descriptor);
        return busy ? NamedMutexResult::AlreadyExists : NamedMutexResult::Failed;
    }
    // Kept open, so the lock lasts until the process ends or the testing release.
    heldLocks().append(descriptor);
    return NamedMutexResult::Created;
}

void releaseNamedMutexesForTesting()
{
    // Closing each descriptor drops its lock, so the names can be taken again.
    for (int descriptor : heldLocks())
        ::close(descriptor);
    heldLocks().clear();
}

} // namespace platform
