// Prints how long the study library's windows take on large tables: the first catalogue tree of
// 200 books with 50 chapters each, selecting a node whose next two levels hold 1,000 nodes, moves
// among 1,000 siblings, and a searched page of the term list over 100,000 terms beside its floor
// (the same page and count by the least work on the same file: one pass over the table), searched
// for the newest term, the oldest, and a text that every term holds.
#include "bench/AgainstFloor.h"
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
#include <QByteArray>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// A searched page as the list shows it: the total, then key, title and content of each row.
using TermPage = std::pair<int, QStringList>;

TermPage shownPage(TMCJSManager& terms)
{
    QStringList rows;
    QTreeWidget* list = terms.ui().ListView1;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        rows << nodeData(item).Id + '|' + item->text(1) + '|' + item->text(2);
    }
    return {terms.RecordTotal, rows};
}

// The floor of the first searched page: one pass over the table counts the rows whose content
// holds the text and keeps the keys and rowids of the newest page of them, whose rows are then read
// by rowid.
TermPage floorPage(db::Connection& connection, const QString& text, int pageRows)
{
    sqlite3* handle = connection.handle();
    sqlite3_exec(handle, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, "select ID, rowid from 名词 where CONTAINS_TEXT(内容, ?)", -1,
                       &statement, nullptr);
    const QByteArray searched = text.toUtf8();
    sqlite3_bind_text(statement, 1, searched.constData(), int(searched.size()), SQLITE_STATIC);
    const auto columnText = [](sqlite3_stmt* row, int index) {
        return std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(row, index)),
                                std::size_t(sqlite3_column_bytes(row, index)));
    };
    // A heap whose front is the oldest of the newest keys found so far.
    using Found = std::pair<std::string, sqlite3_int64>;
    const auto newer = [](const Found& left, const Found& right) {
        return left.first > right.first;
    };
    std::vector<Found> newest;
    int total = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++total;
        const std::string_view key = columnText(statement, 0);
        if (int(newest.size()) == pageRows) {
            if (key <= newest.front().first)
                continue;
            std::pop_heap(newest.begin(), newest.end(), newer);
            newest.back().first.assign(key);
            newest.back().second = sqlite3_column_int64(statement, 1);
        } else {
            newest.emplace_back(key, sqlite3_column_int64(statement, 1));
        }
        std::push_heap(newest.begin(), newest.end(), newer);
    }
    sqlite3_finalize(statement);
    std::sort_heap(newest.begin(), newest.end(), newer);

    QStringList rows;
    sqlite3_prepare_v2(handle, "select ID, 标题, 内容 from 名词 where rowid = ?", -1, &statement,
                       nullptr);
    for (const Found& found : newest) {
        sqlite3_bind_int64(statement, 1, found.second);
        if (sqlite3_step(statement) == SQLITE_ROW)
            rows << QString::fromUtf8(std::string(columnText(statement, 0)) + '|' +
                                      std::string(columnText(statement, 1)) + '|' +
                                      std::string(columnText(statement, 2)));
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(handle, "commit", nullptr, nullptr, nullptr);
    return {total, rows};
}

// The searched page and its floor, in turns; prints both and their ratio.
void printSearchAgainstFloor(const char* what, TMCJSManager& terms, db::Connection& connection,
                             const QString& text)
{
    terms.ui().Edit3->setText(text);
    TermPage floorResult;
    const bench::AgainstFloor times = bench::alternate(
        31, [&] { terms.List().SearchClick(); },
        [&] { floorResult = floorPage(connection, text, terms.PageRows); },
        [&] { return floorResult == shownPage(terms); });
    bench::printAgainstFloor(what, 30, "one pass over the table", times, "same page");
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
        printSearchAgainstFloor(
            "term list of 100,000 terms, one page searched by content (newest term)", terms,
            connection, "第99999条");
        printSearchAgainstFloor("  the same, searched for the oldest term", terms, connection,
                                "第0条");
        printSearchAgainstFloor("  the same, searched for a text every term holds", terms,
                                connection, "术语的解释");
    }
    return 0;
}
