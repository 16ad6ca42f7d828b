// The plan editor driven through its widgets: a plan made with a stored paper for listed persons
// and a drawn paper open to all, saved and reopened; the paper delete that takes effect at once;
// the failed save; a stored value that does not read; times stored with seconds.
#include "papers/EditJihuaM.h"
#include "papers/EditKaoshiEmpM.h"
#include "papers/EditSuijiShijuanM.h"
#include "papers/rules/PlanPapers.h"
#include "platform/core/Clock.h"
#include "shared/widgets/RuleListPanel.h"
#include "tests/papers/plan_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_EditJihuaM.h"
#include "ui_EditKaoshiEmpM.h"
#include "ui_EditSuijiShijuanM.h"
#include "ui_RuleListPanel.h"

#include <gtest/gtest.h>

namespace {

using namespace plantest;

class PlanEditor : public ::testing::Test {
protected:
    PlanEditor() { organisation(database); }

    // The mode and plan id are set before openWindow so the editor can read them when it is shown.
    std::unique_ptr<TEditJihua> open(EditorMode mode, const QString& planId = {})
    {
        auto editor = std::make_unique<TEditJihua>();
        editor->EditorMode = mode;
        editor->PlanId = planId;
        widgettest::openWindow(*editor, context(database));
        return editor;
    }

    // A saved plan with a stored paper for P2 and a drawn paper open to all.
    QString savedPlan()
    {
        // The fields are an empty id, title, maker P1, start date and time, end date and time, an
        // empty field and state "1". SavePlan with true takes the add path, and the id that
        // savedPlan returns is read back from plan afterwards.
        planpapers::PlanRecord plan{{},           "安规",  "P1", "2026-05-01", "08:00",
                                    "2026-05-02", "17:30", "",   "1"};
        shijuan stored;
        // The stored paper S1 is of kind 0 and has one listed person, P2. The drawn paper D1 is of
        // kind 1, has a person count of -1 and an empty list, and carries one rule on book B1.
        stored.Info = {0, "S1", "安规一卷", 100, 60, 90, 1, {"P2"}};
        shijuan drawn;
        drawn.Info = {1, "D1", "抽题卷", 10, 6, 30, -1, {}};
        drawn.Rules = {{"B1", "1", 0, 0, 5, 2}};
        EXPECT_TRUE(planpapers::SavePlan(database.connection(), true, plan, {stored, drawn}));
        return plan.id;
    }

    Seams seams;
    Fixture database;
};

TEST_F(PlanEditor, APlanWithAStoredAndADrawnPaperIsSavedAndReopened)
{
    auto editor = open(EditorMode::Add);
    const auto& ui = editor->ui();
    type(ui.Edit2, "春季安规考试");
    choose(ui.ComboBox2, 1);
    ui.DateTimePicker1->setDate(QDate(2026, 5, 1));
    ui.DateTimePicker2->setTime(QTime(8, 0));
    ui.DateTimePicker3->setDate(QDate(2026, 5, 3));

    // whenShown registers its handler before the click that opens the dialog, because the dialog
    // then runs and closes inside that click.
    whenShown<TEditKaoshiEmp>([](TEditKaoshiEmp& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "添加试卷");
        EXPECT_EQ(dialog.ui().Label2->text(), "考试人员");
        const auto& paper = dialog.ui();
        choose(paper.ComboBox3, 0);
        retype(paper.Edit2, "100");
        retype(paper.Edit3, "60");
        retype(paper.Edit4, "90");
        // The department is chosen by finding key 1001 in PageKeys, so the test does not depend on
        // where that entry sits in the combo.
        choose(paper.ComboBox1, int(dialog.PageKeys.indexOf("1001")));
        tick(paper.ListView1, 0);
        click(paper.Image4);
        click(paper.Image1);
    });
    click(ui.Image4);
    whenShown<TEditKaoshiEmp>([](TEditKaoshiEmp& dialog) {
        const auto& paper = dialog.ui();
        choose(paper.ComboBox2, 1);
        // The second paper is typed in as a new name rather than picked from the list. Its rules
        // come from the rule dialog that Image7 opens.
        type(paper.ComboBox3->lineEdit(), "抽题卷");
        retype(paper.Edit2, "10");
        retype(paper.Edit3, "6");
        retype(paper.Edit4, "30");
        // This handler is registered inside the outer one, so it is armed just before
        // click(paper.Image7) shows the rule dialog.
        whenShown<TEditSuiJIshijuan>([](TEditSuiJIshijuan& rules) {
            const auto& inputs = rules.Rules().ui();
            choose(inputs.ComboBox2, 0);
            choose(inputs.ComboBox4, 0);
            choose(inputs.ComboBox6, 2);
            choose(inputs.ComboBox5, 1);
            type(inputs.Edit3, "5");
            type(inputs.Edit1, "2");
            click(inputs.Image1);
            click(rules.ui().Image4);
        });
        click(paper.Image7);
        // Ticking CheckBox2 makes the drawn paper open to all. After reloading, its person count
        // is -1 and its person list is empty.
        paper.CheckBox2->setChecked(true);
        click(paper.Image1);
    });
    click(ui.Image4);
    // Column 1 names the paper's source: 试卷库 for the stored paper and 试题库 for the drawn one.
    EXPECT_EQ(column(ui.ListView1, 1), QStringList({"试卷库", "试题库"}));
    EXPECT_EQ(column(ui.ListView1, 2), QStringList({"安规一卷", "抽题卷"}));

