// The attachment dialog driven through its real widgets: sending files into the store,
// descriptions, removal, view-only mode, and what OK and cancel hand back to the opener.
#include "platform/widgets/MessageBox.h"
#include "shared/rules/RecordId.h"
#include "shared/widgets/NodeData.h"
#include "shared/widgets/UpDownFileM.h"
#include "shared/widgets/Upload.h"
#include "tests/shared/widgets/upload_test_support.h"
#include "tests/support/OpenWindow.h"
#include "ui_UpDownFileM.h"
#include "ui_Upload.h"

namespace {

using namespace attachmenttest;

using platform::MB_ICONINFORMATION;
using platform::MB_ICONWARNING;

// Fixture for the attachment dialog. It stores files for a list handed in, opens a TUploadFile in
// a chosen mode, and drives it through its buttons. Image6 browses, Image4 sends, Image19 applies
// a description, Image5 removes checked rows, Image13 inverts the checks, Image1 is OK and Image2
// is cancel. The dialog edits WorkingList and writes back to Attachments only on OK.
class UploadDialog : public AttachmentSeams {
protected:
    void TearDown() override
    {
        // The dialog is destroyed before the base TearDown removes the file dialog and shell open
        // handlers.
        dialog.reset();
        AttachmentSeams::TearDown();
    }

    // A file in the store for each name, with its own bytes, and the list that describes them.
    AttachmentList storedAttachments(const QStringList& names)
    {
        AttachmentList list;
        for (const QString& name : names) {
            const QString key = NewRecordId();
            // Each file starts with its own name's bytes, and the seed is the row index, so every
            // stored file differs. Descriptions are 说明 followed by the name.
            EXPECT_TRUE(writeFile(uploadPath(key), name.toUtf8() + sampleBytes(char(list.size()))));
            list.append({key, name, "说明" + name});
        }
        return list;
    }

    TUploadFile& open(EditorMode mode, const AttachmentList& attachments)
    {
        dialog = std::make_unique<TUploadFile>();
        dialog->EditorMode = mode;
        dialog->Attachments = attachments;
        // SiteHost is the host the download dialog later shows in its address.
        widgettest::openWindow(*dialog, {.SiteHost = "site.example"});
        return *dialog;
    }

    Ui::TUploadFile& ui() { return dialog->ui(); }
    QTreeWidget* list() { return ui().ListView1; }

    QStringList column(int index) { return widgettest::column(list(), index); }

    // The file dialog seam answers the browse with source. The description is typed only when one
    // is given; otherwise the memo keeps what it held.
    void browseAndSend(const QString& source, const QString& description = {})
    {
        dialogAnswer = source;
        click(ui().Image6);
        if (!description.isEmpty())
            typeText(ui().Memo1, description);
        click(ui().Image4);
    }

    void replaceDescription(const QString& text)
    {
        // Ctrl+A selects everything, so the typed text replaces the description instead of being
        // added to it.
        ui().Memo1->setFocus();
        QTest::keyClick(ui().Memo1, Qt::Key_A, Qt::ControlModifier);
        typeText(ui().Memo1, text);
    }

    std::unique_ptr<TUploadFile> dialog;
};

TEST_F(UploadDialog, ShowsItsCaptionsAndAnEmptyListThatOKHandsBackEmpty)
{
    open(EditorMode::Add, {});
    EXPECT_EQ(dialog->windowTitle(), "附件上传......");
    EXPECT_EQ(ui().Label2->text(), "添加附件");
    EXPECT_EQ(ui().Label1->text(), "附件位置：");
    EXPECT_EQ(ui().Label3->text(), "说明：");
    EXPECT_EQ(ui().Label4->text(), "附件列表：");
    EXPECT_EQ(ui().COL1->text(), "附件名称");
    EXPECT_EQ(ui().COL2->text(), "| 说明");
    EXPECT_EQ(dialog->size(), QSize(586, 433));
    EXPECT_TRUE(ui().Edit2->isReadOnly());
    EXPECT_TRUE(list()->isHeaderHidden());
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    // The data columns share the width inside the list's frame less 20 pixels in their
    // proportion of 100 : 200.
    EXPECT_EQ(list()->columnWidth(0), 18);
    EXPECT_NEAR(list()->columnWidth(1) + list()->columnWidth(2),
                list()->contentsRect().width() - 20, 2);
    EXPECT_NEAR(list()->columnWidth(2), 2 * list()->columnWidth(1), 2);
    // The COL2 header label sits over the description column, 20 pixels past the name column's
    // width.
    EXPECT_EQ(ui().COL2->x(), list()->columnWidth(1) + 20);

    // OK with nothing added hands back an empty list.
    click(ui().Image1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->Attachments.isEmpty());
}

TEST_F(UploadDialog, SendStoresAByteForByteCopyAndListsItsNameAndDescription)
{
    const QString source = path("sources/季度报告.doc");
    ASSERT_TRUE(writeFile(source, sampleBytes(1)));
    open(EditorMode::Modify, {});

    // The description ends in two spaces. The stored record gets it trimmed, while the memo keeps
    // it as typed.
    browseAndSend(source, "第一季度  ");
    ASSERT_EQ(dialogCalls.size(), 1);
    EXPECT_EQ(dialogCalls[0].kind, platform::FileDialogCall::Open);
    EXPECT_TRUE(dialogCalls[0].filter.isEmpty());
    ASSERT_EQ(seams.boxes().size(), 1);
    // A successful send reports the source path in an information box.
    EXPECT_EQ(seams.boxes()[0].text, "文件" + source + "发送成功！");
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[0].flags, MB_ICONINFORMATION);

