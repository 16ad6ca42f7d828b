// The person manager driven through its widgets: the list before and after a unit click, the
// cells of a row, the search, the checked delete, the editors it opens with what it lists
// afterwards, and the workbook choice of the import.
#include "organisation/EditEmpM.h"
#include "organisation/renyuanManagr.h"
#include "platform/widgets/FileDialog.h"
#include "tests/fixtures/Fixture.h"
#include "tests/organisation/manager_windows.h"
#include "tests/organisation/person_role_support.h"
#include "tests/support/Seams.h"
#include "ui_EditEmpM.h"
#include "ui_renyuanManagr.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace peopletest;

// The page label when nothing is listed: every count is zero.
const QString kEmptyLabel = "共0条 每页0条  共0页  第0页";

class PersonManager : public ::testing::Test {
protected:
    PersonManager()
    {
        // 一组 sits below 一部, so listing 一部 shows whether persons of units below it appear. P05
        // names the unknown unit 9999 and the unknown role R9, and P06 has no unit.
        database.unit("1010", "总部")
            .unit("101001", "一部", "1010")
            .unit("10100101", "一组", "101001")
            .unit("101002", "二部", "1010");
        database.role("R1", "教员", ",stgl").role("R2", "阅卷人", ",yjpf");
        // The arguments are the id, work number, name, password, unit, roles and sex. Sex "7" is
        // neither 1 nor 0.
        database.person("P01", "120", "王一", "pw", "101001", "R1", "1")
            .person("P02", "312", "王二", "pw", "101001", "R1,R2", "0")
            .person("P03", "999", "李三", "pw", "10100101", "R2", "7")
            .person("P04", "1234", "张四", "pw", "101002", "", "1")
            .person("P05", "777", "孤儿", "pw", "9999", "R9,R1", "1")
            .person("P06", "888", "无部门", "pw", "", "", "1");
    }
    // The handler set by the import test captures a local list by reference, so it is cleared
    // before that list is gone.
    ~PersonManager() override { platform::setFileDialogHandler({}); }

    std::unique_ptr<TempManager> open() { return managertest::openPersonManager(database); }

    static QStringList keys(const TempManager& window)
    {
        QStringList shown;
        QTreeWidget* list = window.ui().ListView1;
        // Maps each list row to PageKeys at the same index; value() gives an empty string for a
        // row past PageKeys' end.
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            shown << window.PageKeys.value(row);
        return shown;
    }

    static QStringList row(const TempManager& window, int index)
    {
        QStringList cells;
        const QTreeWidgetItem* item = window.ui().ListView1->topLevelItem(index);
        // Cells 1 to 5 are the work number, name, sex, unit name and role names; column 0 is left
        // out.
        for (int cell = 1; cell <= 5; ++cell)
            cells << item->text(cell);
        return cells;
    }

    // Which of 添加, 修改, 删除, 首页, 上页, 下页, 末页, 导入 are enabled.
    static std::vector<bool> buttons(const TempManager& window)
    {
        const auto& ui = window.ui();
        std::vector<bool> enabled;
        for (QWidget* button : {ui.Image1, ui.Image10, ui.Image2, ui.Image3, ui.Image4, ui.Image6,
                                ui.Image8, ui.Image11})
            enabled.push_back(button->isEnabled());
        return enabled;
    }

    Seams seams;
    Fixture database;
};

