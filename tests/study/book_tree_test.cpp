// The study tables of a new database file, and the catalogue tree on them: what it shows, the
// lazy loading of two levels, and the book of a node.
#include "shared/widgets/MyFormm.h"
#include "study/BookTree.h"
#include "tests/fixtures/Fixture.h"
#include "tests/study/study_support.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using namespace studytest;

QStringList columnsOf(db::Connection& connection, const QString& table)
{
    // Pragmas take no bound values; the names are the test's own constants.
    db::Query query(connection, QString("pragma table_info(\"%1\")").arg(table));
    QStringList columns;
    while (query.next())
        columns << query.text("name") + " " + query.text("type") +
                       (query.integer("pk") ? " key" : "");
    return columns;
}

// Lists the columns an index covers in index order. The comparison therefore checks both that 上级编号
// and 序号 are covered and that 上级编号 comes first.
QStringList indexedColumns(db::Connection& connection, const QString& index)
{
    db::Query query(connection, QString("pragma index_info(\"%1\")").arg(index));
    QStringList columns;
    while (query.next())
        columns << query.text("name");
    return columns;
}

TEST(StudyTables, ANewFileHasTheFiveTablesTheirIndexesAndTheRoot)
{
    Fixture database;
    db::Connection& connection = database.connection();
    EXPECT_EQ(columnsOf(connection, "节点"), QStringList({"ID TEXT key", "名称 TEXT", "类型 TEXT",
                                                          "上级编号 TEXT", "序号 INTEGER"}));
    EXPECT_EQ(columnsOf(connection, "书本内容"),
              QStringList({"ID TEXT key", "标题 TEXT", "内容 TEXT", "条文解释 TEXT",
                           "补充规定 TEXT", "类型 TEXT", "上级编号 TEXT", "书本编号 TEXT"}));
    EXPECT_EQ(columnsOf(connection, "条目关联"),
              QStringList({"条目编号 TEXT", "关联编号 TEXT", "类型 TEXT"}));
    // 名词 and 案例 share one layout. The streamed table name tells which of the two failed.
    for (const QString table : {"名词", "案例"})
        EXPECT_EQ(columnsOf(connection, table),
                  QStringList({"ID TEXT key", "标题 TEXT", "内容 TEXT"}))
            << table.toStdString();
    EXPECT_EQ(indexedColumns(connection, "节点_上级"), QStringList({"上级编号", "序号"}));
    EXPECT_EQ(indexedColumns(connection, "条目关联_条目"), QStringList({"条目编号"}));

    // A new file holds exactly one node row: the root, with key 1 and kind 3. The trailing slash
    // shows that its 上级编号 is an empty text; in SQLite, concatenating a null yields null rather
    // than the other parts.
    EXPECT_EQ(
        stored(connection, "select ID || '/' || 名称 || '/' || 类型 || '/' || 上级编号 from 节点"),
        QStringList{"1/书本目录/3/"});
    // The kind is stored with the text storage class, so it compares equal to the text "3" used by
    // the book queries.
    EXPECT_EQ(stored(connection, "select typeof(类型) from 节点"), QStringList{"text"});
}

TEST(StudyTables, ADuplicateKeyFailsLoudly)
{
    Fixture database;
    db::Connection& connection = database.connection();
    // The root's key 1 already exists, so even a second root is refused by the primary key and
    // surfaces as db::Error.
    EXPECT_THROW(node(connection, "1", "另一个根", "3", "", 0), db::Error);
    record(connection, "名词", "T1", "接地", "……");
    EXPECT_THROW(record(connection, "名词", "T1", "接地", "……"), db::Error);
    record(connection, "案例", "C1", "事故", "……");
    EXPECT_THROW(record(connection, "案例", "C1", "事故", "……"), db::Error);
}

// A window with a tree, as the three windows that hold one.
class CatalogueTree : public ::testing::Test {
protected:
    // The tree is parented to the window, so the window owns and deletes it. bookTree is
    // initialised last because members initialise in declaration order, and it takes the tree and
    // currentNodeId, both declared before it. The connection is attached in the body, before any
    // test loads the tree.
    CatalogueTree() : tree(new QTreeWidget(&window)), bookTree(window, tree, currentNodeId)
    {
        window.Conn = &database.connection();
    }

    db::Connection& connection() { return database.connection(); }