    ASSERT_EQ(dialog->WorkingList.size(), 1);
    const StrUploadFile sent = dialog->WorkingList[0];
    // The stored name has the form of a record key.
    EXPECT_TRUE(isStoredName(sent.StoredName)) << sent.StoredName.toStdString();
    EXPECT_EQ(sent.FileName, "季度报告.doc");
    EXPECT_EQ(sent.Description, "第一季度");
    EXPECT_EQ(readFile(uploadPath(sent.StoredName)), sampleBytes(1));
    EXPECT_EQ(column(1), QStringList{"季度报告.doc"});
    EXPECT_EQ(column(2), QStringList{"第一季度"});
    // The row carries the stored name as its node Id.
    EXPECT_EQ(nodeData(list()->topLevelItem(0)).Id, sent.StoredName);
    EXPECT_EQ(list()->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(ui().Edit2->text(), source);
    EXPECT_EQ(ui().Memo1->toPlainText(), "第一季度  ");
    // Sending changes only WorkingList; Attachments stays as handed in until OK.
    EXPECT_TRUE(dialog->Attachments.isEmpty());
    EXPECT_FALSE(QGuiApplication::overrideCursor());

    // The same file again is a second row with a second stored copy.
    click(ui().Image4);
    ASSERT_EQ(dialog->WorkingList.size(), 2);
    EXPECT_NE(dialog->WorkingList[1].StoredName, sent.StoredName);
    EXPECT_EQ(readFile(uploadPath(dialog->WorkingList[1].StoredName)), sampleBytes(1));
    EXPECT_EQ(column(1), QStringList({"季度报告.doc", "季度报告.doc"}));

    click(ui().Image1);
    EXPECT_EQ(dialog->Attachments, dialog->WorkingList);
}

TEST_F(UploadDialog, OnlyTheBaseNameOfAWindowsStylePathIsListed)
{
    // A real file whose name contains backslashes. The base name splits at them as at Windows
    // separators, leaving 报告.doc.
    const QString source = path("sources/C:\\资料\\报告.doc");
    ASSERT_TRUE(writeFile(source, "x"));
    open(EditorMode::Add, {});
    browseAndSend(source);
    ASSERT_EQ(dialog->WorkingList.size(), 1);
    EXPECT_EQ(dialog->WorkingList[0].FileName, "报告.doc");
    EXPECT_TRUE(dialog->WorkingList[0].Description.isEmpty());
}

struct FailedSend {
    const char* name;
    // Prepares the case in the test's folder and returns the path to browse to.
    std::function<QString(const QString& root)> prepare;
};

void PrintTo(const FailedSend& send, std::ostream* out)
{
    *out << send.name;
}

class FailedSends : public UploadDialog, public ::testing::WithParamInterface<FailedSend> {};

TEST_P(FailedSends, ReportTheFailureAndAddNothing)
{
    const AttachmentList handedIn = storedAttachments({"已有.txt"});
    // Prepared after the handed-in file is stored, and the store is listed before opening, so a
    // failed send can be shown to leave the store unchanged.
    const QString source = GetParam().prepare(folder.path());
    const QStringList storedBefore = QDir(path("program/upload")).entryList(QDir::Files);
    open(EditorMode::Modify, handedIn);

    browseAndSend(source, "说明");

    ASSERT_EQ(seams.boxes().size(), 1);
    // With nothing chosen the message names an empty path.
    EXPECT_EQ(seams.boxes()[0].text, "文件" + source + "发送失败！");
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[0].flags, MB_ICONWARNING);
    // A failed send leaves the rows and records as handed in.
    EXPECT_EQ(dialog->WorkingList, handedIn);
    EXPECT_EQ(column(1), QStringList{"已有.txt"});
    EXPECT_EQ(QDir(path("program/upload")).entryList(QDir::Files), storedBefore);
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

INSTANTIATE_TEST_SUITE_P(
    Sends, FailedSends,
    ::testing::Values(FailedSend{"missing upload folder",
                                 [](const QString& root) {
                                     // The source exists but the store folder is removed, so the
                                     // copy has nowhere to go.
                                     writeFile(root + "/sources/a.txt", "a");
                                     QDir(root + "/program/upload").removeRecursively();
                                     return root + "/sources/a.txt";
                                 }},
                      FailedSend{"missing source",
                                 [](const QString& root) { return root + "/sources/没有.txt"; }},
                      FailedSend{"a folder", [](const QString& root) { return root + "/sources"; }},
                      FailedSend{"nothing chosen", [](const QString&) { return QString(); }},
                      FailedSend{"a file whose name ends in a Windows parent folder",
                                 [](const QString& root) {
                                     // As a Windows path its last part is .., which is refused as
                                     // a base name even though the file exists.
                                     writeFile(root + "/sources/evil\\..", "x");
                                     return root + "/sources/evil\\..";
                                 }}),
    [](const ::testing::TestParamInfo<FailedSend>& info) { return testName(info.param.name); });

TEST_F(UploadDialog, RemovedRowsComeBackOnCancelAndStayRemovedAfterOK)
{
    const AttachmentList handedIn = storedAttachments({"一.txt", "二.txt", "三.txt"});

    open(EditorMode::Modify, handedIn);
    // Clicking column 0 toggles that row's check box.
    clickCheckBox(list(), 0);
    clickCheckBox(list(), 2);
    EXPECT_EQ(list()->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(list()->topLevelItem(1)->checkState(0), Qt::Unchecked);
    // Removal shows no confirmation box.
    click(ui().Image5);
    EXPECT_EQ(column(1), QStringList{"二.txt"});
    EXPECT_TRUE(seams.boxes().isEmpty());
    // Cancel hands back the list as it came in, including the rows removed from the view.
    click(ui().Image2);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->Attachments, handedIn);

    // As an opener does it: modally, taking the list back afterwards.
    dialog = std::make_unique<TUploadFile>();
    dialog->EditorMode = EditorMode::Modify;
    dialog->Attachments = handedIn;
    TUploadFile* shown = dialog.get();
    // ShowModal runs its own event loop until the dialog closes, so the clicks are queued with a
    // zero timer and run once that loop is running.
    QTimer::singleShot(0, shown, [shown] {
        clickCheckBox(shown->ui().ListView1, 0);
        clickCheckBox(shown->ui().ListView1, 2);
        click(shown->ui().Image5);
        click(shown->ui().Image1);
    });
    dialog->ShowModal();
    EXPECT_FALSE(dialog->isVisible());
    // OK hands back only the row that was left.
    EXPECT_EQ(dialog->Attachments, AttachmentList{handedIn[1]});
    // Removing a row leaves its stored file in the store.
    for (const StrUploadFile& removed : {handedIn[0], handedIn[2]})
        EXPECT_TRUE(QFileInfo::exists(uploadPath(removed.StoredName)));
}

TEST_F(UploadDialog, TheTickInvertsEveryRowsCheck)
{
    open(EditorMode::Add, storedAttachments({"一.txt", "二.txt", "三.txt"}));
    // With only the middle row checked, each press of Image13 flips all three rows.
    clickCheckBox(list(), 1);
    click(ui().Image13);
    EXPECT_EQ(list()->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(list()->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(list()->topLevelItem(2)->checkState(0), Qt::Checked);
    click(ui().Image13);
    EXPECT_EQ(list()->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(list()->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(list()->topLevelItem(2)->checkState(0), Qt::Unchecked);
}

TEST_F(UploadDialog, AppliedDescriptionGoesIntoTheSelectedRecordOnly)
{
    const AttachmentList handedIn = storedAttachments({"一.txt", "二.txt"});
    open(EditorMode::Modify, handedIn);

    // No row selected: nothing changes.
    typeText(ui().Memo1, "无处可去");
    click(ui().Image19);
    EXPECT_EQ(dialog->WorkingList, handedIn);

    // Selecting a row loads its name into Edit2 and its description into Memo1.
    clickRow(list(), 1);
    EXPECT_EQ(ui().Edit2->text(), "二.txt");
    EXPECT_EQ(ui().Memo1->toPlainText(), "说明二.txt");
    replaceDescription("新的说明  ");
    click(ui().Image19);
    // The applied description is trimmed like a sent one.
    EXPECT_EQ(dialog->WorkingList[1].Description, "新的说明");
    EXPECT_EQ(column(2),
              QStringList({"说明一.txt", "说明二.txt"})); // the row shows it after the next fill

    click(ui().Image1);
    ASSERT_EQ(dialog->Attachments.size(), 2);
    EXPECT_EQ(dialog->Attachments[0], handedIn[0]);
    EXPECT_EQ(dialog->Attachments[1].Description, "新的说明");
    // Only the description changes; the record keeps its stored name.
    EXPECT_EQ(dialog->Attachments[1].StoredName, handedIn[1].StoredName);
}

TEST_F(UploadDialog, ViewOnlyModeListsWithoutChecksAndChangesNothing)
{
    const AttachmentList handedIn = storedAttachments({"一.txt", "二.txt"});
    // View mode retitles the window, hides the buttons that change the list and makes both text
    // fields read-only.
    open(EditorMode::View, handedIn);

    EXPECT_EQ(dialog->windowTitle(), "查看附件");
    EXPECT_EQ(ui().Label2->text(), "查看附件");
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{ui().Image6, ui().Image4, ui().Image19, ui().Image5})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_TRUE(ui().Image1->isVisible());
    EXPECT_TRUE(ui().Image2->isVisible());
    EXPECT_TRUE(ui().Memo1->isReadOnly());
    EXPECT_TRUE(ui().Edit2->isReadOnly());
    // Without the editing controls, the panel and the list are laid out at x 40 with width 506,
    // and the list sits just below the panel.
    EXPECT_EQ(ui().Panel9->geometry(), QRect(40, 64, 506, ui().Panel9->height()));
    EXPECT_EQ(list()->geometry(), QRect(40, 64 + ui().Panel9->height(), 506, 300));
    for (int row = 0; row < 2; ++row)
        EXPECT_FALSE(list()->topLevelItem(row)->data(0, Qt::CheckStateRole).isValid());

    // With no check boxes, the tick has nothing to invert.
    click(ui().Image13);
    EXPECT_FALSE(list()->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
    clickRow(list(), 1);
    EXPECT_EQ(ui().Edit2->text(), "二.txt");
    EXPECT_EQ(ui().Memo1->toPlainText(), "说明二.txt");
    ui().Memo1->setFocus();
    // Typing into the read-only memo changes nothing.
    QTest::keyClicks(ui().Memo1, "edit");
    EXPECT_EQ(ui().Memo1->toPlainText(), "说明二.txt");

    click(ui().Image1);
    EXPECT_FALSE(dialog->isVisible());
    // OK in view mode hands back the list unchanged.
    EXPECT_EQ(dialog->Attachments, handedIn);
}

TEST_F(UploadDialog, DoubleClickOpensThatRowsStoredFile)
{
    const AttachmentList handedIn = storedAttachments({"一.txt", "二.txt"});
    open(EditorMode::View, handedIn);

    QString address;
    // The handler is set before the double-click so it can read and press the download dialog the
    // double-click shows.
    whenShown<TUpDownFile>([&](TUpDownFile& download) {
        address = download.ui().Label2->text();
        click(download.ui().Button1);
    });
    doubleClickRow(list(), 1);

    // The address uses the display name, not the stored key.
    EXPECT_EQ(address, "http://site.example/upload/二.txt");
    ASSERT_EQ(openedPaths.size(), 1);
    EXPECT_EQ(openedPaths[0], path("private/") + handedIn[1].StoredName + "/二.txt");
    EXPECT_EQ(readFile(openedPaths[0]), readFile(uploadPath(handedIn[1].StoredName)));
    // The attachment dialog stays open after the download dialog closes.
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