    click(ui.Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"添加数据成功！"});
    EXPECT_FALSE(editor->isVisible());
    const QString planId = editor->PlanId;
    // A new plan receives an 18-character id, and the editor keeps it in PlanId after closing.
    ASSERT_EQ(planId.size(), 18);
    const std::vector<shijuan> saved = editor->Papers;

    auto reopened = open(EditorMode::Modify, planId);
    const auto& again = reopened->ui();
    EXPECT_EQ(again.Edit2->text(), "春季安规考试");
    EXPECT_EQ(again.ComboBox2->currentIndex(), 1);
    EXPECT_EQ(again.DateTimePicker1->date(), QDate(2026, 5, 1));
    EXPECT_EQ(again.DateTimePicker2->time(), QTime(8, 0));
    // The end time was never touched in the editor and reads back as 23:59.
    EXPECT_EQ(again.DateTimePicker4->time(), QTime(23, 59));
    // Newest row first.
    ASSERT_EQ(reopened->Papers.size(), 2u);
    // Reopened papers come newest first, the reverse of the order they were added.
    EXPECT_EQ(reopened->Papers[0], saved[1]);
    EXPECT_EQ(reopened->Papers[1], saved[0]);
    EXPECT_EQ(reopened->Papers[1].Info.PersonIds, QStringList{"P2"});
    EXPECT_EQ(reopened->Papers[0].Info.PersonCount, -1);
    EXPECT_EQ(reopened->Papers[0].Rules.size(), 1u);

    // Saved again unchanged, it reads back the same.
    click(again.Image1);
    // Saving again updates the existing plan, and the plan still has two papers, not four.
    EXPECT_EQ(seams.boxTexts().last(), "修改数据成功！");
    EXPECT_EQ(planpapers::LoadPlanPapers(database.connection(), planId).size(), 2u);
}

TEST_F(PlanEditor, ARemovedPaperStaysRemovedAfterCancel)
{
    const QString planId = savedPlan();
    auto editor = open(EditorMode::Modify, planId);
    const auto& ui = editor->ui();
    // The drawn paper, added last, is listed first.
    ASSERT_EQ(column(ui.ListView1, 2), QStringList({"抽题卷", "安规一卷"}));
    type(ui.Edit2, "不保存");
    tick(ui.ListView1, 0);
    click(ui.Image5);
    EXPECT_EQ(seams.boxTexts(), QStringList{"是否删除指定的数据？"});
    // The delete asks once for confirmation and removes the row from the list straight away.
    EXPECT_EQ(column(ui.ListView1, 2), QStringList{"安规一卷"});
    click(ui.Image2);

    // After Cancel, the drawn paper is gone from the database and so is its only rule. The title
    // typed before cancelling was never saved.
    const std::vector<shijuan> left = planpapers::LoadPlanPapers(database.connection(), planId);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Info.PaperNo, "S1");
    EXPECT_EQ(database.count("试卷规则"), 0);
    planpapers::PlanRecord plan;
    ASSERT_TRUE(planpapers::readPlan(database.connection(), planId, plan));
    EXPECT_EQ(plan.title, "安规");
}

TEST_F(PlanEditor, AStoredPaperThePlanAlreadyHasIsPassedOver)
{
    const QString planId = savedPlan();
    auto editor = open(EditorMode::Modify, planId);
    const auto& ui = editor->ui();
    whenShown<TEditKaoshiEmp>([](TEditKaoshiEmp& dialog) {
        // Picking S1, which the plan already has, adds nothing, so the count stays at 2.
        choose(dialog.ui().ComboBox3, 0); // 安规一卷 again
        retype(dialog.ui().Edit2, "1");
        retype(dialog.ui().Edit3, "1");
        retype(dialog.ui().Edit4, "1");
        click(dialog.ui().Image1);
    });
    click(ui.Image4);
    EXPECT_EQ(editor->Papers.size(), 2u);

    // Modifying the drawn paper into the stored paper the plan has keeps the entry as it was.
    const shijuan drawn = editor->Papers[0];
    // The row is selected with clickRow, and Image10 then opens the edit dialog for it.
    clickRow(ui.ListView1, 0);
    whenShown<TEditKaoshiEmp>([](TEditKaoshiEmp& dialog) {
        choose(dialog.ui().ComboBox2, 0);
        choose(dialog.ui().ComboBox3, 0);
        click(dialog.ui().Image1);
    });
    click(ui.Image10);
    EXPECT_EQ(editor->Papers[0], drawn);
}

