// Counting a list's search over one table in one pass, and the rows its pages are read from.
#include "shared/rules/TableSearch.h"

#include "platform/core/db/Connection.h"

namespace paging {

// The where part appears only when conditions are non-empty; order is appended as it stands, so it
// must begin with a blank.
QString TableSearch::sql() const
{
    return select + (conditions.isEmpty() ? QString() : QStringLiteral(" where ") + conditions) +
           order;
}

CountedRows countTableSearch(db::Connection& connection, const TableSearch& search)
{
    const QString from = QStringLiteral(" from ") + search.table;
    // The conditions are parenthesised so that an "or" inside them cannot bind with the " rowid >
    // ?" added to the count below.
    const QString where = search.conditions.isEmpty()
                              ? QString()
                              : QStringLiteral(" where (") + search.conditions + QLatin1Char(')');
    QVariantList found;
    {
        db::Query pass(connection,
                       QStringLiteral("select rowid") + from + where +
                           QStringLiteral(" order by rowid"),
                       search.values);
        // Reads at most kFewRows + 1 rowids; the extra one shows that more than kFewRows match.
        while (found.size() <= kFewRows && pass.next())
            found << *pass.storedInteger(0);
    }
    // With no match, the total is 0 and the search's own statement is returned.
    if (found.isEmpty())
        return {0, search.sql(), search.values};
    // With up to kFewRows matches, the rows are picked by their rowids: for 3 found, marks is "?,
    // ?, ?", and the values are those rowids. The search's order still applies.
    if (found.size() <= kFewRows) {
        const QString marks =
            QStringLiteral("?") + QStringLiteral(", ?").repeated(found.size() - 1);
        return {int(found.size()),
                search.select + QStringLiteral(" where rowid in (") + marks + QLatin1Char(')') +
                    search.order,
                found};
    }
    // Here found holds 501 ascending rowids; this counts the matches past the last one, e.g. 99
    // more for a total of 600.
    db::Query rest(connection,
                   QStringLiteral("select count(*)") + from + where +
                       (where.isEmpty() ? QStringLiteral(" where") : QStringLiteral(" and")) +
                       QStringLiteral(" rowid > ?"),
                   search.values + QVariantList{found.last()});
    // A count that returns no row is taken as 0.
    const int restTotal = rest.next() ? int(rest.storedInteger(0).value_or(0)) : 0;
    return {int(found.size()) + restTotal, search.sql(), search.values};
}

} // namespace paging
