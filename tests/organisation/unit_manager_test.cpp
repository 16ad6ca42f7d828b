// The unit manager window driven by clicks and typing: the top unit of an empty table, showing a
// unit, add with its refusals, modify, branch delete and the workbook choice of the import.
#include "organisation/danweiManager.h"
#include "platform/widgets/FileDialog.h"
#include "tests/fixtures/Fixture.h"
#include "tests/organisation/manager_windows.h"
#include "tests/support/Seams.h"
#include "tests/support/WidgetActions.h"
#include "ui_danweiManager.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using managertest::clickNode;
using managertest::node;
using widgettest::click;
using widgettest::retype;
using widgettest::type;

using platform::MB_ICONERROR;
using platform::MB_ICONQUESTION;
using platform::MB_ICONWARNING;
using platform::MB_OK;
using platform::MB_YESNO;

// Each test gets a fresh fixture, so the unit table and the recorded message boxes start empty
// every time. Members are built in the order declared, so seams exists before database and
// outlives it.
class UnitManager : public ::testing::Test {
protected:
    // Tree mode 1 with unit "1010" shows the tree from the top unit. The tree-mode-zero test
    // passes 0 and the user's own unit instead. The caller owns the window through the returned
    // pointer.
    std::unique_ptr<TunitManager> open(int treeMode = 1,
                                       const QString& unitNo = QStringLiteral("1010"))
    {
        return managertest::openUnitManager(database, treeMode, unitNo);
    }

    // Returns an empty optional when no row has that code, which is how the delete tests prove
    // that a unit is gone.
    std::optional<UnitRow> row(const QString& code) { return database.unitRow(code); }

    // Buttons 添加, 修改, 删除, 保存, 导入 enabled.
    static std::array<bool, 5> buttons(TunitManager& window)
    {
        // The array follows the button meanings, not the widget numbers. So {true, true, true,
        // false, true} means that every button except 保存 is enabled.
        const auto& ui = window.ui();
        return {ui.Image1->isEnabled(), ui.Image4->isEnabled(), ui.Image2->isEnabled(),
                ui.Image3->isEnabled(), ui.Image6->isEnabled()};
    }

    // The new code is the parent code with the typed segment appended: "1010" with "01" becomes
    // "101001". Kind, category and date keep whatever the add left in their editors.
    void addUnder(TunitManager& window, const QString& parent, const QString& segment,
                  const QString& name)
    {
        clickNode(window, parent);
        click(window.ui().Image1);
        type(window.ui().Edit2, segment);
        type(window.ui().Edit3, name);
        click(window.ui().Image3);
    }

    // Seams collects the message boxes the window shows and can script their answers. The tests
    // read it through boxes(), boxTexts() and answerNext().
    Seams seams;
    Fixture database;
};

// An empty table is seeded with one row, 1010 总部, whose parent is "-1" and whose kind, category
// and date are empty. The tree shows that row alone, and every button stays disabled until a node
// is clicked.
TEST_F(UnitManager, AnEmptyTableGetsTheTopUnitShownAsTheOnlyNode)
{
    auto window = open();
    EXPECT_EQ(database.count("部门单位"), 1);
    const auto top = row("1010");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->name, "总部");
    EXPECT_EQ(top->parent, "-1");
    EXPECT_TRUE(top->kind.isEmpty());
    EXPECT_TRUE(top->category.isEmpty());
    EXPECT_TRUE(top->date.isEmpty());

    QTreeWidget* tree = window->ui().TreeView1;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "总部");
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(buttons(*window), (std::array<bool, 5>{false, false, false, false, false}));

    // Showing the seeded top unit reads no kind or date from its empty texts.
    clickNode(*window, "1010");
    EXPECT_TRUE(seams.boxes().isEmpty());
    // For the top of the tree, Edit1 holds the whole code and the segment editor stays empty.
    EXPECT_EQ(window->ui().Edit1->text(), "1010");
    EXPECT_TRUE(window->ui().Edit2->text().isEmpty());
}

