// Prints how long the question list takes to load one page over 100,000 questions: spread over
// the nine types (about 11,000 of the listed type), then all of the listed type; each with the
// type's list, a search on text that many questions match, and one that none matches.
#include "bench/BenchSupport.h"
#include "bench/Median.h"
#include "questions/rules/QuestionList.h"
#include "questions/shitiM.h"
#include "shared/rules/PageArithmetic.h"
#include "shared/widgets/PagedList.h"
#include "ui_shitiM.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Every timing in this file is the median over this many runs, through the wrapper below.
constexpr int kRuns = 15;
constexpr int kQuestions = 100000;

double medianMilliseconds(const std::function<void()>& work)
{
    return ::medianMilliseconds(kRuns, work);
}

// A question text of about 60 characters; one in ten holds "线路".
QString questionText(QRandomGenerator& random, int number)
{
    // None of these characters is 继, so the search for "继电保护" can find no question.
    static const QString characters = QStringLiteral(
        "在工作中应当严格执行安全规程停电验电装设接地线悬挂标示牌和装设遮栏变压器断路器隔离开关"
        "检修运行调度操作票工作票许可监护间断转移终结制度高压低压设备巡视试验带电作业");
    QString text;
    // Appends one random character at a time until there are 58. Every tenth number then gets "线路"
    // inserted at a position below 50. For example, number 30 ends with 60 characters and number
    // 31 with 58.
    while (text.size() < 58)
        text += characters.at(random.bounded(int(characters.size())));
    if (number % 10 == 0)
        text.insert(random.bounded(50), QStringLiteral("线路"));
    return text.left(60);
}

// Books with entries, and the questions; `types` of them spread the questions evenly.
void fillBank(db::Connection& connection, int types)
{
    // A fixed seed gives the same texts on every fill and every run.
    QRandomGenerator random(14);
    db::Transaction transaction(connection);
    // The deletes let the second fill replace the first bank instead of adding to it. Node '1' is
    // kept because every book names it as parent.
    connection.execute("delete from 试题");
    connection.execute("delete from 节点 where ID <> '1'");
    connection.execute("delete from 书本内容");
    for (int book = 0; book < 20; ++book) {
        const QString key = QStringLiteral("B%1").arg(book, 2, 10, QLatin1Char('0'));
        connection.execute(
            "insert into 节点(ID, 名称, 类型, 上级编号, 序号) values(?, ?, '3', '1', ?)",
            {key, QStringLiteral("安全规程第%1册").arg(book), book});
        for (int entry = 0; entry < 50; ++entry)
            connection.execute(
                "insert into 书本内容(ID, 标题, 书本编号, 类型) values(?, ?, ?, '1')",
                {key + QStringLiteral("E%1").arg(entry, 2, 10, QLatin1Char('0')),
                 QStringLiteral("第%1条").arg(entry), key});
    }
    // For example, number 73 gets book B13, entry B13E23, difficulty 1, author P3, and type 73 % 9
    // = 1 when there are nine types. With one type, every question is type 0.
    for (int number = 0; number < kQuestions; ++number) {
        const QString book = QStringLiteral("B%1").arg(number % 20, 2, 10, QLatin1Char('0'));
        connection.execute("insert into 试题(ID, 类型, 书本编号, 条目编号, 难度, 内容, 作者) "
                           "values(?, ?, ?, ?, ?, ?, ?)",
                           {QStringLiteral("2024%1").arg(number, 14, 10, QLatin1Char('0')),
                            QString::number(types == 1 ? 0 : number % types), book,
                            book + QStringLiteral("E%1").arg(number % 50, 2, 10, QLatin1Char('0')),
                            QString::number(number % 3), questionText(random, number),
                            QStringLiteral("P%1").arg(number % 7)});
    }
    transaction.commit();
}

struct Figures {
    double list = 0;
    double search = 0;
    double searchNone = 0;
    QString searchLabel;
};

// Each query loads the first page of type 0. The label is read right after the "线路" search, so it
// shows that search's result and not the no-match one.
Figures measure(TshitiManager& window)
{
    PagedList& list = window.List();
    Figures figures;
    const QuestionQuery typeList = questionsOfType(0);
    figures.list = medianMilliseconds(
        [&] { list.LoadPage(paging::FirstPage, typeList.sql, typeList.params); });
    const QuestionQuery search = searchQuestions(0, {.text = QStringLiteral("线路")});
    figures.search =
        medianMilliseconds([&] { list.LoadPage(paging::FirstPage, search.sql, search.params); });
    figures.searchLabel = window.ui().Label1->text();
    const QuestionQuery none = searchQuestions(0, {.text = QStringLiteral("继电保护")});
    figures.searchNone =
        medianMilliseconds([&] { list.LoadPage(paging::FirstPage, none.sql, none.params); });
    return figures;
}

void print(const char* heading, const Figures& figures, const char* goal)
{
    std::printf("%s\n", heading);
    std::printf("  type list          %8.2f ms\n", figures.list);
    // The goal text is printed after the search time only. The single-type run passes an empty
    // one.
    std::printf("  search on text     %8.2f ms%s  (%s)\n", figures.search, goal,
                qPrintable(figures.searchLabel));
    std::printf("  search, no match   %8.2f ms\n", figures.searchNone);
}

} // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    bench::Database database;
    db::Connection& connection = database.connection;

    TshitiManager window;
    window.Conn = &connection;
    // Ten rows a page, as the printed headings state.
    window.PageRows = 10;
    window.RoleNames = QStringLiteral("系统管理员");
    window.resize(913, 543);

    fillBank(connection, 9);
    const Figures spread = measure(window);
    print("question list, 100,000 questions over 9 types, 10 per page:", spread,
          "   (goal under 50 ms)");

    // The same window measures again after the bank is refilled with every question of the listed
    // type.
    fillBank(connection, 1);
    const Figures single = measure(window);
    print("question list, all 100,000 of the listed type, 10 per page:", single, "");
    return 0;
}
