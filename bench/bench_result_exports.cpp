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
#include "results/rules/ScoreStatistics.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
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
void fillStatistics(db::Connection& connection)
{
    db::Transaction transaction(connection);
    for (int unit = 0; unit < kUnits; ++unit)
        connection.execute(
            "insert into 部门单位(单位编号, 单位名称, 上级单位编号) values(?, ?, ?)",
            {unitCode(unit), QString("单位%1").arg(unit), unit == 0 ? QString("-1") : unitCode(0)});
    for (int person = 0; person < kPersons; ++person)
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
            for (int person = 0; person < kPersons; ++person) {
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
    qsizetype rows = 0;
    const double statisticsTime = medianMilliseconds(
        kRuns, [&] { rows = statistics::CountStatistics(database.connection, request).size(); });
    std::printf("statistics over %d results, %d units from the top: %.1f ms median of %d (%lld "
                "rows; goal < 200 ms)\n",
                kPlans * kPapersPerPlan * kPersons, kUnits, statisticsTime, kRuns,
                static_cast<long long>(rows));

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
                            ScoreListHeader("一分部", "张三", "100"));
    });
    std::printf("Word export of a 100-question attempt: %.1f ms median of %d (%lld bytes; goal < "
                "200 ms)\n",
                wordTime, kRuns, static_cast<long long>(QFileInfo(documentPath + ".doc").size()));
    return 0;
}
