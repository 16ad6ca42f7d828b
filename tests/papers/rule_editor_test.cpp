// The rule editor driven through its widgets: the rules handed in, add, change, delete, the
// totals line, OK and close, and the view mode.
#include "papers/EditSuijiShijuanM.h"
#include "shared/widgets/RuleListPanel.h"
#include "tests/papers/plan_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_EditSuijiShijuanM.h"
#include "ui_RuleListPanel.h"

#include <gtest/gtest.h>

namespace {

using namespace plantest;

// Each test gets a fresh seams object and a fresh database seeded by organisation(). The seams
// member is declared before the database, so it is built first and destroyed last.
class RuleEditor : public ::testing::Test {
protected:
    RuleEditor()
    {
        // The organisation must be in place before the speciality ids are read, since
        // specialityIds("B1") queries the rows it inserts.
        organisation(database);
        // Book B1 needs at least two specialities here. The tests expect index 0 to show as 变电 and
        // index 1 as 线路 in the list's speciality column.
        const QStringList specialities = database.specialityIds("B1");
        substation = specialities[0];
        line = specialities[1];
    }

    // The mode and the handed-in rules are set before openWindow, so the window starts from them.
    // The caller owns the returned editor, which is destroyed at the end of the test.
    std::unique_ptr<TEditSuiJIshijuan> open(std::vector<ShiJuanGuize> given,
                                            EditorMode mode = EditorMode::Modify)
    {
        auto editor = std::make_unique<TEditSuiJIshijuan>();
        editor->EditorMode = mode;
        editor->GivenRules = std::move(given);
        widgettest::openWindow(*editor, context(database));
        return editor;
    }

    // Fills the six inputs: book and speciality by position, then type, difficulty, numbers.
    static void fill(RuleListPanel& panel, int book, int speciality, int type, int difficulty,
                     const QString& points, const QString& count)
    {
        // choose selects by position, so each index depends on the order of a combo box's entries.
        // For example, fill(panel, 0, 1, 5, 1, "3", "4") gives the rule {"B1", line, 5, 1, 3, 4}:
        // book, speciality, type, difficulty, points per question and number of questions.
        const auto& ui = panel.ui();
        choose(ui.ComboBox2, book);
        choose(ui.ComboBox4, speciality);
        choose(ui.ComboBox6, type);
        choose(ui.ComboBox5, difficulty);
        retype(ui.Edit3, points);
        retype(ui.Edit1, count);
    }

    // The label is found by its object name, and a null result means no such label exists. That is
    // why the first test asserts non-null before reading the text.
    QLabel* totals(TEditSuiJIshijuan& editor) { return editor.findChild<QLabel*>("Label2"); }

