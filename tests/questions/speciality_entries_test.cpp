// The speciality entries window driven through its widgets: a book and a speciality chosen, the
// entries assigned and taken away between the two lists, and what the table then holds.
#include "questions/kstmM.h"
#include "tests/questions/question_bank_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_kstmM.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace banktest;

// Each test gets a library, three specialities and a new database. Two specialities belong to B1
// and one to B2. The tests treat running and dispatch as B1's first and second id, which is the
// order in which the speciality combo lists 运行 and 调度.
class SpecialityEntries : public ::testing::Test {
protected:
    SpecialityEntries()
    {
        addLibrary(database);
        database.speciality("B1", "运行").speciality("B2", "检修").speciality("B1", "调度");
        const QStringList ids = database.specialityIds("B1");
        running = ids[0];
        dispatch = ids[1];
    }

    // The window is opened on the fixture's connection at 900 by 560. The returned unique_ptr owns
    // it, so each test's window is destroyed when that test ends.
    std::unique_ptr<TkstmManager> open()
    {
        auto window = std::make_unique<TkstmManager>();
        widgettest::openWindow(*window, {.Conn = &database.connection()}, {900, 560});
        return window;
    }

    // The entries stored for a speciality, in entry order.
    QStringList entriesOf(const QString& speciality)
    {
        // The id goes in as a number because the table stores 专业编号 as an integer, as the
        // assignment test checks. Ordering by entry id puts duplicate pairs side by side: two E2
        // rows and one E1 read back as E1, E2, E2.
        return stored(database,
                      "select 条目编号 from 考试条目 where 专业编号 = ? order by 条目编号",
                      {speciality.toLongLong()});
    }

    // Records the message boxes the windows raise, so a test can assert that a step reported
    // nothing.
    Seams seams;
    Fixture database;
    QString running;
    QString dispatch;
};

