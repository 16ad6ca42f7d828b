// Reading and writing a book item's 条目关联 and 附件 rows.
#include "study/rules/ItemLinks.h"

#include "platform/core/db/Connection.h"
#include "platform/core/db/PreparedStatement.h"
#include "shared/rules/Attachments.h"
#include "study/rules/LinkKinds.h"

LinkList LoadItemLinks(db::Connection& connection, const QString& itemKey)
{
    LinkList links;
    try {
        // Column 0 is the target key and column 1 the kind; both are read by position, not by
        // name.
        db::Query rows(connection,
                       QStringLiteral("select 关联编号, 类型 from 条目关联 where 条目编号 = ?"),
                       {itemKey});
        while (rows.next()) {
            bool number = false;
            // Any whole number is taken as the kind, even one that is no linkkinds::Type. For
            // example, "2" gives Case and "x" skips the row.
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
    // The loaded links are appended, so links already in `links` stay ahead of them.
    links.append(LoadItemLinks(connection, itemKey));
    LoadAttachments(connection, itemKey, attachments);
}

void saveItemLinks(db::Connection& connection, const QString& itemKey, const LinkList& termLinks,
                   const LinkList& caseLinks, const LinkList& appendixLinks)
{
    // The statement is prepared once and executed once per link.
    db::PreparedStatement insert(
        connection, QStringLiteral("INSERT INTO 条目关联(条目编号,关联编号,类型) VALUES(?,?,?)"));
    // The groups hold references to the three lists, not copies. They are inserted in order:
    // terms, then cases, then appendix items.
    const struct {
        const LinkList& links;
        linkkinds::Type kind;
    } groups[] = {{termLinks, linkkinds::Term},
                  {caseLinks, linkkinds::Case},
                  {appendixLinks, linkkinds::Appendix}};
    for (const auto& group : groups) {
        // The kind is stored as its number in text, for example Appendix as "3". No earlier rows
        // of the item are removed here.
        for (const TiaomuLink& link : group.links)
            insert.execute({itemKey, link.TargetId, QString::number(group.kind)});
    }
}
