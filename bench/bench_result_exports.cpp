// Prints how long the result reports take: the statistics over 100,000 results (1,000 persons in
// 50 units, 20 finished plans of 5 papers, the subtree of the top unit) and the Excel export of
// 10,000 confirmed results of the score list, and the Word export of a 100-question attempt.
#include "bench/BenchSupport.h"
#include "bench/Median.h"
#include "platform/core/ShellOpen.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "results/AnsweredPaperExport.h"
#include "results/ListExport.h"
#include "results/rules/Rounding.h"
#include "results/rules/ScoreStatistics.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QWidget>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRuns = 7;
constexpr int kUnits = 50;
constexpr int kPersons = 1000;
constexpr int kPlans = 20;
constexpr int kPapersPerPlan = 5;

QString unitCode(int unit)
{
    return unit == 0 ? QStringLiteral("10") : QString::asprintf("10%02d", unit);
}

QString personNo(int person)
{
    return QString::asprintf("P%05d", person);
}

// Three papers of each plan are open to all, two list every person; everybody sat every paper.
void fillStatistics(db::Connection& connection, int persons = kPersons)
{
    db::Transaction transaction(connection);
    for (int unit = 0; unit < kUnits; ++unit)
        connection.execute(
            "insert into 部门单位(单位编号, 单位名称, 上级单位编号) values(?, ?, ?)",
            {unitCode(unit), QString("单位%1").arg(unit), unit == 0 ? QString("-1") : unitCode(0)});
    for (int person = 0; person < persons; ++person)
        connection.execute("insert into 人员(人员编号, 工号, 姓名, 所属单位) values(?, ?, ?, ?)",
                           {personNo(person), personNo(person), QString("人员%1").arg(person),
                            unitCode(person % kUnits)});
    for (int plan = 0; plan < kPlans; ++plan) {
        const QString planId = QString::asprintf("2026010500000%05d", plan);
        connection.execute("insert into 计划(ID, 标题, 开始日期, 开始时间, 结束日期, 结束时间, "
                           "执行状态) values(?, ?, ?, ?, ?, ?, ?)",
                           {planId, QString("计划%1").arg(plan), "2026-01-05", "08:00",
                            "2026-01-05", "12:00", "2"});
        for (int paper = 0; paper < kPapersPerPlan; ++paper) {
            const QString paperNo = QString("S%1-%2").arg(plan).arg(paper);
            const bool openToAll = paper < 3;
            connection.execute(
                "insert into 考试试卷(计划ID, 试卷编号, 试卷名称, 及格分数, 是否全部) "
                "values(?, ?, ?, ?, ?)",
                {planId, paperNo, QString("试卷%1").arg(paper), 60, openToAll ? -1 : 0});
            for (int person = 0; person < persons; ++person) {
                if (!openToAll)
                    connection.execute(
                        "insert into 考试人员(计划ID, 试卷编号, 人员) values(?, ?, ?)",
                        {planId, paperNo, personNo(person)});
                const int score = (person * 7 + plan + paper) % 101;
                connection.execute(
                    "insert into 成绩(计划ID, 试卷ID, 人员ID, 历史ID, 开始时间, 结束时间, 得分, "
                    "及格状态, 成绩确认) values(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {planId, paperNo, personNo(person), planId + paperNo + personNo(person),
                     "2026-01-05 09:00:00", "2026-01-05 10:12:13", score, score >= 60 ? "1" : "0",
                     "1"});
            }
        }
    }
    transaction.commit();
}

