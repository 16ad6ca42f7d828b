// Helpers of the import tests: workbooks in the test's private folder, ticking and clicking in
// the import windows, and driving a window that the code under test shows modally.
#pragma once

#include "tests/fixtures/Fixture.h"
#include "tests/support/WidgetActions.h"
#include "tools/workbook/WorkbookFile.h"

#include <QTest>
#include <QTreeWidget>

namespace importtest {

using widgettest::cellCentre;
using widgettest::click;
using widgettest::column;
using widgettest::tickedRows;
using widgettest::whenShown;

// Writes a one-sheet workbook into the fixture's folder and returns its path.
inline QString writeWorkbook(Fixture& fixture, const QString& name, const workbook::Sheet& rows)
{
    const QString path = fixture.folder() + name;
    workbook::write(path, {rows});
    return path;
}

// Clicks the tick box of each row.
inline void tick(QTreeWidget* list, std::initializer_list<int> rows)
{
    for (int row : rows) {
        list->scrollToItem(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, row, 0));
    }
}

} // namespace importtest