TEST_F(PersonManager, BeforeAUnitIsClickedNothingIsListedAndOnlyAddIsOffered)
{
    auto window = open();
    const auto& ui = window->ui();
    EXPECT_EQ(ui.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(ui.Label1->text(), kEmptyLabel);
    // Before a unit click only 添加 is enabled.
    EXPECT_EQ(buttons(*window),
              (std::vector<bool>{true, false, false, false, false, false, false, false}));
    ASSERT_EQ(ui.TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(ui.TreeView1->topLevelItem(0)->text(0), "总部");
    // The unit codes start in the tree's order, with 一组 right after its parent 一部.
    EXPECT_EQ(window->UnitCodes.mid(0, 4), QStringList({"1010", "101001", "10100101", "101002"}));
    EXPECT_EQ(ui.ComboBox1->currentIndex(), -1) << "the search starts without a unit";
    // Entry 0 is left out of the comparison. Combo item 1 is R1's name, so role items line up with
    // RoleIds.
    EXPECT_EQ(window->RoleIds.mid(1), QStringList({"R1", "R2"}));
    EXPECT_EQ(ui.ComboBox2->itemText(1), "教员");
    EXPECT_EQ(ui.ComboBox2->currentIndex(), -1);
}

TEST_F(PersonManager, ClickingAUnitListsExactlyItsPersons)
{
    auto window = open();
    clickNode(window->ui().TreeView1, "101001");
    // Only persons whose unit is 101001 itself are listed, not those of 一组 below it.
    EXPECT_EQ(keys(*window), QStringList({"P01", "P02"})) << "not the persons of 一组 below it";
    EXPECT_EQ(row(*window, 0), QStringList({"120", "王一", "男", "一部", "教员"}));
    // Sex "0" is shown as 女. The roles R1,R2 are shown as their names joined by a comma.
    EXPECT_EQ(row(*window, 1), QStringList({"312", "王二", "女", "一部", "教员,阅卷人"}));
    // Two records fit one page of ten, so the paging buttons stay off. 修改 and 删除 stay off until a
    // row is selected or ticked, and 导入 becomes available.
    EXPECT_EQ(window->ui().Label1->text(), "共2条 每页10条  共1页  第1页");
    EXPECT_EQ(buttons(*window),
              (std::vector<bool>{true, false, false, false, false, false, false, true}));

    clickNode(window->ui().TreeView1, "10100101");
    EXPECT_EQ(keys(*window), QStringList({"P03"}));
    EXPECT_EQ(row(*window, 0)[2], "女") << "a sex other than 1";
}

TEST_F(PersonManager, AClickOnTheEmptyPartOfTheTreeKeepsTheSelectedUnit)
{
    auto window = open();
    const auto& ui = window->ui();
    clickNode(ui.TreeView1, "101001");
    // The click lands 5 pixels above the viewport's bottom, below the few nodes the tree has.
    QTest::mouseClick(ui.TreeView1->viewport(), Qt::LeftButton, {},
                      QPoint(10, ui.TreeView1->viewport()->height() - 5));

    ASSERT_EQ(ui.TreeView1->selectedItems().size(), 1);
    EXPECT_EQ(nodeData(ui.TreeView1->selectedItems().first()).Id, "101001");
    EXPECT_EQ(keys(*window), QStringList({"P01", "P02"}));
    EXPECT_EQ(buttons(*window),
              (std::vector<bool>{true, false, false, false, false, false, false, true}));
    // A sentinel value, so the check fails if the editor is never shown.
    QString presetUnit = "<not shown>";
    whenShown<TEditEmp>([&](TEditEmp& editor) { presetUnit = editor.PresetUnitNo; });
    click(ui.Image1);
    EXPECT_EQ(presetUnit, "101001") << "添加 still adds to the selected unit";
}

// What the user sees of the unit tree and the list: the tree's own colour and the list's skin.
TEST_F(PersonManager, TheTreeHasItsColourAndTheListItsSkin)
{
    auto window = open();
    const auto& ui = window->ui();
    const QImage tree = ui.TreeView1->viewport()->grab().toImage();
    // Read near the bottom-right corner, away from every node, so the pixel is the tree's own
    // background.
    EXPECT_EQ(tree.pixelColor(tree.width() - 5, tree.height() - 5).name().toStdString(), "#d4e4fb");

    const QImage list = ui.ListView1->grab().toImage();
    // The left edge at half height falls on the list's frame.
    EXPECT_EQ(list.pixelColor(0, list.height() / 2).name().toStdString(), "#1f3b63")
        << "the skin's frame";
}

struct Search {
    const char* name;
    const char* workNo;
    const char* personName;
    int unitItem; // -1: no unit chosen
    int roleItem; // -1: no role chosen
    QStringList keys;
};

void PrintTo(const Search& search, std::ostream* out)
{
    *out << search.name;
}

class PersonSearch : public PersonManager, public ::testing::WithParamInterface<Search> {};

TEST_P(PersonSearch, ListsTheMatchingPersonsOfEveryUnitInNumberOrder)
{
    const Search& search = GetParam();
    auto window = open();
    const auto& ui = window->ui();
    // The tree click comes first; the search results below do not depend on it.
    clickNode(ui.TreeView1, "101002");
    type(ui.Edit2, QString::fromUtf8(search.workNo));
    type(ui.Edit3, QString::fromUtf8(search.personName));
    if (search.unitItem >= 0)
        choose(ui.ComboBox1, search.unitItem);
    if (search.roleItem >= 0)
        choose(ui.ComboBox2, search.roleItem);
    click(ui.Image9);
    EXPECT_EQ(keys(*window), search.keys);
    EXPECT_TRUE(seams.boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    , PersonSearch,
    ::testing::Values(
        Search{"workNoAndName", "12", "王", -1, -1, {"P01", "P02"}},
        Search{"workNo", "12", "", -1, -1, {"P01", "P02", "P04"}},
        Search{"exactlyTheUnit", "", "", 1, -1, {"P01", "P02"}},
        Search{"aRoleAmongOthers", "", "", -1, 2, {"P02", "P03"}},
        Search{"unitAndRole", "", "", 1, 2, {"P02"}},
        Search{"nothingFilled", "", "", -1, -1, {"P01", "P02", "P03", "P04", "P05", "P06"}},
        Search{"quoteInTheName", "", "王'", -1, -1, {}},
        Search{"blanksOnly", "  ", "", -1, -1, {"P01", "P02", "P03", "P04", "P05", "P06"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PersonManager, APersonOfNoUnitAndAnUnknownRoleShowsOnlyWhatIsFound)
{
    auto window = open();
    type(window->ui().Edit2, "777");
    click(window->ui().Image9);
    ASSERT_EQ(keys(*window), QStringList({"P05"}));
    // P05's unknown unit leaves the unit cell empty, and its unknown role R9 is dropped, leaving
    // 教员.
    EXPECT_EQ(row(*window, 0), QStringList({"777", "孤儿", "男", "", "教员"}));
}

TEST_F(PersonManager, ADeleteAsksAndRemovesOnlyTheTickedPersons)
{
    auto window = open();
    const auto& ui = window->ui();
    clickNode(ui.TreeView1, "101001");
    // Ticking row 1 (P02) is what enables 删除.
    tick(ui.ListView1, 1);
    EXPECT_TRUE(ui.Image2->isEnabled());

    // The first confirmation is answered No, and all six persons remain.
    seams.answerNext(platform::IDNO);
    click(ui.Image2);
    EXPECT_EQ(database.count("人员"), 6);

    // The second confirmation lets the delete go ahead, as the count of 5 shows. Only the ticked
    // P02 goes; P01 stays listed.
    click(ui.Image2);
    ASSERT_EQ(seams.boxes().size(), 2);
    EXPECT_EQ(seams.boxes()[1].text, "是否删除指定的数据？");
    EXPECT_EQ(seams.boxes()[1].caption, "删除数据");
    EXPECT_EQ(seams.boxes()[1].flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_EQ(keys(*window), QStringList({"P01"}));
    EXPECT_EQ(database.count("人员"), 5);
    // Nothing is ticked any more, so 删除 is off again.
    EXPECT_FALSE(ui.Image2->isEnabled());
}

TEST_F(PersonManager, AddOpensTheEditorForTheSelectedUnitAndListsItAfterwards)
{
    auto window = open();
    clickNode(window->ui().TreeView1, "101002");
    bool shown = false;
    whenShown<TEditEmp>([&](TEditEmp& editor) {
        shown = true;
        EXPECT_EQ(editor.windowTitle(), "添加人员");
        EXPECT_EQ(editor.ui().Label2->text(), "添加人员");
        EXPECT_EQ(editor.EditorMode, EditorMode::Add);
        EXPECT_EQ(editor.PresetUnitNo, "101002");
        EXPECT_EQ(editor.Conn, &database.connection());
        EXPECT_EQ(editor.ui().ComboBox1->currentText(), "  : 二部");
        type(editor.ui().Edit2, "555");
        type(editor.ui().Edit1, "赵六");
        type(editor.ui().Edit5, "pw");
        type(editor.ui().Edit6, "pw");
        // These fields are the least that avoid a refusal, so Image1 saves and closes.
        click(editor.ui().Image1);
    });
    click(window->ui().Image1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(seams.boxTexts(), QStringList{"添加数据成功！"});
    // After the add, the list is reloaded for 101002, now with two records.
    EXPECT_EQ(window->ui().Label1->text(), "共2条 每页10条  共1页  第1页");
    // In 人员编号 order: a new record key is digits and comes before P04.
    EXPECT_EQ(row(*window, 0)[1], "赵六");
    EXPECT_EQ(row(*window, 1)[1], "张四");
}

TEST_F(PersonManager, AddWithoutAUnitListsThePersonsWithoutAUnitAfterwards)
{
    auto window = open();
    // With no unit clicked, the editor has no preset unit. Even cancelling with Image2 leaves the
    // list showing the persons without a unit, here P06.
    whenShown<TEditEmp>([](TEditEmp& editor) {
        EXPECT_TRUE(editor.PresetUnitNo.isEmpty());
        EXPECT_EQ(editor.ui().ComboBox1->currentIndex(), -1);
        click(editor.ui().Image2);
    });
    click(window->ui().Image1);
    EXPECT_EQ(keys(*window), QStringList({"P06"}));
}

TEST_F(PersonManager, ModifyKeepsTheSearchAndViewListsTheSelectedUnitAgain)
{
    auto window = open();
    const auto& ui = window->ui();
    clickNode(ui.TreeView1, "101002");
    type(ui.Edit3, "王");
    click(ui.Image9);
    ASSERT_EQ(keys(*window), QStringList({"P01", "P02"}));
    // 修改 stays off until a row of the search result is selected.
    EXPECT_FALSE(ui.Image10->isEnabled());
    clickRow(ui.ListView1, 0);
    EXPECT_TRUE(ui.Image10->isEnabled());

    whenShown<TEditEmp>([](TEditEmp& editor) {
        EXPECT_EQ(editor.windowTitle(), "修改人员");
        EXPECT_EQ(editor.ui().Label2->text(), "修改人员");
        EXPECT_EQ(editor.EditorMode, EditorMode::Modify);
        EXPECT_EQ(editor.PersonId, "P01");
        retype(editor.ui().Edit1, "王一一");
        click(editor.ui().Image1);
    });
    click(ui.Image10);
    // After the modify the search result is still shown, with the new name in it.
    EXPECT_EQ(keys(*window), QStringList({"P01", "P02"}));
    EXPECT_EQ(row(*window, 0)[1], "王一一");

    whenShown<TEditEmp>([](TEditEmp& editor) {
        EXPECT_EQ(editor.windowTitle(), "查看人员");
        EXPECT_EQ(editor.EditorMode, EditorMode::View);
        EXPECT_EQ(editor.PersonId, "P02");
        click(editor.ui().Image1);
    });
    doubleClickRow(ui.ListView1, 1);
    // After the view, the list reloads unit 101002, the one clicked in the tree, and the search
    // result is dropped.
    EXPECT_EQ(keys(*window), QStringList({"P04"})) << "the unit clicked in the tree";
}

TEST_F(PersonManager, ViewWithoutASelectedUnitLeavesTheListAsItWas)
{
    auto window = open();
    type(window->ui().Edit3, "王");
    click(window->ui().Image9);
    whenShown<TEditEmp>([this](TEditEmp& editor) {
        // P02 is deleted while the view is open. With no unit selected the list is not reloaded,
        // so P02 is still shown.
        database.connection().execute("delete from 人员 where 人员编号 = ?", {"P02"});
        click(editor.ui().Image2);
    });
    doubleClickRow(window->ui().ListView1, 0);
    EXPECT_EQ(keys(*window), QStringList({"P01", "P02"}));
}

TEST_F(PersonManager, ImportOffersTheWorkbookChoiceOnceAUnitIsSelected)
{
    QList<platform::FileDialogCall> calls;
    // Each call is recorded and an empty path is returned, so no workbook is chosen and the list
    // stays as it was.
    platform::setFileDialogHandler([&](const platform::FileDialogCall& call) {
        calls.append(call);
        return QString();
    });
    auto window = open();
    click(window->ui().Image11);
    // 导入 is disabled, so the click opens no dialog.
    EXPECT_TRUE(calls.isEmpty()) << "disabled before a unit is selected";
    clickNode(window->ui().TreeView1, "101001");
    click(window->ui().Image11);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].kind, platform::FileDialogCall::Open);
    // The workbook dialog opens files and filters them by *.xls.
    EXPECT_EQ(calls[0].filter, "*.xls");
    EXPECT_EQ(keys(*window), QStringList({"P01", "P02"}));
}

} // namespace
