// The term and case editors driven through their widgets: loading, the checks, the saves with
// their messages, the case's attachments written with it in one transaction, and view mode.
#include "shared/widgets/Upload.h"
#include "study/EditAnLi.h"
#include "study/EditMingCi.h"
#include "tests/fixtures/Fixture.h"
#include "tests/shared/widgets/upload_test_support.h"
#include "tests/study/study_support.h"
#include "tests/support/OpenWindow.h"
#include "ui_EditAnLi.h"
#include "ui_EditMingCi.h"
#include "ui_Upload.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace studytest;
using attachmenttest::AttachmentSeams;
using attachmenttest::sampleBytes;
using attachmenttest::writeFile;

// Tests the term editor TEditMC and the case editor TEditAL by driving their widgets over a
// fixture database. TermEditor seeds term T1; CaseEditor seeds case C1 with two attachment rows.
// Each open() builds a new editor, sets its mode and key, and shows it, and fill() replaces the
// title and content. CaseEditor builds on AttachmentSeams, which supplies the seams, file paths
// and file dialog answers. CaseSaveFailure makes one statement of a save fail at a time and checks
// that the case and its attachments stay as seeded.
class TermEditor : public ::testing::Test {
protected:
    TermEditor() { record(connection(), "名词", "T1", "接地", "将设备与大地连接"); }

    db::Connection& connection() { return database.connection(); }

    // Each call deletes the previous editor. Modes 1, 2 and 3 are add, modify and view in these
    // tests, and key names the term to load.
    TEditMC& open(int mode, const QString& key = {})
    {
        editor = std::make_unique<TEditMC>();
        editor->EditorMode = static_cast<EditorMode>(mode);
        editor->TermId = key;
        widgettest::openWindow(*editor, {.Conn = &connection()});
        return *editor;
    }

    Ui::TEditMC& ui() const { return editor->ui(); }

    // selectAll makes the typing replace the old content rather than append to it.
    void fill(const QString& title, const QString& content)
    {
        retype(ui().Edit2, title);
        ui().RichEdit1->selectAll();
        typeText(ui().RichEdit1, content);
    }

    Seams seams;
    Fixture database;
    std::unique_ptr<TEditMC> editor;
};

TEST_F(TermEditor, AddsATermUnderANewKeyWithoutTrailingBlankLines)
{
    open(1);
    EXPECT_EQ(ui().Label3->text(), "名词：");
    EXPECT_EQ(ui().Label1->text(), "含义：");
    EXPECT_EQ(ui().Label13->text(), "*");
    EXPECT_TRUE(ui().Edit2->text().isEmpty());
    // Leading spaces are kept in both fields. Trailing empty and whitespace-only lines of the
    // content are dropped, as the stored row shows.
    fill("  验电", "  使用相应电压等级的验电器\n\n  \n");
    click(ui().Image1);
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "添加数据成功！");
    // A success gives an information box and closes the editor.
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONINFORMATION);
    EXPECT_FALSE(editor->isVisible());
    db::Query added(connection(), "select * from 名词 where id <> 'T1'");
    ASSERT_TRUE(added.next());
    // The editor generates the new key, which has 18 characters.
    EXPECT_EQ(added.text("ID").size(), 18);
    EXPECT_EQ(added.value("标题").toString(), "  验电");
    EXPECT_EQ(added.value("内容").toString(), "  使用相应电压等级的验电器");
}

TEST_F(TermEditor, BlankTitleOrContentIsRefused)
{
    open(1);
    // A title of spaces and content made only of whitespace lines both count as blank.
    fill("   ", "内容");
    click(ui().Image1);
    fill("标题", " \n ");
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts(),
              QStringList({"数据填写不正确，请检查！", "数据填写不正确，请检查！"}));
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONWARNING);
    EXPECT_TRUE(editor->isVisible());
    // Still only T1.
    EXPECT_EQ(stored(connection(), "select count(*) from 名词"), QStringList{"1"});
}

TEST_F(TermEditor, ModifyRewritesTitleAndContentByKey)
{
    open(2, "T1");
    EXPECT_EQ(ui().Edit2->text(), "接地");
    EXPECT_EQ(ui().RichEdit1->toPlainText(), "将设备与大地连接");
    fill("接地线", "短路接地");
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"修改数据成功！"});
    EXPECT_EQ(stored(connection(), "select 标题 || '/' || 内容 from 名词 where id = 'T1'"),
              QStringList{"接地线/短路接地"});
}

