// The role picker: roles in number order with the modules they grant, ticked rows handed back
// in list order after OK, nothing after cancel, an empty role table.
#include "organisation/JiaoseListM.h"
#include "tests/fixtures/Fixture.h"
#include "tests/organisation/person_role_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_JiaoseListM.h"

#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace peopletest;

class RolePicker : public ::testing::Test {
protected:
    RolePicker()
    {
        // The delivered administrator role is left out, so each case holds only its own roles.
        database.connection().execute("delete from 角色");
    }

    std::unique_ptr<TJiaoseList> open()
    {
        auto picker = std::make_unique<TJiaoseList>();
        widgettest::openWindow(*picker, {.Conn = &database.connection()});
        return picker;
    }

    Seams seams;
    Fixture database;
};

TEST_F(RolePicker, ListsTheRolesInNumberOrderWithTheModulesTheyGrant)
{
    database.role("R3", "阅卷人", ",yjpf,cjgl")
        .role("R1", "单位员", ",dwgl,rygl")
        .role("R4", "空角色", "")
        .role("R2", "外来", ",zzzz");
    auto picker = open();
    QTreeWidget* list = picker->ui().ListView1;
    // Names appear in key order. Column 1 joins the granted module names and is empty both for an
    // unknown code and for an empty 权限.
    EXPECT_EQ(column(list, 0), QStringList({"单位员", "外来", "阅卷人", "空角色"}));
    EXPECT_EQ(column(list, 1), QStringList({"单位管理,人员管理", "", "阅卷评分,成绩管理", ""}));
    EXPECT_EQ(picker->PageKeys, QStringList({"R1", "R2", "R3", "R4"}));
    EXPECT_TRUE(tickedRows(list).isEmpty()) << "every row starts unticked";
}

TEST_F(RolePicker, TheColumnsFitInsideTheListWithoutAHorizontalScrollBar)
{
    database.role("R1", "单位员", ",dwgl,rygl");
    auto picker = open();
    QTreeWidget* list = picker->ui().ListView1;
    // QTRY_VERIFY keeps running the event loop until Timer1 is no longer active; only then are the
    // widths compared.
    QTRY_VERIFY(!picker->findChild<QTimer*>("Timer1")->isActive());
    EXPECT_LE(list->columnWidth(0) + list->columnWidth(1), list->viewport()->width());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    // COL2 sits at the left edge of column 1, which is the list's x plus the width of column 0.
    EXPECT_EQ(picker->ui().COL2->x(), list->x() + list->columnWidth(0)) << "over its column";
}

TEST_F(RolePicker, OkHandsBackTheTickedRowsInListOrderNotInTickingOrder)
{
    database.role("R1", "甲", ",dwgl")
        .role("R2", "乙", ",rygl")
        .role("R3", "丙", ",stgl")
        .role("R4", "丁", ",sjgl");
    auto picker = open();
    // Rows are ticked as 3 then 1 but handed back as 1 then 3. Names and keys are each joined with
    // commas, with no leading comma.
    tick(picker->ui().ListView1, 3);
    tick(picker->ui().ListView1, 1);
    click(picker->ui().Image1);
    EXPECT_TRUE(picker->Confirmed);
    EXPECT_EQ(picker->PickedRoleNames, "乙,丁");
    EXPECT_EQ(picker->PickedRoleIds, "R2,R4");
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(RolePicker, TwoRolesOfOneNameAreBothListedAndHandedBack)
{
    // Both rows are ticked; their keys keep the two same-named roles apart.
    database.role("R1", "教员", ",stgl").role("R2", "教员", ",sjgl");
    auto picker = open();
    tick(picker->ui().ListView1, 0);
    tick(picker->ui().ListView1, 1);
    click(picker->ui().Image1);
    EXPECT_EQ(picker->PickedRoleNames, "教员,教员");
    EXPECT_EQ(picker->PickedRoleIds, "R1,R2");
}

TEST_F(RolePicker, CancelHandsBackNothing)
{
    database.role("R1", "甲", ",dwgl");
    auto picker = open();
    tick(picker->ui().ListView1, 0);
    // On cancel the ticks are dropped and Confirmed stays false.
    click(picker->ui().Image2);
    EXPECT_FALSE(picker->Confirmed);
    EXPECT_TRUE(picker->PickedRoleNames.isEmpty());
    EXPECT_TRUE(picker->PickedRoleIds.isEmpty());
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(RolePicker, AnEmptyRoleTableGivesAnEmptyListAndOkTwoEmptyTexts)
{
    auto picker = open();
    EXPECT_EQ(picker->ui().ListView1->topLevelItemCount(), 0);
    // OK with no rows still confirms and hands back two empty texts.
    click(picker->ui().Image1);
    EXPECT_TRUE(picker->Confirmed);
    EXPECT_TRUE(picker->PickedRoleNames.isEmpty());
    EXPECT_TRUE(picker->PickedRoleIds.isEmpty());
}

TEST_F(RolePicker, WithoutAConnectionTheListStaysEmpty)
{
    database.role("R1", "甲", ",dwgl");
    auto picker = std::make_unique<TJiaoseList>();
    // Shown without openWindow, so no connection is set: no rows load and no error box appears.
    picker->show();
    EXPECT_EQ(picker->ui().ListView1->topLevelItemCount(), 0);
    EXPECT_TRUE(seams.boxes().isEmpty());
}

} // namespace
