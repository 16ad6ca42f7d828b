// An administrator keeps the study library through the real main form: books and chapters are
// added, renamed, moved and deleted in the catalogue editor; terms and cases, a case with an
// attachment, are added, searched, viewed and deleted in their lists.
#include "platform/widgets/FileDialog.h"
#include "shared/widgets/Upload.h"
#include "study/ALM.h"
#include "study/BookNodeM.h"
#include "study/EditAnLi.h"
#include "study/EditMingCi.h"
#include "study/MCJSM.h"
#include "tests/fixtures/Fixture.h"
#include "tests/study/study_support.h"
#include "tests/support/MainFormDriver.h"
#include "tests/support/Seams.h"
#include "ui_ALM.h"
#include "ui_BookNodeM.h"
#include "ui_EditAnLi.h"
#include "ui_EditMingCi.h"
#include "ui_MCJSM.h"
#include "ui_Upload.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace studytest;

// Drives the real main form. The constructor gives P1 the administrator role, points the program
// folder at the fixture's folder, answers file dialogs with chosenFile, logs in and clicks Panel19
// before each test.
class StudyLibraryScenario : public ::testing::Test, public widgettest::MainFormDriver {
protected:
    StudyLibraryScenario()
    {
        // The role number is read by its name, so P1 gets whatever number the fixture stored.
        const QString administrator =
            stored(database.connection(), "select 角色编号 from 角色 where 角色名称 = ?",
                   {"系统管理员"})
                .value(0);
        database.unit("1010", "总部").person("P1", "admin", "王管理", "pw1", "1010", administrator);
        seams.setProgramFolder(database.folder());
        // The handler reads chosenFile when a dialog is called, so a test can set it after
        // construction.
        platform::setFileDialogHandler(
            [this](const platform::FileDialogCall&) { return chosenFile; });
        showForm();
        logIn("admin", "pw1");
        click(control("Panel19"));
    }

    ~StudyLibraryScenario() override
    {
        // Base classes are destroyed after this class's members, so the form is reset here to
        // close its windows while the database and seams still exist; only then is the dialog
        // handler cleared.
        form.reset();
        platform::setFileDialogHandler({});
    }

    db::Connection& connection() { return database.connection(); }

    QStringList catalogue(const QString& parent)
    {
        // Children are ordered by 序号, then ID, so a move shows up as a new order.
        return stored(connection(), "select 名称 from 节点 where 上级编号 = ? order by 序号, ID",
                      {parent});
    }

    // Adds a node of `kind` (书本 or 章节) under the node with `parentKey`; returns its key.
    QString addNode(TBookNode& editor, const QString& parentKey, const QString& name, bool book)
    {
        // Selects the parent and starts a new node with Image1. The radio button chooses book or
        // chapter, and Image3 saves. CurrentNodeId then holds the saved node's key.
        clickNode(editor.ui().TreeView1, parentKey);
        click(editor.ui().Image1);
        type(editor.ui().Edit1, name);
        click(book ? editor.ui().RadioButton1 : editor.ui().RadioButton2);
        click(editor.ui().Image3);
        EXPECT_EQ(seams.boxTexts().last(), "数据保存成功！");
        return editor.CurrentNodeId;
    }

    Seams seams;
    Fixture database;
    QString chosenFile;
};

TEST_F(StudyLibraryScenario, BooksAndChaptersAreAddedRenamedMovedAndDeleted)
{
    TBookNode* editor = openEntryOf<TBookNode>();
    ASSERT_TRUE(editor);
    auto& ui = editor->ui();
    // Node "1" is the catalogue's root, under which books are added.
    EXPECT_EQ(nodeOf(ui.TreeView1, "1")->text(0), "书本目录");

    const QString book = addNode(*editor, "1", "电力安全工作规程", true);
    const QString general = addNode(*editor, book, "总则", false);
    const QString substation = addNode(*editor, book, "变电部分", false);
    EXPECT_EQ(catalogue("1"), QStringList{"电力安全工作规程"});
    EXPECT_EQ(catalogue(book), QStringList({"总则", "变电部分"}));

    clickNode(ui.TreeView1, substation);
    // Image4 edits the selected node in place; the rename keeps its position.
    click(ui.Image4);
    retype(ui.Edit1, "变电站部分");
    click(ui.Image3);
    EXPECT_EQ(catalogue(book), QStringList({"总则", "变电站部分"}));

    // Image6 moves the selected 变电站部分 ahead of 总则. Reselecting the book shows the same order in
    // the tree.
    click(ui.Image6);
    EXPECT_EQ(catalogue(book), QStringList({"变电站部分", "总则"}));
    clickNode(ui.TreeView1, book);
    QTreeWidgetItem* bookNode = nodeOf(ui.TreeView1, book);
    ASSERT_EQ(bookNode->childCount(), 2);
    EXPECT_EQ(bookNode->child(0)->text(0), "变电站部分");

    clickNode(ui.TreeView1, general);
    click(ui.Image2);
    // The last two boxes are the yes/no question and the success message.
    EXPECT_EQ(seams.boxTexts().mid(seams.boxTexts().size() - 2),
              QStringList({"是否删除指定的数据？", "数据删除成功！"}));
    EXPECT_EQ(catalogue(book), QStringList{"变电站部分"});
    EXPECT_EQ(nodeOf(ui.TreeView1, general), nullptr);
}

