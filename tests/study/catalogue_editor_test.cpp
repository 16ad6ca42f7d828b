// The catalogue editor driven through its widgets: adding, renaming, retyping and deleting nodes
// with their messages, and the four moves among siblings.
#include "study/BookNodeM.h"
#include "study/BookTree.h"
#include "tests/fixtures/Fixture.h"
#include "tests/study/study_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_BookNodeM.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace studytest;

// Seeds book B1 with chapters N1 to N3 at 序号 1 to 3, and S1 under N2. The window is opened only by
// open(), so a test can change rows first.
class CatalogueEditor : public ::testing::Test {
protected:
    CatalogueEditor()
    {
        node(connection(), "B1", "安规", "3", "1", 1);
        node(connection(), "N1", "总则", "2", "B1", 1);
        node(connection(), "N2", "变电", "2", "B1", 2);
        node(connection(), "N3", "线路", "2", "B1", 3);
        node(connection(), "S1", "一般规定", "2", "N2", 1);
    }

    db::Connection& connection() { return database.connection(); }

    void open()
    {
        // The window is recreated on each call and held in a unique_ptr declared after the
        // database. It is therefore destroyed before the connection it uses.
        window = std::make_unique<TBookNode>();
        widgettest::openWindow(*window, {.Conn = &connection(), .PageRows = 10}, {800, 480});
    }

    Ui::TBookNode& ui() const { return window->ui(); }
    QTreeWidget* tree() const { return ui().TreeView1; }

    // Returns an empty list when the key is not in the tree. A node that was never loaded
    // therefore looks the same as one without children.
    QStringList children(const QString& key) const
    {
        QStringList captions;
        if (QTreeWidgetItem* parent = nodeOf(tree(), key)) {
            for (int child = 0; child < parent->childCount(); ++child)
                captions << parent->child(child)->text(0);
        }
        return captions;
    }

    QString selectedKey() const
    {
        const QList<QTreeWidgetItem*> selected = tree()->selectedItems();
        // An empty id means nothing is selected. The move tests use this to recognise a rebuilt
        // tree.
        return selected.isEmpty() ? QString() : nodeData(selected.first()).Id;
    }

    // Ordered by ID, so the list always reads N1, N2, N3, whatever the display order.
    QStringList numbers()
    {
        return stored(connection(),
                      "select 序号 from 节点 where ID in ('N1', 'N2', 'N3') order by ID");
    }

    // Whether the add, modify and delete buttons are on and save off, as after a click.
    bool idleButtons() const
    {
        // Image1 adds, Image4 modifies, Image2 deletes and Image3 saves.
        return ui().Image1->isEnabled() && ui().Image4->isEnabled() && ui().Image2->isEnabled() &&
               !ui().Image3->isEnabled();
    }

    // Declared first, so it outlives the window, and every message box shown by it is recorded
    // here.
    Seams seams;
    Fixture database;
    std::unique_ptr<TBookNode> window;
};

TEST_F(CatalogueEditor, OpensWithTheTreeAndAnEmptyPanelReadyToAdd)
{
    open();
    EXPECT_EQ(window->windowTitle(), "书本目录管理");
    EXPECT_EQ(ui().Label6->text(), "书本目录管理");
    EXPECT_EQ(ui().Label1->text(), "节点名称：");
    EXPECT_EQ(ui().Label3->text(), "节点类型：");
    EXPECT_EQ(ui().RadioButton1->text(), "书本");
    EXPECT_EQ(ui().RadioButton2->text(), "章节");
    EXPECT_EQ(ui().Edit1->maxLength(), 1000);
    EXPECT_EQ(ui().Panel6->size(), QSize(337, 177));
    EXPECT_EQ(children("1"), QStringList{"安规"});
    EXPECT_EQ(children("B1"), QStringList({"总则", "变电", "线路"}));
    EXPECT_TRUE(window->CurrentNodeId.isEmpty());
    // NodeEditMode 0 is idle. A click on Image1 sets 2 (add), and Image4 sets 1 (modify).
    EXPECT_EQ(window->NodeEditMode, 0);
    EXPECT_FALSE(ui().Edit1->isReadOnly());
    EXPECT_TRUE(ui().RadioButton1->isEnabled());
    EXPECT_FALSE(ui().RadioButton1->isChecked() || ui().RadioButton2->isChecked());
    EXPECT_TRUE(idleButtons());
    EXPECT_EQ(ui().Image3->cursor().shape(), Qt::ForbiddenCursor);
    for (QWidget* move : {ui().Image6, ui().Image7, ui().Image8, ui().Image9})
        EXPECT_TRUE(move->isEnabled());

    // The panel with its icon and heading stays centred.
    window->resize(1000, 480);
    const int left = ui().Panel6->x();
    EXPECT_EQ(left, (ui().Panel2->width() - 337) / 2);
    EXPECT_EQ(ui().Image5->x(), left);
    EXPECT_EQ(ui().Label6->x(), left + ui().Image5->width());
}