TEST_F(TermEditor, FailedSavesKeepTheEditorOpenAndWriteNothing)
{
    open(2, "T1");
    // The term is deleted after it loaded, so the update matches no row and fails.
    connection().execute("delete from 名词");
    fill("接地线", "短路接地");
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"修改数据失败！"}) << "deleted meanwhile";
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONERROR);
    EXPECT_TRUE(editor->isVisible());

    // After that, any insert into 名词 is made to fail. The delete above emptied the table, so the
    // count stays 0.
    refuse(connection(), "no_term", "insert", "名词");
    open(1);
    fill("验电", "使用验电器");
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts().last(), "添加数据失败！");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(stored(connection(), "select count(*) from 名词"), QStringList{"0"});
}

TEST_F(TermEditor, ViewModeShowsLockedAndSaveOnlyCloses)
{
    open(3, "T1");
    EXPECT_TRUE(ui().Edit2->isReadOnly());
    EXPECT_TRUE(ui().RichEdit1->isReadOnly());
    click(ui().Image1);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(seams.boxes().isEmpty());

    // A term deleted before the dialog opens shows empty boxes.
    connection().execute("delete from 名词");
    open(3, "T1");
    EXPECT_TRUE(ui().Edit2->text().isEmpty());
}

// SetUp runs the base's SetUp first, then seeds the case. TearDown resets the editor before the
// base tears down, so the window goes while everything the base set up still exists.
class CaseEditor : public AttachmentSeams {
protected:
    void SetUp() override
    {
        AttachmentSeams::SetUp();
        record(connection(), "案例", "C1", "触电", "某站检修时触电");
        // Stored names go in 关联, after the file name and the description.
        attachment(connection(), "C1", "现场.jpg", "现场照片", "202001010000000001");
        attachment(connection(), "C1", "报告.doc", "调查报告", "202001010000000002");
    }

    void TearDown() override
    {
        editor.reset();
        AttachmentSeams::TearDown();
    }

    db::Connection& connection() { return database.connection(); }

    TEditAL& open(int mode, const QString& key = {})
    {
        editor = std::make_unique<TEditAL>();
        editor->EditorMode = static_cast<EditorMode>(mode);
        editor->CaseId = key;
        widgettest::openWindow(*editor, {.Conn = &connection()});
        return *editor;
    }

    Ui::TEditAL& ui() const { return editor->ui(); }

    void fill(const QString& title, const QString& content)
    {
        retype(ui().Edit2, title);
        ui().RichEdit1->selectAll();
        typeText(ui().RichEdit1, content);
    }

    // 文件名称/说明/关联 of the owner's rows in the order they were inserted.
    QStringList rowsOf(const QString& owner)
    {
        return stored(connection(),
                      "select 文件名称 || '/' || 说明 || '/' || 关联 from 附件 where 编号 = ? "
                      "order by rowid",
                      {owner});
    }

    Fixture database;
    std::unique_ptr<TEditAL> editor;
};

TEST_F(CaseEditor, AddsACaseWithTwoAttachmentsSentInTheDialog)
{
    // Two source files with different sample bytes, written before the dialog picks them.
    const QString first = path("sources/现场图.png");
    const QString second = path("sources/处理意见.txt");
    ASSERT_TRUE(writeFile(first, sampleBytes(1)));
    ASSERT_TRUE(writeFile(second, sampleBytes(2)));
    open(1);
    EXPECT_EQ(ui().Label3->text(), "案例名称：");
    EXPECT_EQ(ui().Label1->text(), "内容：");
    EXPECT_EQ(ui().Label4->text(), "附件：");
    // No attachment marker when adding.
    EXPECT_FALSE(ui().Image5->isVisible());
    fill("高处坠落", "作业人员未系安全带");

    // For each source, dialogAnswer is set before Image6 so the file dialog returns that path, and
    // Image4 then adds it. Image1 closes the dialog holding two entries.
    whenShown<TUploadFile>([&](TUploadFile& dialog) {
        EXPECT_EQ(dialog.EditorMode, EditorMode::Add);
        for (const QString& source : {first, second}) {
            dialogAnswer = source;
            click(dialog.ui().Image6);
            click(dialog.ui().Image4);
        }
        click(dialog.ui().Image1);
    });
    click(ui().Image4);
    ASSERT_EQ(editor->Attachments.size(), 2);
    EXPECT_FALSE(ui().Image5->isVisible()) << "never shown when adding";

    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts().last(), "添加数据成功！");
    const QStringList keys = stored(connection(), "select id from 案例 where id <> 'C1'");
    ASSERT_EQ(keys.size(), 1);
    // Each row has an empty description and the stored name the dialog gave it, in the order
    // added.
    EXPECT_EQ(rowsOf(keys[0]), QStringList({"现场图.png//" + editor->Attachments[0].StoredName,
                                            "处理意见.txt//" + editor->Attachments[1].StoredName}));
}

