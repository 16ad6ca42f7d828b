// Prints how long the papers take: a draw of 100 questions from 100,000 candidates, one page of
// the paper list over 10,000 papers, and saving a paper of 200 questions.
#include "bench/AgainstFloor.h"
#include "bench/BenchSupport.h"
#include "bench/Median.h"
#include "papers/rules/PaperQueries.h"
#include "papers/rules/PaperRows.h"
#include "papers/shijuanM.h"
#include "shared/rules/PageArithmetic.h"
#include "shared/rules/QuestionDraw.h"
#include "shared/widgets/PagedList.h"

#include <QApplication>
#include <sqlite3.h>

#include <cstdio>
#include <string_view>
#include <unordered_set>

namespace {

// Fills a question bank and times drawQuestions against floorDraw in alternating turns. It then
// adds 10,000 papers and times a Tshijuanmanager list page and the saving of a 200-question paper.
// The draw and its floor share one seed counter: it is noted before each product draw and restored
// before the floor's, so both draws pick from the same seeds and their IDs can be compared. The
// later saves reuse the speciality returned by the bank fill.
constexpr int kRuns = 15;

// One book with 50 entries, one speciality examining them, 100,000 simple single choices.
QString fillBank(db::Connection& connection)
{
    db::Transaction transaction(connection);
    connection.execute("insert into 节点(ID, 名称, 类型, 上级编号, 序号) values('B1', '安全规程', "
                       "'3', '1', 0)");
    connection.execute("insert into 专业(书本编号, 名称) values('B1', '变电')");
    // The speciality's key is connection.lastInsertId(), returned as text.
    const QString speciality = QString::number(connection.lastInsertId());
    for (int entry = 0; entry < 50; ++entry) {
        const QString key = QStringLiteral("E%1").arg(entry, 2, 10, QLatin1Char('0'));
        connection.execute("insert into 书本内容(ID, 标题, 书本编号, 类型) values(?, ?, 'B1', '1')",
                           {key, QStringLiteral("第%1条").arg(entry)});
        connection.execute("insert into 考试条目(专业编号, 条目编号) values(?, ?)",
                           {speciality, key});
    }
    for (int question = 0; question < 100000; ++question) {
        // Every seventh question lists two entries: question 14 gives E14,E15, and question 49
        // wraps to E49,E00. All 50 entries belong to the speciality, and every question has 类型 0
        // and 难度 0, so every question passes the floor's test.
        const QString entries =
            question % 7 == 0 ? QStringLiteral("E%1,E%2")
                                    .arg(question % 50, 2, 10, QLatin1Char('0'))
                                    .arg((question + 1) % 50, 2, 10, QLatin1Char('0'))
                              : QStringLiteral("E%1").arg(question % 50, 2, 10, QLatin1Char('0'));
        connection.execute(
            "insert into 试题(ID, 类型, 内容, 答案, 书本编号, 条目编号, 难度, K0, K1, K2, K3) "
            "values(?, '0', ?, 'A', 'B1', ?, '0', '甲', '乙', '丙', '丁')",
            {QStringLiteral("Q%1").arg(question, 6, 10, QLatin1Char('0')),
             QStringLiteral("在工作中应当严格执行安全规程的第%1条规定。").arg(question), entries});
    }
    transaction.commit();
    return speciality;
}

void fillPapers(db::Connection& connection)
{
    db::Transaction transaction(connection);
    for (int person = 0; person < 50; ++person)
        connection.execute("insert into 人员(人员编号, 工号, 姓名, 所属单位) values(?, ?, ?, '10')",
                           {QStringLiteral("e%1").arg(person), QStringLiteral("g%1").arg(person),
                            QStringLiteral("出卷人%1").arg(person)});
    // Papers P000000 to P009999 name the authors e0 to e49 in turn.
    for (int paper = 0; paper < 10000; ++paper)
        connection.execute(
            "insert into 试卷(ID, 名称, 书本ID, 专业ID, 日期, 作者) values(?, ?, 'B1', '1', "
            "'2026-03-01', ?)",
            {QStringLiteral("P%1").arg(paper, 6, 10, QLatin1Char('0')),
             QStringLiteral("安规考试第%1卷").arg(paper), QStringLiteral("e%1").arg(paper % 50)});
    transaction.commit();
}

// The floor of the draw: the same candidates and picks by plain SQLite calls, the entry lists
// tested in place against a set of the speciality's entries, each candidate kept by its rowid and
// each pick read by it.
std::vector<QString> floorDraw(db::Connection& connection, const QString& speciality, int wanted,
                               RandomGenerator& generator)
{
    sqlite3* handle = connection.handle();
    // All of the floor's reads run inside this one begin/commit pair.
    sqlite3_exec(handle, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, "select 条目编号 from 考试条目 where 专业编号 = ?", -1, &statement,
                       nullptr);
    sqlite3_bind_int64(statement, 1, speciality.toLongLong());
    std::vector<std::string> entryTexts;
    while (sqlite3_step(statement) == SQLITE_ROW)
        entryTexts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    // The views point into entryTexts, which is complete and no longer grows, so they stay valid
    // for the whole call.
    const std::unordered_set<std::string_view> entries(entryTexts.begin(), entryTexts.end());

    sqlite3_prepare_v2(
        handle, "select 条目编号, rowid from 试题 where 类型 = '0' and 难度 = '0' order by ID", -1,
        &statement, nullptr);
    std::vector<sqlite3_int64> candidates;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // This view points into SQLite's buffer for the current row and is used only before the
        // next step.
        std::string_view list(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                              std::size_t(sqlite3_column_bytes(statement, 0)));
        // For E49,E00 the loop tests E49, then E00. substr with npos takes the whole remaining
        // text. A match breaks out of the loop, so a question is kept only once even if both of
        // its entries match.
        for (;;) {
            const std::size_t comma = list.find(',');
            if (entries.contains(list.substr(0, comma))) {
                candidates.push_back(sqlite3_column_int64(statement, 1));
                break;
            }
            if (comma == std::string_view::npos)
                break;
            list.remove_prefix(comma + 1);
        }
    }
    sqlite3_finalize(statement);

