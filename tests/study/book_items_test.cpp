// The book item editor and the content manager driven through their widgets: the item saved with
// its links and attachments in one transaction, the link kinds read back, view mode, and the
// manager's node lists, search, add under a node and delete.
#include "study/BookNRM.h"
#include "study/EditTM.h"
#include "study/TMLinkGL.h"
#include "tests/fixtures/Fixture.h"
#include "tests/study/study_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_BookNRM.h"
#include "ui_EditTM.h"
#include "ui_TMLinkGL.h"

#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace studytest;

// Adds one row to 书本内容 whose 内容 is the title plus "的内容", so "第一条" gets "第一条的内容". 类型 defaults to
// "1", and 条文解释 and 补充规定 default to empty.
void item(db::Connection& connection, const QString& id, const QString& title, const QString& node,
          const QString& book, const QString& kind = "1", const QString& explanation = {},
          const QString& rules = {})
{
    connection.execute("insert into 书本内容 (ID, 标题, 内容, 条文解释, 补充规定, 类型, 上级编号, "
                       "书本编号) values (?, ?, ?, ?, ?, ?, ?, ?)",
                       {id, title, title + "的内容", explanation, rules, kind, node, book});
}

// The kind is passed as text so that tests can also store kinds that are not numbers, such as "甲".
void link(db::Connection& connection, const QString& item, const QString& target,
          const QString& kind)
{
    connection.execute("insert into 条目关联 (条目编号, 关联编号, 类型) values (?, ?, ?)",
                       {item, target, kind});
}

// Gives one "target/kind" string per stored link in insertion (rowid) order, so tests see the
// order the editor wrote them in. For example, target T1 with kind 1 reads "T1/1".
QStringList linksOf(db::Connection& connection, const QString& item)
{
    return stored(connection,
                  "select 关联编号 || '/' || 类型 from 条目关联 where 条目编号 = ? order by rowid",
                  {item});
}

// Builds the same "target/kind" strings from an in-memory list, so the editor's loaded lists
// compare directly with linksOf.
QStringList targets(const LinkList& links)
{
    QStringList keys;
    for (const TiaomuLink& link : links)
        keys << link.TargetId + "/" + QString::number(link.LinkType);
    return keys;
}

// Each test starts with book B1, its node C1, term T1, case K1, and item I1 under C1. I1 has 条文解释
// and 补充规定, links T1 with kind 1 and K1 with kind 2, and has one attachment.
class ItemEditor : public ::testing::Test {
protected:
    ItemEditor()
    {
        node(connection(), "B1", "安规", "3", "1", 1);
        node(connection(), "C1", "总则", "2", "B1", 1);
        record(connection(), "名词", "T1", "接地", "接地的解释");
        record(connection(), "案例", "K1", "触电", "触电经过");
        item(connection(), "I1", "第一条", "C1", "B1", "1", "解释", "规定");
        link(connection(), "I1", "T1", "1");
        link(connection(), "I1", "K1", "2");
        attachment(connection(), "I1", "图.png", "说明", "100000000000000001");
    }
    db::Connection& connection() { return database.connection(); }

    // The tests pass 1 to add, 2 to modify and 3 to view, with an empty key when adding. A second
    // call replaces the editor, and the unique_ptr destroys the previous one.
    TEditTMNR& open(int mode, const QString& key = {})
    {
        editor = std::make_unique<TEditTMNR>();
        editor->EditorMode = static_cast<EditorMode>(mode);
        editor->ItemId = key;
        widgettest::openWindow(*editor, {.Conn = &connection()});
        return *editor;
    }
    Ui::TEditTMNR& ui() const { return editor->ui(); }

    // Select-all before the committed text makes RichEdit1 hold exactly `text`, not the text
    // appended to what was loaded.
    void fill(const QString& title, const QString& text)
    {
        retype(ui().Edit2, title);
        ui().RichEdit1->selectAll();
        typeText(ui().RichEdit1, text);
    }