TEST_F(CatalogueEditor, AClickShowsTheNodeLocked)
{
    open();
    // A click loads the node into the panel read-only, with both kind buttons disabled. It also
    // reads N2's children, so S1 now shows.
    clickNode(tree(), "N2");
    EXPECT_EQ(window->CurrentNodeId, "N2");
    EXPECT_EQ(ui().Edit1->text(), "变电");
    EXPECT_TRUE(ui().RadioButton2->isChecked());
    EXPECT_TRUE(ui().Edit1->isReadOnly());
    EXPECT_FALSE(ui().RadioButton1->isEnabled() || ui().RadioButton2->isEnabled());
    EXPECT_TRUE(idleButtons());
    EXPECT_EQ(children("N2"), QStringList{"一般规定"});

    clickNode(tree(), "B1");
    EXPECT_EQ(ui().Edit1->text(), "安规");
    EXPECT_TRUE(ui().RadioButton1->isChecked());
}

TEST_F(CatalogueEditor, AddPlacesTheNodeLastUnderTheSelectedNodeAndSelectsIt)
{
    open();
    clickNode(tree(), "B1");
    click(ui().Image1);
    EXPECT_EQ(window->NodeEditMode, 2);
    EXPECT_TRUE(ui().Edit1->text().isEmpty());
    EXPECT_FALSE(ui().Edit1->isReadOnly());
    EXPECT_TRUE(ui().RadioButton2->isEnabled());
    EXPECT_FALSE(ui().Image1->isEnabled() || ui().Image2->isEnabled() || ui().Image4->isEnabled());
    EXPECT_TRUE(ui().Image3->isEnabled());

    type(ui().Edit1, "电缆");
    click(ui().RadioButton2);
    click(ui().Image3);
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "数据保存成功！");
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONWARNING);

    // Only the length of the generated key is checked: 18 characters.
    const QString key = window->CurrentNodeId;
    EXPECT_EQ(key.size(), 18);
    // The new node goes one past the highest sibling position: B1's children have 1 to 3, so it
    // gets 4.
    EXPECT_EQ(stored(connection(),
                     "select 名称 || '/' || 类型 || '/' || 上级编号 || '/' || 序号 "
                     "from 节点 where ID = ?",
                     {key}),
              QStringList{"电缆/2/B1/4"});
    EXPECT_EQ(children("B1"), QStringList({"总则", "变电", "线路", "电缆"}));
    EXPECT_EQ(selectedKey(), key);
    EXPECT_EQ(window->NodeEditMode, 0);
    EXPECT_TRUE(idleButtons());
    EXPECT_TRUE(ui().Edit1->isReadOnly());

    // The first child of a node gets 1; a book is written as the text "3" that the book lists
    // compare with.
    click(ui().Image1);
    type(ui().Edit1, "配电安规");
    click(ui().RadioButton1);
    click(ui().Image3);
    const QString book = window->CurrentNodeId;
    EXPECT_EQ(stored(connection(), "select 上级编号 || '/' || 序号 from 节点 where ID = ?", {book}),
              QStringList{key + "/1"});
    // The same text comparison with '3' that the book lists use finds the new book.
    EXPECT_TRUE(
        stored(connection(), "select ID from 节点 where 类型='3' and ID <>'1' order by 序号")
            .contains(book));
    EXPECT_EQ(BookTree::imageOf(nodeOf(tree(), book)), BookTree::ClosedBook);

    // A following modify renames the new node, in the table and in the tree.
    click(ui().Image4);
    retype(ui().Edit1, "配电");
    click(ui().Image3);
    EXPECT_EQ(stored(connection(), "select 名称 from 节点 where ID = ?", {book}),
              QStringList{"配电"});
    EXPECT_EQ(nodeOf(tree(), book)->text(0), "配电");
}

