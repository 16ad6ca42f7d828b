// The links and attachments of one book item as the item editor and the book reader read them.
#pragma once

#include "shared/rules/AttachmentStore.h"
#include "study/rules/TiaomuLink.h"

namespace db {
class Connection;
}

// The 条目关联 rows of the item `itemKey` in the order the database returns them. A row whose
// kind is no whole number is passed over and the rows after it still load; a failing read ends
// quietly with the links read so far.
LinkList LoadItemLinks(db::Connection& connection, const QString& itemKey);

// The item's links, then its attachments appended to `attachments` (LoadAttachments); a failing
// link read does not stop the attachment read.
void LoadItemLinksAndAttachments(db::Connection& connection, const QString& itemKey,
                                 LinkList& links, AttachmentList& attachments);

// Inserts the item's links, each with the kind of its list (linkkinds::Term, Case, Appendix), in
// list order. Runs inside the caller's transaction: a failing insert throws db::Error.
void saveItemLinks(db::Connection& connection, const QString& itemKey, const LinkList& termLinks,
                   const LinkList& caseLinks, const LinkList& appendixLinks);
