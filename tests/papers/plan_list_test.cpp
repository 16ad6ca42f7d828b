// The plan list driven through its widgets: its rows, the owner rule, the search, the delete and
// the editor it opens.
#include "papers/EditJihuaM.h"
#include "papers/jihuaM.h"
#include "shared/widgets/PagedList.h"
#include "tests/papers/plan_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_EditJihuaM.h"
#include "ui_jihuaM.h"

#include <gtest/gtest.h>

namespace {

using namespace plantest;

class PlanList : public ::testing::Test {
protected:
    PlanList()
    {
        organisation(database);
        // The clock is fixed at 2026-05-10 09:00, which makes J1 and J3 plans that start and end
        // today.
        seams.setNow(QDateTime(QDate(2026, 5, 10), QTime(9, 0)));
        plan("J1", "安规春考", "P1", "2026-05-10", "2026-05-10", "0");
        plan("J2", "运规考试", "P2", "2026-05-12", "2026-05-20", "1");
        plan("J3", "安规秋考", "P2", "2026-05-10", "2026-05-10", "2");
        // J4's maker GONE is not a person, and its state 9 has no name.
        plan("J4", "旧计划", "GONE", "2026-04-01", "2026-04-02", "9");
        // This is J1's plan paper, which a later delete of J1 is expected to leave in place.
        database.connection().execute("insert into 考试试卷(计划ID, 试卷编号) values ('J1', 'S1')");
    }

    void plan(const QString& id, const QString& title, const QString& maker, const QString& start,
              const QString& end, const QString& state)
    {
        database.connection().execute(
            "insert into 计划(ID,标题,制订人,开始日期,开始时间,结束日期,结束时间,执行状态) "
            "values (?,?,?,?,'08:00',?,'17:00',?)",
            {id, title, maker, start, end, state});
    }

    std::unique_ptr<TjihuaManager> open(const QString& empNo, const QString& roles)
    {
        auto window = std::make_unique<TjihuaManager>();
        widgettest::openWindow(*window, context(database, empNo, roles), {801, 517});
        return window;
    }

