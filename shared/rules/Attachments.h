// A record's attachments as its editor keeps them: the list read from and written to the 附件 rows
// of the record.
#pragma once

#include "shared/rules/AttachmentStore.h"

#include <functional>

namespace db {
class Connection;
}

// Appends the 附件 rows of `ownerKey` to `attachments` in the order the database returns them.
// A failing read ends quietly, keeping the records appended so far.
void LoadAttachments(db::Connection& connection, const QString& ownerKey,
                     AttachmentList& attachments);

// Inserts one 附件 row per record of `attachments`, in list order, under `ownerKey`; deletes
// nothing. Runs inside the caller's transaction: a failing insert throws db::Error, so the caller
// rolls the whole save back and reports it.
void SaveAttachments(db::Connection& connection, const QString& ownerKey,
                     const AttachmentList& attachments);

// Deletes every 附件 row of `ownerKey` (before a modified record's list is written again).
void deleteAttachments(db::Connection& connection, const QString& ownerKey);

// One save of a record with its attachments, in one transaction: `writeRecord` runs the record's
// INSERT or UPDATE and returns the rows it changed. Only when it changed a row are the record's
// old attachment rows deleted (not on an add), `writeMore` run (the record's other dependent rows)
// and `attachments` inserted, and everything committed. Returns the rows the record statement
// changed; 0 when nothing was written, a failing statement included.
int saveRecordWithAttachments(db::Connection& connection, const QString& key, bool adding,
                              const std::function<int()>& writeRecord,
                              const AttachmentList& attachments,
                              const std::function<void()>& writeMore = {});