TEST_F(SpecialityEntries, NothingIsChosenUntilTheUserChoosesABook)
{
    auto window = open();
    const auto& ui = window->ui();
    EXPECT_EQ(itemsOf(ui.ComboBox1), QStringList({"变电安全规程", "配电安全规程"}));
    EXPECT_EQ(ui.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(ui.ComboBox2->count(), 0);
    EXPECT_EQ(ui.ListBox1->count(), 0);
    EXPECT_EQ(ui.ListBox2->count(), 0);
    // The two lists share the width beside the middle column.
    EXPECT_EQ(ui.Panel6->width(), (ui.Panel1->width() - ui.Panel7->width()) / 2);

    // Choosing the first book fills the speciality combo with B1's specialities in creation order,
    // still with nothing selected. It also fills the left list with every entry of the book.
    // ItemIds runs parallel to the left list's rows.
    choose(ui.ComboBox1, 0);
    EXPECT_EQ(itemsOf(ui.ComboBox2), QStringList({"运行", "调度"}));
    EXPECT_EQ(ui.ComboBox2->currentIndex(), -1);
    EXPECT_EQ(itemsOf(ui.ListBox1), QStringList({"安全总则", "倒闸操作", "附录 安全标志"}));
    EXPECT_EQ(window->ItemIds, QStringList({"E1", "E2", "E3"}));
    EXPECT_EQ(ui.ListBox2->count(), 0);
}

TEST_F(SpecialityEntries, AssignedEntriesMoveToTheRightAndStayOfferedToOtherSpecialities)
{
    auto window = open();
    const auto& ui = window->ui();
    choose(ui.ComboBox1, 0);
    choose(ui.ComboBox2, 0);
    clickItem(ui.ListBox1, 0);
    // The true flag adds to the selection, so all three rows end up selected even though they were
    // clicked in the order 0, 2, 1.
    clickItem(ui.ListBox1, 2, true);
    clickItem(ui.ListBox1, 1, true);
    EXPECT_TRUE(ui.Image2->isEnabled());
    click(ui.Image2);
    // The entries come out as E1, E2, E3 no matter which order they were clicked in, both in the
    // table and in AssignedIds.
    EXPECT_EQ(entriesOf(running), QStringList({"E1", "E2", "E3"}));
    EXPECT_EQ(itemsOf(ui.ListBox2), QStringList({"安全总则", "倒闸操作", "附录 安全标志"}));
    EXPECT_EQ(window->AssignedIds, QStringList({"E1", "E2", "E3"}));
    EXPECT_EQ(ui.ListBox1->count(), 0);
    // The speciality number is stored as a number.
    EXPECT_EQ(stored(database, "select distinct typeof(专业编号) from 考试条目"),
              QStringList{"integer"});

    // The second speciality of the same book has nothing assigned, so all three entries are
    // offered on its left side again. An assignment to one speciality does not remove entries from
    // another speciality's offer.
    choose(ui.ComboBox2, 1);
    EXPECT_EQ(ui.ListBox2->count(), 0);
    EXPECT_EQ(itemsOf(ui.ListBox1), QStringList({"安全总则", "倒闸操作", "附录 安全标志"}));
    EXPECT_TRUE(seams.boxes().isEmpty());
}

TEST_F(SpecialityEntries, TakingAwayDeletesEveryRowOfThePairAndOffersTheEntryAgain)
{
    // Running gets E2 twice and E1 once, and dispatch also gets E2. This checks that taking away
    // removes both duplicate rows but only the rows for the running pair.
    database.examEntry(running, "E2").examEntry(running, "E2").examEntry(running, "E1");
    database.examEntry(dispatch, "E2");
    auto window = open();
    const auto& ui = window->ui();
    choose(ui.ComboBox1, 0);
    choose(ui.ComboBox2, 0);
    // A pair stored twice shows twice.
    EXPECT_EQ(itemsOf(ui.ListBox2), QStringList({"安全总则", "倒闸操作", "倒闸操作"}));
    // Only entries assigned to the chosen speciality are left out. E2's row under dispatch does
    // not hide it here.
    EXPECT_EQ(itemsOf(ui.ListBox1), QStringList{"附录 安全标志"});

    // Selecting the second assigned row shows that entry's content, and Image1 then takes it away.
    clickItem(ui.ListBox2, 1);
    EXPECT_EQ(ui.RichEdit1->toPlainText(), "断开电源。");
    click(ui.Image1);
    EXPECT_EQ(entriesOf(running), QStringList{"E1"});
    EXPECT_EQ(entriesOf(dispatch), QStringList{"E2"});
    EXPECT_EQ(itemsOf(ui.ListBox2), QStringList{"安全总则"});
    EXPECT_EQ(itemsOf(ui.ListBox1), QStringList({"倒闸操作", "附录 安全标志"}));
    EXPECT_EQ(ui.RichEdit1->toPlainText(), "断开电源。") << "the content stays";

    // With nothing selected the button only reloads both lists.
    database.examEntry(running, "E3");
    // This row was written straight to the database after the window opened, so it shows only
    // because the click reloads the lists.
    click(ui.Image1);
    EXPECT_EQ(entriesOf(running), QStringList({"E1", "E3"}));
    EXPECT_EQ(itemsOf(ui.ListBox2), QStringList({"安全总则", "附录 安全标志"}));
}

TEST_F(SpecialityEntries, WithoutASpecialityNothingIsAssigned)
{
    auto window = open();
    const auto& ui = window->ui();
    choose(ui.ComboBox1, 0);
    // The third entry has no stored content, so selecting it leaves the editor empty.
    clickItem(ui.ListBox1, 2);
    EXPECT_EQ(ui.RichEdit1->toPlainText(), "") << "an entry without content";
    clickItem(ui.ListBox1, 0);
    EXPECT_EQ(ui.RichEdit1->toPlainText(), "总则内容");
    EXPECT_FALSE(ui.Image2->isEnabled());
    EXPECT_EQ(ui.Image2->cursor().shape(), Qt::ForbiddenCursor);
    // Calling the handler directly gets past the disabled button, and still nothing is written.
    // The handler therefore checks for a speciality itself.
    window->Image2Click();
    EXPECT_EQ(database.count("考试条目"), 0);
}

TEST_F(SpecialityEntries, AnotherBookEmptiesTheAssignedListUntilASpecialityIsChosen)
{
    database.examEntry(running, "E1");
    auto window = open();
    const auto& ui = window->ui();
    choose(ui.ComboBox1, 0);
    choose(ui.ComboBox2, 0);
    ASSERT_EQ(ui.ListBox2->count(), 1);
    // Changing the book empties the assigned list and refills the speciality combo with B2's
    // specialities, with none chosen.
    choose(ui.ComboBox1, 1);
    EXPECT_EQ(ui.ListBox2->count(), 0);
    EXPECT_EQ(itemsOf(ui.ComboBox2), QStringList{"检修"});
    EXPECT_EQ(itemsOf(ui.ListBox1), QStringList{"配电总则"});
}

TEST_F(SpecialityEntries, RowsOfDeletedEntriesOrSpecialitiesStayButAreNotShown)
{
    database.examEntry(running, "E1").examEntry(running, "E2");
    // The entry E2 is removed from the book while its exam-entry row remains. The assigned list
    // skips the missing entry, and the table still holds both rows.
    database.connection().execute("delete from 书本内容 where ID = 'E2'");
    auto window = open();
    const auto& ui = window->ui();
    choose(ui.ComboBox1, 0);
    choose(ui.ComboBox2, 0);
    EXPECT_EQ(itemsOf(ui.ListBox2), QStringList{"安全总则"});
    EXPECT_EQ(database.count("考试条目"), 2);

    // Deleting the speciality leaves its rows in 考试条目. Choosing another book and then this one
    // again reloads the combo without the deleted speciality.
    database.connection().execute("delete from 专业 where ID = ?", {running.toLongLong()});
    choose(ui.ComboBox1, 1);
    choose(ui.ComboBox1, 0);
    EXPECT_EQ(itemsOf(ui.ComboBox2), QStringList{"调度"});
    EXPECT_EQ(database.count("考试条目"), 2);
}

} // namespace