QString columnText(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// The floor of the statistics: the same rows by plain SQLite calls, one grouped statement per
// plan paper.
QList<statistics::StatisticsRow> floorStatistics(db::Connection& connection,
                                                 const statistics::StatisticsRequest& request)
{
    sqlite3* handle = connection.handle();
    sqlite3_exec(handle, "begin", nullptr, nullptr, nullptr);
    const QByteArray unitCode = request.unitCode.toUtf8();
    sqlite3_stmt* units = nullptr;
    sqlite3_prepare_v2(handle,
                       "select 单位编号, 单位名称 from 部门单位 where substr(单位编号, 1, "
                       "length(?1)) = ?1 order by 单位编号",
                       -1, &units, nullptr);
    sqlite3_bind_text(units, 1, unitCode.constData(), int(unitCode.size()), SQLITE_STATIC);
    QList<std::pair<QString, QString>> unitList;
    while (sqlite3_step(units) == SQLITE_ROW)
        unitList.append({columnText(units, 0), columnText(units, 1)});
    sqlite3_finalize(units);

    sqlite3_stmt* plans = nullptr;
    sqlite3_prepare_v2(handle,
                       "select ID, 标题, 开始日期 || ' ' || 开始时间, 结束日期 || ' ' || 结束时间 "
                       "from 计划 where 执行状态 = '2' order by ID desc",
                       -1, &plans, nullptr);
    sqlite3_stmt* papers = nullptr;
    sqlite3_prepare_v2(handle,
                       "select 试卷编号, 试卷名称, 及格分数, 是否全部 from 考试试卷 where 计划ID = "
                       "? order by ID",
                       -1, &papers, nullptr);
    const char* figures = "select p.所属单位, count(*), count(c.得分), total(c.得分 >= ?3), "
                          "total(c.得分) from %s left join 成绩 c on c.计划ID = ?1 and "
                          "c.试卷ID = ?2 and c.人员ID = p.人员编号 %s group by p.所属单位";
    QByteArray listed(figures);
    listed.replace(listed.indexOf("%s"), 2, "考试人员 k join 人员 p on p.人员编号 = k.人员");
    listed.replace(listed.indexOf("%s"), 2, "where k.计划ID = ?1 and k.试卷编号 = ?2");
    sqlite3_stmt* listedFigures = nullptr;
    sqlite3_prepare_v2(handle, listed.constData(), -1, &listedFigures, nullptr);
    QByteArray open(figures);
    open.replace(open.indexOf("%s"), 2, "人员 p");
    open.replace(open.indexOf("%s"), 2, "");
    sqlite3_stmt* openFigures = nullptr;
    sqlite3_prepare_v2(handle, open.constData(), -1, &openFigures, nullptr);

    struct Figures {
        int expected = 0;
        int sat = 0;
        int passed = 0;
        std::int64_t sum = 0;
    };
    QList<statistics::StatisticsRow> rows;
    while (sqlite3_step(plans) == SQLITE_ROW) {
        const QString start = columnText(plans, 2);
        const QString end = columnText(plans, 3);
        if (!statistics::planInRange(start, end, request.firstDate, request.lastDate))
            continue;
        const QString title = columnText(plans, 1);
        sqlite3_bind_value(papers, 1, sqlite3_column_value(plans, 0));
        while (sqlite3_step(papers) == SQLITE_ROW) {
            sqlite3_stmt* counting =
                sqlite3_column_int(papers, 3) == -1 ? openFigures : listedFigures;
            sqlite3_bind_value(counting, 1, sqlite3_column_value(plans, 0));
            sqlite3_bind_value(counting, 2, sqlite3_column_value(papers, 0));
            sqlite3_bind_double(counting, 3, sqlite3_column_double(papers, 2));
            QHash<QString, Figures> byUnit;
            while (sqlite3_step(counting) == SQLITE_ROW)
                byUnit.insert(columnText(counting, 0),
                              {sqlite3_column_int(counting, 1), sqlite3_column_int(counting, 2),
                               int(sqlite3_column_double(counting, 3)),
                               std::int64_t(sqlite3_column_double(counting, 4))});
            sqlite3_reset(counting);
            const QString paperName = columnText(papers, 1);
            for (const auto& [code, name] : unitList) {
                const Figures unit = byUnit.value(code);
                if (unit.expected > 0)
                    rows.append({title, start, end, paperName, name, unit.expected, unit.sat,
                                 passRateText(unit.passed, unit.sat),
                                 averageText(unit.sum, unit.sat)});
            }
        }
        sqlite3_reset(papers);
    }
    for (sqlite3_stmt* statement : {plans, papers, openFigures, listedFigures})
        sqlite3_finalize(statement);
    sqlite3_exec(handle, "commit", nullptr, nullptr, nullptr);
    return rows;
}

// The statistics and their floor, alternating; prints both medians and their ratio.
double printStatisticsAgainstFloor(db::Connection& connection,
                                   const statistics::StatisticsRequest& request, int results)
{
    QList<double> product;
    QList<double> floor;
    bool equal = true;
    qsizetype rows = 0;
    for (int run = 0; run < kRuns; ++run) {
        QList<statistics::StatisticsRow> productRows;
        QList<statistics::StatisticsRow> floorRows;
        product << medianMilliseconds(
            1, [&] { productRows = statistics::countStatistics(connection, request); });
        floor << medianMilliseconds(1, [&] { floorRows = floorStatistics(connection, request); });
        equal = equal && productRows == floorRows;
        rows = productRows.size();
    }
    std::sort(product.begin(), product.end());
    std::sort(floor.begin(), floor.end());
    const double productMedian = product[kRuns / 2];
    std::printf("statistics over %d results, %d units from the top: %.1f ms median of %d (%lld "
                "rows; %.2f us a result; goal < 200 ms at 100,000)\n",
                results, kUnits, productMedian, kRuns, static_cast<long long>(rows),
                productMedian * 1000 / results);
    std::printf("  floor (one grouped statement a paper): %.1f ms, ratio %.2f (%s)\n",
                floor[kRuns / 2], productMedian / floor[kRuns / 2],
                equal ? "same rows" : "ROWS DIFFER");
    return productMedian * 1000 / results;
}

} // namespace

