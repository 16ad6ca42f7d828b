// Prints how long the marking and result windows take on large tables: one page of the score
// list over 100,000 results (at opening and for a search by plan title and person name), the
// review of a 100-question attempt (load and save), and the marking list's plan combo over 2,000
// finished plans.
#include "bench/AgainstFloor.h"
#include "bench/BenchSupport.h"
#include "bench/Median.h"
#include "platform/core/Clock.h"
#include "results/ChengjiQuwrenM.h"
#include "results/chengjiM.h"
#include "results/rules/ResultRules.h"
#include "results/yuejuanpf.h"
#include "shared/rules/PageArithmetic.h"
#include "shared/widgets/PagedList.h"
#include "ui_ChengjiQuwrenM.h"
#include "ui_chengjiM.h"
#include "ui_yuejuanpf.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <cstdio>

namespace {

// Each timed figure below is the median of this many runs, and the marking combo alternates this
// many times against its floor.
constexpr int kRuns = 15;
constexpr int kPlans = 2000;
constexpr int kPersons = 5000;
constexpr int kResults = 100000;

// Plan keys are "2025" followed by the plan number padded to 14 digits, so text order matches
// number order. For example, plan 7 gives "2025" and then thirteen zeros and a 7, which sorts
// below plan 10; the floor's "order by ID desc" depends on this.
QString planId(int plan)
{
    return QString::asprintf("2025%014d", plan);
}

// 100 units, 5,000 persons, 2,000 finished plans with one paper each, and 100,000 results: 50
// per plan, of which the last plan's are unconfirmed.
void fill(db::Connection& connection)
{
    db::Transaction transaction(connection);
    // Unit 0 becomes "1000" with parent "-1", and units 1 to 99 become "1001" to "1099" under
    // "1000". That makes "1000" the root that context.RootUnitNo names below.
    for (int unit = 0; unit < 100; ++unit)
        connection.execute("insert into 部门单位(单位编号, 单位名称, 上级单位编号) values(?, ?, ?)",
                           {QString::asprintf("10%02d", unit), QString("单位%1").arg(unit),
                            unit == 0 ? "-1" : "1000"});
    // Persons are spread over the units by person % 100; for example, person 4321 gets "g04321"
    // and unit "1021".
    for (int person = 0; person < kPersons; ++person)
        connection.execute("insert into 人员(人员编号, 工号, 姓名, 所属单位) values(?, ?, ?, ?)",
                           {QString::asprintf("P%05d", person), QString::asprintf("g%05d", person),
                            QString("张%1").arg(person),
                            QString::asprintf("10%02d", person % 100)});
    // Every plan is in state '2' and ends on 2025-06-01 at 12:00, well before the fixed clock set
    // in main.
    for (int plan = 0; plan < kPlans; ++plan) {
        connection.execute(
            "insert into 计划(ID, 标题, 开始日期, 开始时间, 结束日期, 结束时间, "
            "执行状态) values(?, ?, '2025-06-01', '08:00', '2025-06-01', '12:00', '2')",
            {planId(plan), QString("安全规程考试%1").arg(plan)});
        connection.execute(
            "insert into 考试试卷(计划ID, 试卷编号, 试卷名称) values(?, ?, ?)",
            {planId(plan), QString::asprintf("S%04d", plan), QString("试卷%1").arg(plan)});
    }
    for (int result = 0; result < kResults; ++result) {
        // Worked example: result 99,999 gives plan 1999 (kPlans - 1), so results 99,950 to 99,999
        // are the only ones stored unconfirmed ('0'). The person is result % 5000, so each person
        // holds 20 results.
        const int plan = result / (kResults / kPlans);
        connection.execute(
            "insert into 成绩(计划ID, 试卷ID, 人员ID, 历史ID, 开始时间, 结束时间, 得分, 及格状态, "
            "成绩确认) values(?, ?, ?, ?, '2025-06-01 08:00:00', '2025-06-01 09:10:00', 80, '1', "
            "?)",
            {planId(plan), QString::asprintf("S%04d", plan),
             QString::asprintf("P%05d", result % kPersons), QString::asprintf("H%08d", result),
             plan == kPlans - 1 ? "0" : "1"});
    }
    transaction.commit();
}

// Adds one answer-sheet row per question under historyId, with the type cycling through 0 to 8.
// Every row scores 1 out of 1, with own answer 'B' against answer 'A'.
void fillAttempt(db::Connection& connection, const QString& historyId, int questions)
{
    db::Transaction transaction(connection);
    for (int question = 0; question < questions; ++question)
        connection.execute("insert into 历史试卷(试卷编号, 类型, 答案, 自己答案, 分数, 得分) "
                           "values(?, ?, 'A', 'B', 1, 1)",
                           {historyId, QString::number(question % 9)});
    transaction.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    // The platform has to be chosen before QApplication is built.
    bench::useOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    bench::Database database;
    db::Connection& connection = database.connection;
    fill(connection);
    // "H00099999" is the history key of result 99,999 from fill, so the reviewed attempt belongs
    // to the last plan, the one left unconfirmed.
    fillAttempt(connection, "H00099999", 100);
    // Fixing the clock at 2026-01-01 08:00 makes the plan end times in the data lie in the past on
    // every run.
    platform::setWallClockForTesting([] { return QDateTime(QDate(2026, 1, 1), QTime(8, 0)); });

    LoginContext context;
    context.Conn = &connection;
    // Ten rows per page matches the "one page of 10 rows" in the printed heading.
    context.PageRows = 10;
    context.RootUnitNo = "1000";
    context.UnitTreeMode = 1;

    // The list is shown at a fixed size so that each timed load also lays out real rows.
    TchengjiManager scores;
    scores.context() = context;
    scores.resize(1100, 560);
    scores.show();
    const double opening = medianMilliseconds(kRuns, [&] {
        // Filtering on 成绩确认 = '1' matches 99,950 of the rows, leaving out the last plan's 50.
        // RecordTotal is read after the final run.
        scores.ListSql = "select * from 成绩 where 成绩确认 = '1' order by id desc";
        scores.ListParams = {};
        scores.List().LoadPage(paging::FirstPage, scores.ListSql, scores.ListParams);
    });
    const int openingRows = scores.RecordTotal;
    // These are the search fields in place for every timed Image9Click run; the later "found"
    // count is read after the last of those runs.
    scores.ui().Edit2->setText("安全规程考试1998");
    scores.ui().Edit3->setText("张4");
    scores.ui().DateTimePicker1->setDate(QDate(2025, 1, 1));
    const double search = medianMilliseconds(kRuns, [&] { scores.Image9Click(); });
    std::printf("score list over %d results, one page of 10 rows with four lookups each:\n"
                "  opening list %.2f ms (goal < 30 ms), %d results\n"
                "  search by plan title and person name %.2f ms (goal < 50 ms), %d found\n",
                kResults, opening, openingRows, search, scores.RecordTotal);

    const double review = medianMilliseconds(kRuns, [&] {
        // A new dialog is built in each run, so the time covers construction, loading the 100 rows
        // and saving.
        TChengjiQuwren dialog;
        dialog.context() = context;
        dialog.HistoryId = "H00099999";
        dialog.PassState = 1;
        dialog.LoadAnswerSheet();
        // A combo choice is set before the save, so each save has a review value to write.
        dialog.ui().ComboBox1->setCurrentIndex(1);
        dialog.SaveReview();
    });
    std::printf("review of a 100-question attempt, load and save: %.2f ms (goal < 30 ms)\n",
                review);

    // The combo in turns with its floor: the plans with an unconfirmed attempt by one statement,
    // the ended ones kept.
    Tyuejuanpingfen marking;
    // The marking window gets its own copy of the shared context.
    marking.context() = context;
    QStringList floorTitles;
    // The floor makes one query for finished plans that have any unconfirmed result, newest ID
    // first, and then keeps the titles whose end is past the fixed clock. With this data only plan
    // 1999 qualifies.
    const auto floorCombo = [&] {
        floorTitles.clear();
        const QDateTime now = platform::now();
        db::Query plans(connection,
                        "select 标题, 结束日期, 结束时间 from 计划 p where 执行状态 = '2' and "
                        "exists (select 1 from 成绩 c where c.计划ID = p.ID and c.成绩确认 = '0') "
                        "order by ID desc");
        while (plans.next()) {
            if (results::planHasEnded(plans.text(1), plans.text(2), now))
                floorTitles << plans.text(0);
        }
    };
    // Reads the combo's items in order, so the comparison below also checks that the order
    // matches.
    const auto comboTitles = [&] {
        QStringList titles;
        for (int item = 0; item < marking.ui().ComboBox2->count(); ++item)
            titles << marking.ui().ComboBox2->itemText(item);
        return titles;
    };
    // Runs the combo fill and the floor in turns, kRuns times each; the third lambda confirms
    // after each pair that both produced the same titles.
    const bench::AgainstFloor combo = bench::alternate(
        kRuns, [&] { marking.FillPlanCombo(); }, floorCombo,
        [&] { return floorTitles == comboTitles(); });
    // The offered count comes from the combo after its last fill. The UTF-8 copy stays alive so
    // that constData stays valid through the print.
    const QByteArray comboWhat =
        QString::asprintf("marking list plan combo over %d finished plans, %d offered", kPlans,
                          marking.ui().ComboBox2->count())
            .toUtf8();
    bench::printAgainstFloor(comboWhat.constData(), 100, "one statement, ended plans kept", combo,
                             "same plans");
    return 0;
}