    Seams seams;
    Fixture database;
    std::unique_ptr<TEditTMNR> editor;
};

// Adding writes the item row, then its links in term, case and appendix order, then its
// attachments.
TEST_F(ItemEditor, AddWritesTheItemThenItsLinksByKindThenItsAttachments)
{
    open(1);
    EXPECT_TRUE(ui().RadioButton1->isChecked());
    // Image8 is hidden when adding; the modify test checks that it is shown.
    EXPECT_FALSE(ui().Image8->isVisible());
    editor->NodeId = "C1";
    editor->BookId = "B1";
    // T2 exists in no table, yet its link is still written, as the expected links show.
    editor->TermLinks = {{"T1", 1}, {"T2", 1}};
    editor->CaseLinks = {{"K1", 2}};
    // The kind written is the list's, whatever a record holds.
    editor->AppendixLinks = {{"A1", 3}, {"A2", 1}, {"A3", 3}};
    editor->Attachments = {{"100000000000000009", "规程.doc", "全文"}};
    // The trailing spaces of the title and the trailing blank lines of the text are not stored:
    // the row reads "第二条|内容".
    fill("第二条  ", "内容\n\n");
    // With RadioButton2 checked the stored 类型 is 0.
    ui().RadioButton2->setChecked(true);
    typeText(ui().RichEdit2, "补充");
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"添加数据成功！"});
    EXPECT_FALSE(editor->isVisible());
    // The new key is chosen by the editor, so it is read back as the only ID that is not I1.
    const QStringList keys = stored(connection(), "select ID from 书本内容 where ID <> 'I1'");
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(
        stored(connection(),
               "select 标题 || '|' || 内容 || '|' || 条文解释 || '|' || 补充规定 || '|' || 类型 "
               "|| '|' || 上级编号 || '|' || 书本编号 from 书本内容 where ID = ?",
               {keys[0]}),
        QStringList{"第二条|内容||补充|0|C1|B1"});
    // Every appendix link is stored with kind 3, including A2, whose list entry says 1.
    EXPECT_EQ(linksOf(connection(), keys[0]),
              QStringList({"T1/1", "T2/1", "K1/2", "A1/3", "A2/3", "A3/3"}));
    // The attachment's key lands in 关联 next to its file name.
    EXPECT_EQ(
        stored(connection(), "select 文件名称 || '|' || 关联 from 附件 where 编号 = ?", {keys[0]}),
        QStringList{"规程.doc|100000000000000009"});
}

// Modify loads the item's fields and link lists, and saves with the edited title and text.
TEST_F(ItemEditor, ModifyKeepsBookAndNodeAndDropsUntickedLinks)
{
    open(2, "I1");
    EXPECT_EQ(ui().Edit2->text(), "第一条");
    EXPECT_EQ(ui().RichEdit3->toPlainText(), "解释");
    EXPECT_EQ(ui().RichEdit2->toPlainText(), "规定");
    EXPECT_TRUE(ui().RadioButton1->isChecked());
    EXPECT_TRUE(ui().Image8->isVisible());
    EXPECT_EQ(targets(editor->TermLinks), QStringList{"T1/1"});
    EXPECT_EQ(targets(editor->CaseLinks), QStringList{"K1/2"});

    // Every link unticked in the choosers.
    for (platform::PictureButton* button : {ui().Image5, ui().Image7}) {
        whenShown<TTMLink>([](TTMLink& chooser) {
            QListWidget* list = chooser.ui().ListView1;
            for (int row = 0; row < list->count(); ++row)
                list->item(row)->setCheckState(Qt::Unchecked);
            click(chooser.ui().Image1);
        });
        click(button);
    }
    // Confirming with nothing ticked empties the editor's lists.
    EXPECT_TRUE(editor->TermLinks.isEmpty());
    EXPECT_TRUE(editor->CaseLinks.isEmpty());
    // These values differ from I1's, to show which of them modify writes.
    editor->NodeId = "elsewhere";
    editor->BookId = "elsewhere";
    fill("第一条(改)", "新内容");
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"修改数据成功！"});
    // 上级编号 is written back as it was read; 书本编号 is not written.
    EXPECT_EQ(stored(connection(),
                     "select 标题 || '|' || 上级编号 || '|' || 书本编号 from 书本内容 "
                     "where ID = 'I1'"),
              QStringList{"第一条(改)|elsewhere|B1"});
    // Unticking every link deletes all of I1's 条目关联 rows.
    EXPECT_TRUE(linksOf(connection(), "I1").isEmpty());
    // The attachment row is untouched because its list was not changed.
    EXPECT_EQ(stored(connection(), "select 关联 from 附件 where 编号 = 'I1'"),
              QStringList{"100000000000000001"});
}

