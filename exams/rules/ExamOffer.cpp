// The offer queries: EXISTS on bound values over the indexes of 考试试卷 and 考试人员.
#include "exams/rules/ExamOffer.h"

#include "platform/core/db/Connection.h"
#include "shared/rules/PlanTimes.h"

bool withinPlanWindow(const QString& start, const QString& end, const QDateTime& now)
{
    // An unreadable start or end gives nullopt, which makes the result false.
    const std::optional<QDateTime> from = plantimes::readPlanTime(start);
    const std::optional<QDateTime> to = plantimes::readPlanTime(end);
    const QDateTime moment = plantimes::wallClock(now);
    // Both ends are inclusive and compared with the wall-clock form of now.
    return from && to && *from <= moment && moment <= *to;
}

std::vector<OfferedPlan> offeredPlans(db::Connection& connection, const QString& person,
                                      const QDateTime& now)
{
    // A plan is offered in two ways: in state '1' with a paper whose 考试人员 rows list the person for
    // that paper, or through any paper with 是否全部 = -1, whatever its state. Papers the person has
    // already taken are not excluded here.
    db::Query query(
        connection,
        QStringLiteral(
            "select p.ID, p.标题, p.开始日期, p.开始时间, p.结束日期, p.结束时间 from 计划 p "
            "where (p.执行状态 = '1' and exists (select 1 from 考试试卷 s where s.计划ID = p.ID "
            "and exists (select 1 from 考试人员 r where r.计划ID = p.ID and r.试卷编号 = "
            "s.试卷编号 and r.人员 = ?))) "
            "or exists (select 1 from 考试试卷 s where s.计划ID = p.ID and s.是否全部 = -1) "
            "order by p.ID desc"),
        {person});
    std::vector<OfferedPlan> plans;
    while (query.next()) {
        // Date and time columns are joined with a space to give the form withinPlanWindow reads.
        OfferedPlan plan{query.text(0), query.text(1),
                         query.text(2) + QLatin1Char(' ') + query.text(3),
                         query.text(4) + QLatin1Char(' ') + query.text(5)};
        // The time window is checked here, after the fetch, so plans outside it are dropped row by
        // row.
        if (withinPlanWindow(plan.start, plan.end, now))
            plans.push_back(plan);
    }
    return plans;
}

std::vector<OfferedPaper> offeredPapers(db::Connection& connection, const QString& planId,
                                        const QString& person)
{
    // The person is bound twice, once for the 考试人员 listing and once to exclude papers that already
    // have a 成绩 row for this plan and person.
    db::Query query(
        connection,
        QStringLiteral(
            "select s.试卷编号, s.试卷名称, s.试卷类型, s.总分数, s.及格分数, s.考试时间 "
            "from 考试试卷 s where s.计划ID = ? "
            "and (s.是否全部 = -1 or (exists (select 1 from 计划 p where p.ID = s.计划ID and "
            "p.执行状态 = '1') and exists (select 1 from 考试人员 r where r.计划ID = s.计划ID "
            "and r.试卷编号 = s.试卷编号 and r.人员 = ?))) "
            "and not exists (select 1 from 成绩 c where c.计划ID = s.计划ID and c.试卷ID = "
            "s.试卷编号 and c.人员ID = ?) "
            "order by s.试卷编号 desc, s.ID desc"),
        {planId, person, person});
    std::vector<OfferedPaper> papers;
    while (query.next()) {
        OfferedPaper paper{query.text(0),
                           query.text(1),
                           query.text(2),
                           query.integer(QStringLiteral("总分数")),
                           query.integer(QStringLiteral("及格分数")),
                           query.integer(QStringLiteral("考试时间"))};
        // The rows arrive ordered by 试卷编号 and then ID descending, so rows with the same number are
        // adjacent. Only the first, the one with the highest ID, is kept.
        if (!papers.empty() && papers.back().PaperNo == paper.PaperNo)
            continue;
        papers.push_back(paper);
    }
    return papers;
}

bool NotYetTaken(db::Connection& connection, const QString& planId, const QString& paperNo,
                 const QString& person)
{
    // Any exception makes the answer false, so a failed check counts the paper as taken.
    try {
        db::Query query(connection,
                        QStringLiteral("select 1 from 成绩 where 计划ID = ? and 试卷ID = ? and "
                                       "人员ID = ? limit 1"),
                        {planId, paperNo, person});
        return !query.next();
    } catch (const std::exception&) {
        return false;
    }
}

bool planStillOpen(db::Connection& connection, const QString& planId, const QDateTime& now)
{
    try {
        db::Query query(connection,
                        QStringLiteral("select 开始日期, 开始时间, 结束日期, 结束时间 from 计划 "
                                       "where ID = ?"),
                        {planId});
        // A plan ID that no longer exists gives false.
        if (!query.next())
            return false;
        // The window strings are rebuilt exactly as in offeredPlans and read against the same now.
        return withinPlanWindow(query.text(0) + QLatin1Char(' ') + query.text(1),
                                query.text(2) + QLatin1Char(' ') + query.text(3), now);
    } catch (const std::exception&) {
        return false;
    }
}