TEST_F(PlanEditor, ASaveThatCannotWriteEverythingReportsFailureAndStaysOpen)
{
    const QString planId = savedPlan();
    auto editor = open(EditorMode::Modify, planId);
    // Deleting the plan underneath the open editor makes the modify step fail.
    database.connection().execute("delete from 计划");
    click(editor->ui().Image1);
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "修改数据失败！");
    // Masking with 0xF0 keeps only the icon bits of the box flags, so the button bits do not
    // affect the check.
    EXPECT_EQ(seams.boxes()[0].flags & 0xF0u, unsigned(platform::MB_ICONERROR));
    EXPECT_TRUE(editor->isVisible());
    // Both plan papers from savedPlan are still there, so the failed save neither removed nor
    // rewrote them.
    EXPECT_EQ(database.count("考试试卷"), 2) << "nothing written";
}

TEST_F(PlanEditor, MissingTitleOrStateIsAskedFor)
{
    auto editor = open(EditorMode::Add);
    type(editor->ui().Edit2, "只有标题");
    click(editor->ui().Image1);
    // A title without a chosen state is refused before anything is written.
    EXPECT_EQ(seams.boxTexts(), QStringList{"数据填写不正确，请检查！"});
    EXPECT_EQ(database.count("计划"), 0);
}

TEST_F(PlanEditor, AStoredValueThatDoesNotReadLeavesItsControlAndThePapersStillLoad)
{
    const QString planId = savedPlan();
    database.connection().execute("update 计划 set 开始日期 = '五月', 执行状态 = 'x'");
    auto editor = open(EditorMode::Modify, planId);
    // The unreadable start date leaves the picker at today's clock date, and state 'x' leaves the
    // combo with no selection. The end date and the papers still load.
    EXPECT_EQ(editor->ui().DateTimePicker1->date(), platform::today());
    EXPECT_EQ(editor->ui().ComboBox2->currentIndex(), -1);
    EXPECT_EQ(editor->ui().DateTimePicker3->date(), QDate(2026, 5, 2));
    EXPECT_EQ(editor->Papers.size(), 2u);
}

TEST_F(PlanEditor, TimesStoredWithSecondsOpenAndSurviveASave)
{
    const QString planId = savedPlan();
    database.connection().execute("update 计划 set 开始时间 = ?, 结束时间 = ?",
                                  {QStringLiteral("08:00:00"), QStringLiteral("17:30:00")});
    auto editor = open(EditorMode::Modify, planId);
    const auto& ui = editor->ui();
    EXPECT_EQ(ui.DateTimePicker1->date(), QDate(2026, 5, 1));
    EXPECT_EQ(ui.DateTimePicker2->time(), QTime(8, 0));
    EXPECT_EQ(ui.DateTimePicker3->date(), QDate(2026, 5, 2));
    EXPECT_EQ(ui.DateTimePicker4->time(), QTime(17, 30));

    retype(ui.Edit2, "安规复考");
    click(ui.Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"修改数据成功！"});
    planpapers::PlanRecord plan;
    ASSERT_TRUE(planpapers::readPlan(database.connection(), planId, plan));
    EXPECT_EQ(plan.title, "安规复考");
    // Times read with seconds are written back as hours and minutes: 08:00:00 is saved as 08:00.
    EXPECT_EQ(QStringList({plan.startDate, plan.startTime, plan.endDate, plan.endTime}),
              QStringList({"2026-05-01", "08:00", "2026-05-02", "17:30"}));
}

TEST_F(PlanEditor, ViewModeLocksTheEditorAndOkWritesNothing)
{
    const QString planId = savedPlan();
    auto editor = open(EditorMode::View, planId);
    const auto& ui = editor->ui();
    EXPECT_TRUE(ui.Edit2->isReadOnly());
    EXPECT_FALSE(ui.Image4->isEnabled());
    EXPECT_FALSE(ui.Image5->isEnabled());
    // In view mode the editor is read-only, the add and delete buttons are disabled, and rows
    // cannot be ticked.
    EXPECT_FALSE(ui.ListView1->topLevelItem(0)->flags().testFlag(Qt::ItemIsUserCheckable));
    whenShown<TEditKaoshiEmp>([](TEditKaoshiEmp& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "查看试卷");
        EXPECT_EQ(dialog.EditorMode, EditorMode::View);
    });
    // Double-clicking opens the paper dialog in view mode. OK then closes the editor without
    // showing a box.
    doubleClickRow(ui.ListView1, 1);
    click(ui.Image1);
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_FALSE(editor->isVisible());
}

} // namespace