// Kinds "甲" and "4" match no list, so those links are not loaded. Saving rewrites the links from
// the lists, which removes the two odd rows.
TEST_F(ItemEditor, OddLinkKindsAreDroppedAndTheRowsAfterThemStillLoad)
{
    connection().execute("delete from 条目关联");
    link(connection(), "I1", "T1", "1");
    link(connection(), "I1", "X1", "甲");
    link(connection(), "I1", "Z1", "4");
    link(connection(), "I1", "K1", "2");
    link(connection(), "I1", "A1", "3");
    open(2, "I1");
    EXPECT_EQ(targets(editor->TermLinks), QStringList{"T1/1"});
    EXPECT_EQ(targets(editor->CaseLinks), QStringList{"K1/2"});
    EXPECT_EQ(targets(editor->AppendixLinks), QStringList{"A1/3"});
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"修改数据成功！"});
    // Only the three loaded links are written back, in term, case, appendix order.
    EXPECT_EQ(linksOf(connection(), "I1"), QStringList({"T1/1", "K1/2", "A1/3"}));
}

// View mode opens I1 read-only, and saving neither writes nor shows a message.
TEST_F(ItemEditor, ViewModeLocksInputsAndEnablesOnlyFilledLists)
{
    open(3, "I1");
    EXPECT_TRUE(ui().Edit2->isReadOnly());
    for (QPlainTextEdit* box : {ui().RichEdit1, ui().RichEdit2, ui().RichEdit3})
        EXPECT_TRUE(box->isReadOnly());
    EXPECT_FALSE(ui().RadioButton1->isEnabled());
    EXPECT_FALSE(ui().RadioButton2->isEnabled());
    EXPECT_TRUE(ui().Image5->isEnabled());  // one term
    EXPECT_TRUE(ui().Image7->isEnabled());  // one case
    EXPECT_FALSE(ui().Image6->isEnabled()); // no appendix item
    EXPECT_TRUE(ui().Image4->isEnabled());  // one attachment
    EXPECT_EQ(ui().Image6->cursor().shape(), Qt::ForbiddenCursor);
    // The read-only boxes ignore this input, and Image1 closes the window without a message box.
    fill("改不了", "改不了");
    click(ui().Image1);
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(stored(connection(), "select 标题 from 书本内容 where ID = 'I1'"),
              QStringList{"第一条"});
}