TEST_F(CatalogueEditor, ModifyChangesNameAndKindOnly)
{
    open();
    clickNode(tree(), "N3");
    click(ui().Image4);
    EXPECT_EQ(window->NodeEditMode, 1);
    EXPECT_EQ(ui().Edit1->text(), "线路");
    // The trailing spaces are dropped before saving, and the kind changes to book. 上级编号 and 序号
    // stay B1 and 3, and the tree icon turns into a book.
    retype(ui().Edit1, "线路部分  ");
    click(ui().RadioButton1);
    click(ui().Image3);
    EXPECT_EQ(seams.boxTexts(), QStringList{"数据保存成功！"});
    EXPECT_EQ(stored(connection(), "select 名称 || '/' || 类型 || '/' || 上级编号 || '/' || 序号 "
                                   "from 节点 where ID = 'N3'"),
              QStringList{"线路部分/3/B1/3"});
    EXPECT_EQ(nodeOf(tree(), "N3")->text(0), "线路部分");
    EXPECT_EQ(BookTree::imageOf(nodeOf(tree(), "N3")), BookTree::ClosedBook);
}

TEST_F(CatalogueEditor, AnIncompleteSaveKeepsTheEditOpen)
{
    open();
    clickNode(tree(), "N1");
    click(ui().Image4);
    // A name of spaces only counts as missing. The save is refused, the window stays in modify
    // mode, and the row keeps its old name.
    retype(ui().Edit1, "   ");
    click(ui().Image3);
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "重要信息填写不完整，请检查！");
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(window->NodeEditMode, 1);
    EXPECT_TRUE(ui().Image3->isEnabled());
    EXPECT_FALSE(ui().Edit1->isReadOnly());
    EXPECT_EQ(stored(connection(), "select 名称 from 节点 where ID = 'N1'"), QStringList{"总则"});
}

TEST_F(CatalogueEditor, SavesThatWriteNothingAreReportedAsFailed)
{
    open();
    // An add with no node selected has no parent.
    click(ui().Image1);
    type(ui().Edit1, "孤儿");
    click(ui().RadioButton2);
    click(ui().Image3);
    EXPECT_EQ(seams.boxTexts(), QStringList{"数据保存失败！"});
    EXPECT_EQ(seams.boxes().last().flags, MB_OK | MB_ICONERROR);
    // Six rows remain: the root, B1, N1 to N3 and S1.
    EXPECT_EQ(stored(connection(), "select count(*) from 节点"), QStringList{"6"});
    EXPECT_EQ(window->NodeEditMode, 0);

    // A node deleted meanwhile changes no row.
    clickNode(tree(), "N1");
    click(ui().Image4);
    // The row vanishes behind the window, so the save's update changes no row. It is reported as
    // failed, and the tree keeps the old caption.
    connection().execute("delete from 节点 where ID = 'N1'");
    click(ui().Image3);
    EXPECT_EQ(seams.boxTexts().last(), "数据保存失败！");
    EXPECT_EQ(nodeOf(tree(), "N1")->text(0), "总则");

    // A refused insert stores nothing.
    refuse(connection(), "no_insert", "insert", "节点");
    clickNode(tree(), "B1");
    click(ui().Image1);
    type(ui().Edit1, "新章");
    click(ui().RadioButton2);
    click(ui().Image3);
    EXPECT_EQ(seams.boxTexts().last(), "数据保存失败！");
    EXPECT_EQ(children("B1"), QStringList({"总则", "变电", "线路"}));
    EXPECT_TRUE(idleButtons());
}