    Seams seams;
    Fixture database;
};

TEST_F(PlanList, AnAdministratorSeesEveryPlanNewestFirst)
{
    // A role list containing 系统管理员 shows every plan in descending key order.
    auto window = open("P1", "出题人,系统管理员");
    const auto& ui = window->ui();
    EXPECT_EQ(window->PageKeys, QStringList({"J4", "J3", "J2", "J1"}));
    // J4's maker column is blank because GONE names no person.
    EXPECT_EQ(column(ui.ListView1, 2), QStringList({"", "李四", "李四", "张三"}));
    EXPECT_EQ(column(ui.ListView1, 3)[3], "2026-05-10 08:00");
    // States 0, 1 and 2 show as 未执行, 执行中 and 已执行, while the unknown 9 shows as stored.
    EXPECT_EQ(column(ui.ListView1, 5), QStringList({"9", "已执行", "执行中", "未执行"}));
    EXPECT_EQ(ui.DateTimePicker1->date(), QDate(2026, 5, 10));
}

TEST_F(PlanList, OthersSeeTheirOwnPlansButSearchEveryMaker)
{
    // 系统管理员组 is not the administrator role, because roles match as whole names. P1 therefore sees
    // only its own J1.
    auto window = open("P1", "系统管理员组");
    const auto& ui = window->ui();
    EXPECT_EQ(window->PageKeys, QStringList{"J1"});

    // Both pickers on today: plans that start today or later and end today or earlier.
    click(ui.Image9);
    // The search covers every maker, so J3 from P2 appears. J2 is left out because it ends on
    // 05-20, after today.
    EXPECT_EQ(window->PageKeys, QStringList({"J3", "J1"}));
    type(ui.Edit3, "李");
    // 李 matches the maker name 李四, leaving only J3.
    click(ui.Image9);
    EXPECT_EQ(window->PageKeys, QStringList{"J3"});
    retype(ui.Edit3, "");
    choose(ui.ComboBox1, 1);
    click(ui.Image9);
    EXPECT_EQ(window->PageKeys, QStringList{"J1"}) << "未执行 is state 0";
    choose(ui.ComboBox1, 0);
    // The quote stays part of the searched title, so nothing matches.
    type(ui.Edit2, "安规'");
    click(ui.Image9);
    EXPECT_TRUE(window->PageKeys.isEmpty()) << "a quote is part of the title";

    // Another maker's plan is not deleted, only the user's own, and only its plan row.
    retype(ui.Edit2, "安规");
    click(ui.Image9);
    ASSERT_EQ(window->PageKeys, QStringList({"J3", "J1"}));
    // J3 and J1 are ticked, but only J1, which belongs to P1, is deleted. 考试试卷 keeps J1's row, so
    // its count stays at 1.
    tick(ui.ListView1, 0);
    tick(ui.ListView1, 1);
    click(ui.Image2);
    EXPECT_EQ(seams.boxTexts(), QStringList{"是否删除指定的数据？"});
    EXPECT_EQ(window->PageKeys, QStringList{"J3"});
    EXPECT_EQ(database.count("计划"), 3);
    EXPECT_EQ(database.count("考试试卷"), 1);
}

TEST_F(PlanList, AnAdministratorDeletesAnyTickedPlan)
{
    auto window = open("P1", "系统管理员");
    // The administrator's ticks on J4 and J3 remove both.
    tick(window->ui().ListView1, 0);
    tick(window->ui().ListView1, 1);
    click(window->ui().Image2);
    EXPECT_EQ(window->PageKeys, QStringList({"J2", "J1"}));
}

TEST_F(PlanList, AStartAfterTheEndIsRefused)
{
    auto window = open("P1", "系统管理员");
    const auto& ui = window->ui();
    ui.DateTimePicker1->setDate(QDate(2026, 6, 1));
    click(ui.Image9);
    EXPECT_EQ(seams.boxTexts(), QStringList{"开始时间不能大于结束时间，请再次输入！"});
    EXPECT_EQ(window->PageKeys.size(), 4) << "the list stays";
    ui.DateTimePicker2->setFocus();
    // Stepping the end date down runs the same check again, which raises a second box. Afterwards
    // both pickers hold the same date.
    QTest::keyClick(ui.DateTimePicker2, Qt::Key_Down); // the end moves back a unit
    EXPECT_EQ(seams.boxTexts().size(), 2);
    EXPECT_EQ(ui.DateTimePicker1->date(), ui.DateTimePicker2->date());
}

TEST_F(PlanList, TheEditorOpensInItsThreeModes)
{
    auto window = open("P2", "出题人");
    const auto& ui = window->ui();
    // P2 with the 出题人 role sees only its own plans, J3 and J2.
    ASSERT_EQ(window->PageKeys, QStringList({"J3", "J2"}));
    whenShown<TEditJihua>([](TEditJihua& editor) {
        EXPECT_EQ(editor.windowTitle(), "添加计划");
        EXPECT_EQ(editor.ui().Label2->text(), "添加计划");
        EXPECT_EQ(editor.EditorMode, EditorMode::Add);
        type(editor.ui().Edit2, "新计划");
        choose(editor.ui().ComboBox2, 0);
        click(editor.ui().Image1);
    });
    click(ui.Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"添加数据成功！"});
    // Keys of new records are digits and sort before the letters of these fixture keys.
    ASSERT_EQ(column(ui.ListView1, 1), QStringList({"安规秋考", "运规考试", "新计划"}));
    // The new plan's maker shows as 李四, the name of the opener P2.
    EXPECT_EQ(column(ui.ListView1, 2)[2], "李四");

    clickRow(ui.ListView1, 1);
    whenShown<TEditJihua>([](TEditJihua& editor) {
        EXPECT_EQ(editor.windowTitle(), "修改计划");
        EXPECT_EQ(editor.PlanId, "J2");
        editor.ui().Edit2->setText("运规考试改");
        click(editor.ui().Image1);
    });
    // Image10 opens the selected J2 for modification, and the list reflects the new title after
    // OK.
    click(ui.Image10);
    EXPECT_EQ(column(ui.ListView1, 1)[1], "运规考试改");

    whenShown<TEditJihua>([](TEditJihua& editor) {
        EXPECT_EQ(editor.windowTitle(), "查看计划");
        EXPECT_EQ(editor.EditorMode, EditorMode::View);
        EXPECT_EQ(editor.PlanId, "J3");
    });
    // Double-clicking row 0 opens J3 in view mode.
    doubleClickRow(ui.ListView1, 0);
}

} // namespace