// Each case makes one statement of the save fail and checks that the statements before it are
// undone too. The item, its links and its attachment must read exactly as before.
TEST_F(ItemEditor, AFailureAtAnyStatementWritesNothing)
{
    struct Case {
        const char* event;
        const char* table;
        const char* when;
        int mode;
        const char* message;
    };
    // The 条目关联 case fails only on the case link (kind '2'), after the term link has already been
    // inserted. That row must therefore be rolled back as well.
    const Case cases[] = {
        {"insert", "书本内容", "1", 1, "添加数据失败！"},
        {"update", "书本内容", "1", 2, "修改数据失败！"},
        {"delete", "条目关联", "1", 2, "修改数据失败！"},
        {"delete", "附件", "1", 2, "修改数据失败！"},
        {"insert", "条目关联", "NEW.类型 = '2'", 2, "修改数据失败！"},
        {"insert", "附件", "1", 2, "修改数据失败！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + c.table);
        // Installs a trigger named "refused" that makes the chosen statement on the chosen table
        // fail while `when` holds.
        refuse(connection(), "refused", c.event, c.table, c.when);
        // Mode 1 adds with no key; mode 2 modifies I1.
        open(c.mode, c.mode == 2 ? "I1" : QString());
        editor->NodeId = "C1";
        fill("新标题", "新内容");
        click(ui().Image1);
        // Message boxes pile up over the cases because seams is never cleared, so only the last
        // one belongs to this case.
        EXPECT_EQ(seams.boxTexts().last(), c.message);
        EXPECT_EQ(seams.boxes().last().flags, MB_OK | MB_ICONERROR);
        // On failure the editor stays open, so the user can retry.
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(stored(connection(), "select group_concat(标题) from 书本内容"),
                  QStringList{"第一条"});
        EXPECT_EQ(linksOf(connection(), "I1"), QStringList({"T1/1", "K1/2"}));
        EXPECT_EQ(database.count("附件"), 1);
        // Dropping the trigger lets the next case start without it. Failing EXPECTs do not stop
        // the loop, so this line always runs.
        connection().execute("drop trigger refused");
    }
}

// When the row to update is gone, the save reports failure, and I1's two link rows are left as
// they were.
TEST_F(ItemEditor, AnItemDeletedMeanwhileIsNotReportedAsModified)
{
    open(2, "I1");
    connection().execute("delete from 书本内容");
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"修改数据失败！"});
    EXPECT_EQ(database.count("书本内容"), 0);
    EXPECT_EQ(linksOf(connection(), "I1").size(), 2) << "the links stay as they were";
}

// A title made only of spaces counts as blank, and the save is stopped with a warning before
// anything is written.
TEST_F(ItemEditor, BlankTitleOrTextIsRefused)
{
    open(1);
    fill("  ", "内容");
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"数据填写不正确，请检查！"});
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(database.count("书本内容"), 1);
}

// C2 sits under C1. I3 is inserted before I1, and I1 has 类型 "0". I4 hangs directly under book node
// B2.
class ContentManager : public ::testing::Test {
protected:
    ContentManager()
    {
        node(connection(), "B1", "安规", "3", "1", 1);
        node(connection(), "C1", "总则", "2", "B1", 1);
        node(connection(), "C2", "细则", "2", "C1", 1);
        node(connection(), "B2", "运规", "3", "1", 2);
        item(connection(), "I3", "第三条", "C1", "B1");
        item(connection(), "I1", "第一条", "C1", "B1", "0");
        item(connection(), "I2", "细则一", "C2", "B1");
        item(connection(), "I4", "运行一条", "B2", "B2");
    }
    db::Connection& connection() { return database.connection(); }

    // pageRows sets how many items make a page in the list; the window opens at 900 by 520.
    void open(int pageRows = 10)
    {
        window = std::make_unique<TBookNRManager>();
        widgettest::openWindow(*window, {.Conn = &connection(), .PageRows = pageRows}, {900, 520});
    }
    Ui::TBookNRManager& ui() const { return window->ui(); }
    // The titles are read from column 1 of the list.
    QStringList titles() const { return column(ui().ListView1, 1); }

    Seams seams;
    Fixture database;
    std::unique_ptr<TBookNRManager> window;
};

// Nothing is listed until a node is clicked.
TEST_F(ContentManager, NothingAtShowThenANodeListsItsOwnItemsOldestFirst)
{
    open();
    EXPECT_EQ(ui().ListView1->topLevelItemCount(), 0);
    EXPECT_TRUE(window->ListSql.isEmpty());
    EXPECT_EQ(ui().ComboBox1->count(), 2);
    EXPECT_EQ(ui().COL2->text(), "| 内容");
    clickNode(ui().TreeView1, "C1");
    // I1 comes before I3 although I3 was inserted first. C2's item 细则一 is not listed, because only
    // C1's own items are.
    EXPECT_EQ(titles(), QStringList({"第一条", "第三条"}));
    EXPECT_EQ(window->CurrentNodeId, "C1");
    clickNode(ui().TreeView1, "B2");
    EXPECT_EQ(titles(), QStringList{"运行一条"});
    // Node "1" is the root and has no items of its own, so every count on the label is 0.
    clickNode(ui().TreeView1, "1");
    EXPECT_TRUE(titles().isEmpty());
    EXPECT_EQ(ui().Label1->text(), "共0条 每页0条  共0页  第0页");
}