TEST_F(CatalogueEditor, DeleteRemovesTheRowOnlyAndSelectsTheNodeBefore)
{
    open();
    // N2 is clicked first so that S1 is loaded. Deleting N3 then selects the last loaded
    // descendant of the previous sibling, which is S1.
    clickNode(tree(), "N2");
    clickNode(tree(), "N3");
    // The deletion asks first, then reports success. Both boxes are counted.
    click(ui().Image2);
    ASSERT_EQ(seams.boxes().size(), 2);
    EXPECT_EQ(seams.boxes()[0].text, "是否删除指定的数据？");
    EXPECT_EQ(seams.boxes()[0].caption, "删除数据");
    EXPECT_EQ(seams.boxes()[0].flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(seams.boxes()[1].text, "数据删除成功！");
    EXPECT_EQ(seams.boxes()[1].flags, MB_OK | MB_ICONQUESTION);
    EXPECT_TRUE(stored(connection(), "select ID from 节点 where ID = 'N3'").isEmpty());
    EXPECT_EQ(children("B1"), QStringList({"总则", "变电"}));
    // The previous sibling's last loaded descendant.
    EXPECT_EQ(selectedKey(), "S1");
    EXPECT_EQ(window->CurrentNodeId, "S1");

    // A chapter with sub-chapters leaves the tree whole; its child rows stay.
    clickNode(tree(), "N2");
    // Only N2's row is deleted. S1 keeps 上级编号 N2 in the table but leaves the tree. N1 is selected,
    // because it has no loaded children.
    click(ui().Image2);
    EXPECT_EQ(seams.boxTexts().last(), "数据删除成功！");
    EXPECT_EQ(stored(connection(), "select 上级编号 from 节点 where ID = 'S1'"), QStringList{"N2"});
    EXPECT_EQ(nodeOf(tree(), "S1"), nullptr);
    EXPECT_EQ(selectedKey(), "N1");

    // The first child: its parent comes before it. No answer but Yes deletes.
    clickNode(tree(), "N1");
    // The first click is answered No, so N1 stays. The second click, with no answer set, deletes
    // it and selects its parent, B1.
    seams.answerNext(platform::IDNO);
    click(ui().Image2);
    EXPECT_EQ(children("B1"), QStringList{"总则"});
    click(ui().Image2);
    EXPECT_EQ(selectedKey(), "B1");
    EXPECT_EQ(window->CurrentNodeId, "B1");
}

TEST_F(CatalogueEditor, ADeleteThatRemovesNoRowIsReportedAndTheRootStays)
{
    open();
    // N1 is selected, then its row is removed directly. The delete finds no row, shows an error
    // box, and still drops the item from the tree.
    clickNode(tree(), "N1");
    connection().execute("delete from 节点 where ID = 'N1'");
    click(ui().Image2);
    EXPECT_EQ(seams.boxTexts().last(), "数据删除失败！");
    EXPECT_EQ(seams.boxes().last().flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(nodeOf(tree(), "N1"), nullptr);

    const int boxes = int(seams.boxes().size());
    clickNode(tree(), "1");
    // For the root, only the question box appears. The root stays in both the table and the tree.
    click(ui().Image2);
    EXPECT_EQ(seams.boxes().size(), boxes + 1) << "the question only";
    EXPECT_EQ(stored(connection(), "select count(*) from 节点 where ID = '1'"), QStringList{"1"});
    EXPECT_NE(nodeOf(tree(), "1"), nullptr);
}

struct MoveCase {
    const char* description;
    QList<int> numbers; // of N1, N2, N3, shown in that order
    const char* moved;
    const char* button; // Image6 first, Image7 up, Image8 down, Image9 last
    QList<int> expected;
    // Whether the tree is rebuilt, which clears the selection. Cases that leave the order as it
    // was keep the selection.
    bool rebuilt;
};

class Moves : public CatalogueEditor, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, RewriteThePositionsAndRebuildTheTree)
{
    const MoveCase& move = GetParam();
    // Positions are written before open(), so the tree loads in this order.
    for (int row = 0; row < 3; ++row)
        connection().execute("update 节点 set 序号 = ? where ID = ?",
                             {move.numbers[row], QString("N%1").arg(row + 1)});
    open();
    clickNode(tree(), move.moved);
    // The button is found by object name, so the table can name it as text.
    click(window->findChild<QWidget*>(move.button));

    QStringList expected;
    for (int number : move.expected)
        expected << QString::number(number);
    EXPECT_EQ(numbers(), expected);
    EXPECT_EQ(selectedKey().isEmpty(), move.rebuilt) << "a rebuilt tree has no selection";
    // The current node stays the moved one, even when the rebuild clears the selection.
    EXPECT_EQ(window->CurrentNodeId, move.moved);
    EXPECT_TRUE(seams.boxes().isEmpty());
}

// Up and down with distinct numbers swap the two positions: {1,2,4} up on N3 gives N2 4 and N3 2.
// In these cases, first gives the node 1 and raises each other sibling by one, so a 4 becomes 5.
// Ties are renumbered rather than swapped: {1,1,2} up on N2 gives {2,1,3}.
INSTANTIATE_TEST_SUITE_P(
    Table, Moves,
    ::testing::Values(
        MoveCase{"first on the third", {1, 2, 3}, "N3", "Image6", {2, 3, 1}, true},
        MoveCase{"last on the first", {1, 2, 3}, "N1", "Image9", {3, 1, 2}, true},
        MoveCase{"up on the second", {1, 2, 3}, "N2", "Image7", {2, 1, 3}, true},
        MoveCase{"down on the second", {1, 2, 3}, "N2", "Image8", {1, 3, 2}, true},
        MoveCase{"up across a gap", {1, 2, 4}, "N3", "Image7", {1, 4, 2}, true},
        MoveCase{"first on the second with a gap", {1, 2, 4}, "N2", "Image6", {2, 1, 5}, true},
        MoveCase{"first on the first", {1, 2, 3}, "N1", "Image6", {1, 2, 3}, false},
        MoveCase{"up on the first", {1, 2, 3}, "N1", "Image7", {1, 2, 3}, false},
        MoveCase{"down on the last", {1, 2, 3}, "N3", "Image8", {1, 2, 3}, false},
        MoveCase{"up on an equal number", {1, 1, 2}, "N2", "Image7", {2, 1, 3}, true},
        MoveCase{"down on an equal number", {1, 2, 2}, "N2", "Image8", {1, 3, 2}, true},
        // Every sibling after the first place is renumbered: no tie is left.
        MoveCase{"first on an equal number", {1, 1, 2}, "N2", "Image6", {2, 1, 3}, true}),
    [](const auto& info) {
        std::string name = info.param.description;
        for (char& character : name)
            if (!std::isalnum(static_cast<unsigned char>(character)))
                character = '_';
        return name;
    });

// After N3 moves first, B1's children reload in the new order and the root is expanded again.
TEST_F(CatalogueEditor, TheTreeAfterAMoveShowsTheNewOrder)
{
    open();
    clickNode(tree(), "N3");
    click(ui().Image6);
    EXPECT_EQ(children("B1"), QStringList({"线路", "总则", "变电"}));
    EXPECT_TRUE(nodeOf(tree(), "1")->isExpanded());
    // The rebuild loads two levels only: 一般规定 lies three below the root.
    EXPECT_EQ(nodeOf(tree(), "S1"), nullptr);
}

TEST_F(CatalogueEditor, AMoveAmongManySiblingsRewritesEveryOne)
{
    {
        // All 706 rows are written in one transaction. The block ends it before the window opens.
        db::Transaction filling(connection());
        node(connection(), "M", "书", "3", "1", 2);
        // Keys are zero-padded to three digits, M001 to M705, so ordering by ID follows chapter
        // order.
        for (int chapter = 1; chapter <= 705; ++chapter)
            node(connection(), QString("M%1").arg(chapter, 3, 10, QChar('0')), "章", "2", "M",
                 chapter);
        filling.commit();
    }
    open();
    clickNode(tree(), "M705");
    click(ui().Image6);
    const QStringList stored =
        dbtest::stored(connection(), "select 序号 from 节点 where 上级编号 = 'M' order by ID");
    QStringList expected;
    // Every one of the 704 other chapters is raised by one, and M705 takes 1.
    for (int chapter = 1; chapter <= 704; ++chapter)
        expected << QString::number(chapter + 1);
    expected << "1";
    EXPECT_EQ(stored, expected);
}

TEST_F(CatalogueEditor, AKeyboardSelectionIsTheNodeThatMoves)
{
    open();
    clickNode(tree(), "N3");
    // Up moves the selection to N2, and the window follows the selection change as it does a
    // click. The move then acts on N2: swapping with N1 gives N1 2 and N2 1.
    QTest::keyClick(tree(), Qt::Key_Up);
    ASSERT_EQ(selectedKey(), "N2");
    EXPECT_EQ(window->CurrentNodeId, "N2");
    EXPECT_EQ(ui().Edit1->text(), "变电");
    click(ui().Image7);
    EXPECT_EQ(numbers(), QStringList({"2", "1", "3"}));
}

TEST_F(CatalogueEditor, AFailureInTheMiddleOfAMoveChangesNothing)
{
    open();
    // Only updates that write N3 are refused. Moving N2 first must also raise N3, so the move
    // fails partway. N1 and N2 keep 1 and 2, so all writes are undone together, and the refusal
    // text reaches a box.
    refuse(connection(), "no_move", "update", "节点", "NEW.ID = 'N3'");
    clickNode(tree(), "N2");
    click(ui().Image6);
    EXPECT_EQ(numbers(), QStringList({"1", "2", "3"}));
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_TRUE(seams.boxes()[0].text.contains("refused")) << seams.boxes()[0].text.toStdString();
    EXPECT_EQ(selectedKey(), "N2") << "the tree is not rebuilt";
}

TEST_F(CatalogueEditor, TheRootDoesNotMove)
{
    open();
    clickNode(tree(), "1");
    // All four moves on the root change nothing. Its 序号 stays 0 and it stays selected.
    for (QWidget* move : {ui().Image6, ui().Image7, ui().Image8, ui().Image9})
        click(move);
    EXPECT_EQ(selectedKey(), "1");
    EXPECT_EQ(stored(connection(), "select 序号 from 节点 where ID = '1'"), QStringList{"0"});
}

} // namespace