    std::vector<QString> drawn;
    sqlite3_prepare_v2(handle,
                       "select ID, 类型, 内容, 答案, K0, K1, K2, K3, K4, K5, K6, K7, K8, K9, p0, "
                       "p1, p2, p3, p4, p5, p6, p7, p8, p9 from 试题 where rowid = ?",
                       -1, &statement, nullptr);
    // pickCandidates returns indices into candidates. Each rowid is bound, stepped and then reset,
    // so one statement serves every pick.
    for (const int index : pickCandidates(int(candidates.size()), wanted, generator)) {
        sqlite3_bind_int64(statement, 1, candidates[std::size_t(index)]);
        if (sqlite3_step(statement) == SQLITE_ROW)
            drawn.push_back(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(handle, "commit", nullptr, nullptr, nullptr);
    return drawn;
}

// The draw and its floor in turns, each turn drawing with the same seeds.
void printDrawAgainstFloor(db::Connection& connection, const QString& speciality)
{
    std::uint64_t counter = 0;
    // Each call adds 7919 to counter, which both generators share.
    const auto nextSeed = [&counter] { return counter += 7919; };
    RandomGenerator productGenerator(nextSeed);
    RandomGenerator floorGenerator(nextSeed);
    std::uint64_t turnSeed = 0;
    std::vector<QString> productIds;
    std::vector<QString> floorIds;
    const bench::AgainstFloor times = bench::alternate(
        kRuns,
        [&] {
            turnSeed = counter;
            productIds.clear();
            for (const DrawnQuestion& question :
                 drawQuestions(connection, {speciality, "0", "0", 100}, productGenerator))
                productIds.push_back(question.Id);
        },
        [&] {
            // Restoring counter gives the floor's generator the same seeds the product's generator
            // got in this turn.
            counter = turnSeed;
            floorIds = floorDraw(connection, speciality, 100, floorGenerator);
        },
        [&] { return productIds == floorIds && productIds.size() == 100; });
    bench::printAgainstFloor("draw of 100 from 100,000 candidates", 50,
                             "plain SQLite calls, picks read by rowid", times, "same picks");
}

} // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    bench::Database database;
    db::Connection& connection = database.connection;

    const QString speciality = fillBank(connection);
    printDrawAgainstFloor(connection, speciality);

    // The papers and their 50 authors are added only after the draw has been timed.
    fillPapers(connection);
    Tshijuanmanager window;
    window.Conn = &connection;
    window.PageRows = 20;
    window.RoleNames = QStringLiteral("系统管理员");
    window.resize(913, 543);
    window.show();
    const PaperListQuery every = everyPaper();
    const double firstPage = medianMilliseconds(
        kRuns, [&] { window.List().LoadPage(paging::FirstPage, every.sql, every.params); });
    const double lastPage = medianMilliseconds(
        kRuns, [&] { window.List().LoadPage(paging::LastPage, every.sql, every.params); });
    std::printf("paper list over 10,000 papers, 20 a page: first %.2f ms, last %.2f ms   (goal "
                "under 30 ms)\n",
                firstPage, lastPage);

    std::vector<PaperRow> rows;
    // The rows are questions Q000000, Q000017 and so on up to Q003383, every 17th one.
    for (int question = 0; question < 200; ++question)
        rows.push_back(*readQuestionRow(
            connection, QStringLiteral("Q%1").arg(question * 17, 6, 10, QLatin1Char('0')), 2));
    const PaperHeader header{QStringLiteral("二百题"), "B1", speciality, "2026-03-01"};
    // S1 is inserted once so that updatePaper has a paper to modify on each run.
    insertPaper(connection, "S1", header, "e1", rows);
    const double save =
        medianMilliseconds(kRuns, [&] { updatePaper(connection, "S1", header, "e1", rows); });
    int key = 0;
    // key++ gives the IDs N0 to N14, so every run adds a new paper.
    const double insert = medianMilliseconds(kRuns, [&] {
        insertPaper(connection, QStringLiteral("N%1").arg(key++), header, "e1", rows);
    });
    std::printf("saving a paper of 200 questions: modify %.2f ms, add %.2f ms   (goal under "
                "100 ms)\n",
                save, insert);
    return 0;
}
