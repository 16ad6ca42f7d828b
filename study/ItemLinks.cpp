// Reading and writing a book item's 条目关联 and 附件 rows.
#include "study/ItemLinks.h"

#include "platform/core/db/Connection.h"
#include "shared/rules/Attachments.h"

// A row whose 类型 is not an integer is skipped, so "2" is kept and "x" is not. A database error
// ends the reading quietly and returns the links read so far.
LinkList LoadItemLinks(db::Connection& connection, const QString& itemKey)
{
    LinkList links;
    try {
        db::Query rows(connection,
                       QStringLiteral("select 关联编号, 类型 from 条目关联 where 条目编号 = ?"),
                       {itemKey});
        while (rows.next()) {
            bool number = false;
            const int kind = rows.text(1).toInt(&number);
            if (number)
                links.append({rows.text(0), kind});
        }
    } catch (const db::Error&) {
    }
    return links;
}

void LoadItemLinksAndAttachments(db::Connection& connection, const QString& itemKey,
                                 LinkList& links, AttachmentList& attachments)
{
    // Links are appended to the given list, not put in place of it, so a caller that reuses the
    // list must clear it first.
    links.append(LoadItemLinks(connection, itemKey));
    LoadAttachments(connection, itemKey, attachments);
}

void saveItemLinks(db::Connection& connection, const QString& itemKey, const LinkList& termLinks,
                   const LinkList& caseLinks, const LinkList& appendixLinks)
{
    const QString insert =
        QStringLiteral("INSERT INTO 条目关联(条目编号,关联编号,类型) VALUES(?,?,?)");
    // Each group sets the 类型 written, not the link's own LinkType: a link in caseLinks is always
    // stored as "2".
    const struct {
        const LinkList& links;
        const char* kind;
    } groups[] = {{termLinks, "1"}, {caseLinks, "2"}, {appendixLinks, "3"}};
    for (const auto& group : groups) {
        for (const TiaomuLink& link : group.links)
            connection.execute(insert, {itemKey, link.TargetId, QString::fromLatin1(group.kind)});
    }
}