TEST_F(UnitManager, ClickingAUnitShowsItsDetailsReadOnly)
{
    // The arguments after the parent are kind, category and date. Kind 2 shows as RadioButton3, so
    // the radio index is the kind plus one. The add test bears this out from the other side:
    // RadioButton2 is stored as kind "1".
    database.unit("1010", "总部").unit("101001", "一部", "1010", 2, "机关", "2020-03-15");
    auto window = open();
    clickNode(*window, "101001");
    const auto& ui = window->ui();
    // The code "101001" is split into its parent part "1010" in Edit1 and its last two characters
    // "01" in Edit2.
    EXPECT_EQ(ui.Edit1->text(), "1010");
    EXPECT_EQ(ui.Edit2->text(), "01");
    EXPECT_EQ(ui.Edit3->text(), "一部");
    EXPECT_EQ(ui.Edit4->text(), "机关");
    EXPECT_TRUE(ui.RadioButton3->isChecked());
    EXPECT_EQ(ui.DateTimePicker1->date(), QDate(2020, 3, 15));
    EXPECT_TRUE(ui.Edit2->isReadOnly() && ui.Edit3->isReadOnly() && ui.Edit4->isReadOnly());
    EXPECT_FALSE(ui.RadioButton1->isEnabled() || ui.DateTimePicker1->isEnabled());
    // While a unit is only shown, 保存 is the one button disabled.
    EXPECT_EQ(buttons(*window), (std::array<bool, 5>{true, true, true, false, true}));
}

TEST_F(UnitManager, AClickOnTheEmptyPartOfTheTreeKeepsTheSelectedUnitForTheButtons)
{
    database.unit("1010", "总部").unit("101001", "一部", "1010").unit("101002", "二部", "1010");
    auto window = open();
    QTreeWidget* tree = window->ui().TreeView1;
    clickNode(*window, "101001");
    // The point is 5 pixels above the viewport's bottom edge, below the three rows. The click must
    // not clear or change the current selection.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      QPoint(10, tree->viewport()->height() - 5));

    ASSERT_EQ(tree->selectedItems().size(), 1);
    EXPECT_EQ(window->ui().Edit3->text(), "一部");
    EXPECT_EQ(buttons(*window), (std::array<bool, 5>{true, true, true, false, true}));
    // No answer is scripted here, and the default reply to the confirmation lets the delete go
    // through.
    click(window->ui().Image2);
    EXPECT_EQ(seams.boxTexts(), QStringList({"是否删除指定的数据？", "数据删除成功！"}))
        << "删除 deletes the selected unit";
    EXPECT_FALSE(row("101001"));
    EXPECT_TRUE(row("101002"));
}

TEST_F(UnitManager, AddCreatesTheUnitUnderTheSelectedOneAndRefusesItsCodeTwice)
{
    auto window = open();
    clickNode(*window, "1010");
    click(window->ui().Image1);
    // While an add is open, only 保存 is enabled, so the user cannot start a second edit.
    EXPECT_EQ(buttons(*window), (std::array<bool, 5>{false, false, false, true, false}));
    EXPECT_EQ(window->ui().Edit1->text(), "1010");
    type(window->ui().Edit2, "01");
    // The quote must be stored as typed. The row read back later still holds "安全部'1".
    type(window->ui().Edit3, "安全部'1");
    type(window->ui().Edit4, "机关");
    window->ui().RadioButton2->setFocus();
    // Space on the focused radio button checks it as a user would. The test expects the kind to be
    // stored as "1".
    QTest::keyClick(window->ui().RadioButton2, Qt::Key_Space);
    window->ui().DateTimePicker1->setDate(QDate(2021, 5, 6));
    click(window->ui().Image3);

    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "数据保存成功！");
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    // The success box is expected with a warning icon, not an information icon.
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONWARNING);
    const auto added = row("101001");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->name, "安全部'1");
    EXPECT_EQ(added->parent, "1010");
    EXPECT_EQ(added->kind, "1");
    EXPECT_EQ(added->category, "机关");
    EXPECT_EQ(added->date, "2021-05-06");
    ASSERT_NE(node(*window, "101001"), nullptr);
    // After a save the new node is in the tree, but no node is selected.
    EXPECT_TRUE(window->ui().TreeView1->selectedItems().isEmpty());

    // Adding the same segment under 1010 again would give 101001 a second time. The add is refused
    // with an error box, the count stays 2 and the first row keeps its name.
    addUnder(*window, "1010", "01", "另一部");
    EXPECT_EQ(seams.boxes().last().text, "该单位编码已经存在，请重新填写！");
    EXPECT_EQ(seams.boxes().last().flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(database.count("部门单位"), 2);
    EXPECT_EQ(row("101001")->name, "安全部'1");
}

// Name is only the test's name suffix. Segment and unitName are typed into the add form, and
// message is the one error box expected.
struct RefusedAdd {
    const char* name;
    const char* segment;
    const char* unitName;
    const char* message;
};