    // Captions of the tree, depth first, indented by level; "+" marks an expanded node.
    QStringList shown() const
    {
        QStringList lines;
        // A std::function is used so the lambda can call itself. Each level adds two spaces, so a
        // grandchild line starts with four.
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int level) {
            lines << QString(level * 2, ' ') + item->text(0) + (item->isExpanded() ? "+" : "");
            for (int child = 0; child < item->childCount(); ++child)
                walk(item->child(child), level + 1);
        };
        for (int top = 0; top < tree->topLevelItemCount(); ++top)
            walk(tree->topLevelItem(top), 0);
        return lines;
    }

    // Makes the item current and then calls TreeView1Change directly, as the window's change
    // handler would. The ASSERT returns from this helper only: a missing key fails the test, but
    // the caller still runs.
    void select(const QString& key)
    {
        QTreeWidgetItem* item = nodeOf(tree, key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        tree->setCurrentItem(item);
        bookTree.TreeView1Change();
    }

    // Declared first, so it is destroyed last, after the window and bookTree that use its
    // connection.
    Fixture database;
    TMyForm window;
    QTreeWidget* tree;
    QString currentNodeId;
    BookTree bookTree;
};

// Worked order: under B1, C3 has 序号 1 and comes first. C1 and C2 both have 5, so the key decides
// and C1 precedes C2. S1 lies three levels below the root and is not loaded. Only the root is
// expanded.
TEST_F(CatalogueTree, ShowsTheRootWithTwoLevelsInPositionOrderEqualPositionsByKey)
{
    node(connection(), "B2", "第二本", "3", "1", 2);
    node(connection(), "B1", "第一本", "3", "1", 1);
    node(connection(), "C2", "乙章", "2", "B1", 5);
    node(connection(), "C1", "甲章", "2", "B1", 5);
    node(connection(), "C3", "丙章", "2", "B1", 1);
    node(connection(), "S1", "第一节", "2", "C3", 1);
    bookTree.LoadBookTree();
    EXPECT_EQ(shown(), QStringList({"书本目录+", "  第一本", "    丙章", "    甲章", "    乙章",
                                    "  第二本"}));
    // Loading selects nothing, so the current node id is not set.
    EXPECT_TRUE(currentNodeId.isEmpty());

    // Books show the closed and open book, chapters the closed and open folder.
    EXPECT_EQ(BookTree::imageOf(nodeOf(tree, "1")), BookTree::ClosedBook);
    EXPECT_EQ(BookTree::imageOf(nodeOf(tree, "B1")), BookTree::ClosedBook);
    EXPECT_EQ(BookTree::imageOf(nodeOf(tree, "C3")), BookTree::ClosedFolder);
    // A book's icon differs between the normal and selected states, and a book's icon differs from
    // a chapter's.
    const QIcon bookIcon = nodeOf(tree, "B1")->icon(0);
    EXPECT_NE(bookIcon.pixmap(16, QIcon::Normal).toImage(),
              bookIcon.pixmap(16, QIcon::Selected).toImage());
    EXPECT_NE(bookIcon.pixmap(16).toImage(), nodeOf(tree, "C3")->icon(0).pixmap(16).toImage());
}

