// The attachment store, the folder upload/ beside the host executable whose files are named by
// record keys. No widgets: editors and tests call it directly.
#pragma once

#include <QList>
#include <QString>

// One attachment in memory: the stored copy's name in upload/ (附件.关联), the file's name when
// it was added (文件名称) and the user's description (说明).
struct StrUploadFile {
    QString StoredName;
    QString FileName;
    QString Description;

    bool operator==(const StrUploadFile&) const = default;
};
using AttachmentList = QList<StrUploadFile>;

// Whether `name` has the form of a record key (18 ASCII digits); only such a name is ever
// joined to the store's folder.
bool isStoredName(const QString& name);

// The last part of a path split at '/' and '\'; an empty text for "", "." and "..".
QString attachmentBaseName(const QString& path);

// executableFolder() + "upload/".
QString uploadFolder();

// The stored file's path; an empty text unless `storedName` is a record key.
QString storedFilePath(const QString& storedName);

// Copies a regular file into the store under a new key, never over an existing file, readable
// and writable by the owner only. Returns the key, or an empty text when nothing was stored.
QString storeFile(const QString& sourcePath);

// A fresh copy of a stored file in the process's private temporary folder, in a folder of its
// own named by the key, under the base name of `fileName`, readable and writable by the owner
// only. Returns its path, or an empty text when no copy was made.
QString privateCopy(const QString& storedName, const QString& fileName);

// Copies a stored file to `target`, replacing a file already there only once the whole copy has
// been written; the copy has no execute permission. false when the target was not written.
bool copyStoredFile(const QString& storedName, const QString& target);