TEST_F(CaseEditor, ModifyWritesTheListBackAndAnEmptiedListRemovesEveryRow)
{
    open(2, "C1");
    EXPECT_EQ(ui().Edit2->text(), "触电");
    EXPECT_EQ(editor->Attachments.size(), 2);
    EXPECT_TRUE(ui().Image5->isVisible());

    // In modify mode the dialog starts with C1's two rows; the clicks on Image13 and Image5 empty
    // the list, as the check after it shows.
    whenShown<TUploadFile>([](TUploadFile& dialog) {
        EXPECT_EQ(dialog.EditorMode, EditorMode::Modify);
        EXPECT_EQ(dialog.Attachments.size(), 2);
        click(dialog.ui().Image13);
        click(dialog.ui().Image5);
        click(dialog.ui().Image1);
    });
    click(ui().Image4);
    EXPECT_TRUE(editor->Attachments.isEmpty());
    EXPECT_TRUE(ui().Image5->isVisible()) << "tells what the case had when the dialog opened";

    fill("触电事故", "某站检修时触电");
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"修改数据成功！"});
    // Saving an empty list deletes every row of C1 and still updates the case.
    EXPECT_TRUE(rowsOf("C1").isEmpty());
    EXPECT_EQ(stored(connection(), "select 标题 from 案例 where id = 'C1'"),
              QStringList{"触电事故"});
}

TEST_F(CaseEditor, ClosingWithoutSavingKeepsTheRows)
{
    open(2, "C1");
    // The list changes only in memory; Image2 closes without saving, so both rows stay.
    editor->Attachments.removeFirst();
    click(ui().Image2);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(rowsOf("C1").size(), 2);
}

// One failing statement per case: which save it belongs to (mode 1 add, 2 modify), the event and
// table made to fail, the SQL condition it fails on ('1' fails every such statement), and the
// expected box.
struct FailingStatement {
    const char* description;
    int mode;
    const char* event;
    const char* table;
    const char* when;
    const char* message;
};

class CaseSaveFailure : public CaseEditor,
                        public ::testing::WithParamInterface<FailingStatement> {};

TEST_P(CaseSaveFailure, ReportsTheOperationAndWritesNothing)
{
    const FailingStatement& failing = GetParam();
    // Set up before open, so the editor still loads C1 normally.
    refuse(connection(), "failing", failing.event, failing.table, failing.when);
    open(failing.mode, failing.mode == 2 ? "C1" : "");
    // Two new attachments whose stored names the conditions single out.
    editor->Attachments = {{"202101010000000001", "甲.jpg", "甲"},
                           {"202101010000000002", "乙.jpg", "乙"}};
    fill("新标题", "新内容");
    click(ui().Image1);

    ASSERT_EQ(seams.boxTexts(), QStringList{failing.message});
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONERROR);
    EXPECT_TRUE(editor->isVisible());
    // Whichever statement failed, the case row and its two attachment rows are as seeded, so no
    // earlier statement of the save is kept.
    EXPECT_EQ(stored(connection(), "select id || '/' || 标题 from 案例"), QStringList{"C1/触电"});
    EXPECT_EQ(rowsOf("C1"), QStringList({"现场.jpg/现场照片/202001010000000001",
                                         "报告.doc/调查报告/202001010000000002"}));
    // No other row reached 附件, not even under a new case's key.
    EXPECT_EQ(stored(connection(), "select count(*) from 附件"), QStringList{"2"});
}

