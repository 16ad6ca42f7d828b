// Notices and book items through the real main form: an administrator publishes a notice with an
// attachment, which the notice reader then lists; adds items with links and attachments in the
// content manager; and the reader steps through them, opening a term, a case, an appendix item
// and an attachment.
#include "platform/widgets/FileDialog.h"
#include "shared/widgets/UpDownFileM.h"
#include "shared/widgets/Upload.h"
#include "study/BookNRM.h"
#include "study/Bookxuexi.h"
#include "study/EditAnLi.h"
#include "study/EditGongGaoM.h"
#include "study/EditMingCi.h"
#include "study/EditTM.h"
#include "study/SysManager.h"
#include "study/TMLinkGL.h"
#include "study/XuexiGG.h"
#include "tests/fixtures/Fixture.h"
#include "tests/study/study_support.h"
#include "tests/support/MainFormDriver.h"
#include "tests/support/Seams.h"
#include "ui_BookNRM.h"
#include "ui_Bookxuexi.h"
#include "ui_EditGongGaoM.h"
#include "ui_EditTM.h"
#include "ui_SysManager.h"
#include "ui_TMLinkGL.h"
#include "ui_Upload.h"
#include "ui_XuexiGG.h"

#include <QFile>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

using namespace studytest;

// Runs two end-to-end scenarios through the main form, logged in as an administrator. Every file
// dialog is answered with a real file in the fixture folder. The fixture seeds the book tree, a
// term, a case and an appendix item, fixes the clock and program folder, then shows the form and
// logs in. Each test opens entries from panels and fills editors inside whenShown handlers, which
// are queued before the click that shows them. It then checks what the readers list and open. The
// destructor drops the form before it clears the dialog handler.
class ReadingScenario : public ::testing::Test, public widgettest::MainFormDriver {
protected:
    ReadingScenario()
    {
        // The administrator role's number is read from the seeded 角色 table rather than assumed;
        // value(0) gives an empty string when no row matches.
        const QString administrator =
            stored(database.connection(), "select 角色编号 from 角色 where 角色名称 = ?",
                   {"系统管理员"})
                .value(0);
        database.unit("1010", "总部").person("P1", "admin", "王管理", "pw1", "1010", administrator);
        node(connection(), "B1", "安规", "3", "1", 1);
        node(connection(), "C1", "总则", "2", "B1", 1);
        node(connection(), "B2", "附录", "3", "1", 2);
        record(connection(), "名词", "T1", "接地", "将设备与大地连接");
        record(connection(), "案例", "K1", "误入间隔", "走错间隔触电");
        // A type '0' item under B2, whose book is B2 itself; the reader reaches it last.
        connection().execute("insert into 书本内容 (ID, 标题, 内容, 类型, 上级编号, 书本编号) "
                             "values ('A1', '附录甲', '附录内容', '0', 'B2', 'B2')");
        seams.setProgramFolder(database.folder());
        seams.setNow(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        // The single file every file dialog returns, holding three bytes.
        chosenFile = database.folder() + "停电范围.doc";
        QFile file(chosenFile);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("DOC");
        // The handler ignores the call's details and always returns chosenFile.
        platform::setFileDialogHandler(
            [this](const platform::FileDialogCall&) { return chosenFile; });
        showForm();
        logIn("admin", "pw1");
    }

    ~ReadingScenario() override
    {
        // The form is destroyed first, while the handler still exists. The global handler is then
        // cleared so nothing keeps the lambda that captured this fixture.
        form.reset();
        platform::setFileDialogHandler({});
    }

    db::Connection& connection() { return database.connection(); }

    // The same three clicks the case editor test makes for each file: Image6 picks the file
    // through the dialog handler, Image4 adds it and Image1 closes the dialog.
    static void attach(TUploadFile& dialog)
    {
        click(dialog.ui().Image6);
        click(dialog.ui().Image4);
        click(dialog.ui().Image1);
    }

    Seams seams;
    Fixture database;
    QString chosenFile;
};

TEST_F(ReadingScenario, APublishedNoticeWithAnAttachmentReachesTheFirstPage)
{
    EXPECT_TRUE(qobject_cast<TXuexiGongGao*>(CurrentModule.data())) << "the first page";
    click(control("Panel19"));
    TManager* manager = openEntryOf<TManager>();
    ASSERT_TRUE(manager);
    // Queued before the click on Image1 that opens the add editor. Inside the handler, the upload
    // handler is queued before the click on Image4.
    whenShown<TEditGonggao>([](TEditGonggao& editor) {
        EXPECT_EQ(editor.windowTitle(), "添加公告");
        type(editor.ui().Edit2, "停电通知");
        typeText(editor.ui().RichEdit1, "本周六全站停电");
        // Index 1 publishes the notice, which is why the reader lists it below.
        editor.ui().ComboBox1->setCurrentIndex(1);
        whenShown<TUploadFile>(attach);
        click(editor.ui().Image4);
        click(editor.ui().Image1);
    });
    click(manager->ui().Image1);
    EXPECT_EQ(seams.boxTexts().last(), "添加数据成功！");
    EXPECT_EQ(column(manager->ui().ListView1, 1), QStringList{"停电通知"});

    EXPECT_EQ(stored(connection(), "select 文件名称 from 附件"), QStringList{"停电范围.doc"});
    // The reader lists the notice because it is published and its pickers defaulted to today.
    click(control("Panel21"));
    TXuexiGongGao* reader = openEntryOf<TXuexiGongGao>();
    ASSERT_TRUE(reader);
    EXPECT_EQ(column(reader->ui().ListView1, 0), QStringList{"停电通知"});
    // The publisher appears by name, taken from P1's person row.
    EXPECT_EQ(column(reader->ui().ListView1, 1), QStringList{"王管理"});
    bool attachmentShown = false;
    whenShown<TEditGonggao>([&attachmentShown](TEditGonggao& editor) {
        attachmentShown = editor.ui().Image5->isVisible() && editor.ui().Image4->isEnabled();
    });
    // For a notice with attachments, the view editor shows the marker and enables the attachment
    // button.
    doubleClickRow(reader->ui().ListView1, 0);
    EXPECT_TRUE(attachmentShown);
}

TEST_F(ReadingScenario, ItemsAddedWithLinksAreReadAndOpened)
{
    click(control("Panel19"));
    TBookNRManager* manager = openEntryOf<TBookNRManager>();
    ASSERT_TRUE(manager);
    // Ticks every entry of a link chooser and confirms it.
    const auto tickAll = [](TTMLink& chooser) {
        QListWidget* list = chooser.ui().ListView1;
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setCheckState(Qt::Checked);
        click(chooser.ui().Image1);
    };
    clickNode(manager->ui().TreeView1, "C1");
    // Two items go under C1; only the first gets links from three choosers and an attachment.
    for (const QString title : {"第一条", "第二条"}) {
        // The handler captures title by reference. That is sound because the handler runs within
        // the click two lines down, while the loop variable is still alive.
        whenShown<TEditTMNR>([&](TEditTMNR& editor) {
            type(editor.ui().Edit2, title);
            typeText(editor.ui().RichEdit1, title + "的内容");
            if (title == "第一条") {
                whenShown<TTMLink>(tickAll);
                click(editor.ui().Image5);
                whenShown<TTMLink>(tickAll);
                click(editor.ui().Image7);
                whenShown<TTMLink>(tickAll);
                click(editor.ui().Image6);
                whenShown<TUploadFile>(attach);
                click(editor.ui().Image4);
            }
            click(editor.ui().Image1);
        });
        click(manager->ui().Image1);
    }
    EXPECT_EQ(column(manager->ui().ListView1, 1).size(), 2);

    click(control("Panel21"));
    // The reader opens on the first item, 第一条.
    TBook* reader = openEntryOf<TBook>();
    ASSERT_TRUE(reader);
    auto& ui = reader->ui();
    EXPECT_EQ(ui.Label1->text(), "第一条");
    // Each link of the first item is listed with its kind in column 2, in this order.
    EXPECT_EQ(column(ui.ListView1, 2), QStringList({"名词", "案例", "附录", "附件"}));
    QStringList opened;
    whenShown<TEditMC>([&opened](TEditMC& editor) { opened << editor.windowTitle(); });
    doubleClickRow(ui.ListView1, 0);
    whenShown<TEditAL>([&opened](TEditAL& editor) { opened << editor.windowTitle(); });
    doubleClickRow(ui.ListView1, 1);
    whenShown<TEditTMNR>([&opened](TEditTMNR& editor) {
        opened << editor.windowTitle() + "|" + editor.ui().Edit2->text();
    });
    doubleClickRow(ui.ListView1, 2);
    whenShown<TUpDownFile>([&opened](TUpDownFile& dialog) { opened << dialog.FileName; });
    doubleClickRow(ui.ListView1, 3);
    // Each row opens its own viewer: the term editor, the case editor, the appendix item in an
    // item editor, and the file dialog holding the attachment's name.
    EXPECT_EQ(opened, QStringList({"查看名词", "查看事故案例", "查看附录|附录甲", "停电范围.doc"}));

    // Image6 steps forward: first to 第二条, which has no links so Panel2 hides, then to B2's
    // appendix item, then to a box saying there is no later record.
    click(ui.Image6);
    EXPECT_EQ(ui.Label1->text(), "第二条");
    EXPECT_FALSE(ui.Panel2->isVisible());
    click(ui.Image6);
    EXPECT_EQ(ui.Label1->text(), "附录甲");
    click(ui.Image6);
    EXPECT_EQ(seams.boxTexts().last(), "已经是最后一条记录了！");
}

} // namespace