TEST_F(CatalogueTree, IsEmptyWithoutARootOfKindThree)
{
    // Each round sets a different non-"3" kind on row 1 and hangs a book under it. The keys B2, B1
    // and B stay distinct, so no insert hits the primary key. Only a row with key 1 and kind 3
    // yields a root, so nothing shows.
    for (const QString kind : {"2", "1", ""}) {
        connection().execute("update 节点 set 类型 = ? where ID = '1'", {kind});
        node(connection(), "B" + kind, "书", "3", "1", 1);
        bookTree.LoadBookTree();
        EXPECT_EQ(tree->topLevelItemCount(), 0) << "root of kind " << kind.toStdString();
    }
    // Without any row 1 at all, the tree stays empty too.
    connection().execute("delete from 节点 where ID = '1'");
    bookTree.LoadBookTree();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

TEST_F(CatalogueTree, HidesRowsOfOtherKindsAndWhatHangsBelowThem)
{
    // X1 (kind 1) and X2 (empty kind) are not shown. C1 hangs under X1, so it is never reached,
    // although its own kind is 2.
    node(connection(), "B1", "书", "3", "1", 1);
    node(connection(), "X1", "条目", "1", "1", 2);
    node(connection(), "X2", "无类型", "", "1", 3);
    node(connection(), "C1", "章", "2", "X1", 1);
    bookTree.LoadBookTree();
    EXPECT_EQ(shown(), QStringList({"书本目录+", "  书"}));
}

TEST_F(CatalogueTree, SelectingALeafLoadsTwoLevelsBelowItOnce)
{
    node(connection(), "B1", "书", "3", "1", 1);
    node(connection(), "C1", "一章", "2", "B1", 1);
    node(connection(), "S1", "一节", "2", "C1", 1);
    node(connection(), "P1", "一段", "2", "S1", 1);
    node(connection(), "Q1", "一句", "2", "P1", 1);
    // Root, book and chapter are loaded: two levels below the root, so S1, P1 and Q1 are not.
    bookTree.LoadBookTree();
    ASSERT_EQ(shown(), QStringList({"书本目录+", "  书", "    一章"}));

    // A node that shows children is not read again and keeps the current node.
    select("B1");
    EXPECT_EQ(shown(), QStringList({"书本目录+", "  书", "    一章"}));
    EXPECT_TRUE(currentNodeId.isEmpty());

    // Selecting a leaf loads S1 and P1, two levels, but not Q1. It also sets the current node,
    // unlike the earlier selection of B1, which already had children.
    select("C1");
    EXPECT_EQ(shown(),
              QStringList({"书本目录+", "  书", "    一章", "      一节", "        一段"}));
    EXPECT_EQ(currentNodeId, "C1");

    // A second selection of the same node adds no duplicate rows.
    select("C1");
    EXPECT_EQ(shown(),
              QStringList({"书本目录+", "  书", "    一章", "      一节", "        一段"}));

    // A leaf without child rows is read again at every selection, adding nothing.
    node(connection(), "B2", "另一本", "3", "1", 2);
    bookTree.LoadBookTree();
    select("B2");
    EXPECT_EQ(nodeOf(tree, "B2")->childCount(), 0);
    EXPECT_EQ(currentNodeId, "B2");
}

// After the connection closes, a reload keeps the items already shown. Selecting C1 adds nothing,
// because its children can no longer be read.
TEST_F(CatalogueTree, AClosedConnectionLeavesTheTreeAsItWas)
{
    node(connection(), "B1", "书", "3", "1", 1);
    node(connection(), "C1", "章", "2", "B1", 1);
    node(connection(), "S1", "节", "2", "C1", 1);
    bookTree.LoadBookTree();
    connection().close();
    bookTree.LoadBookTree();
    select("C1");
    EXPECT_EQ(shown(), QStringList({"书本目录+", "  书", "    章"}));
}

// The description becomes the test name, so each must be unique once sanitised.
struct BookCase {
    const char* description;
    const char* key;
    const char* book;
};

class BookOfNode : public CatalogueTree, public ::testing::WithParamInterface<BookCase> {};

// Only table rows are set up; no tree is loaded, so FindBookOfNode walks 上级编号 in the table. C2
// goes to C1 and then B1 (kind 3). R1 reaches the root 1, itself kind 3. O1's parent GONE has no
// row, and Y1 and Y2 point at each other; both give an empty result, so the walk must end on a
// cycle.
TEST_P(BookOfNode, WalksUpToTheNearestBook)
{
    node(connection(), "B1", "书", "3", "1", 1);
    node(connection(), "C1", "章", "2", "B1", 1);
    node(connection(), "C2", "节", "2", "C1", 1);
    node(connection(), "R1", "根下的章", "2", "1", 2);
    node(connection(), "O1", "断链的章", "2", "GONE", 1);
    node(connection(), "Y1", "环甲", "2", "Y2", 1);
    node(connection(), "Y2", "环乙", "2", "Y1", 1);
    EXPECT_EQ(bookTree.FindBookOfNode(GetParam().key), GetParam().book);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookOfNode,
    ::testing::Values(BookCase{"a book", "B1", "B1"},
                      BookCase{"a chapter under a chapter under a book", "C2", "B1"},
                      BookCase{"an unknown key", "NONE", ""},
                      BookCase{"a chapter under the root", "R1", "1"},
                      BookCase{"a broken chain", "O1", ""}, BookCase{"a cycle", "Y1", ""}),
    [](const auto& info) {
        // Test names may contain only letters, digits and underscores. "a broken chain" becomes
        // "a_broken_chain".
        std::string name = info.param.description;
        for (char& character : name)
            if (!std::isalnum(static_cast<unsigned char>(character)))
                character = '_';
        return name;
    });

} // namespace
