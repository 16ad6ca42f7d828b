// What the study library tests share: rows of the study tables written straight into the fixture's
// database, stored values read back, and the widget actions of the window tests.
#pragma once

#include "platform/core/db/Connection.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/StoredValues.h"
#include "tests/support/TreeNodes.h"
#include "tests/support/WidgetActions.h"

#include <QInputMethodEvent>
#include <QTest>
#include <QTreeWidget>

namespace studytest {

using dbtest::refuse;
using dbtest::stored;
using widgettest::click;
using widgettest::clickNode;
using widgettest::clickRow;
using widgettest::column;
using widgettest::doubleClickRow;
using widgettest::nodeOf;
using widgettest::retype;
using widgettest::ShownWindows;
using widgettest::tick;
using widgettest::type;
using widgettest::typeText;
using widgettest::whenShown;

using platform::MB_ICONERROR;
using platform::MB_ICONINFORMATION;
using platform::MB_ICONQUESTION;
using platform::MB_ICONWARNING;
using platform::MB_OK;
using platform::MB_YESNO;

// A 节点 row; the kind is written as text, as the catalogue editor binds it.
inline void node(db::Connection& connection, const QString& id, const QString& name,
                 const QString& kind, const QString& parent, int number)
{
    connection.execute("insert into 节点 (ID, 名称, 类型, 上级编号, 序号) values (?, ?, ?, ?, ?)",
                       {id, name, kind, parent, number});
}

// A 名词 or 案例 row.
inline void record(db::Connection& connection, const QString& table, const QString& id,
                   const QString& title, const QString& content)
{
    connection.execute("insert into " + table + " (ID, 标题, 内容) values (?, ?, ?)",
                       {id, title, content});
}

inline void attachment(db::Connection& connection, const QString& owner, const QString& fileName,
                       const QString& description, const QString& storedName)
{
    connection.execute("insert into 附件 (编号, 文件名称, 说明, 关联) values (?, ?, ?, ?)",
                       {owner, fileName, description, storedName});
}

} // namespace studytest
