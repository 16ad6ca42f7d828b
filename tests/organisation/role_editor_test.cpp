// The role editor driven through its widgets: the stored 权限 for the ticked modules, the ticks
// a stored 权限 shows, an empty name, a role deleted meanwhile, and view mode.
#include "organisation/EditJiaoseM.h"
#include "tests/fixtures/Fixture.h"
#include "tests/organisation/person_role_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_EditJiaoseM.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace peopletest;

const QString kEveryCode = ",dwgl,rygl,sbmlgl,sbnrgl,mcjsgl,sgalgl,stgl,kszygl,kstmgl,sjgl,jhgl,"
                           "yjpf,cjgl,cjtj,jsgl1,xtgl,dzbbgl";

class RoleEditor : public ::testing::Test {
protected:
    // Mode and role key go in before openWindow; the tests check the controls as soon as open
    // returns, so the stored role is already in them by then.
    std::unique_ptr<TEditJiaose> open(EditorMode mode, const QString& role = {})
    {
        auto editor = std::make_unique<TEditJiaose>();
        editor->EditorMode = mode;
        editor->RoleId = role;
        widgettest::openWindow(*editor, {.Conn = &database.connection()});
        return editor;
    }

    QString stored(const QString& role, const QString& column)
    {
        return storedText(database.connection(), "select * from 角色 where 角色编号 = ?", role,
                          column);
    }

    Seams seams;
    Fixture database;
};

TEST_F(RoleEditor, ListsTheOfferedModulesUnticked)
{
    database.connection().execute(
        "insert into 模块 (代号, 名称, 系统, 删除) values "
        "('hidden1', '系统模块', '1', '1'), ('hidden2', '删除模块', '0', '0')");
    auto editor = open(EditorMode::Add);
    QTreeWidget* list = editor->ui().ListView1;
    ASSERT_EQ(list->topLevelItemCount(), 17);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "单位管理");
    EXPECT_EQ(list->topLevelItem(16)->text(1), "公告管理");
    EXPECT_EQ(editor->PageKeys.join(""), QString(kEveryCode).remove(','));
    EXPECT_TRUE(tickedRows(list).isEmpty());
    EXPECT_TRUE(editor->ui().Edit2->text().isEmpty());
}

// One save: rows are ticked in the given order, and permissions is the 权限 text expected
// afterwards. Ticking a row twice unticks it.
struct TickCase {
    const char* name;
    QList<int> rows;
    QString permissions;
};

// Lets gtest print a failing case by its name alone.
void PrintTo(const TickCase& tickCase, std::ostream* out)
{
    *out << tickCase.name;
}

class RoleEditorTicks : public RoleEditor, public ::testing::WithParamInterface<TickCase> {};

TEST_P(RoleEditorTicks, StoreTheTickedCodesInListOrderEachAfterAComma)
{
    const TickCase& tickCase = GetParam();
    auto editor = open(EditorMode::Add);
    type(editor->ui().Edit2, "教员 ");
    for (int row : tickCase.rows)
        tick(editor->ui().ListView1, row);
    click(editor->ui().Image1);

    ASSERT_EQ(seams.boxTexts(), QStringList{"添加数据成功！"});
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONINFORMATION);
    EXPECT_FALSE(editor->isVisible());
    db::Query added(database.connection(), "select 角色编号, 权限 from 角色 where 角色名称 = ?",
                    {"教员"});
    ASSERT_TRUE(added.next()) << "the name is stored without its trailing blank";
    // The editor makes the new 角色编号 itself, 18 characters long.
    EXPECT_EQ(added.text(0).size(), 18);
    EXPECT_EQ(added.text(1), tickCase.permissions);
}

