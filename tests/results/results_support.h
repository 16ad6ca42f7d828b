// What the marking and result tests share: stored values read back, a refusing trigger, and the
// widget actions of the window tests.
#pragma once

#include "platform/core/db/Connection.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/WidgetActions.h"

#include <QComboBox>
#include <QTest>

namespace resultstest {

using widgettest::click;
using widgettest::clickRow;
using widgettest::column;
using widgettest::doubleClickRow;
using widgettest::retype;
using widgettest::type;
using widgettest::whenShown;

using platform::MB_ICONERROR;
using platform::MB_ICONWARNING;
using platform::MB_OK;

// Values of one column of a select, row by row.
inline QStringList texts(db::Connection& connection, const QString& sql,
                         const QVariantList& params = {})
{
    db::Query query(connection, sql, params);
    QStringList values;
    while (query.next())
        values << query.text(0);
    return values;
}

// A trigger that refuses `event` on `table` when `when` holds for the row (NEW or OLD).
inline void refuse(db::Connection& connection, const QString& name, const QString& event,
                   const QString& table, const QString& when = "1")
{
    connection.execute("create trigger " + name + " before " + event + " on " + table + " when " +
                       when + " begin select raise(abort, 'refused'); end");
}

// Chooses an entry of a drop-down list with the keyboard, as a user does.
inline void chooseEntry(QComboBox* combo, int entry)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int step = 0; step < entry; ++step)
        QTest::keyClick(combo, Qt::Key_Down);
}

} // namespace resultstest