TEST_F(StudyLibraryScenario, TermsAreAddedSearchedViewedAndDeleted)
{
    TMCJSManager* list = openEntryOf<TMCJSManager>();
    ASSERT_TRUE(list);
    auto& ui = list->ui();
    for (const auto& [term, meaning] :
         {std::pair{"接地线", "用于防止感应电的短路接地装置"}, std::pair{"验电", "检验有无电压"}}) {
        // A fresh handler per pass, registered before Image1 opens the add editor.
        whenShown<TEditMC>([term, meaning](TEditMC& editor) {
            type(editor.ui().Edit2, term);
            typeText(editor.ui().RichEdit1, meaning);
            click(editor.ui().Image1);
        });
        click(ui.Image1);
        EXPECT_EQ(seams.boxTexts().last(), "添加数据成功！");
    }
    EXPECT_EQ(column(ui.ListView1, 1), QStringList({"验电", "接地线"}));

    // Only 接地线's meaning contains 接地.
    type(ui.Edit3, "接地");
    click(ui.Image9);
    ASSERT_EQ(column(ui.ListView1, 1), QStringList{"接地线"});
    whenShown<TEditMC>([](TEditMC& editor) {
        EXPECT_EQ(editor.windowTitle(), "查看名词");
        EXPECT_EQ(editor.ui().RichEdit1->toPlainText(), "用于防止感应电的短路接地装置");
        EXPECT_TRUE(editor.ui().Edit2->isReadOnly());
        click(editor.ui().Image1);
    });
    doubleClickRow(ui.ListView1, 0);
    EXPECT_EQ(column(ui.ListView1, 1), QStringList{"接地线"}) << "the search stays";

    tick(ui.ListView1, 0);
    click(ui.Image2);
    // The delete empties the searched page; 验电 remains in the table.
    EXPECT_TRUE(column(ui.ListView1, 1).isEmpty());
    EXPECT_EQ(stored(connection(), "select 标题 from 名词"), QStringList{"验电"});
}

TEST_F(StudyLibraryScenario, ACaseWithItsAttachmentIsAddedSearchedViewedAndDeleted)
{
    chosenFile = database.folder() + "现场照片.jpg";
    {
        QFile photo(chosenFile);
        ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
        photo.write("JPEG");
    }
    TALManager* list = openEntryOf<TALManager>();
    ASSERT_TRUE(list);
    auto& ui = list->ui();

    whenShown<TEditAL>([](TEditAL& editor) {
        EXPECT_EQ(editor.windowTitle(), "添加案例");
        type(editor.ui().Edit2, "误入带电间隔");
        typeText(editor.ui().RichEdit1, "检修人员走错间隔造成触电");
        // The upload dialog opens from the editor's Image4. Its file comes from the dialog
        // handler, which answers with chosenFile, and the note typed into Memo1 is stored beside
        // the file name.
        whenShown<TUploadFile>([](TUploadFile& dialog) {
            click(dialog.ui().Image6);
            typeText(dialog.ui().Memo1, "事故现场");
            click(dialog.ui().Image4);
            click(dialog.ui().Image1);
        });
        click(editor.ui().Image4);
        click(editor.ui().Image1);
    });
    click(ui.Image1);
    EXPECT_EQ(seams.boxTexts().last(), "添加数据成功！");
    // The only case row, so value(0) is the new case's key.
    const QString key = stored(connection(), "select id from 案例").value(0);
    EXPECT_EQ(
        stored(connection(), "select 文件名称 || '/' || 说明 from 附件 where 编号 = ?", {key}),
        QStringList{"现场照片.jpg/事故现场"});

    type(ui.Edit3, "触电");
    click(ui.Image9);
    ASSERT_EQ(list->PageKeys, QStringList{key});
    whenShown<TEditAL>([](TEditAL& editor) {
        EXPECT_EQ(editor.EditorMode, EditorMode::View);
        // In view mode the attachment dialog still lists the stored file.
        EXPECT_TRUE(editor.ui().Image5->isVisible());
        whenShown<TUploadFile>([](TUploadFile& dialog) {
            EXPECT_EQ(widgettest::column(dialog.ui().ListView1, 1), QStringList{"现场照片.jpg"});
        });
        click(editor.ui().Image4);
        click(editor.ui().Image1);
    });
    doubleClickRow(ui.ListView1, 0);

    tick(ui.ListView1, 0);
    click(ui.Image2);
    EXPECT_TRUE(stored(connection(), "select id from 案例").isEmpty());
    // Deleting the case leaves its 附件 row in place.
    EXPECT_EQ(stored(connection(), "select count(*) from 附件"), QStringList{"1"})
        << "a deleted case leaves its attachment rows";
}

} // namespace
