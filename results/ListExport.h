// The Excel export of a result list: the score list's search (every record of its query) into
// tmp.xlsx, or the statistics list's rows into tmp1.xlsx, in the per-user export folder, then
// opened with the desktop's program for workbooks.
#pragma once

#include <QString>
#include <QVariantList>

class QTreeWidget;
class QWidget;

namespace db {
class Connection;
}

// The score list: does nothing when the list shows no row or the connection is not open.
// Every record of listSql (bound to params; the confirmed results newest first when listSql is
// empty) becomes a row. A query without records at export time deletes the old file and saves
// and opens nothing.
void ExportListToExcel(QWidget* window, int shownRows, db::Connection* connection,
                       const QString& listSql, const QVariantList& params);

// The statistics: every row of the list, top to bottom, as shown; nothing when it has no row.
void ExportListToExcel(QWidget* window, const QTreeWidget& list);
