// The table of link kinds and the statement that reads their targets.
#include "study/rules/LinkKinds.h"

#include <QStringList>

namespace linkkinds {

const Kind* kindOf(int type)
{
    // The array is built on the first call, and the returned pointers stay valid after that. Only
    // the appendix kind limits its table, to 书本内容 rows whose 类型 is '0'.
    static const Kind kinds[] = {
        {Term, QStringLiteral("名词"), QString(), QStringLiteral("名词"),
         QStringLiteral("关联名词"), readericons::TermLink},
        {Case, QStringLiteral("案例"), QString(), QStringLiteral("案例"),
         QStringLiteral("关联事故"), readericons::CaseLink},
        {Appendix, QStringLiteral("书本内容"), QStringLiteral("类型 = '0'"), QStringLiteral("附录"),
         QStringLiteral("关联附录"), readericons::AppendixLink},
    };
    // The lookup is a linear search; a type such as 0 or 4 gives nullptr.
    for (const Kind& kind : kinds) {
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}

QString selectTargets(const Kind& kind, const QString& columns, const QString& filter)
{
    // `columns` and `filter` are pasted into the text as they are, not bound.
    QString sql = QStringLiteral("select ") + columns + QStringLiteral(" from ") + kind.table;
    QStringList conditions;
    if (!kind.condition.isEmpty())
        conditions << kind.condition;
    if (!filter.isEmpty())
        conditions << filter;
    // For Term with no filter this gives "select * from 名词". For Appendix with "id = ?" it gives
    // "... where 类型 = '0' and id = ?".
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    return sql;
}

} // namespace linkkinds
