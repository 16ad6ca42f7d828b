// What the plan window tests share: the rows of a small organisation with books, specialities
// and stored papers, and choosing, ticking and typing as a user does.
#pragma once

#include "platform/core/db/Connection.h"
#include "shared/rules/LoginContext.h"
#include "tests/fixtures/Fixture.h"
#include "tests/support/WidgetActions.h"

#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

namespace plantest {

using namespace widgettest;

using widgettest::choose;

// A double click on a row of a one-column list, on its text.
inline void doubleClickName(QTreeWidget* list, int row)
{
    const QPoint centre = cellCentre(list, row, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre);
}

inline void storedPaper(Fixture& database, const QString& id, const QString& name)
{
    database.connection().execute("insert into 试卷(ID, 名称, 作者) values (?, ?, 'P1')",
                                  {id, name});
}

// Units 10 总部 > 1001 变电 > 100101 一班, 11 外单位; persons in each; two books with
// specialities; two stored papers.
inline void organisation(Fixture& database)
{
    database.unit("10", "总部")
        .unit("1001", "变电", "10")
        .unit("100101", "一班", "1001")
        .unit("11", "外单位")
        .person("P1", "p1", "张三", "pw", "10")
        .person("P2", "p2", "李四", "pw", "1001")
        .person("P3", "p3", "王五", "pw", "100101")
        .person("P4", "p4", "赵六", "pw", "11")
        .studyBook("B1", "安规", 1)
        .studyBook("B2", "运规", 2)
        .speciality("B1", "变电")
        .speciality("B1", "线路")
        .speciality("B2", "调度");
    storedPaper(database, "S1", "安规一卷");
    storedPaper(database, "S2", "安规二卷");
}

inline LoginContext context(Fixture& database, const QString& empNo = "P1",
                            const QString& roles = "系统管理员")
{
    return {.Conn = &database.connection(),
            .EmpNo = empNo,
            .UnitNo = "10",
            .RootUnitNo = "10",
            .RoleNames = roles,
            .PageRows = 10,
            .UnitTreeMode = 1};
}

} // namespace plantest