// Lets gtest print a failing case by its name rather than by the struct's raw bytes.
void PrintTo(const RefusedAdd& refused, std::ostream* out)
{
    *out << refused.name;
}

// Combines the unit-manager fixture with one RefusedAdd per test instance.
class RefusedAdds : public UnitManager, public ::testing::WithParamInterface<RefusedAdd> {};

TEST_P(RefusedAdds, ShowTheirMessageAndStoreNothing)
{
    const RefusedAdd& refused = GetParam();
    // The new unit goes under 101001, so an accepted segment "02" would have made 10100102.
    database.unit("1010", "总部").unit("101001", "一部", "1010");
    auto window = open();
    addUnder(*window, "101001", QString::fromUtf8(refused.segment),
             QString::fromUtf8(refused.unitName));

    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, QString::fromUtf8(refused.message));
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONERROR);
    // Two rows, the seeded ones, means the refused add stored nothing.
    EXPECT_EQ(database.count("部门单位"), 2);
    EXPECT_TRUE(window->ui().Image3->isEnabled()) << "the add can be corrected and saved";
}

const char* const kSegmentMessage = "单位编码必须为两位数据或字母组成，请重新填写！";
const char* const kIncompleteMessage = "重要信息填写不完整，请检查！";

// The empty prefix and the name generator give tests such as
// RefusedAdds.ShowTheirMessageAndStoreNothing/oneCharacter. "blankName" expects the incomplete
// message, so a name of only blanks counts as missing.
INSTANTIATE_TEST_SUITE_P(
    , RefusedAdds,
    ::testing::Values(RefusedAdd{"oneCharacter", "1", "新部门", kSegmentMessage},
                      RefusedAdd{"noSegment", "", "新部门", kSegmentMessage},
                      RefusedAdd{"punctuation", "0'", "新部门", kSegmentMessage},
                      RefusedAdd{"chinese", "部门", "新部门", kSegmentMessage},
                      RefusedAdd{"missingName", "02", "", kIncompleteMessage},
                      RefusedAdd{"blankName", "02", "  ", kIncompleteMessage}),
    [](const auto& info) { return std::string(info.param.name); });

