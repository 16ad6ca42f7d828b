// A plan with its papers in the database: the plan row, the papers of a plan read back newest
// first with their persons and rules, the save of a plan with its papers in one transaction, and
// the removal of one plan paper. The plan editor uses it; it holds no widgets.
#pragma once

#include "shared/rules/ExamRecords.h"

#include <QString>

#include <vector>

namespace db {
class Connection;
}

namespace planpapers {

// One 计划 row as the editor writes it.
struct PlanRecord {
    QString id;          // ID; set by the save of a new plan
    QString title;       // 标题
    QString maker;       // 制订人; written by the insert only
    QString startDate;   // 开始日期 "yyyy-MM-dd"
    QString startTime;   // 开始时间 "HH:mm"
    QString endDate;     // 结束日期
    QString endTime;     // 结束时间
    QString description; // 说明
    QString state;       // 执行状态 "0", "1", "2"

    bool operator==(const PlanRecord&) const = default;
};

// The plan row of `planId`, if there is one. Database errors reach the caller.
bool readPlan(db::Connection& connection, const QString& planId, PlanRecord& plan);

// The persons of one plan paper, newest row first, into PersonIds; PersonCount becomes their
// number. A database error leaves what was read so far.
void LoadPlanPersons(db::Connection& connection, const QString& planId, JiHua& paper);

// The rules of a drawn paper in stored order, unless the record already holds rules. A row whose
// type or difficulty does not read as a whole number ends the loading; so does a database error.
void LoadPaperRules(db::Connection& connection, const QString& paperNo, shijuan& paper);

// The papers of a plan, newest row first: a paper open to all (是否全部 -1) has PersonCount -1,
// any other the persons stored for it; a drawn paper has its rules. A number that does not read
// or a database error ends the loading; the papers completed before it are returned.
std::vector<shijuan> LoadPlanPapers(db::Connection& connection, const QString& planId);

// Writes the plan row and rewrites the plan's papers in one transaction: every 考试试卷 and
// 考试人员 row of the plan is replaced by the papers and persons given, and the rules of every
// drawn paper (and of drawn papers the plan had before) by the rules given. A new plan
// (`adding`) gets its key here. Returns whether everything was written: a failed statement, or
// an update that finds no plan row, writes nothing.
bool SavePlan(db::Connection& connection, bool adding, PlanRecord& plan,
              const std::vector<shijuan>& papers);

// Removes one plan paper's rows at once: its 考试试卷 and 考试人员 rows of the plan and the
// rules of its number, in one transaction. Database errors reach the caller.
void DeletePlanPaper(db::Connection& connection, const QString& planId, const QString& paperNo);

} // namespace planpapers
