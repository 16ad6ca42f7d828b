// Storing a handed-in formal exam: the 成绩 row of the attempt and one 历史试卷 row per question.
#pragma once

#include "shared/rules/ExamRecords.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace db {
class Connection;
}

struct ExamAttempt {
    QString PlanId;  // 计划.ID
    QString PaperNo; // 考试试卷.试卷编号
    QString EmpNo;   // the learner
    QDateTime StartTime;
    QDateTime EndTime;
    int ExamScore = 0;
    int PassScore = 0;
};

enum class StoreOutcome {
    Stored,  // 成绩 and every 历史试卷 row written
    Failed,  // nothing written; a later try may succeed
    Refused, // the learner's attempt at this plan paper is stored already; nothing written
};

// "YYYY-MM-DD HH:MM:SS".
QString resultTime(const QDateTime& moment);

// Writes the attempt under a new 历史ID in one transaction: all rows or none.
StoreOutcome storeAttempt(db::Connection& connection, const ExamAttempt& attempt,
                          const std::vector<ShiTi>& questions);
