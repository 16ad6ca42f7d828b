// A list's search over one table, counted in one pass over the table: a search that few rows
// match pages through those rows alone instead of walking its ordering over the whole table.
#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

namespace paging {

// select … from <table> [where <conditions>] <order>, on a table with rowids, ordered by a unique
// key.
struct TableSearch {
    QString select;      // "select … from <table>", that table alone
    QString table;       // its name
    QString conditions;  // what follows " where "; empty for every row
    QVariantList values; // the values of the conditions' ?, in order
    QString order;       // " order by <unique key> [desc]"

    // The search's statement, its values being `values`.
    QString sql() const;
};

// The rows a list pages through ("limit ? offset ?" added) and how many they are.
struct CountedRows {
    int total = 0;
    QString sql;
    QVariantList params;
};

// Where no more than this many rows match, the count's pass also keeps them; bound with a page's
// two values, their rowids stay within the 999 values a statement takes.
constexpr int kFewRows = 500;

// Counts the search's rows in one pass over the table in rowid order. When it finds no more than
// kFewRows, the rows to page through are those rows by their rowids, in the search's order;
// otherwise the pass stops there, a count over the rest of the table completes the total, and
// the rows to page through are the search's own statement. Either way they are the search's rows
// in its order; a caller that pages within a read transaction sees the rows the pass counted.
CountedRows countTableSearch(db::Connection& connection, const TableSearch& search);

} // namespace paging