int main(int argc, char** argv)
{
    bench::useOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    bench::Database database;
    fillStatistics(database.connection);

    statistics::StatisticsRequest request;
    request.firstDate = QDate(2026, 1, 1);
    request.lastDate = QDate(2026, 1, 31);
    request.unitCode = unitCode(0);
    request.unitName = QStringLiteral("单位0");
    request.withSubunits = true;
    printStatisticsAgainstFloor(database.connection, request, kPlans * kPapersPerPlan * kPersons);

    // The score list's export of its newest 10,000 confirmed results.
    QTemporaryDir exportFolder;
    qputenv("PEMZ_EXPORT_DIR", QFile::encodeName(exportFolder.filePath("export")));
    int opened = 0;
    platform::setShellOpenHandler([&](const QString&) {
        ++opened;
        return true;
    });
    QWidget window;
    const double exportTime = medianMilliseconds(kRuns, [&] {
        ExportListToExcel(&window, 10, &database.connection,
                          "select * from 成绩 where 成绩确认 = ? order by id desc limit ?",
                          {QStringLiteral("1"), 10000});
    });
    std::printf("Excel export of 10,000 score rows: %.1f ms median of %d (%d opened; goal < 1 s)\n",
                exportTime, kRuns, opened);

    // An attempt of 100 questions over the nine types, written through the export frame.
    {
        db::Transaction transaction(database.connection);
        for (int question = 0; question < 100; ++question)
            database.connection.execute(
                "insert into 历史试卷(试卷编号, 类型, 内容, 答案, 自己答案, K0, K1, K2, K3, 分数, "
                "得分) values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {"attempt", QString::number(question % 9),
                 QString("第%1题：电力安全工作规程规定的内容，请按要求作答。").arg(question), "A",
                 "B", "选项甲", "选项乙", "选项丙", "选项丁", 2, 1});
        transaction.commit();
    }
    const QString documentPath = exportFolder.filePath("答卷");
    platform::setFileDialogHandler([&](const platform::FileDialogCall&) { return documentPath; });
    platform::setMessageBoxHandler(
        [](const platform::MessageBoxCall&) { return int(platform::IDNO); });
    const double wordTime = medianMilliseconds(kRuns, [&] {
        QFile::remove(documentPath + ".doc");
        ExportAnsweredPaper(&window, &database.connection, "attempt", "安规试卷",
                            scoreListHeader("一分部", "张三", "100"));
    });
    std::printf("Word export of a 100-question attempt: %.1f ms median of %d (%lld bytes; goal < "
                "200 ms)\n",
                wordTime, kRuns, static_cast<long long>(QFileInfo(documentPath + ".doc").size()));

    // Growth: the same plans over 100, 1,000 and 10,000 persons.
    std::printf("growth of the statistics:\n");
    QList<double> perResult;
    for (const int persons : {kPersons / 10, kPersons, kPersons * 10}) {
        bench::Database sized;
        fillStatistics(sized.connection, persons);
        perResult << printStatisticsAgainstFloor(sized.connection, request,
                                                 kPlans * kPapersPerPlan * persons);
    }
    std::printf("time a result at 1,000,000 over that at 100,000: %.2f (bound 2)\n",
                perResult[2] / perResult[1]);
    return 0;
}