// Each case sets the title, content and book boxes afresh and then searches with Image9.
TEST_F(ContentManager, SearchByTitleContentAndChosenBook)
{
    open();
    struct Case {
        QString title, content;
        int book; // combo item chosen, -1 none, -2 a typed name that is no item
        QStringList found;
    };
    const Case cases[] = {
        {"", "", -1, {"第一条", "细则一", "第三条", "运行一条"}},
        {"一", "", -1, {"第一条", "细则一", "运行一条"}},
        {"一", "", 0, {"第一条", "细则一"}},
        {"", "运行", 1, {"运行一条"}},
        {"条", "", -2, {"第一条", "第三条", "运行一条"}},
    };
    for (const Case& c : cases) {
        // Clearing first and typing only when needed leaves an empty box truly empty for that
        // case.
        retype(ui().Edit2, "");
        if (!c.title.isEmpty())
            typeText(ui().Edit2, c.title);
        retype(ui().Edit3, "");
        if (!c.content.isEmpty())
            typeText(ui().Edit3, c.content);
        if (c.book == -2) {
            // Index -1 clears the choice so that the line edit holds only the typed name.
            ui().ComboBox1->setCurrentIndex(-1);
            typeText(ui().ComboBox1->lineEdit(), "安规书");
        } else {
            ui().ComboBox1->setCurrentIndex(c.book);
        }
        click(ui().Image9);
        EXPECT_EQ(titles(), c.found) << c.title.toStdString() << c.book;
    }
}

TEST_F(ContentManager, ALongBookNameIsFoundWhole)
{
    const QString name = QString(60, QChar(0x4E66)); // 60 characters, past a 50-character box
    node(connection(), "B3", name, "3", "1", 3);
    item(connection(), "I5", "长书一条", "B3", "B3");
    open();
    ASSERT_EQ(ui().ComboBox1->itemText(2), name);
    // widgettest::choose picks the 60-character entry.
    widgettest::choose(ui().ComboBox1, 2);
    EXPECT_EQ(ui().ComboBox1->currentText(), name);
    // The search must use the whole name to find the item.
    click(ui().Image9);
    EXPECT_EQ(titles(), QStringList{"长书一条"});
}

// A resize must lay the columns out again even while a row is ticked.
TEST_F(ContentManager, EveryResizeLaysTheColumnsOutAlsoWithATickedRow)
{
    open();
    clickNode(ui().TreeView1, "C1");
    // Ticking a row enables Image2, which the later delete test uses.
    tick(ui().ListView1, 0);
    ASSERT_TRUE(ui().Image2->isEnabled());
    QTreeWidget* list = ui().ListView1;
    const auto widths = [list] { return std::pair{list->columnWidth(1), list->columnWidth(2)}; };
    const auto before = widths();
    window->resize(1300, 520);
    const auto after = widths();
    EXPECT_GT(after.first, before.first);
    EXPECT_GT(after.second, before.second);
    // The captions sit 8 pixels short of a column width apart, so they move with the columns.
    EXPECT_EQ(ui().COL2->x() - ui().COL1->x(), after.first - 8) << "captions follow the columns";
    // The tick column keeps its 18-pixel width whatever the window size.
    EXPECT_EQ(list->columnWidth(0), 18);
}

