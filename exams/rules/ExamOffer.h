// What the formal exam offers a learner: the plans within their time window with a paper open to
// the learner, the papers of a plan not yet taken, and the checks repeated at the start.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

struct OfferedPlan {
    QString id;
    QString title;
    QString start; // 开始日期 + " " + 开始时间
    QString end;   // 结束日期 + " " + 结束时间
    bool operator==(const OfferedPlan&) const = default;
};

struct OfferedPaper {
    QString PaperNo; // 试卷编号
    QString Name;    // 试卷名称
    QString source;  // 试卷类型: "0" stored paper, "1" drawn by rules
    int TotalScore = 0;
    int PassScore = 0;
    int ExamMinutes = 0;
    bool operator==(const OfferedPaper&) const = default;
};

// Whether now lies within start and end ("YYYY-MM-DD HH:mm", seconds allowed), both included;
// false when either does not read.
bool withinPlanWindow(const QString& start, const QString& end, const QDateTime& now);

// Plans with a paper open to the learner, newest key first, whose window contains now: a plan in
// state "1" listing the learner for one of its papers, or any plan with a paper open to all.
std::vector<OfferedPlan> offeredPlans(db::Connection& connection, const QString& person,
                                      const QDateTime& now);

// The plan's papers open to all or (plan in state "1") listing the learner, not yet taken by
// the learner, highest 试卷编号 first.
std::vector<OfferedPaper> offeredPapers(db::Connection& connection, const QString& planId,
                                        const QString& person);

// True when 成绩 has no row of the plan, paper and person; false when the query fails.
bool NotYetTaken(db::Connection& connection, const QString& planId, const QString& paperNo,
                 const QString& person);

// Whether the plan's window contains now, read afresh; false when it cannot be read.
bool planStillOpen(db::Connection& connection, const QString& planId, const QDateTime& now);
