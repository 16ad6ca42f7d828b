// The attachment store's copies: into upload/, out to the private temporary folder, and out to a
// place the user chose.
#include "shared/rules/AttachmentStore.h"

#include "shared/rules/RecordId.h"

#include "platform/core/Process.h"
#include "platform/core/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Removes only the execute bits, and only when one is set; the read and write bits are kept.
void removeExecutePermission(const QString& path)
{
    const QFile::Permissions permissions = QFile::permissions(path);
    const QFile::Permissions execute =
        QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    if (permissions & execute)
        QFile::setPermissions(path, permissions & ~execute);
}

// Copies what is left of `input` to `output`; false when a block could not be read or written.
bool copyContents(QFile& input, QFileDevice& output)
{
    while (!input.atEnd()) {
        // Copies in blocks of 64 KiB. An empty block before atEnd counts as a failed read.
        const QByteArray block = input.read(1 << 16);
        if (block.isEmpty() || output.write(block) != block.size())
            return false;
    }
    return true;
}

// A folder of our own inside the private temporary folder: made 0700, never a link.
bool ensurePrivateFolder(const QString& folder)
{
    const QFileInfo info(folder);
    // The link is checked before isDir, because isDir follows a link to a folder.
    if (info.isSymLink())
        return false;
    if (info.isDir())
        return true;
    // Made with owner-only read, write and search. This fails when a non-folder entry already has
    // that name.
    return QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

bool isStoredName(const QString& name)
{
    // For example, "123" fails on length; a name of the right length must be all ASCII digits.
    if (name.size() != kRecordIdLength)
        return false;
    for (const QChar character : name)
        if (character < u'0' || character > u'9')
            return false;
    return true;
}

QString attachmentBaseName(const QString& path)
{
    // Takes the later of the two separators; with none, -1 + 1 gives the whole text. For example,
    // "C:\a/b.txt" gives "b.txt", and "dir/" gives an empty text.
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString name = path.mid(separator + 1);
    if (name == u"." || name == u"..")
        return {};
    return name;
}

QString uploadFolder()
{
    return platform::executableFolder() + QStringLiteral("upload/");
}

QString storedFilePath(const QString& storedName)
{
    if (!isStoredName(storedName))
        return {};
    return uploadFolder() + storedName;
}

QString storeFile(const QString& sourcePath)
{
    // isFile rejects folders and paths that do not exist.
    if (!QFileInfo(sourcePath).isFile())
        return {};
    QFile input(sourcePath);
    if (!input.open(QIODevice::ReadOnly))
        return {};
    const QString key = NewRecordId();
    // Made here for the owner alone, whatever the source's mode; never over an existing file.
    QFile output(storedFilePath(key));
    if (!output.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                     QFile::ReadOwner | QFile::WriteOwner))
        return {};
    // After a failed copy the partial file is removed, so the new key is not left naming an
    // incomplete file.
    if (!copyContents(input, output) || !output.flush()) {
        output.remove();
        return {};
    }
    return key;
}

QString privateCopy(const QString& storedName, const QString& fileName)
{
    const QString source = storedFilePath(storedName);
    const QString name = attachmentBaseName(fileName);
    const QString temporary = platform::privateTempFolder();
    if (source.isEmpty() || name.isEmpty() || temporary.isEmpty())
        return {};
    // Each key gets its own folder, so two attachments with the same file name do not meet.
    const QString folder = temporary + storedName;
    if (!ensurePrivateFolder(folder))
        return {};
    const QString target = folder + u'/' + name;
    const QFileInfo earlier(target);
    // A file or dangling link from earlier is removed first, because QFile::copy does not copy
    // over an existing target.
    if ((earlier.exists() || earlier.isSymLink()) && !QFile::remove(target))
        return {};
    if (!QFile::copy(source, target))
        return {};
    // The permissions are set after the copy, whatever mode the copy received.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

bool copyStoredFile(const QString& storedName, const QString& target)
{
    const QString source = storedFilePath(storedName);
    if (source.isEmpty() || target.isEmpty())
        return false;
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        return false;
    // After cancelWriting, commit fails, so a file already at the target stays as it was.
    if (!copyContents(input, output))
        output.cancelWriting();
    if (!output.commit())
        return false;
    // The execute bits are removed only after the commit has written the target.
    removeExecutePermission(target);
    return true;
}
