// What the question bank's window tests share: a library of two books with entries, a bank of
// questions of two authors, choosing in combos and lists as a user does, and the login contexts
// of an administrator and of an author.
#pragma once

#include "shared/rules/LoginContext.h"
#include "tests/fixtures/Fixture.h"
#include "tests/support/StoredValues.h"
#include "tests/support/WidgetActions.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

namespace banktest {

using dbtest::stored;
using widgettest::click;
using widgettest::clickRow;
using widgettest::column;
using widgettest::doubleClickRow;
using widgettest::itemsOf;
using widgettest::selectedOf;
using widgettest::tick;
using widgettest::type;
using widgettest::whenShown;

// Two books (B1 before B2) with entries; B1's entries E1, E2, E3 are in pinyin order of title.
inline void addLibrary(Fixture& database)
{
    database.studyBook("B2", "配电安全规程", 1)
        .studyBook("B1", "变电安全规程", 0)
        .studyEntry("E2", "B1", "倒闸操作", "断开电源。")
        .studyEntry("E1", "B1", "安全总则", "总则内容")
        .studyEntry("E3", "B1", "附录 安全标志", "")
        .studyEntry("E9", "B2", "配电总则", "配电内容");
}

inline LoginContext administrator(Fixture& database, int pageRows = 10)
{
    return {.Conn = &database.connection(),
            .EmpName = "李管理",
            .EmpNo = "A1",
            .RoleNames = "出题人,系统管理员",
            .PageRows = pageRows};
}

inline LoginContext author(Fixture& database, const QString& empNo, int pageRows = 10)
{
    return {.Conn = &database.connection(),
            .EmpNo = empNo,
            .RoleNames = "出题人",
            .PageRows = pageRows};
}

using widgettest::choose;

// Clicks an item of a list; with `add` the click adds it to the selection (Ctrl held).
inline void clickItem(QListWidget* list, int row, bool add = false)
{
    const QRect item = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, add ? Qt::ControlModifier : Qt::NoModifier,
                      item.center());
}

} // namespace banktest
