// The exam speciality window driven through its widgets: the specialities of the chosen book in
// the order of creation, add with its refusals, rename, the checked delete and its buttons.
#include "questions/kszyM.h"
#include "tests/questions/question_bank_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_kszyM.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace banktest;

// Each test gets the same library and three specialities, two under B1 and one under B2, on a new
// database.
class Specialities : public ::testing::Test {
protected:
    Specialities()
    {
        addLibrary(database);
        database.speciality("B1", "运行").speciality("B2", "检修").speciality("B1", "调度");
    }

    // Takes the connection as a parameter so one test can open the window on a closed connection.
    // The window is 800 by 480.
    std::unique_ptr<TkszyManager> open(db::Connection* connection)
    {
        auto window = std::make_unique<TkszyManager>();
        widgettest::openWindow(*window, {.Conn = connection}, {800, 480});
        return window;
    }
    std::unique_ptr<TkszyManager> open() { return open(&database.connection()); }

    // Gives a book's speciality names in ID order, which the tests treat as the order of creation.
    QStringList namesOf(const QString& book)
    {
        return stored(database, "select 名称 from 专业 where 书本编号 = ? order by ID", {book});
    }

    // Records the message boxes, with their text, caption and flags, so the refusals and
    // confirmations can be asserted.
    Seams seams;
    Fixture database;
};

TEST_F(Specialities, TheFirstBookIsChosenWithItsSpecialitiesInTheOrderOfCreation)
{
    auto window = open();
    const auto& ui = window->ui();
    EXPECT_EQ(itemsOf(ui.ComboBox1), QStringList({"变电安全规程", "配电安全规程"}));
    // Unlike the entries window, this window chooses the first book as soon as it opens.
    EXPECT_EQ(ui.ComboBox1->currentIndex(), 0);
    // Column 1 repeats the book's name on each row, and column 2 holds the speciality. PageKeys
    // holds the speciality ids in row order.
    EXPECT_EQ(column(ui.ListView1, 1), QStringList({"变电安全规程", "变电安全规程"}));
    EXPECT_EQ(column(ui.ListView1, 2), QStringList({"运行", "调度"}));
    EXPECT_EQ(window->PageKeys, database.specialityIds("B1"));
    // Until the first click rename and delete stand enabled with the default cursor.
    EXPECT_TRUE(ui.Image19->isEnabled());
    EXPECT_EQ(ui.Image19->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(ui.Image2->cursor().shape(), Qt::ArrowCursor);

    // Choosing the second book replaces the rows with B2's single speciality.
    choose(ui.ComboBox1, 1);
    EXPECT_EQ(column(ui.ListView1, 2), QStringList{"检修"});
    EXPECT_EQ(column(ui.ListView1, 1), QStringList{"配电安全规程"});
}

// The DeepBlue skin's frame around the list, which keeps the 12-pixel SimSun of its form.
TEST_F(Specialities, TheListWearsTheSkinInItsFormsFont)
{
    auto window = open();
    auto& list = *window->ui().ListView1;
    // grab renders the list with its frame. The leftmost pixel at half the height lies on the
    // frame.
    const QImage frame = list.grab().toImage();
    EXPECT_EQ(frame.pixelColor(0, frame.height() / 2).name().toStdString(), "#1f3b63");
    EXPECT_EQ(list.font().family(), "SimSun");
    EXPECT_EQ(list.font().pixelSize(), 12);
}

TEST_F(Specialities, AddRefusesAnEmptyNameAndAddsTheSameNameTwice)
{
    auto window = open();
    const auto& ui = window->ui();
    // A name made only of blanks counts as empty and is refused with a single warning box.
    type(ui.Edit2, "   ");
    click(ui.Image1);
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "专业名称不能为空，请填写！");
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[0].flags, platform::MB_ICONWARNING);

    widgettest::retype(ui.Edit2, "继电保护");
    // Adding the same name twice succeeds both times: nothing checks names for uniqueness. Edit2
    // keeps the name after each add.
    click(ui.Image1);
    click(ui.Image1);
    EXPECT_EQ(seams.boxTexts().mid(1), QStringList({"专业添加成功！", "专业添加成功！"}));
    EXPECT_EQ(seams.boxes()[1].flags, platform::MB_ICONINFORMATION);
    EXPECT_EQ(namesOf("B1"), QStringList({"运行", "调度", "继电保护", "继电保护"}));
    // After each add the list is reloaded from the table, so it matches the stored names.
    EXPECT_EQ(column(ui.ListView1, 2), namesOf("B1"));
    EXPECT_EQ(ui.Edit2->text(), "继电保护");
}

TEST_F(Specialities, AddWithoutAnyBookIsRefused)
{
    // Every node except the one with ID '1' is deleted, which leaves no book to choose. The add is
    // refused and the three specialities remain.
    database.connection().execute("delete from 节点 where ID <> '1'");
    auto window = open();
    type(window->ui().Edit2, "运行");
    click(window->ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"专业所属书本不能为空，请填写！"});
    EXPECT_EQ(database.count("专业"), 3);
}

