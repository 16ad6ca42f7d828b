// The draw of an exam paper by rules: the formal exam draws a paper's 试卷规则 rows, the mock
// exam the learner's own rules, one call per rule.
#pragma once

#include "shared/rules/ExamRecords.h"
#include "shared/rules/RandomDraw.h"

#include <QString>

#include <vector>

namespace db {
class Connection;
}

// Appends one ShiTi per drawn question of the speciality, type and difficulty to `questions`,
// each worth `points`, unanswered and unscored. Does nothing when the connection is not open,
// when book, speciality, type or difficulty is empty, or when wanted or points is below 1. A
// database failure throws db::Error and appends nothing of this rule.
void DrawRandomQuestions(db::Connection* connection, std::vector<ShiTi>& questions,
                         const QString& book, const QString& speciality, const QString& type,
                         const QString& difficulty, int wanted, int points,
                         RandomGenerator& generator = programRandom());
