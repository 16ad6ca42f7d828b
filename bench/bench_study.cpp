// Prints how long the study library's windows take on large tables: the first catalogue tree of
// 200 books with 50 chapters each, selecting a node whose next two levels hold 1,000 nodes, moves
// among 1,000 siblings, and a searched page of the term list over 100,000 terms.
#include "bench/BenchSupport.h"
#include "bench/Median.h"
#include "platform/widgets/PictureButton.h"
#include "shared/widgets/MyFormm.h"
#include "shared/widgets/NodeData.h"
#include "shared/widgets/PagedList.h"
#include "study/BookNodeM.h"
#include "study/BookTree.h"
#include "study/MCJSM.h"
#include "ui_BookNodeM.h"
#include "ui_MCJSM.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

void node(db::Connection& connection, const QString& id, const QString& kind, const QString& parent,
          int number)
{
    connection.execute("insert into 节点(ID, 名称, 类型, 上级编号, 序号) values(?, ?, ?, ?, ?)",
                       {id, "节点" + id, kind, parent, number});
}

// 200 books under the root with 50 chapters each.
void fillCatalogue(db::Connection& connection)
{
    db::Transaction transaction(connection);
    for (int book = 0; book < 200; ++book) {
        const QString bookId = QString::asprintf("B%03d", book);
        node(connection, bookId, "3", "1", book + 1);
        for (int chapter = 0; chapter < 50; ++chapter)
            node(connection, bookId + QString::asprintf("C%02d", chapter), "2", bookId,
                 chapter + 1);
    }
    transaction.commit();
}

// Under book B000's first chapter: 100 sections of 9 subsections each, 1,000 nodes in two levels.
void fillDeepChapter(db::Connection& connection)
{
    db::Transaction transaction(connection);
    for (int section = 0; section < 100; ++section) {
        const QString sectionId = QString::asprintf("D%03d", section);
        node(connection, sectionId, "2", "B000C00", section + 1);
        for (int sub = 0; sub < 9; ++sub)
            node(connection, sectionId + QString::asprintf("S%d", sub), "2", sectionId, sub + 1);
    }
    transaction.commit();
}

// A book with 1,000 chapters under the root.
void fillSiblings(db::Connection& connection)
{
    db::Transaction transaction(connection);
    node(connection, "M", "3", "1", 0);
    for (int chapter = 0; chapter < 1000; ++chapter)
        node(connection, QString::asprintf("M%04d", chapter), "2", "M", chapter + 1);
    transaction.commit();
}

void fillTerms(db::Connection& connection)
{
    db::Transaction transaction(connection);
    for (int term = 0; term < 100000; ++term)
        connection.execute("insert into 名词(ID, 标题, 内容) values(?, ?, ?)",
                           {QString::asprintf("2020%014d", term), QString("术语%1").arg(term),
                            QString("第%1条术语的解释，说明其含义与用途。").arg(term)});
    transaction.commit();
}

QTreeWidgetItem* findNode(QTreeWidget* tree, const QString& key)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (nodeData(*it).Id == key)
            return *it;
    }
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    {
        bench::Database database;
        db::Connection& connection = database.connection;
        fillCatalogue(connection);
        fillDeepChapter(connection);

        TMyForm window;
        window.Conn = &connection;
        auto* tree = new QTreeWidget(&window);
        tree->resize(185, 600);
        QString currentNodeId;
        BookTree bookTree(window, tree, currentNodeId);
        window.show();

        printWallAndProcessor("catalogue tree of 200 books with 50 chapters each, first display",
                              measureWallAndProcessor([&] {
                                  bookTree.LoadBookTree();
                                  tree->repaint();
                              }),
                              50);
        printWallAndProcessor("selecting a node with 1,000 nodes in its next two levels",
                              measureWallAndProcessor(
                                  [&] {
                                      tree->setCurrentItem(findNode(tree, "B000C00"));
                                      bookTree.TreeView1Change();
                                  },
                                  [&] { bookTree.LoadBookTree(); }),
                              50);
    }
    {
        // A catalogue of one book with 1,000 chapters; the last chapter moves.
        bench::Database database;
        db::Connection& connection = database.connection;
        fillSiblings(connection);
        TBookNode editor;
        editor.Conn = &connection;
        editor.resize(800, 600);
        editor.show();
        auto& ui = editor.ui();
        const auto chooseLast = [&] {
            ui.TreeView1->setCurrentItem(findNode(ui.TreeView1, "M")->child(999));
        };
        printWallAndProcessor(
            "move to the first place among 1,000 siblings (all rewritten), tree rebuilt",
            measureWallAndProcessor([&] { editor.Image6Click(); }, chooseLast), 50);
        printWallAndProcessor("move up among 1,000 siblings, tree rebuilt",
                              measureWallAndProcessor([&] { editor.Image7Click(); }, chooseLast),
                              50);

        fillTerms(connection);
        TMCJSManager terms;
        terms.Conn = &connection;
        terms.PageRows = 10;
        terms.resize(800, 480);
        terms.show();
        terms.ui().Edit3->setText("第99999条");
        printWallAndProcessor("term list of 100,000 terms, one page searched by content",
                              measureWallAndProcessor([&] { terms.List().SearchClick(); }), 30);
    }
    return 0;
}