TEST_F(Specialities, AClickedRowGivesItsNameWhichARenameReplaces)
{
    auto window = open();
    const auto& ui = window->ui();
    // Clicking a row's name cell puts that name into Edit2 and gives rename the pointing-hand
    // cursor. Delete stays disabled because a click does not check the row.
    clickRow(ui.ListView1, 1, 2);
    EXPECT_EQ(ui.Edit2->text(), "调度");
    EXPECT_EQ(ui.Image19->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(ui.Image2->isEnabled()) << "nothing is checked";

    widgettest::retype(ui.Edit2, " ");
    click(ui.Image19);
    EXPECT_EQ(seams.boxTexts(), QStringList{"专业名称不能为空，请填写！"});

    // The row is clicked again before the real rename so that the speciality to rename is chosen
    // anew after the refused attempt.
    clickRow(ui.ListView1, 1, 2);
    widgettest::retype(ui.Edit2, "调度运行");
    click(ui.Image19);
    EXPECT_EQ(seams.boxTexts().last(), "专业修改成功！");
    // Only the clicked speciality of B1 changes. B2's speciality with the same position stays as
    // it was.
    EXPECT_EQ(namesOf("B1"), QStringList({"运行", "调度运行"}));
    EXPECT_EQ(namesOf("B2"), QStringList{"检修"});
    EXPECT_EQ(column(ui.ListView1, 2), QStringList({"运行", "调度运行"}));
}

TEST_F(Specialities, ARenameOfASpecialityDeletedMeanwhileIsNotReportedDone)
{
    auto window = open();
    const auto& ui = window->ui();
    clickRow(ui.ListView1, 0, 2);
    // The speciality is deleted behind the window after it was clicked. The rename then finds no
    // row, reports failure with the error icon, and the reloaded list shows only 调度.
    database.connection().execute("delete from 专业 where 名称 = '运行'");
    widgettest::retype(ui.Edit2, "运行二");
    click(ui.Image19);
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "专业修改失败！");
    EXPECT_EQ(seams.boxes()[0].flags, platform::MB_ICONERROR);
    EXPECT_EQ(column(ui.ListView1, 2), QStringList{"调度"});
}

TEST_F(Specialities, DeleteRemovesTheCheckedRowsAndLeavesTheirEntries)
{
    const QStringList ids = database.specialityIds("B1");
    // Both specialities of B1 get an exam entry, so the test can show that a delete leaves entries
    // behind.
    database.examEntry(ids[0], "E1").examEntry(ids[1], "E2");
    auto window = open();
    const auto& ui = window->ui();
    tick(ui.ListView1, 1);
    EXPECT_TRUE(ui.Image2->isEnabled());
    EXPECT_EQ(ui.Image2->cursor().shape(), Qt::PointingHandCursor);
    // No answer is queued for the confirmation. The seam's default reply still lets the delete go
    // ahead, as the rows that follow show.
    click(ui.Image2);
    EXPECT_EQ(seams.boxTexts(), QStringList{"是否删除指定的数据？"});
    EXPECT_EQ(column(ui.ListView1, 2), QStringList{"运行"});
    EXPECT_EQ(database.count("考试条目"), 2);
    // Once the checked row is gone nothing is checked, so delete is disabled again.
    EXPECT_FALSE(ui.Image2->isEnabled());

    // The newest number, deleted, is not given again.
    widgettest::retype(ui.Edit2, "调度");
    click(ui.Image1);
    const QStringList after = database.specialityIds("B1");
    ASSERT_EQ(after.size(), 2);
    // The new id is greater than the deleted speciality's id, even though that id is free again.
    EXPECT_GT(after[1].toLongLong(), ids[1].toLongLong());
}

TEST_F(Specialities, TheToggleInvertsEveryCheckAndTheDeleteButtonFollows)
{
    auto window = open();
    const auto& ui = window->ui();
    tick(ui.ListView1, 0);
    // Image13 inverts each row's check. The one checked row becomes unchecked and the other
    // becomes checked, so delete stays enabled.
    click(ui.Image13);
    EXPECT_EQ(ui.ListView1->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(ui.ListView1->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_TRUE(ui.Image2->isEnabled());
    // Unchecking the last checked row disables delete and gives it the forbidden cursor.
    tick(ui.ListView1, 1);
    EXPECT_FALSE(ui.Image2->isEnabled());
    EXPECT_EQ(ui.Image2->cursor().shape(), Qt::ForbiddenCursor);
}

TEST_F(Specialities, WithoutAConnectionNothingIsReadOrWritten)
{
    // A default-constructed connection is not open. The window therefore loads no books, and add
    // and rename stay silent.
    db::Connection closed;
    auto window = open(&closed);
    const auto& ui = window->ui();
    EXPECT_EQ(ui.ComboBox1->count(), 0);
    type(ui.Edit2, "运行");
    click(ui.Image1);
    click(ui.Image19);
    EXPECT_TRUE(seams.boxes().isEmpty());
    click(ui.Image2);
    // Delete still asks its question but writes nothing. The fixture's separate database keeps its
    // three specialities.
    EXPECT_EQ(seams.boxTexts(), QStringList{"是否删除指定的数据？"});
    EXPECT_EQ(database.count("专业"), 3);
}

} // namespace
