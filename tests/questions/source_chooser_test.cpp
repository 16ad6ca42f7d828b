// The source chooser as an editor opens it: the given book and entries come up chosen, and what
// OK, cancel, the close box and view mode hand back.
#include "platform/widgets/ModalWindow.h"
#include "questions/GuanlianTMM.h"
#include "tests/questions/question_bank_support.h"
#include "tests/support/Seams.h"
#include "ui_GuanlianTMM.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace banktest;

struct Given {
    QString bookId;
    QStringList entryIds;
    // Defaults to Modify, so a case that leaves it out runs editable.
    EditorMode editorMode = EditorMode::Modify;
};

class SourceChooser : public ::testing::Test {
protected:
    SourceChooser() { addLibrary(database); }

    // Opens the chooser modally on `given`, lets `act` work on it and returns it closed, with
    // what it hands back.
    std::unique_ptr<TGuanlianTM> run(const Given& given, std::function<void(TGuanlianTM&)> act,
                                     db::Connection* connection = nullptr)
    {
        auto chooser = std::make_unique<TGuanlianTM>();
        // A null connection falls back to the fixture's database.
        chooser->Conn = connection ? connection : &database.connection();
        chooser->BookId = given.bookId;
        chooser->EntryIds = given.entryIds;
        chooser->EditorMode = given.editorMode;
        // The hook is registered before the dialog opens, so act runs while it is shown; every
        // test then expects it hidden once run returns.
        whenShown<TGuanlianTM>(std::move(act));
        platform::showModal(chooser.get());
        return chooser;
    }

    Seams seams;
    Fixture database;
};

TEST_F(SourceChooser, ANewQuestionHasNoBookUntilOneIsChosen)
{
    auto chooser = run({}, [](TGuanlianTM& dialog) {
        const auto& ui = dialog.ui();
        EXPECT_EQ(dialog.windowTitle(), "关联条目");
        EXPECT_EQ(itemsOf(ui.ComboBox1), QStringList({"变电安全规程", "配电安全规程"}));
        // With no book given, nothing is chosen and no entry is listed.
        EXPECT_EQ(ui.ComboBox1->currentIndex(), -1);
        EXPECT_EQ(ui.ListBox1->count(), 0);
        choose(ui.ComboBox1, 0);
        // Choosing B1 fills the list with its three entries.
        EXPECT_EQ(itemsOf(ui.ListBox1), QStringList({"安全总则", "倒闸操作", "附录 安全标志"}));
        clickItem(ui.ListBox1, 2);
        // The third argument adds to the selection, and the result follows list position, not
        // click order.
        clickItem(ui.ListBox1, 0, true);
        click(ui.Image1);
    });
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(chooser->BookId, "B1");
    EXPECT_EQ(chooser->EntryIds, QStringList({"E1", "E3"})) << "in the order of the list";
    EXPECT_EQ(chooser->EntryCount(), 2);
}

TEST_F(SourceChooser, OkWithoutABookHandsBackNoBookAndNoEntries)
{
    auto chooser = run({"B7", {"E1"}}, [](TGuanlianTM& dialog) {
        // B7 is not among the listed books, so nothing comes up chosen.
        EXPECT_EQ(dialog.ui().ComboBox1->currentIndex(), -1) << "a book that is not listed";
        click(dialog.ui().Image1);
    });
    EXPECT_EQ(chooser->BookId, "");
    EXPECT_EQ(chooser->EntryIds, QStringList());
}

TEST_F(SourceChooser, TheGivenBookAndEntriesComeUpChosenAgainAfterAnotherBook)
{
    auto chooser = run({"B1", {"E3", "E2"}}, [](TGuanlianTM& dialog) {
        const auto& ui = dialog.ui();
        EXPECT_EQ(ui.ComboBox1->currentIndex(), 0);
        // The given E3 and E2 come up selected.
        EXPECT_EQ(selectedOf(ui.ListBox1), QStringList({"倒闸操作", "附录 安全标志"}));
        // A plain click replaces the selection with 安全总则 alone.
        clickItem(ui.ListBox1, 0);
        choose(ui.ComboBox1, 1);
        EXPECT_EQ(itemsOf(ui.ListBox1), QStringList{"配电总则"});
        EXPECT_TRUE(selectedOf(ui.ListBox1).isEmpty());
        choose(ui.ComboBox1, 0);
        // Back on B1 the given entries come up again, not the click.
        EXPECT_EQ(selectedOf(ui.ListBox1), QStringList({"倒闸操作", "附录 安全标志"}));
        // The close box hands back what was given.
        dialog.close();
    });
    EXPECT_EQ(chooser->BookId, "B1");
    EXPECT_EQ(chooser->EntryIds, QStringList({"E3", "E2"}));
}

TEST_F(SourceChooser, OkDropsEntriesThatAreNotListedAndCancelKeepsThem)
{
    // Of the three ids only E1 is among B1's entries.
    const Given given{"B1", {"E9", "E1", "gone"}};
    auto cancelled = run(given, [](TGuanlianTM& dialog) {
        EXPECT_EQ(selectedOf(dialog.ui().ListBox1), QStringList{"安全总则"});
        // Image2 cancels, keeping all three given ids, even those not listed.
        click(dialog.ui().Image2);
    });
    EXPECT_EQ(cancelled->BookId, "B1");
    EXPECT_EQ(cancelled->EntryIds, given.entryIds);

    auto accepted = run(given, [](TGuanlianTM& dialog) { click(dialog.ui().Image1); });
    EXPECT_EQ(accepted->EntryIds, QStringList{"E1"});

    // With no entry selected only the book goes back.
    auto bookOnly = run(given, [](TGuanlianTM& dialog) {
        // The extending click on the only selected item deselects it.
        clickItem(dialog.ui().ListBox1, 0, true);
        click(dialog.ui().Image1);
    });
    EXPECT_EQ(bookOnly->BookId, "B1");
    EXPECT_EQ(bookOnly->EntryIds, QStringList());
}

TEST_F(SourceChooser, ViewModeBrowsesButHandsBackWhatWasGiven)
{
    auto chooser = run({"B1", {"E2"}, EditorMode::View}, [](TGuanlianTM& dialog) {
        const auto& ui = dialog.ui();
        clickItem(ui.ListBox1, 0);
        // Clicking an entry shows its content; the third entry's content is empty.
        EXPECT_EQ(ui.RichEdit1->toPlainText(), "总则内容");
        clickItem(ui.ListBox1, 2);
        EXPECT_EQ(ui.RichEdit1->toPlainText(), "");
        // Changing book and pressing OK in view mode leaves what was given unchanged.
        choose(ui.ComboBox1, 1);
        click(ui.Image1);
    });
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(chooser->BookId, "B1");
    EXPECT_EQ(chooser->EntryIds, QStringList{"E2"});
}

TEST_F(SourceChooser, WithoutAConnectionTheListsStayEmpty)
{
    db::Connection closed;
    auto chooser = run(
        {"B1", {"E1"}},
        [](TGuanlianTM& dialog) {
            EXPECT_EQ(dialog.ui().ComboBox1->count(), 0);
            EXPECT_EQ(dialog.ui().ListBox1->count(), 0);
            // Cancelling keeps the given entry although nothing could be listed.
            click(dialog.ui().Image2);
        },
        &closed);
    EXPECT_EQ(chooser->EntryIds, QStringList{"E1"});
}

} // namespace
