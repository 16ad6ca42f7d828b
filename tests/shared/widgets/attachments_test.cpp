// The record editors' attachment routines: the list read from and written to 附件 inside the
// caller's transaction, and the attachment dialog opened on a copy of the list.
#include "platform/core/db/Connection.h"
#include "shared/rules/Attachments.h"
#include "shared/widgets/AttachmentDialog.h"
#include "shared/widgets/MyFormm.h"
#include "shared/widgets/Upload.h"
#include "tests/fixtures/Fixture.h"
#include "tests/shared/widgets/upload_test_support.h"
#include "ui_Upload.h"

#include <gtest/gtest.h>

namespace {

using namespace attachmenttest;

// Lists an owner's 附件 rows as "name/说明/关联" in insertion order, so the tests see both the stored
// fields and their order.
QStringList rowsOf(db::Connection& connection, const QString& owner)
{
    db::Query rows(connection,
                   "select 文件名称 || '/' || 说明 || '/' || 关联 from 附件 where 编号 = ? "
                   "order by rowid",
                   {owner});
    QStringList texts;
    while (rows.next())
        texts << rows.text(0);
    return texts;
}

// Each attachment holds its 关联 key, its file name and its 说明; the second one's 说明 is empty.
const AttachmentList kTwo = {{"202001010000000001", "甲.doc", "第一份"},
                             {"202001010000000002", "乙.jpg", ""}};

TEST(AttachmentRows, AreWrittenInListOrderAndReadBackAppended)
{
    Fixture database;
    db::Connection& connection = database.connection();
    // K1's two rows and K2's row share one table, so the reads below also show that rows are
    // filtered by owner.
    SaveAttachments(connection, "K1", kTwo);
    // The trailing space and tab come back without them when this row is loaded further down.
    SaveAttachments(connection, "K2", {{"202001010000000003", "丙 ", "说明\t"}});
    EXPECT_EQ(rowsOf(connection, "K1"),
              QStringList({"甲.doc/第一份/202001010000000001", "乙.jpg//202001010000000002"}));

    AttachmentList list{{"202001010000000009", "已有", ""}};
    // Loading appends after the item already in the list instead of replacing it, so the list
    // grows to three.
    LoadAttachments(connection, "K1", list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.mid(1), kTwo);
    LoadAttachments(connection, "K2", list);
    EXPECT_EQ(list.last(), (StrUploadFile{"202001010000000003", "丙", "说明"}));

    // Deleting K1 removes only K1's rows and leaves K2's single row.
    deleteAttachments(connection, "K1");
    EXPECT_TRUE(rowsOf(connection, "K1").isEmpty());
    EXPECT_EQ(rowsOf(connection, "K2").size(), 1);
}

TEST(AttachmentRows, AFailingInsertReachesTheCallerWhoseTransactionWritesNothing)
{
    Fixture database;
    db::Connection& connection = database.connection();
    // The trigger aborts the insert of the second attachment only, after the first insert has
    // already run.
    connection.execute("create trigger refuse before insert on 附件 when NEW.关联 = "
                       "'202001010000000002' begin select raise(abort, 'refused'); end");
    // The error escapes SaveAttachments, so the transaction is destroyed without commit and the
    // first row is rolled back with it.
    try {
        db::Transaction transaction(connection);
        SaveAttachments(connection, "K1", kTwo);
        transaction.commit();
        ADD_FAILURE() << "the failing insert was not reported";
    } catch (const db::Error&) {
    }
    EXPECT_TRUE(rowsOf(connection, "K1").isEmpty());
}

TEST(AttachmentRows, AFailingReadEndsQuietlyKeepingTheList)
{
    Fixture database;
    AttachmentList list = kTwo;
    // With the connection closed the read fails; LoadAttachments must neither throw nor change the
    // list.
    database.connection().close();
    EXPECT_NO_THROW(LoadAttachments(database.connection(), "K1", list));
    EXPECT_EQ(list, kTwo);
}

class AttachmentDialogOpening : public AttachmentSeams {
protected:
    void SetUp() override
    {
        AttachmentSeams::SetUp();
        // Only SiteHost reaches the dialog; the dialog's RoleNames stays empty, as checked below.
        opener.SiteHost = "site.example";
        opener.RoleNames = "系统管理员";
    }
    TMyForm opener;
};

TEST_F(AttachmentDialogOpening, HandsTheDialogACopyAndTakesBackWhatOKGives)
{
    AttachmentList list = kTwo;
    // Checking row 0, then clicking Image5 and Image1, removes the first attachment and confirms,
    // so the list keeps only the second one.
    whenShown<TUploadFile>([](TUploadFile& dialog) {
        EXPECT_EQ(dialog.EditorMode, EditorMode::Modify);
        EXPECT_EQ(dialog.SiteHost, "site.example");
        EXPECT_TRUE(dialog.RoleNames.isEmpty());
        EXPECT_EQ(dialog.Attachments, kTwo);
        clickCheckBox(dialog.ui().ListView1, 0);
        click(dialog.ui().Image5);
        click(dialog.ui().Image1);
    });
    OpenAttachmentDialog(opener, list, EditorMode::Modify);
    EXPECT_EQ(list, kTwo.mid(1));
}

TEST_F(AttachmentDialogOpening, CancelAndViewModeHandTheListBackUnchanged)
{
    for (EditorMode mode : {EditorMode::Modify, EditorMode::View}) {
        AttachmentList list = kTwo;
        whenShown<TUploadFile>([mode](TUploadFile& dialog) {
            EXPECT_EQ(dialog.EditorMode, mode);
            if (mode == EditorMode::Modify) {
                clickCheckBox(dialog.ui().ListView1, 0);
                click(dialog.ui().Image5);
                // Image2 discards the removal just made, so the list comes back as kTwo.
                click(dialog.ui().Image2);
            } else {
                // In View mode even Image1 hands back the list unchanged.
                click(dialog.ui().Image1);
            }
        });
        OpenAttachmentDialog(opener, list, mode);
        EXPECT_EQ(list, kTwo) << "mode " << int(mode);
    }
}

} // namespace