// Covers each statement of an add (the case insert, then each attachment) and of a modify (the
// update, the delete of old rows, then each attachment).
INSTANTIATE_TEST_SUITE_P(
    EachStatement, CaseSaveFailure,
    ::testing::Values(
        FailingStatement{"insert of the case", 1, "insert", "案例", "1", "添加数据失败！"},
        FailingStatement{"first attachment of an add", 1, "insert", "附件",
                         "NEW.关联 = '202101010000000001'", "添加数据失败！"},
        FailingStatement{"second attachment of an add", 1, "insert", "附件",
                         "NEW.关联 = '202101010000000002'", "添加数据失败！"},
        FailingStatement{"update of the case", 2, "update", "案例", "1", "修改数据失败！"},
        FailingStatement{"delete of the old rows", 2, "delete", "附件", "1", "修改数据失败！"},
        FailingStatement{"first attachment of a modify", 2, "insert", "附件",
                         "NEW.关联 = '202101010000000001'", "修改数据失败！"},
        FailingStatement{"second attachment of a modify", 2, "insert", "附件",
                         "NEW.关联 = '202101010000000002'", "修改数据失败！"}),
    [](const auto& info) { return attachmenttest::testName(info.param.description); });

TEST_F(CaseEditor, ACaseDeletedMeanwhileIsNotModified)
{
    open(2, "C1");
    // Deleted after loading. The failed update also keeps the attachment rows from being
    // rewritten.
    connection().execute("delete from 案例");
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"修改数据失败！"});
    EXPECT_EQ(rowsOf("C1").size(), 2) << "its rows are not rewritten";
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(CaseEditor, ViewModeOpensTheAttachmentsOnlyWhenThereAreAny)
{
    // C2 has no attachments, so Image4 is disabled with a forbidden cursor and Image5 is hidden.
    record(connection(), "案例", "C2", "灼伤", "电弧灼伤");
    open(3, "C2");
    EXPECT_TRUE(ui().Edit2->isReadOnly());
    EXPECT_TRUE(ui().RichEdit1->isReadOnly());
    EXPECT_FALSE(ui().Image4->isEnabled());
    EXPECT_EQ(ui().Image4->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_FALSE(ui().Image5->isVisible());

    open(3, "C1");
    EXPECT_TRUE(ui().Image4->isEnabled());
    EXPECT_EQ(ui().Image4->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(ui().Image5->isVisible());
    // The dialog opens in view mode with C1's two rows.
    whenShown<TUploadFile>([](TUploadFile& dialog) {
        EXPECT_EQ(dialog.EditorMode, EditorMode::View);
        EXPECT_EQ(dialog.windowTitle(), "查看附件");
        EXPECT_EQ(dialog.ui().ListView1->topLevelItemCount(), 2);
    });
    click(ui().Image4);

    // Save in view mode only closes, with no box and no write.
    click(ui().Image1);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(rowsOf("C1").size(), 2);
}

TEST_F(CaseEditor, TheCellsFollowTheWindowSize)
{
    open(2, "C1");
    editor->resize(800, 600);
    QCoreApplication::processEvents();
    // After the resize has been processed, the cells follow the panels. For example, with integer
    // division a Shape6 301 wide gives Edit2 301/3*2 = 200. Image1 sits 10 left of the panel's
    // centre minus its width, and Image2 sits 20 to the right of Image1.
    EXPECT_EQ(ui().Shape6->x() + ui().Shape6->width(), ui().Panel3->width() - ui().Shape1->x());
    EXPECT_EQ(ui().Edit2->width(), ui().Shape6->width() / 3 * 2);
    EXPECT_EQ(ui().RichEdit1->width(), ui().Shape7->width() - 20);
    EXPECT_EQ(ui().RichEdit1->height(), ui().Panel2->height() - 20);
    EXPECT_EQ(ui().Image1->x(), ui().Panel1->width() / 2 - ui().Image1->width() - 10);
    EXPECT_EQ(ui().Image2->x(), ui().Image1->x() + ui().Image1->width() + 20);
}

} // namespace
