// The book and speciality combos and the list of a book's entries: items with their keys by
// position, what comes up chosen, and nothing read without a connection.
#include "platform/core/db/Connection.h"
#include "shared/widgets/BookCombos.h"
#include "tests/fixtures/Fixture.h"
#include "tests/support/WidgetActions.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using widgettest::itemsOf;
using widgettest::selectedOf;

class BookCombos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // B2 is added first but the combo lists B1 first; the entries are added E2, E1, E3 and are
        // read back as E1, E2, E3.
        database.studyBook("B2", "配电安全规程", 1)
            .studyBook("B1", "变电安全规程", 0)
            .studyEntry("E2", "B1", "倒闸操作")
            .studyEntry("E1", "B1", "安全总则")
            .studyEntry("E3", "B1", "附录 安全标志")
            .speciality("B1", "运行")
            .speciality("B2", "检修")
            .speciality("B1", "调度");
    }
    db::Connection* connection() { return &database.connection(); }
    Fixture database;
};

TEST_F(BookCombos, TheBookComboGetsTheBooksWithTheirKeysAndNoneChosen)
{
    QComboBox combo;
    QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
    QStringList bookIds{"stale"};
    int bookCount = -1;
    // The return value is the chosen index, -1 here; the stale key is replaced and no
    // currentIndexChanged is emitted.
    EXPECT_EQ(FillBookCombo(connection(), &combo, bookIds, &bookCount), -1);
    EXPECT_EQ(itemsOf(&combo), (QStringList{"变电安全规程", "配电安全规程"}));
    EXPECT_EQ(bookIds, (QStringList{"B1", "B2"}));
    EXPECT_EQ(bookCount, 2);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(BookCombos, AnEditableComboKeepsItsTypedText)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText("变电");
    QStringList bookIds;
    // Filling an editable combo chooses no item, so the typed text stays visible.
    FillBookCombo(connection(), &combo, bookIds);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), "变电");
}

TEST_F(BookCombos, TheGivenBookComesUpChosen)
{
    QComboBox combo;
    QStringList bookIds;
    // The chosen key B2 is at position 1, which is both returned and made current.
    EXPECT_EQ(FillBookCombo(connection(), &combo, bookIds, nullptr, {.chosenKey = "B2"}), 1);
    EXPECT_EQ(combo.currentIndex(), 1);
    // A book that is not among the books chooses nothing.
    QComboBox other;
    EXPECT_EQ(FillBookCombo(connection(), &other, bookIds, nullptr, {.chosenKey = "B9"}), -1);
    EXPECT_EQ(other.currentIndex(), -1);
}

TEST_F(BookCombos, ATwinComboGetsEveryNameAtTheSameIndex)
{
    QComboBox combo;
    QComboBox twin;
    QStringList bookIds;
    // The twin gets the same names at the same positions but stays unchosen while the main combo
    // takes B1.
    FillBookCombo(connection(), &combo, bookIds, nullptr, {.twin = &twin, .chosenKey = "B1"});
    EXPECT_EQ(itemsOf(&twin), itemsOf(&combo));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(twin.currentIndex(), -1);
}

TEST_F(BookCombos, ItemsAlreadyInTheComboKeepTheKeysInStep)
{
    QComboBox combo;
    combo.addItem("全部");
    combo.setCurrentIndex(-1);
    QStringList bookIds;
    // The item that was already there gets an empty key, so bookIds[i] still matches combo item i.
    FillBookCombo(connection(), &combo, bookIds);
    EXPECT_EQ(bookIds, (QStringList{"", "B1", "B2"}));
}

TEST_F(BookCombos, WithoutAConnectionNothingIsRead)
{
    // A default-constructed Connection counts as no connection, so the combo, keys and count are
    // all left as they were.
    db::Connection closed;
    QComboBox combo;
    QStringList bookIds{"kept"};
    int bookCount = 7;
    FillBookCombo(&closed, &combo, bookIds, &bookCount);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(bookIds, QStringList{"kept"});
    EXPECT_EQ(bookCount, 7);

    QListWidget list;
    list.addItem("kept");
    QStringList itemIds{"K"};
    // LoadBookItems leaves both the list and its keys untouched without a connection.
    LoadBookItems(&closed, "B1", &list, itemIds);
    EXPECT_EQ(itemsOf(&list), QStringList{"kept"});
}

TEST_F(BookCombos, AFailingReadEndsTheBookComboQuietly)
{
    // Dropping 节点 makes the book read fail; the failure is caught, the combo stays empty and the
    // count is set to 0, while the closed connection above kept its 7.
    database.connection().execute("drop table 节点");
    QComboBox combo;
    QStringList bookIds;
    int bookCount = -1;
    EXPECT_NO_THROW(FillBookCombo(connection(), &combo, bookIds, &bookCount));
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(bookCount, 0);
}

TEST_F(BookCombos, TheSpecialityComboIsReplacedWithNoneChosen)
{
    QComboBox combo;
    combo.addItem("旧专业");
    combo.setCurrentIndex(0);
    QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
    QStringList specialityIds{"9"};
    // The old item is removed and the index goes from 0 to -1 without a change signal.
    FillSpecialityCombo(connection(), "B1", &combo, specialityIds);
    EXPECT_EQ(itemsOf(&combo), (QStringList{"运行", "调度"}));
    // The keys follow the same order as the fixture's own specialityIds list for B1.
    EXPECT_EQ(specialityIds, database.specialityIds("B1"));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(BookCombos, TheBookItemsAreOfferedAndSelectedByKey)
{
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QStringList itemIds;
    LoadBookItems(connection(), "B1", &list, itemIds);
    EXPECT_EQ(itemsOf(&list), (QStringList{"安全总则", "倒闸操作", "附录 安全标志"}));
    EXPECT_EQ(itemIds, (QStringList{"E1", "E2", "E3"}));
    EXPECT_TRUE(selectedOf(&list).isEmpty());

    // The offered filter drops E2 from both the list and the keys, and the selected filter marks
    // only E3.
    LoadBookItems(connection(), "B1", &list, itemIds,
                  {.offered = [](const QString& key) { return key != "E2"; },
                   .selected = [](const QString& key) { return key == "E3"; }});
    EXPECT_EQ(itemsOf(&list), (QStringList{"安全总则", "附录 安全标志"}));
    EXPECT_EQ(itemIds, (QStringList{"E1", "E3"}));
    EXPECT_EQ(selectedOf(&list), QStringList{"附录 安全标志"});
}

TEST_F(BookCombos, TheChangeHandlerLoadsOnlyAChosenBook)
{
    QComboBox combo;
    QStringList bookIds;
    FillBookCombo(connection(), &combo, bookIds);
    QList<int> loaded;
    const auto load = [&](int position) { loaded << position; };
    // The first call sees index -1 and loads nothing; after index 1 is chosen, the load runs once
    // with 1.
    BookComboChange(&combo, load);
    combo.setCurrentIndex(1);
    BookComboChange(&combo, load);
    EXPECT_EQ(loaded, QList<int>{1});
}

} // namespace
