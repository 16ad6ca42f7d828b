// Single-value and comma-list lookups on a connection; failures end quietly with empty text.
#include "shell/shared/Lookup.h"

#include "platform/db/Connection.h"

// key binds to the single ? in queryText, and only the first row is read. A missing row, an empty
// column and any std::exception all give the same empty text.
QString LookupValue(db::Connection* connection, const QString& queryText, const QString& key,
                    const QString& column)
{
    if (!connection || !connection->isOpen())
        return {};
    try {
        db::Query query(*connection, queryText, {key});
        if (!query.next())
            return {};
        return query.text(column);
    } catch (const std::exception&) {
        return {};
    }
}

QString NamesInList(db::Connection* connection, const QString& queryText, const QString& codeColumn,
                    const QString& nameColumn, const QString& list)
{
    if (!connection || !connection->isOpen())
        return {};
    try {
        QString names;
        db::Query query(*connection, queryText);
        while (query.next()) {
            // An empty code occurs nowhere, as a text search finds no empty text.
            const QString code = query.text(codeColumn);
            // contains is a substring test on the whole list, not a match on its entries: code "1"
            // is found in the list "10,12". Names come out in the query's row order, not in list
            // order.
            if (code.isEmpty() || !list.contains(code))
                continue;
            if (!names.isEmpty())
                names += QLatin1Char(',');
            names += query.text(nameColumn);
        }
        return names;
    } catch (const std::exception&) {
        return {};
    }
}

QString GetRoleNames(db::Connection* connection, const QString& roleList)
{
    return NamesInList(connection, QStringLiteral("select * from 角色"), QStringLiteral("角色编号"),
                       QStringLiteral("角色名称"), roleList);
}

QString ModuleNamesOf(db::Connection* connection, const QString& permissions)
{
    // Only modules with 系统 = '0' and 删除 = '1' can be named.
    const QString offered = QStringLiteral("select * from 模块 where 系统 = '0' and 删除 = '1'");
    return NamesInList(connection, offered, QStringLiteral("代号"), QStringLiteral("名称"),
                       permissions);
}
