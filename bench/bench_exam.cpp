// Prints how long the formal exam takes to offer its plans and papers over 1,000 plans and
// 100,000 listed persons, and to score and store the hand-in of a 100-question paper.
#include "bench/BenchSupport.h"
#include "bench/Median.h"
#include "exams/rules/ExamOffer.h"
#include "exams/rules/ExamResults.h"
#include "exams/rules/Scoring.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Fills one database with 1,000 exam plans, their papers and the persons listed for them. It then
// times offeredPlans and offeredPapers for learner P17, and the scoring and storing of a hand-in.
// Each figure is the median of kRuns runs.
constexpr int kRuns = 15;
constexpr int kPlans = 1000;
constexpr int kPersons = 100000;
// The fixed time means the set of open plans does not depend on the day the benchmark runs.
const QDateTime kNow(QDate(2026, 5, 10), QTime(9, 0));

QString planKey(int plan)
{
    // For example, planKey(17) is 2026 followed by 00000000000017.
    return QStringLiteral("2026%1").arg(plan, 14, 10, QLatin1Char('0'));
}

// Three papers a plan, one in ten open to all; every person row lists one of 5,000 persons.
void fillPlans(db::Connection& connection)
{
    db::Transaction transaction(connection);
    for (int plan = 0; plan < kPlans; ++plan) {
        // Odd plans start on 05-10 and even ones on 05-01. Plans divisible by 3 end on 06-30 and
        // the rest on 05-10. Every fourth plan has 执行状态 2. So plan 17 runs from 08:00 to 18:00 on
        // kNow's day, with state 1.
        connection.execute("insert into 计划 (ID, 标题, 开始日期, 开始时间, 结束日期, 结束时间, "
                           "执行状态) values (?, ?, ?, '08:00', ?, '18:00', ?)",
                           {planKey(plan), QStringLiteral("第%1次考试").arg(plan),
                            plan % 2 ? "2026-05-10" : "2026-05-01",
                            plan % 3 ? "2026-05-10" : "2026-06-30", plan % 4 ? "1" : "2"});
        for (int paper = 0; paper < 3; ++paper)
            connection.execute(
                "insert into 考试试卷 (计划ID, 试卷类型, 试卷编号, 试卷名称, 总分数, 及格分数, "
                "考试时间, 是否全部) values (?, '0', ?, '试卷', 100, 60, 45, ?)",
                {planKey(plan), planKey(plan) + QString::number(paper),
                 paper == 0 && plan % 10 == 0 ? -1 : 100 / 3});
    }
    // Because 5,000 is a multiple of 1,000, P17 appears only in plan 17's rows. It appears 20
    // times (rows 17, 5017 and so on), on papers 2, 1 and 0 in turn.
    for (int row = 0; row < kPersons; ++row) {
        const int plan = row % kPlans;
        connection.execute("insert into 考试人员 (计划ID, 试卷编号, 人员) values (?, ?, ?)",
                           {planKey(plan), planKey(plan) + QString::number(row % 3),
                            QStringLiteral("P%1").arg(row % 5000)});
    }
    transaction.commit();
}

std::vector<ShiTi> paperOf(int questions)
{
    std::vector<ShiTi> paper;
    for (int number = 0; number < questions; ++number) {
        ShiTi question;
        question.QuestionType = number % 9;
        question.QuestionId = QString::number(number);
        question.Content = QStringLiteral("在工作中应当严格执行安全规程，停电、验电、装设接地线。");
        question.Answer = QStringLiteral("停电验电接地");
        question.OwnAnswer = number % 2 ? QStringLiteral("停电后验电") : QStringLiteral("A");
        question.K = {"停电", "验电", "接地", "", "", "", "", "", "", ""};
        question.P = {"30", "30", "40", "", "", "", "", "", "", ""};
        question.Points = 1;
        paper.push_back(question);
    }
    return paper;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    bench::Database database;
    db::Connection& connection = database.connection;
    fillPlans(connection);

    std::size_t offered = 0;
    const double plans = medianMilliseconds(
        kRuns, [&] { offered = offeredPlans(connection, QStringLiteral("P17"), kNow).size(); });
    std::printf("plans offered to one learner, %d plans, %d listed persons: %.2f ms (%zu plans)"
                "   (goal under 50 ms)\n",
                kPlans, kPersons, plans, offered);
    const double papers = medianMilliseconds(kRuns, [&] {
        offered = offeredPapers(connection, planKey(17), QStringLiteral("P17")).size();
    });
    std::printf("papers of one plan offered to one learner: %.2f ms (%zu papers)"
                "   (goal under 50 ms)\n",
                papers, offered);

    std::vector<ShiTi> paper = paperOf(100);
    int attempt = 0;
    bool stored = true;
    const double handIn = medianMilliseconds(kRuns, [&] {
        const int score = ScorePaper(paper);
        // attempt++ gives each of the 15 runs its own key, from 0 to 14. The attempt ends 1,800
        // seconds after kNow.
        const ExamAttempt row{planKey(1), QString::number(attempt++), QStringLiteral("P17"),
                              kNow,       kNow.addSecs(1800),         score,
                              60};
        // stored stays true only if every run returned StoreOutcome::Stored.
        stored = storeAttempt(connection, row, paper) == StoreOutcome::Stored && stored;
    });
    std::printf("hand-in of a 100-question paper, scored and stored: %.2f ms%s"
                "   (goal under 50 ms)\n",
                handIn, stored ? "" : " (a store failed)");
    return 0;
}
