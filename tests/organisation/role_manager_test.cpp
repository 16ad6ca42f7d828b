// The role list driven through its widgets: the roles with their module names, the search, the
// editors it opens with what it lists afterwards, and the checked delete.
#include "organisation/EditJiaoseM.h"
#include "organisation/JiaoseM.h"
#include "tests/fixtures/Fixture.h"
#include "tests/organisation/person_role_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_EditJiaoseM.h"
#include "ui_JiaoseM.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace peopletest;

class RoleManager : public ::testing::Test {
protected:
    // Clears 角色 and adds four roles out of key order. R4 grants only zzzz, which no listed module
    // has. P1 holds R1 and R2 so that the delete test can check the person's 角色 text is left
    // alone.
    RoleManager()
    {
        database.connection().execute("delete from 角色");
        database.role("R2", "乙'组", ",rygl")
            .role("R1", "甲组", ",dwgl,stgl")
            .role("R3", "丙", "")
            .role("R4", "乙'二", ",zzzz");
        database.unit("1010", "总部").person("P1", "zhang", "张三", "pw", "1010", "R1,R2");
    }

    std::unique_ptr<TJiaoseManager> open()
    {
        auto window = std::make_unique<TJiaoseManager>();
        // PageRows 10 puts all four roles on one page.
        widgettest::openWindow(*window, {.Conn = &database.connection(), .PageRows = 10},
                               {800, 480});
        return window;
    }

    Seams seams;
    Fixture database;
};

TEST_F(RoleManager, ListsTheRolesInNumberOrderWithTheModulesTheyGrant)
{
    auto window = open();
    const auto& ui = window->ui();
    // Rows follow 角色编号, not insertion order. Column 2 joins the names of the granted modules with
    // commas and is empty for R3 and R4.
    EXPECT_EQ(column(ui.ListView1, 1), QStringList({"甲组", "乙'组", "丙", "乙'二"}));
    EXPECT_EQ(column(ui.ListView1, 2), QStringList({"单位管理,试题管理", "人员管理", "", ""}));
    EXPECT_EQ(window->PageKeys, QStringList({"R1", "R2", "R3", "R4"}));
    EXPECT_EQ(ui.Label1->text(), "共4条 每页10条  共1页  第1页");
    EXPECT_FALSE(ui.Image2->isEnabled());
    EXPECT_EQ(ui.Image2->cursor().shape(), Qt::ForbiddenCursor);
}

TEST_F(RoleManager, SearchFindsTheNameWithItsQuote)
{
    auto window = open();
    // A lone quote matches the two names that contain one, and no error box appears.
    type(window->ui().Edit2, "'");
    click(window->ui().Image9);
    EXPECT_EQ(window->PageKeys, QStringList({"R2", "R4"}));
    EXPECT_TRUE(seams.boxes().isEmpty());
}

TEST_F(RoleManager, AddAndModifyKeepTheSearchAndViewListsEveryRoleAgain)
{
    auto window = open();
    const auto& ui = window->ui();
    type(ui.Edit2, "乙");
    click(ui.Image9);
    ASSERT_EQ(window->PageKeys, QStringList({"R2", "R4"}));

    // The editor is modal, so the handler must be registered before the click that opens it; it
    // acts while that click has not yet returned.
    whenShown<TEditJiaose>([](TEditJiaose& editor) {
        EXPECT_EQ(editor.windowTitle(), "添加角色");
        EXPECT_EQ(editor.ui().Label2->text(), "添加角色");
        EXPECT_EQ(editor.EditorMode, EditorMode::Add);
        type(editor.ui().Edit2, "乙三");
        click(editor.ui().Image1);
    });
    click(ui.Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"添加数据成功！"});
    // In 角色编号 order: a new record key is digits and comes before R2.
    ASSERT_EQ(column(ui.ListView1, 1), QStringList({"乙三", "乙'组", "乙'二"}));

    // Row 1 is R2 because the new role now sorts first; selecting it enables the modify button.
    clickRow(ui.ListView1, 1);
    ASSERT_TRUE(ui.Image10->isEnabled());
    whenShown<TEditJiaose>([](TEditJiaose& editor) {
        EXPECT_EQ(editor.windowTitle(), "修改角色");
        EXPECT_EQ(editor.EditorMode, EditorMode::Modify);
        EXPECT_EQ(editor.RoleId, "R2");
        // Row 6 is stgl, so R2's names become 人员管理 followed by 试题管理.
        tick(editor.ui().ListView1, 6);
        click(editor.ui().Image1);
    });
    click(ui.Image10);
    EXPECT_EQ(column(ui.ListView1, 2)[1], "人员管理,试题管理");
    EXPECT_EQ(ui.ListView1->topLevelItemCount(), 3) << "the search stays";

    whenShown<TEditJiaose>([](TEditJiaose& editor) {
        EXPECT_EQ(editor.windowTitle(), "查看角色");
        EXPECT_EQ(editor.ui().Label2->text(), "查看角色");
        EXPECT_EQ(editor.EditorMode, EditorMode::View);
        EXPECT_EQ(editor.RoleId, "R4");
        click(editor.ui().Image1);
    });
    // Closing the view editor reloads the list without the search: the four seeded roles plus the
    // added one.
    doubleClickRow(ui.ListView1, 2);
    EXPECT_EQ(ui.ListView1->topLevelItemCount(), 5) << "every role again";
}

TEST_F(RoleManager, DeleteRemovesTheTickedRolesAndLeavesThePersonsRoleLists)
{
    auto window = open();
    const auto& ui = window->ui();
    tick(ui.ListView1, 0);
    tick(ui.ListView1, 2);
    EXPECT_TRUE(ui.Image2->isEnabled());
    EXPECT_EQ(ui.Image2->cursor().shape(), Qt::PointingHandCursor);
    // The confirm box lets the delete through, so R1 and R3 are gone and P1's 角色 text still names
    // R1.
    click(ui.Image2);
    ASSERT_EQ(seams.boxTexts(), QStringList{"是否删除指定的数据？"});
    EXPECT_EQ(window->PageKeys, QStringList({"R2", "R4"}));
    EXPECT_EQ(
        storedText(database.connection(), "select * from 人员 where 人员编号 = ?", "P1", "角色"),
        "R1,R2");
}

} // namespace
