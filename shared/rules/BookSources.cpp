// Lookups in the study library's tables and the entry list of a question.
#include "shared/rules/BookSources.h"

#include "platform/core/db/Connection.h"
#include "shared/rules/Lookup.h"

namespace {

void forEachRow(db::Connection* connection, const QString& sql, const QVariantList& params,
                const QString& textColumn, const KeyAndText& row)
{
    // A null or closed connection returns before any query, so `row` is never called.
    if (!connection || !connection->isOpen())
        return;
    db::Query query(*connection, sql, params);
    // Every table walked here has its key in a column named ID; only the text column differs per
    // caller.
    while (query.next())
        row(query.text(QStringLiteral("ID")), query.text(textColumn));
}

} // namespace

QString GetBookName(db::Connection* connection, const QString& key)
{
    return LookupValue(connection, QStringLiteral("select 名称 from 节点 where ID = ?"), key,
                       QStringLiteral("名称"));
}

QString GetEntryTitle(db::Connection* connection, const QString& key)
{
    return LookupValue(connection, QStringLiteral("select 标题 from 书本内容 where ID = ?"), key,
                       QStringLiteral("标题"));
}

QString GetEntryContent(db::Connection* connection, const QString& key)
{
    // LookupValue reads only the first row, and 内容 is taken by name from all columns.
    return LookupValue(connection, QStringLiteral("select * from 书本内容 where ID = ?"), key,
                       QStringLiteral("内容"));
}

void forEachBook(db::Connection* connection, const KeyAndText& row)
{
    // The type '3' and the excluded root '1' are literals in the statement, so nothing is bound.
    forEachRow(connection,
               QStringLiteral("select * from 节点 where 类型 = '3' and ID <> '1' order by 序号"),
               {}, QStringLiteral("名称"), row);
}

void forEachSpeciality(db::Connection* connection, const QString& bookKey, const KeyAndText& row)
{
    forEachRow(connection, QStringLiteral("select * from 专业 where 书本编号 = ? order by ID"),
               {bookKey}, QStringLiteral("名称"), row);
}

void forEachBookItem(db::Connection* connection, const QString& bookKey, const KeyAndText& row)
{
    forEachRow(
        connection,
        QStringLiteral("select * from 书本内容 where 书本编号 = ? order by 标题 collate PINYIN"),
        {bookKey}, QStringLiteral("标题"), row);
}

QStringList splitEntryIds(const QString& stored)
{
    // Without this check, splitting the empty text would give one empty key instead of none.
    if (stored.isEmpty())
        return {};
    // Parts are neither trimmed nor dropped when empty, so "a,,b" gives three keys, the middle one
    // empty.
    return stored.split(QLatin1Char(','));
}

QString joinEntryIds(const QStringList& keys)
{
    // An empty list joins to the empty text, which splitEntryIds turns back into no key; for
    // non-empty keys without commas the two functions round-trip.
    return keys.join(QLatin1Char(','));
}

bool entryListHas(const QString& stored, const QString& key)
{
    // The empty key is refused first, since a stored list with an empty part such as "a,,b" would
    // otherwise contain it.
    return !key.isEmpty() && splitEntryIds(stored).contains(key);
}

// E.g. a column holding "12,3" with key "3" searches ",3," in ",12,3," and matches; key "2"
// searches ",2," and does not.
QString entryListContains(const QString& listColumn, const QString& keyExpression)
{
    // Commas around both sides make a key match only a whole item of the list; an empty key
    // becomes null and matches nothing.
    return QStringLiteral("instr(',' || %1 || ',', ',' || nullif(%2, '') || ',') > 0")
        .arg(listColumn, keyExpression);
}