// Adding with no node selected only shows a message. Afterwards each node passes its own id, and
// the book it belongs to, to the new editor.
TEST_F(ContentManager, AddNeedsANodeAndHandsOverItsBook)
{
    open();
    {
        // Counts the TEditTMNR windows shown while this scope lasts.
        ShownWindows<TEditTMNR> none;
        click(ui().Image1);
        EXPECT_EQ(seams.boxTexts(), QStringList{"请选择需要添加的节点位置！"});
        EXPECT_EQ(none.count(), 0);
    }

    struct Case {
        QString node, book;
    };
    // Root "1" is handed as its own book, and C1 hands book B1.
    for (const Case& c : {Case{"1", "1"}, Case{"C1", "B1"}}) {
        clickNode(ui().TreeView1, c.node);
        QString handed;
        // The callback fills the editor and saves it, which ends the modal editor before click
        // returns.
        whenShown<TEditTMNR>([&handed](TEditTMNR& editor) {
            handed = editor.windowTitle() + "|" + editor.ui().Label2->text() + "|" + editor.NodeId +
                     "|" + editor.BookId;
            editor.ui().Edit2->setText("新条目");
            editor.ui().RichEdit1->setPlainText("新内容");
            click(editor.ui().Image1);
        });
        click(ui().Image1);
        EXPECT_EQ(handed, "添加条目|添加条目|" + c.node + "|" + c.book);
    }
    // The node listed before the add shows the new item (new keys sort before these).
    EXPECT_EQ(titles(), QStringList({"新条目", "第一条", "第三条"}));
}

// Image10 opens the clicked row for modifying; a double click opens it for viewing.
TEST_F(ContentManager, ModifyAndViewOpenTheSelectedItem)
{
    open();
    clickNode(ui().TreeView1, "C1");
    // Row 1 is 第三条 (I3), since C1 lists I1 first.
    clickRow(ui().ListView1, 1);
    QString opened;
    whenShown<TEditTMNR>([&opened](TEditTMNR& editor) {
        opened = editor.windowTitle() + "|" + editor.ItemId + "|" + editor.ui().Edit2->text();
    });
    click(ui().Image10);
    EXPECT_EQ(opened, "修改条目|I3|第三条");
    whenShown<TEditTMNR>([&opened](TEditTMNR& editor) {
        opened = editor.windowTitle() + "|" + editor.ItemId +
                 (editor.ui().Edit2->isReadOnly() ? "|locked" : "");
    });
    // Row 0 is I1. The view editor comes up with a read-only title box.
    doubleClickRow(ui().ListView1, 0);
    EXPECT_EQ(opened, "查看条目|I1|locked");
}

// B2 ends up with 8 items (I4 and J10 to J16). At 3 rows a page they fill three pages of 3, 3 and
// 2, and Image8 jumps to page 3.
TEST_F(ContentManager, DeletingOnPageThreeReturnsToPageOne)
{
    for (int number = 10; number < 17; ++number)
        item(connection(), QString("J%1").arg(number), QString("条目%1").arg(number), "B2", "B2");
    // Gives J15, one of the two rows on page 3, a link that must outlive a delete.
    link(connection(), "J15", "T1", "1");
    open(3);
    clickNode(ui().TreeView1, "B2");
    click(ui().Image8);
    EXPECT_EQ(ui().Label1->text(), "共8条 每页3条  共3页  第3页");
    tick(ui().ListView1, 0);
    click(ui().Image2);
    EXPECT_EQ(seams.boxTexts(), QStringList{"是否删除指定的数据？"});
    // After the delete, 7 items still need three pages, and the list returns to page 1.
    EXPECT_EQ(ui().Label1->text(), "共7条 每页3条  共3页  第1页");
    // Exactly one of the two page-3 rows is gone.
    EXPECT_EQ(stored(connection(), "select count(*) from 书本内容 where ID in ('J15', 'J16')"),
              QStringList{"1"});
    // Whichever of the two was deleted, J15's 条目关联 row is still there.
    EXPECT_EQ(linksOf(connection(), "J15"), QStringList{"T1/1"}) << "links stay";
}

} // namespace
