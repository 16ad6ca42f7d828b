// The 附件 rows of the record editors.
#include "shared/rules/Attachments.h"

#include "platform/core/db/Connection.h"

// Each row becomes one appended entry; the list is not cleared first, so entries already in it
// stay ahead of the loaded ones.
void LoadAttachments(db::Connection& connection, const QString& ownerKey,
                     AttachmentList& attachments)
{
    try {
        db::Query rows(connection, QStringLiteral("select * from 附件 where 编号 = ?"), {ownerKey});
        while (rows.next())
            attachments.append({rows.text(QStringLiteral("关联")),
                                rows.text(QStringLiteral("文件名称")),
                                rows.text(QStringLiteral("说明"))});
    } catch (const db::Error&) {
    }
}

void SaveAttachments(db::Connection& connection, const QString& ownerKey,
                     const AttachmentList& attachments)
{
    // An empty list writes no row; an insert that throws leaves the inserts before it to the
    // caller's transaction.
    for (const StrUploadFile& attachment : attachments)
        connection.execute(
            QStringLiteral("INSERT INTO 附件(编号,文件名称,说明,关联) VALUES(?,?,?,?)"),
            {ownerKey, attachment.FileName, attachment.Description, attachment.StoredName});
}

void deleteAttachments(db::Connection& connection, const QString& ownerKey)
{
    connection.execute(QStringLiteral("delete from 附件 where 编号 = ?"), {ownerKey});
}

int saveRecordWithAttachments(db::Connection& connection, const QString& key, bool adding,
                              const std::function<int()>& writeRecord,
                              const AttachmentList& attachments,
                              const std::function<void()>& writeMore)
{
    try {
        db::Transaction transaction(connection);
        const int written = writeRecord();
        // Zero or fewer changed rows returns before commit, so no attachment row is deleted or
        // written for a record statement that changed nothing.
        if (written <= 0)
            return 0;
        // On a modify the old rows go first, so inserting the edited list below replaces them
        // instead of adding to them; an add has none to delete.
        if (!adding)
            deleteAttachments(connection, key);
        if (writeMore)
            writeMore();
        SaveAttachments(connection, key, attachments);
        // Commit is reached only after every step above returned normally; a db::Error from any of
        // them jumps to the handler without it.
        transaction.commit();
        return written;
    } catch (const db::Error&) {
        return 0;
    }
}