    // Gathers the texts of the boxes shown (boxTexts) and hands out scripted answers to questions
    // (answerNext).
    Seams seams;
    Fixture database;
    QString substation, line;
};

// The ids of the given rules are shown as names. The totals are 2 + 10 = 12 questions and 5×2 +
// 2×10 = 30 points. Change stays disabled until a row is clicked, and OK hands back the rules
// unchanged.
TEST_F(RuleEditor, ShowsTheGivenRulesWithTheirTotals)
{
    auto editor = open({{"B1", substation, 5, 0, 5, 2}, {"B1", line, 8, 2, 2, 10}});
    const auto& list = editor->Rules().ui().ListView1;
    EXPECT_EQ(column(list, 1), QStringList({"安规", "安规"}));
    EXPECT_EQ(column(list, 2), QStringList({"变电", "线路"}));
    EXPECT_EQ(column(list, 3), QStringList({"名词解释题", "案例分析题"}));
    EXPECT_EQ(column(list, 4), QStringList({"简单", "困难"}));
    ASSERT_NE(totals(*editor), nullptr);
    EXPECT_EQ(totals(*editor)->text(), "共 12 题  共 30 分");
    EXPECT_FALSE(editor->Rules().ui().Image10->isEnabled());
    click(editor->ui().Image4);
    EXPECT_EQ(editor->GivenRules, (std::vector<ShiJuanGuize>{{"B1", substation, 5, 0, 5, 2},
                                                             {"B1", line, 8, 2, 2, 10}}));
}

TEST_F(RuleEditor, AddChangeAndDeleteWorkOnTheCopiesUntilOk)
{
    auto editor = open({});
    RuleListPanel& panel = editor->Rules();
    EXPECT_EQ(totals(*editor)->text(), "共 0 题  共 0 分");

    // Two rules are added: 4 questions of 3 points and 10 of 2 points. That gives 14 questions and
    // 12 + 20 = 32 points.
    fill(panel, 0, 1, 5, 1, "3", "4");
    click(panel.ui().Image1);
    fill(panel, 1, 0, 0, 2, "2", "10");
    click(panel.ui().Image1);
    EXPECT_EQ(column(panel.ui().ListView1, 3), QStringList({"名词解释", "单选题"}));
    EXPECT_EQ(totals(*editor)->text(), "共 14 题  共 32 分");

    // A click loads the rule into the inputs; change rewrites it.
    clickRow(panel.ui().ListView1, 0);
    EXPECT_EQ(panel.ui().ComboBox4->currentText(), "线路");
    EXPECT_EQ(panel.ui().Edit1->text(), "4");
    ASSERT_TRUE(panel.ui().Image10->isEnabled());
    retype(panel.ui().Edit1, "6");
    click(panel.ui().Image10);
    // Raising the first rule's count from 4 to 6 adds 2 questions and 2×3 = 6 points, giving 16
    // and 38.
    EXPECT_EQ(totals(*editor)->text(), "共 16 题  共 38 分");

    // An empty input adds nothing.
    retype(panel.ui().Edit3, "");
    click(panel.ui().Image1);
    // Emptying the points input makes Add show one box and leaves the list at two rows.
    EXPECT_EQ(seams.boxTexts(), QStringList{"数据填写不正确，请检查！"});
    EXPECT_EQ(panel.ui().ListView1->topLevelItemCount(), 2);

    tick(panel.ui().ListView1, 1);
    EXPECT_TRUE(panel.ui().Image2->isEnabled());
    // The first delete is answered no, so both rules stay. The second click is not scripted and
    // does delete the ticked second row. That leaves 6 questions × 3 points = 18 points.
    seams.answerNext(platform::IDNO);
    click(panel.ui().Image2);
    EXPECT_EQ(panel.WorkingRules().size(), 2u);
    click(panel.ui().Image2);
    const std::vector<ShiJuanGuize> left{{"B1", line, 5, 1, 3, 6}};
    EXPECT_EQ(panel.WorkingRules(), left);
    EXPECT_EQ(totals(*editor)->text(), "共 6 题  共 18 分");
    // All edits act on the panel's working copy. GivenRules changes only when OK (Image4) is
    // clicked.
    EXPECT_TRUE(editor->GivenRules.empty()) << "nothing handed back before OK";
    click(editor->ui().Image4);
    EXPECT_EQ(editor->GivenRules, left);
}

// Close (Image5) discards the rule added after opening, so GivenRules stays as handed in.
TEST_F(RuleEditor, CloseHandsNothingBack)
{
    const std::vector<ShiJuanGuize> given{{"B1", substation, 0, 0, 1, 1}};
    auto editor = open(given);
    fill(editor->Rules(), 0, 0, 1, 1, "2", "2");
    click(editor->Rules().ui().Image1);
    click(editor->ui().Image5);
    EXPECT_EQ(editor->GivenRules, given);
}

// In view mode the rows carry no check box, the inputs and buttons are disabled, and Edit3 is
// read-only. Clicking a row fills nothing, and clicking Image16 still leaves delete disabled. OK
// leaves both GivenRules and the working copy equal to what was handed in.
TEST_F(RuleEditor, ViewModeLocksTheListAndHandsNothingBack)
{
    const std::vector<ShiJuanGuize> given{{"B1", substation, 0, 0, 1, 1}, {"B1", line, 1, 1, 2, 2}};
    auto editor = open(given, EditorMode::View);
    const auto& ui = editor->Rules().ui();
    EXPECT_FALSE(ui.ListView1->topLevelItem(0)->flags().testFlag(Qt::ItemIsUserCheckable));
    for (QWidget* locked :
         std::initializer_list<QWidget*>{ui.ComboBox2, ui.ComboBox4, ui.ComboBox5, ui.ComboBox6,
                                         ui.Image1, ui.Image2, ui.Image10})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    EXPECT_TRUE(ui.Edit3->isReadOnly());
    clickRow(ui.ListView1, 1);
    EXPECT_TRUE(ui.Edit1->text().isEmpty()) << "a click loads nothing";
    click(ui.Image16);
    EXPECT_FALSE(ui.Image2->isEnabled());
    click(editor->ui().Image4);
    EXPECT_EQ(editor->GivenRules, given);
    EXPECT_EQ(editor->Rules().WorkingRules(), given);
}

} // namespace
