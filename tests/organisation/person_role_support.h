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
using widgettest::type;
using widgettest::whenShown;

// The flags of the message boxes that the editors' tests check.
using platform::MB_ICONERROR;
using platform::MB_ICONINFORMATION;
using platform::MB_ICONWARNING;
using platform::MB_OK;

using widgettest::choose;

// Flips a row's tick as a user does with the keyboard: the row made current, then Space.
inline void tick(QTreeWidget* list, int row)
{
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(row));
    QTest::keyClick(list->viewport(), Qt::Key_Space);
}

inline QStringList ticked(const QTreeWidget* list)
{
    QStringList rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
            rows << QString::number(row);
    }
    return rows;
}

// One column of the first row that a select with one bound value finds; "<none>" without a row.
inline QString storedText(db::Connection& connection, const QString& sql, const QString& key,
                          const QString& columnName)
{
    db::Query query(connection, sql, {key});
    return query.next() ? query.text(columnName) : QStringLiteral("<none>");
}

} // namespace peopletest