// The top unit has no segment of its own, yet its save succeeds. The segment check therefore does
// not apply to it, and its parent stays "-1".
TEST_F(UnitManager, ModifyingTheTopUnitNeedsOnlyItsName)
{
    database.unit("1010", "总部");
    auto window = open();
    clickNode(*window, "1010");
    click(window->ui().Image4);
    EXPECT_TRUE(window->ui().Edit2->isReadOnly());
    EXPECT_FALSE(window->ui().Edit3->isReadOnly());
    retype(window->ui().Edit3, "集团总部");
    type(window->ui().Edit4, "总公司");
    click(window->ui().Image3);

    EXPECT_EQ(seams.boxTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(row("1010")->name, "集团总部");
    EXPECT_EQ(row("1010")->category, "总公司");
    EXPECT_EQ(row("1010")->parent, "-1");
    // The tree node's text follows the new name without reopening the window.
    EXPECT_EQ(window->ui().TreeView1->topLevelItem(0)->text(0), "集团总部");
}

// The date was never touched in the form and is stored unchanged. The count staying 2 shows that
// modify updates the row rather than adding one.
TEST_F(UnitManager, ModifyingAUnitKeepsItsCode)
{
    database.unit("1010", "总部").unit("101001", "一部", "1010", 0, "旧", "2019-01-02");
    auto window = open();
    clickNode(*window, "101001");
    click(window->ui().Image4);
    retype(window->ui().Edit3, "一处");
    click(window->ui().Image3);
    EXPECT_EQ(seams.boxTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(row("101001")->name, "一处");
    EXPECT_EQ(row("101001")->date, "2019-01-02");
    EXPECT_EQ(database.count("部门单位"), 2);
}

// In mode 0 the user's unit 101001 is the top of the tree. Saving its new name is refused with the
// segment message and the name stays 一部.
TEST_F(UnitManager, InTreeModeZeroTheUsersOwnUnitIsTheTopAndNeitherModifiedNorDeleted)
{
    database.unit("1010", "总部").unit("101001", "一部", "1010").unit("10100101", "一组", "101001");
    auto window = open(0, "101001");
    ASSERT_EQ(window->ui().TreeView1->topLevelItem(0)->text(0), "一部");

    clickNode(*window, "101001");
    click(window->ui().Image4);
    retype(window->ui().Edit3, "改名");
    click(window->ui().Image3);
    EXPECT_EQ(seams.boxTexts(), QStringList{kSegmentMessage});
    EXPECT_EQ(row("101001")->name, "一部");

    clickNode(*window, "101001");
    // The confirmation gets the same unscripted answer that lets a delete through elsewhere. Even
    // so, all three rows remain and no success box follows.
    click(window->ui().Image2);
    EXPECT_EQ(database.count("部门单位"), 3);
    EXPECT_EQ(seams.boxTexts(), QStringList({kSegmentMessage, "是否删除指定的数据？"}));
}

TEST_F(UnitManager, DeleteRemovesTheUnitWithItsBranchAndLeavesItsSibling)
{
    // This builds six rows: 101001 with a child and a grandchild, and 101002 with one child.
    database.unit("1010", "总部")
        .unit("101001", "一部", "1010")
        .unit("10100101", "一组", "101001")
        .unit("1010010101", "一班", "10100101")
        .unit("101002", "二部", "1010")
        .unit("10100201", "二组", "101002");
    auto window = open();

    clickNode(*window, "101001");
    // Only this first confirmation is answered "no", so that click deletes nothing.
    seams.answerNext(platform::IDNO);
    click(window->ui().Image2);
    EXPECT_EQ(database.count("部门单位"), 6);

    click(window->ui().Image2);
    // Three boxes are recorded: the refused question, the second question and the success message.
    // The success box is expected with the question icon.
    ASSERT_EQ(seams.boxes().size(), 3);
    EXPECT_EQ(seams.boxes()[1].text, "是否删除指定的数据？");
    EXPECT_EQ(seams.boxes()[1].caption, "删除数据");
    EXPECT_EQ(seams.boxes()[1].flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(seams.boxes()[2].text, "数据删除成功！");
    EXPECT_EQ(seams.boxes()[2].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[2].flags, MB_OK | MB_ICONQUESTION);

    // Deleting 101001 also removes 10100101 and 1010010101, leaving 6 − 3 = 3 rows.
    EXPECT_FALSE(row("101001"));
    EXPECT_FALSE(row("10100101"));
    EXPECT_FALSE(row("1010010101"));
    EXPECT_TRUE(row("101002"));
    EXPECT_TRUE(row("10100201"));
    EXPECT_EQ(node(*window, "101001"), nullptr);
    EXPECT_NE(node(*window, "101002"), nullptr);
}

TEST_F(UnitManager, TheTopOfTheTreeIsNeverDeleted)
{
    database.unit("1010", "总部").unit("101001", "一部", "1010");
    auto window = open();
    // The top is refused after the question, with no success box.
    clickNode(*window, "1010");
    click(window->ui().Image2);
    EXPECT_EQ(database.count("部门单位"), 2);
    EXPECT_EQ(seams.boxTexts(), QStringList{"是否删除指定的数据？"});
}

TEST_F(UnitManager, TheEditorPanelStaysCentredUnderItsTitle)
{
    auto window = open();
    for (const int width : {900, 700, 300}) {
        window->resize(width, 500);
        const auto& ui = window->ui();
        // Panel3 is centred in Panel6, and its x is held at 0 when Panel6 is narrower. Image5
        // starts where Panel3 starts, and Label6 follows right after Image5, at every width tried.
        EXPECT_EQ(ui.Panel3->x(), std::max(0, (ui.Panel6->width() - ui.Panel3->width()) / 2));
        EXPECT_EQ(ui.Image5->x(), ui.Panel3->x());
        EXPECT_EQ(ui.Label6->x(), ui.Image5->x() + ui.Image5->width());
    }
}

TEST_F(UnitManager, ImportAsksForAnXlsWorkbookOfTheSelectedUnit)
{
    database.unit("1010", "总部");
    auto window = open();
    QList<platform::FileDialogCall> calls;
    // The handler records each file dialog call and returns an empty path, as a cancelled choice
    // would. Nothing is imported and no box is shown.
    platform::setFileDialogHandler([&](const platform::FileDialogCall& call) {
        calls << call;
        return QString();
    });
    clickNode(*window, "1010");
    click(window->ui().Image6);
    // The handler is global. It is cleared before the assertions so that an early return cannot
    // leave it installed for later tests.
    platform::setFileDialogHandler({});

    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].kind, platform::FileDialogCall::Open);
    EXPECT_EQ(calls[0].filter, "*.xls");
    EXPECT_EQ(database.count("部门单位"), 1);
    EXPECT_TRUE(seams.boxes().isEmpty());
}

} // namespace
