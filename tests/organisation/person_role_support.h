// What the person and role window tests share: clicks and typing on the real widgets, rows of a
// list, ticking a row, and acting on a modal window once the code under test shows it.
#pragma once

#include "platform/core/db/Connection.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/TreeNodes.h"
#include "tests/support/WidgetActions.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace peopletest {

using widgettest::click;
using widgettest::clickNode;
using widgettest::clickRow;
using widgettest::column;
using widgettest::doubleClickRow;
using widgettest::nodeOf;
using widgettest::retype;
using widgettest::ShownWindows;
using widgettest::tick;
using widgettest::tickedRows;
using widgettest::type;
using widgettest::whenShown;

// The flags of the message boxes that the editors' tests check.
using platform::MB_ICONERROR;
using platform::MB_ICONINFORMATION;
using platform::MB_ICONWARNING;
using platform::MB_OK;

using widgettest::choose;

// One column of the first row that a select with one bound value finds; "<none>" without a row.
inline QString storedText(db::Connection& connection, const QString& sql, const QString& key,
                          const QString& columnName)
{
    db::Query query(connection, sql, {key});
    return query.next() ? query.text(columnName) : QStringLiteral("<none>");
}

} // namespace peopletest
