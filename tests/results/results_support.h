// What the marking and result tests share: stored values read back, a refusing trigger, and the
// widget actions of the window tests.
#pragma once

#include "platform/core/db/Connection.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/StoredValues.h"
#include "tests/support/WidgetActions.h"

#include <QComboBox>
#include <QTest>

namespace resultstest {

using dbtest::refuse;
using dbtest::stored;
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

// Chooses an entry of a drop-down list with the keyboard, as a user does.
inline void chooseEntry(QComboBox* combo, int entry)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int step = 0; step < entry; ++step)
        QTest::keyClick(combo, Qt::Key_Down);
}

} // namespace resultstest
