// Reading in the study windows is quiet: a table that cannot be read while a page, a tree level or
// a node is read ends that reading without a box, and the window keeps what it showed.
#include "shared/widgets/NodeData.h"
#include "shared/widgets/PagedList.h"
#include "study/ALM.h"
#include "study/BookNRM.h"
#include "study/BookNodeM.h"
#include "study/MCJSM.h"
#include "study/SysManager.h"
#include "study/XuexiGG.h"
#include "tests/fixtures/Fixture.h"
#include "tests/study/study_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_BookNRM.h"
#include "ui_BookNodeM.h"

#include <QLabel>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace studytest;

// Checks that when a table vanishes between reads, the paged lists and the book trees end that
// read without a message box and keep what they showed. ListCase names a window, the table it
// pages, a row seeder and a factory. QuietList seeds 25 rows, opens the window at 10 rows per
// page, steps to page 2, renames the table away and steps again. QuietTree seeds book node B1 with
// child C1 and repeats the check for the catalogue editor and the content manager, renaming 节点 or
// 书本内容 before a node click.
struct ListCase {
    const char* name;
    const char* table;
    std::function<void(db::Connection&, int number)> row;
    std::function<TMyForm*()> make;
};

// gtest calls this to print each case by its name.
void PrintTo(const ListCase& list, std::ostream* out)
{
    *out << list.name;
}

// Keys are zero-padded to three digits, so 7 gives N007 and they sort as text in number order.
// Every notice is published and runs through May 2024.
void notice(db::Connection& connection, int number)
{
    connection.execute(
        "insert into 电子公告 (ID, 标题, 发布人, 起始时间, 结束时间, 内容, 发布状态) "
        "values (?, ?, 'P1', '2024-05-01', '2024-05-31', '内容', '已发布')",
        {QString("N%1").arg(number, 3, 10, QChar('0')), QString("公告%1").arg(number)});
}

// The same key scheme with R, so 12 gives R012 with title 标题12.
void recordRow(db::Connection& connection, const char* table, int number)
{
    record(connection, table, QString("R%1").arg(number, 3, 10, QChar('0')),
           QString("标题%1").arg(number), "内容");
}

class QuietList : public ::testing::TestWithParam<ListCase> {
protected:
    Seams seams;
    Fixture database;
};

TEST_P(QuietList, AnUnreadableTableEndsThePageWithoutABox)
{
    const ListCase& list = GetParam();
    // A day inside the seeded notices' May range, so the notice windows count all 25.
    seams.setNow(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
    for (int number = 1; number <= 25; ++number)
        list.row(database.connection(), number);
    std::unique_ptr<TMyForm> window(list.make());
    // Opened as P1 with the administrator role, so the notice manager lists every row. With 25
    // rows at 10 per page there are 3 pages.
    widgettest::openWindow(
        *window,
        {.Conn = &database.connection(), .EmpNo = "P1", .RoleNames = "系统管理员", .PageRows = 10},
        {900, 520});
    auto* paged = window->findChild<PagedList*>();
    ASSERT_NE(paged, nullptr);
    const PagedList::Controls& controls = paged->controls();
    click(controls.nextButton);
    ASSERT_EQ(controls.pageLabel->text(), "共25条 每页10条  共3页  第2页");

    // Renaming makes the next page's read fail. The list is emptied rather than refilled with the
    // old rows, and the label still says page 2.
    database.connection().execute(QString("alter table %1 rename to 别处").arg(list.table));
    click(controls.nextButton);
    EXPECT_TRUE(seams.boxes().isEmpty()) << seams.boxTexts().join('|').toStdString();
    EXPECT_EQ(controls.list->topLevelItemCount(), 0);
    EXPECT_EQ(controls.pageLabel->text(), "共25条 每页10条  共3页  第2页");
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, QuietList,
    ::testing::Values(
        ListCase{"terms", "名词", [](db::Connection& c, int n) { recordRow(c, "名词", n); },
                 [] { return new TMCJSManager; }},
        ListCase{"cases", "案例", [](db::Connection& c, int n) { recordRow(c, "案例", n); },
                 [] { return new TALManager; }},
        ListCase{"noticeManager", "电子公告", notice, [] { return new TManager; }},
        ListCase{"noticeReader", "电子公告", notice, [] { return new TXuexiGongGao; }}),
    [](const auto& info) { return std::string(info.param.name); });

class QuietTree : public ::testing::Test {
protected:
    QuietTree()
    {
        node(connection(), "B1", "安规", "3", "1", 1);
        // C1's parent argument is B1, so C1 hangs under the book node.
        node(connection(), "C1", "总则", "2", "B1", 1);
    }
    db::Connection& connection() { return database.connection(); }

    Seams seams;
    Fixture database;
};

TEST_F(QuietTree, TheCatalogueEditorReadsAClickedNodeOnceAndQuietly)
{
    TBookNode window;
    widgettest::openWindow(window, {.Conn = &connection(), .PageRows = 10}, {800, 480});
    QTreeWidget* tree = window.ui().TreeView1;
    clickNode(tree, "C1");
    // C1 is shown first, so a later read of B1 shows up as a change in Edit1.
    ASSERT_EQ(window.ui().Edit1->text(), "总则");

    // The press selects the node; its release is the click that reads it.
    const QPoint book = tree->visualItemRect(nodeOf(tree, "B1")).center();
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, book);
    EXPECT_EQ(nodeData(tree->selectedItems().value(0)).Id, "B1");
    EXPECT_EQ(window.ui().Edit1->text(), "总则");
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, book);
    EXPECT_EQ(window.ui().Edit1->text(), "安规");
    // Back to C1, so the next click on B1 is a change of node.
    clickNode(tree, "C1");

    // With the node table gone, the click still moves CurrentNodeId to B1 but cannot read its
    // data.
    connection().execute("alter table 节点 rename to 别处");
    clickNode(tree, "B1");
    EXPECT_TRUE(seams.boxes().isEmpty()) << seams.boxTexts().join('|').toStdString();
    EXPECT_EQ(window.CurrentNodeId, "B1");
    EXPECT_EQ(window.ui().Edit1->text(), "总则") << "what was shown stays";
}

TEST_F(QuietTree, TheContentManagerListsANodeQuietly)
{
    TBookNRManager window;
    widgettest::openWindow(window, {.Conn = &connection(), .PageRows = 10}, {900, 520});
    // Only the contents table goes; the tree table stays, so the tree can still offer C1 for the
    // click.
    connection().execute("alter table 书本内容 rename to 别处");
    clickNode(window.ui().TreeView1, "C1");
    EXPECT_TRUE(seams.boxes().isEmpty()) << seams.boxTexts().join('|').toStdString();
    EXPECT_EQ(window.CurrentNodeId, "C1");
}

} // namespace
