// Single-value and comma-list lookups on a connection; failures end quietly with empty text.
#include "shared/rules/Lookup.h"

#include "platform/core/db/Connection.h"

QString LookupValue(db::Connection* connection, const QString& queryText, const QString& key,
                    const QString& column)
{
    // Checked before any query, so a missing or closed connection gives the empty text without
    // touching the database.
    if (!connection || !connection->isOpen())
        return {};
    // Every std::exception from binding, stepping or reading becomes the empty text, so a caller
    // cannot tell a failure from a missing row.
    try {
        db::Query query(*connection, queryText, {key});
        // Only the first row is read; further matching rows are ignored.
        if (!query.next())
            return {};
        return query.text(column);
    } catch (const std::exception&) {
        return {};
    }
}

QString namesInList(db::Connection* connection, const QString& queryText, const QString& codeColumn,
                    const QString& nameColumn, const QString& list)
{
    if (!connection || !connection->isOpen())
        return {};
    try {
        QString names;
        // The whole table is read and filtered in code, because the list is matched by a text
        // search rather than in the statement.
        db::Query query(*connection, queryText);
        while (query.next()) {
            // An empty code occurs nowhere, as a text search finds no empty text.
            const QString code = query.text(codeColumn);
            // list.contains is a substring test: code "1" also matches the list "12,3", since it
            // occurs inside "12".
            if (code.isEmpty() || !list.contains(code))
                continue;
            // A comma goes only between names, so one match gives just its name and no match gives
            // the empty text.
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
    return namesInList(connection, QStringLiteral("select * from 角色"), QStringLiteral("角色编号"),
                       QStringLiteral("角色名称"), roleList);
}

QString ModuleNamesOf(db::Connection* connection, const QString& permissions)
{
    // Both conditions are literals in the text, as namesInList runs its statement without
    // parameters.
    const QString offered = QStringLiteral("select * from 模块 where 系统 = '0' and 删除 = '1'");
    return namesInList(connection, offered, QStringLiteral("代号"), QStringLiteral("名称"),
                       permissions);
}

// Each lookup from here on is a LookupValue on a statement ending in "= ?", so each shares its
// empty-on-failure result.
QString GetPersonName(db::Connection* connection, const QString& personNo)
{
    return LookupValue(connection, QStringLiteral("select 姓名 from 人员 where 人员编号 = ?"),
                       personNo, QStringLiteral("姓名"));
}

QString GetSpecialityName(db::Connection* connection, const QString& specialityId)
{
    bool whole = false;
    // The trimmed text must convert as a whole integer: " 42 " passes, while "4.2" or "" return
    // empty without a query.
    specialityId.trimmed().toLongLong(&whole);
    if (!whole)
        return {};
    // Bound as text against the integer column: SQLite gives the value the column's affinity.
    return LookupValue(connection, QStringLiteral("select 名称 from 专业 where ID = ?"),
                       specialityId.trimmed(), QStringLiteral("名称"));
}

QString GetPlanTitle(db::Connection* connection, const QString& planId)
{
    return LookupValue(connection, QStringLiteral("select 标题 from 计划 where ID = ?"), planId,
                       QStringLiteral("标题"));
}

QString GetPaperName(db::Connection* connection, const QString& paperNo)
{
    // limit 1 lets the statement pick a single row when several plans share a 试卷编号; which row that
    // is, the database decides.
    return LookupValue(connection,
                       QStringLiteral("select 试卷名称 from 考试试卷 where 试卷编号 = ? limit 1"),
                       paperNo, QStringLiteral("试卷名称"));
}

QString GetPersonUnitName(db::Connection* connection, const QString& personNo)
{
    // The two tables are joined in the where clause, and the person is matched by the bound 人员编号.
    return LookupValue(connection,
                       QStringLiteral("select 单位名称 from 人员, 部门单位 where 人员编号 = ? "
                                      "and 人员.所属单位 = 部门单位.单位编号"),
                       personNo, QStringLiteral("单位名称"));
}
