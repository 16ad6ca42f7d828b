// Prints how long the result reports take: the statistics over 100,000 results (1,000 persons in
// 50 units, 20 finished plans of 5 papers, the subtree of the top unit) and the Excel export of
// 10,000 confirmed results of the score list, and the Word export of a 100-question attempt.
#include "bench/AgainstFloor.h"
#include "bench/BenchSupport.h"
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
#include <QTemporaryDir>
#include <QWidget>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// kRuns is the run count for the two export timings, and kStatisticsRuns is the run count for each
// statistics comparison.
constexpr int kRuns = 7;
constexpr int kStatisticsRuns = 15;
constexpr int kUnits = 50;
constexpr int kPersons = 1000;
constexpr int kPlans = 20;
constexpr int kPapersPerPlan = 5;

QString unitCode(int unit)
{
    // Unit 0 is "10", and unit 7 is "1007". Every code starts with "10", so a prefix match on "10"
    // takes all 50 units.
    return unit == 0 ? QStringLiteral("10") : QString::asprintf("10%02d", unit);
}

QString personNo(int person)
{
    // For example, 42 becomes "P00042".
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
    // Persons are dealt round-robin over the 50 units, so unit u gets person u, u+50, u+100 and so
    // on.
    for (int person = 0; person < persons; ++person)
        connection.execute("insert into 人员(人员编号, 工号, 姓名, 所属单位) values(?, ?, ?, ?)",
                           {personNo(person), personNo(person), QString("人员%1").arg(person),
                            unitCode(person % kUnits)});
    for (int plan = 0; plan < kPlans; ++plan) {
        // Plan 3 gets "202601050000000003". All plans share one day and status "2", the status the
        // floor selects.
        const QString planId = QString::asprintf("2026010500000%05d", plan);
        connection.execute("insert into 计划(ID, 标题, 开始日期, 开始时间, 结束日期, 结束时间, "
                           "执行状态) values(?, ?, ?, ?, ?, ?, ?)",
                           {planId, QString("计划%1").arg(plan), "2026-01-05", "08:00",
                            "2026-01-05", "12:00", "2"});
        for (int paper = 0; paper < kPapersPerPlan; ++paper) {
            const QString paperNo = QString("S%1-%2").arg(plan).arg(paper);
            // Papers 0 to 2 are marked -1 as open to all. Papers 3 and 4 list every person in
            // 考试人员.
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
                // Scores run from 0 to 100. For example, person 10, plan 2, paper 1 gives (70 + 3)
                // % 101 = 73, which passes against a mark of 60. There are 20 × 5 × 1,000 =
                // 100,000 result rows.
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

// The view points into SQLite's row buffer, so it is only valid until the statement steps, resets
// or is finalized.
std::string_view columnBytes(sqlite3_stmt* statement, int column)
{
    return {reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
            size_t(sqlite3_column_bytes(statement, column))};
}

// The transparent hash, together with std::equal_to<>, lets find take a string_view without
// building a std::string for each lookup.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
};
using SlotsByKey = std::unordered_map<std::string, int, KeyHash, std::equal_to<>>;

std::string_view viewOf(QByteArrayView bytes)
{
    return {bytes.data(), size_t(bytes.size())};
}

sqlite3_stmt* prepared(sqlite3* handle, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    return statement;
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying them, so they must stay
    // alive while the binding is in use.
    sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_STATIC);
}

// The floor of the statistics: the product's own statements, each prepared once, run by plain
// SQLite calls, and the same rows built with the least work: person keys by the product's
// comparison, listed persons by their row number.
QList<statistics::StatisticsRow> floorStatistics(db::Connection& connection,
                                                 const statistics::StatisticsRequest& request)
{
    sqlite3* handle = connection.handle();
    // All reads run between this begin and the commit at the end.
    sqlite3_exec(handle, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* plans = prepared(
        handle, "select DISTINCT 计划.ID, 计划.标题, 计划.开始日期, 计划.开始时间, 计划.结束日期, "
                "计划.结束时间 FROM 计划 where 计划.执行状态 = ? order by 计划.id desc");
    sqlite3_stmt* papers = prepared(handle, "select 试卷编号, 试卷名称, 及格分数, 是否全部 from "
                                            "考试试卷 where 计划ID = ? order by ID");
    // Both parameters get the requested code, so "10" matches every unit whose code starts with
    // "10", in code order.
    sqlite3_stmt* units = prepared(handle, "select 单位编号, 单位名称 from 部门单位 where "
                                           "substr(单位编号, 1, length(?)) = ? order by 单位编号");
    sqlite3_stmt* persons = prepared(handle, "select rowid, 人员编号, 所属单位 from 人员");
    sqlite3_stmt* results =
        prepared(handle, "select 人员ID, 得分 from 成绩 where 计划ID = ? and 试卷ID = ?");
    sqlite3_stmt* listed = prepared(handle, "select 人员.rowid from 考试人员, 人员 where "
                                            "考试人员.计划ID = ? and 考试人员.试卷编号 = ? and "
                                            "人员.人员编号 = 考试人员.人员");

    // `code` stays alive for the whole function because the unit statement holds its bytes by
    // SQLITE_STATIC.
    const QByteArray code = request.unitCode.toUtf8();
    bindText(units, 1, viewOf(code));
    bindText(units, 2, viewOf(code));
    std::vector<QString> unitNames;
    SlotsByKey unitByCode;
    while (sqlite3_step(units) == SQLITE_ROW) {
        // Each unit code maps to its index in unitNames, and this index is the unit slot used in
        // the figures.
        unitByCode.emplace(columnBytes(units, 0), int(unitNames.size()));
        unitNames.push_back(columnText(units, 1));
    }

    // Per person row number: the slot of its key (-1 outside the units) and its unit.
    struct Person {
        int key = -1;
        int unit = 0;
    };
    std::vector<Person> personByRow;
    SlotsByKey keySlots;
    QByteArray spare;
    // Persons are scanned once. Those outside the selected units are skipped. Each distinct
    // comparable key gets the next slot, so persons whose keys compare equal share a slot. The
    // table is indexed by rowid, and any gaps keep key -1.
    while (sqlite3_step(persons) == SQLITE_ROW) {
        const auto unit = unitByCode.find(columnBytes(persons, 2));
        if (unit == unitByCode.end())
            continue;
        const QByteArrayView key = statistics::comparableKey(
            QByteArrayView(sqlite3_column_text(persons, 1), sqlite3_column_bytes(persons, 1)),
            spare);
        const std::size_t row = std::size_t(sqlite3_column_int64(persons, 0));
        personByRow.resize(std::max(personByRow.size(), row + 1));
        personByRow[row] = {
            keySlots.try_emplace(std::string(viewOf(key)), int(keySlots.size())).first->second,
            unit->second};
    }

    struct Figures {
        int expected = 0;
        int sat = 0;
        int passed = 0;
        std::int64_t sum = 0;
    };
    std::vector<Figures> figures;
    std::vector<int> scores; // per key slot, -1 for nobody
    // Every counted person adds to the expected figure of their unit. Only a person whose key slot
    // holds a score adds to the sat, sum and passed figures.
    const auto count = [&](const Person& person, int passMark) {
        Figures& unit = figures[std::size_t(person.unit)];
        ++unit.expected;
        const int score = scores[std::size_t(person.key)];
        if (score < 0)
            return;
        ++unit.sat;
        unit.sum += score;
        unit.passed += score >= passMark;
    };
    QList<statistics::StatisticsRow> rows;
    // Only plans with status "2" are read.
    sqlite3_bind_text(plans, 1, "2", 1, SQLITE_STATIC);
    while (sqlite3_step(plans) == SQLITE_ROW) {
        // Start and end join date and time, for example "2026-01-05 08:00". planInRange tests
        // these against the requested dates.
        const QString start = columnText(plans, 2) + ' ' + columnText(plans, 3);
        const QString end = columnText(plans, 4) + ' ' + columnText(plans, 5);
        if (!statistics::planInRange(start, end, request.firstDate, request.lastDate))
            continue;
        const QString title = columnText(plans, 1);
        sqlite3_bind_value(papers, 1, sqlite3_column_value(plans, 0));
        while (sqlite3_step(papers) == SQLITE_ROW) {
            // Scores are reset to -1 for each paper, so a score from an earlier paper never
            // counts.
            scores.assign(keySlots.size(), -1);
            sqlite3_bind_value(results, 1, sqlite3_column_value(plans, 0));
            sqlite3_bind_value(results, 2, sqlite3_column_value(papers, 0));
            while (sqlite3_step(results) == SQLITE_ROW) {
                const QByteArrayView key =
                    statistics::comparableKey(QByteArrayView(sqlite3_column_text(results, 0),
                                                             sqlite3_column_bytes(results, 0)),
                                              spare);
                // Results of persons outside the selected units have no slot and are skipped. For
                // a shared key, only the first score read is kept.
                const auto slot = keySlots.find(viewOf(key));
                if (slot == keySlots.end())
                    continue;
                int& score = scores[std::size_t(slot->second)];
                if (score < 0)
                    score = sqlite3_column_int(results, 1);
            }
            sqlite3_reset(results);
            // Unit figures start at zero for each paper.
            figures.assign(unitNames.size(), {});
            const int passMark = sqlite3_column_int(papers, 2);
            // -1 marks a paper open to all, so every person with a key counts. Otherwise only
            // persons joined from 考试人员 count, found by their rowid.
            if (sqlite3_column_int(papers, 3) == -1) {
                for (const Person& person : personByRow)
                    if (person.key >= 0)
                        count(person, passMark);
            } else {
                sqlite3_bind_value(listed, 1, sqlite3_column_value(plans, 0));
                sqlite3_bind_value(listed, 2, sqlite3_column_value(papers, 0));
                while (sqlite3_step(listed) == SQLITE_ROW) {
                    const std::size_t row = std::size_t(sqlite3_column_int64(listed, 0));
                    if (row < personByRow.size() && personByRow[row].key >= 0)
                        count(personByRow[row], passMark);
                }
                sqlite3_reset(listed);
            }
            const QString paperName = columnText(papers, 1);
            // A row is added only for units that expected someone, in unit code order. A paper
            // with no expected person in a unit gives no row for that unit.
            for (std::size_t unit = 0; unit < unitNames.size(); ++unit) {
                const Figures& unitFigures = figures[unit];
                if (unitFigures.expected > 0)
                    rows.append({title, start, end, paperName, unitNames[unit],
                                 unitFigures.expected, unitFigures.sat,
                                 passRateText(unitFigures.passed, unitFigures.sat),
                                 averageText(unitFigures.sum, unitFigures.sat)});
            }
        }
        // The paper statement is reset so it can be bound to the next plan's ID.
        sqlite3_reset(papers);
    }
    for (sqlite3_stmt* statement : {plans, papers, units, persons, results, listed})
        sqlite3_finalize(statement);
    sqlite3_exec(handle, "commit", nullptr, nullptr, nullptr);
    return rows;
}

// The statistics and their floor in turns; prints both and the ratio. Returns the product's
// median time a result in microseconds.
double printStatisticsAgainstFloor(db::Connection& connection,
                                   const statistics::StatisticsRequest& request, int results)
{
    QList<statistics::StatisticsRow> productRows;
    QList<statistics::StatisticsRow> floorRows;
    // Runs the product's statistics and the floor in turns, kStatisticsRuns times, and checks that
    // both return equal rows.
    const bench::AgainstFloor times = bench::alternate(
        kStatisticsRuns, [&] { productRows = statistics::countStatistics(connection, request); },
        [&] { floorRows = floorStatistics(connection, request); },
        [&] { return productRows == floorRows; });
    const QByteArray what =
        QStringLiteral("statistics over %1 results, %2 units from the top, %3 rows")
            .arg(results)
            .arg(kUnits)
            .arg(productRows.size())
            .toUtf8();
    // 120 is passed only for the 100,000-result case, and 0 for the other sizes.
    bench::printAgainstFloor(what.constData(), results == 100000 ? 120 : 0,
                             "the same statements by plain SQLite calls", times, "same rows");
    // The median in milliseconds is converted to microseconds per result. For example, 50 ms over
    // 100,000 results gives 0.5 µs.
    const double perResult = bench::spreadOf(times.product).median * 1000 / results;
    std::printf("  %.2f us a result; ratio goal at most 1.5\n", perResult);
    return perResult;
}

} // namespace

int main(int argc, char** argv)
{
    bench::useOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    bench::Database database;
    fillStatistics(database.connection);

    statistics::StatisticsRequest request;
    // January 2026 covers the single plan day 2026-01-05, so all 20 plans fall in range.
    request.firstDate = QDate(2026, 1, 1);
    request.lastDate = QDate(2026, 1, 31);
    request.unitCode = unitCode(0);
    request.unitName = QStringLiteral("单位0");
    request.withSubunits = true;
    // 20 plans × 5 papers × 1,000 persons gives the 100,000 results.
    printStatisticsAgainstFloor(database.connection, request, kPlans * kPapersPerPlan * kPersons);

    // The score list's export of its newest 10,000 confirmed results.
    QTemporaryDir exportFolder;
    qputenv("PEMZ_EXPORT_DIR", QFile::encodeName(exportFolder.filePath("export")));
    int opened = 0;
    // Each export's request to open its file is counted, and the handler returns true without
    // opening anything.
    platform::setShellOpenHandler([&](const QString&) {
        ++opened;
        return true;
    });
    QWidget window;
    // Every stored result is confirmed, so the limit of 10,000 is always reached from the 100,000
    // rows.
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
        // The 100 questions cycle over types 0 to 8, all under the paper number "attempt".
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
    // Every message box the export raises is answered with IDNO.
    platform::setMessageBoxHandler(
        [](const platform::MessageBoxCall&) { return int(platform::IDNO); });
    const double wordTime = medianMilliseconds(kRuns, [&] {
        // Removes the document left by the previous run before each export. The size printed
        // afterwards is that of the last run's file.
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
    // 100, 1,000 and 10,000 persons give 10,000, 100,000 and 1,000,000 results. Each size gets its
    // own new database.
    for (const int persons : {kPersons / 10, kPersons, kPersons * 10}) {
        bench::Database sized;
        fillStatistics(sized.connection, persons);
        perResult << printStatisticsAgainstFloor(sized.connection, request,
                                                 kPlans * kPapersPerPlan * persons);
    }
    // Divides the per-result time at 10,000 persons by the time at 1,000 persons.
    std::printf("time a result at 1,000,000 over that at 100,000: %.2f (bound 2)\n",
                perResult[2] / perResult[1]);
    return 0;
}