// The prefix is empty; the generator names each test after TickCase::name.
INSTANTIATE_TEST_SUITE_P(
    , RoleEditorTicks,
    ::testing::Values(TickCase{"none", {}, ""}, TickCase{"one", {0}, ",dwgl"},
                      TickCase{"secondAndFifth", {1, 4}, ",rygl,mcjsgl"},
                      TickCase{"tickedOutOfOrder", {16, 14, 2}, ",sbmlgl,jsgl1,dzbbgl"},
                      TickCase{"tickedTwiceIsUnticked", {3, 3, 5}, ",sgalgl"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoleEditor, EveryModuleTickedByTheToggleStoresEveryCode)
{
    auto editor = open(EditorMode::Add);
    type(editor->ui().Edit2, "全部");
    // The toggle ticks every listed row, so all 17 codes are stored.
    click(editor->ui().Image16);
    EXPECT_EQ(tickedRows(editor->ui().ListView1).size(), 17);
    click(editor->ui().Image1);
    db::Query added(database.connection(), "select 权限 from 角色 where 角色名称 = ?", {"全部"});
    ASSERT_TRUE(added.next());
    EXPECT_EQ(added.text(0), kEveryCode);
}

TEST_F(RoleEditor, AnEmptyNameIsRefusedAndNothingIsWritten)
{
    const int roles = database.count("角色");
    auto editor = open(EditorMode::Add);
    // Blanks alone count as an empty name: the warning shows, the window stays open and the row
    // count is unchanged.
    type(editor->ui().Edit2, "   ");
    tick(editor->ui().ListView1, 0);
    click(editor->ui().Image1);
    ASSERT_EQ(seams.boxTexts(), QStringList{"数据填写不正确，请检查！"});
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONWARNING);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(database.count("角色"), roles);
}

TEST_F(RoleEditor, ModifyShowsTheStoredRoleAndRebuildsItsTextFromTheTicks)
{
    // zzzz is offered by no module: only the ticks are written back.
    database.role("R1", "教员", ",stgl,zzzz,sjgl");
    auto editor = open(EditorMode::Modify, "R1");
    EXPECT_EQ(editor->ui().Edit2->text(), "教员");
    // Rows 6 and 9 hold stgl and sjgl; zzzz has no row and so no tick.
    EXPECT_EQ(tickedRows(editor->ui().ListView1), QList<int>({6, 9}));

    retype(editor->ui().Edit2, "阅卷'人");
    // Ticking row 6 again unticks stgl and row 11 adds yjpf, so the rebuilt text is ",sjgl,yjpf"
    // and zzzz is dropped.
    tick(editor->ui().ListView1, 6);
    tick(editor->ui().ListView1, 11);
    click(editor->ui().Image1);
    ASSERT_EQ(seams.boxTexts(), QStringList{"修改数据成功！"});
    EXPECT_EQ(stored("R1", "角色名称"), "阅卷'人");
    EXPECT_EQ(stored("R1", "权限"), ",sjgl,yjpf");
}

TEST_F(RoleEditor, ACodeInsideALongerGrantedCodeShowsTicked)
{
    database.connection().execute(
        "insert into 模块 (代号, 名称, 系统, 删除) values ('jsgl', '角色查看', '0', '1')");
    database.role("R1", "管理员", ",jsgl1");
    auto editor = open(EditorMode::Modify, "R1");
    // The added jsgl module becomes row 17 after the 17 seeded ones. It is ticked though the role
    // holds only ",jsgl1": a code counts as granted when it occurs anywhere inside the stored
    // text.
    EXPECT_EQ(tickedRows(editor->ui().ListView1), QList<int>({14, 17}));
}

TEST_F(RoleEditor, AModifyOfARoleDeletedMeanwhileFailsAndStaysOpen)
{
    database.role("R1", "教员", ",stgl");
    const int roles = database.count("角色");
    auto editor = open(EditorMode::Modify, "R1");
    database.connection().execute("delete from 角色 where 角色编号 = ?", {"R1"});
    click(editor->ui().Image1);
    ASSERT_EQ(seams.boxTexts(), QStringList{"修改数据失败！"});
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONERROR);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(database.count("角色"), roles - 1) << "no row is added in its place";
}

TEST_F(RoleEditor, ARoleMissingWhenOpenedShowsNothingAndCannotBeSaved)
{
    // No role GONE exists: nothing loads, and the save fails just as it does for a deleted role.
    auto editor = open(EditorMode::Modify, "GONE");
    EXPECT_TRUE(editor->ui().Edit2->text().isEmpty());
    EXPECT_TRUE(tickedRows(editor->ui().ListView1).isEmpty());
    type(editor->ui().Edit2, "新名");
    click(editor->ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"修改数据失败！"});
}

TEST_F(RoleEditor, ViewShowsTheRoleAndOkClosesWithoutWriting)
{
    database.role("R1", "教员", ",stgl");
    auto editor = open(EditorMode::View, "R1");
    EXPECT_EQ(editor->ui().Edit2->text(), "教员");
    EXPECT_TRUE(editor->ui().Edit2->isReadOnly());
    EXPECT_EQ(tickedRows(editor->ui().ListView1), QList<int>({6}));
    // In view mode the tick, the toggle and OK leave 权限 as stored and show no box.
    tick(editor->ui().ListView1, 0);
    click(editor->ui().Image16);
    click(editor->ui().Image1);
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(stored("R1", "权限"), ",stgl");
}

TEST_F(RoleEditor, CancelClosesWithoutWriting)
{
    const int roles = database.count("角色");
    auto editor = open(EditorMode::Add);
    type(editor->ui().Edit2, "教员");
    click(editor->ui().Image2);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(database.count("角色"), roles);
}

} // namespace
