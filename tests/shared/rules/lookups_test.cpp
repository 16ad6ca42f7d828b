// The name lookups of the list windows.
#include "shared/rules/Lookup.h"

#include "tests/fixtures/Fixture.h"

#include <gtest/gtest.h>

namespace {

// p1 belongs to unit 1010, which exists; p2 belongs to unit 99, which does not. Keys with quote or
// "or 1=1" text are taken as plain values and find nothing. A null connection gives empty text.
TEST(NameLookups, FindTheNameOrGiveEmptyText)
{
    Fixture db;
    db.unit("10", "总部").unit("1010", "变电站", "10").person("p1", "zhang", "张三", "pw", "1010");
    db.person("p2", "li", "李四", "pw", "99");
    db.speciality("b1", "变电");
    const QString speciality = db.specialityIds("b1").at(0);
    auto& connection = db.connection();
    connection.execute("insert into 计划 (ID, 标题) values ('j1', '春检')");
    connection.execute(
        "insert into 考试试卷 (计划ID, 试卷编号, 试卷名称) values ('j1', 's1', '甲')");
    // A second paper row reuses paper number s1 under plan j2, which has no plan row.
    connection.execute(
        "insert into 考试试卷 (计划ID, 试卷编号, 试卷名称) values ('j2', 's1', '乙')");

    EXPECT_EQ(GetPersonName(&connection, "p1"), "张三");
    EXPECT_EQ(GetPersonName(&connection, "p1' or '1'='1"), "");
    EXPECT_EQ(GetPersonUnitName(&connection, "p1"), "变电站");
    EXPECT_EQ(GetPersonUnitName(&connection, "p2"), ""); // the unit does not exist
    EXPECT_EQ(GetSpecialityName(&connection, speciality), "变电");
    EXPECT_EQ(GetSpecialityName(&connection, speciality + " or 1=1"), "");
    EXPECT_EQ(GetPlanTitle(&connection, "j1"), "春检");
    EXPECT_EQ(GetPaperName(&connection, "s1"), "甲"); // the first row, whatever the plan
    EXPECT_EQ(GetPaperName(&connection, "s2"), "");
    EXPECT_EQ(GetPersonName(nullptr, "p1"), "");
}

} // namespace
