// Prints how long the notices and the book windows take on large tables: a notice reader page over
// 100,000 notices searched by title, a content manager page over 100,000 items searched by title,
// 下页 across 1,000 chapters without items, and an item save with 100 links and 20 attachments.
#include "bench/BenchSupport.h"
#include "bench/Median.h"
#include "platform/widgets/MessageBox.h"
#include "shared/widgets/PagedList.h"
#include "study/BookNRM.h"
#include "study/Bookxuexi.h"
#include "study/EditTM.h"
#include "study/XuexiGG.h"
#include "ui_BookNRM.h"
#include "ui_Bookxuexi.h"
#include "ui_XuexiGG.h"

#include <QApplication>
#include <cstdio>
#include <ctime>

namespace {

// Fills a new database for each of four measurements and times one window on each: the notice
// reader's search, the content manager's search, the book reader's 下页 click over empty chapters,
// and the item editor's save. Each block builds a bench::Database, fills it, points the window's
// Conn at the connection, shows the window and passes its click to measureWallAndProcessor. Row
// keys come from key(), which puts 2020 before the number padded to 14 digits, so key(7) is 2020
// followed by 00000000000007.
QString key(int number)
{
    return QString::asprintf("2020%014d", number);
}

void fillNotices(db::Connection& connection)
{
    db::Transaction transaction(connection);
    // Titles run from 第0号通知 to 第99999号通知. Every tenth notice is 未发布, and the publishers P0 to P49
    // cycle to match the 50 persons inserted below.
    for (int number = 0; number < 100000; ++number)
        connection.execute(
            "insert into 电子公告(ID, 标题, 发布人, 起始时间, 结束时间, 内容, 发布状态) "
            "values(?, ?, ?, ?, ?, ?, ?)",
            {key(number), QString("第%1号通知").arg(number), QString("P%1").arg(number % 50),
             "2024-01-01", "2024-12-31", "通知内容", number % 10 == 0 ? "未发布" : "已发布"});
    for (int person = 0; person < 50; ++person)
        connection.execute("insert into 人员(人员编号, 工号, 姓名) values(?, ?, ?)",
                           {QString("P%1").arg(person), QString("G%1").arg(person),
                            QString("人员%1").arg(person)});
    transaction.commit();
}

void fillItems(db::Connection& connection)
{
    db::Transaction transaction(connection);
    // Node B is the one that all 100,000 items name as both parent and book.
    connection.execute("insert into 节点(ID, 名称, 类型, 上级编号, 序号) values('B', '书', '3', "
                       "'1', 1)");
    for (int number = 0; number < 100000; ++number)
        connection.execute("insert into 书本内容(ID, 标题, 内容, 类型, 上级编号, 书本编号) "
                           "values(?, ?, ?, '1', 'B', 'B')",
                           {key(number), QString("第%1条").arg(number),
                            QString("第%1条的内容，规定了作业的安全要求。").arg(number)});
    transaction.commit();
}

// Book F with a chapter holding one item, then book E with 1,000 chapters without items, then
// book L with one item.
void fillEmptyChapters(db::Connection& connection)
{
    db::Transaction transaction(connection);
    const auto node = [&connection](const QString& id, const QString& kind, const QString& parent,
                                    int number) {
        connection.execute("insert into 节点(ID, 名称, 类型, 上级编号, 序号) values(?, ?, ?, ?, ?)",
                           {id, "节点" + id, kind, parent, number});
    };
    node("F", "3", "1", 1);
    node("FC", "2", "F", 1);
    node("E", "3", "1", 2);
    // Chapters E0000 to E0999 take the order numbers 1 to 1,000 under E. The only item before them
    // sits in F's chapter FC, and the next one after them sits under L.
    for (int chapter = 0; chapter < 1000; ++chapter)
        node(QString::asprintf("E%04d", chapter), "2", "E", chapter + 1);
    node("L", "3", "1", 3);
    connection.execute("insert into 书本内容(ID, 标题, 内容, 类型, 上级编号) values('X1', '首条', "
                       "'内容', '1', 'FC')");
    connection.execute("insert into 书本内容(ID, 标题, 内容, 类型, 上级编号) values('X2', '末条', "
                       "'内容', '1', 'L')");
    transaction.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    // Every message box the windows raise returns IDOK at once, so none of them waits for a click
    // during the timed runs.
    platform::setMessageBoxHandler([](const platform::MessageBoxCall&) { return platform::IDOK; });
    {
        // The window is declared after the database, so it is destroyed first and never outlives
        // the connection it points at. The next block starts with a new file.
        bench::Database database;
        fillNotices(database.connection);
        TXuexiGongGao reader;
        reader.Conn = &database.connection;
        reader.PageRows = 20;
        reader.resize(900, 520);
        reader.show();
        // This range, 2024-01-01 to 2024-12-31, matches every notice's 起始时间 and 结束时间.
        reader.ui().DateTimePicker1->setDate(QDate(2024, 1, 1));
        reader.ui().DateTimePicker2->setDate(QDate(2024, 12, 31));
        // The titles that contain 99号 are those whose number ends in 99, which is 1,000 of the
        // 100,000.
        reader.ui().Edit2->setText("99号");
        printWallAndProcessor("notice reader, one page of 100,000 notices searched by title",
                              measureWallAndProcessor([&] { reader.Image9Click(); }), 30);
    }
    {
        bench::Database database;
        fillItems(database.connection);
        TBookNRManager manager;
        manager.Conn = &database.connection;
        manager.PageRows = 20;
        manager.resize(900, 520);
        manager.show();
        // In the same way, 99条 appears only in the titles of items whose number ends in 99.
        manager.ui().Edit2->setText("99条");
        printWallAndProcessor("content manager, one page of 100,000 items searched by title",
                              measureWallAndProcessor([&] { manager.List().SearchClick(); }), 30);
    }
    {
        bench::Database database;
        fillEmptyChapters(database.connection);
        TBook book;
        book.Conn = &database.connection;
        book.resize(900, 560);
        book.show();
        // Image3Click is the untimed prepare step before each of the 15 timed Image6Click runs.
        // The goal here is 500 ms rather than 30.
        printWallAndProcessor(
            "book reader, 下页 across 1,000 chapters without items",
            measureWallAndProcessor([&] { book.Image6Click(); }, [&] { book.Image3Click(); }), 500);
    }
    {
        bench::Database database;
        db::Connection& connection = database.connection;
        connection.execute(
            "insert into 书本内容(ID, 标题, 内容, 类型, 上级编号) values('I', '条目', "
            "'内容', '1', 'B')");
        for (int number = 0; number < 100; ++number)
            connection.execute("insert into 条目关联(条目编号, 关联编号, 类型) values('I', ?, ?)",
                               {key(number), QString::number(number % 3 + 1)});
        for (int number = 0; number < 20; ++number)
            connection.execute("insert into 附件(编号, 文件名称, 说明, 关联) values('I', ?, '', ?)",
                               {QString("图%1.png").arg(number), key(number)});
        TEditTMNR editor;
        editor.Conn = &connection;
        editor.EditorMode = EditorMode::Modify;
        editor.ItemId = "I";
        editor.show();
        printWallAndProcessor("item save with 100 links and 20 attachments",
                              measureWallAndProcessor([&] { editor.Image1Click(); }), 30);
    }
    return 0;
}
