// The random draw of questions out of the question bank: the candidates of one speciality, type
// and difficulty, and the picks among them. The paper editor turns the picked rows into list
// rows, the exams into ShiTi records.
#pragma once

#include "shared/rules/RandomDraw.h"

#include <QString>

#include <array>
#include <vector>

namespace db {
class Connection;
}

// The 试题 columns that the draw hands back, texts without trailing blanks and control
// characters.
struct DrawnQuestion {
    QString Id;           // ID
    QString QuestionType; // 类型
    QString Content;      // 内容
    QString Answer;       // 答案
    std::array<QString, 10> K;
    std::array<QString, 10> P;

    bool operator==(const DrawnQuestion&) const = default;
};

struct DrawCondition {
    QString specialityId; // 专业.ID: decimal digits; anything else has no candidates
    QString questionType; // "0" to "8"
    QString difficulty;   // "0" to "2"
    int wanted = 0;
};

// The questions of the type and difficulty of which any entry of the comma list 条目编号 is
// examined in the speciality (考试条目), in ID order.
std::vector<QString> drawCandidateIds(db::Connection& connection, const DrawCondition& condition);

// The picked questions in pick order, by the rule of pickCandidates: every candidate once when
// there are no more than wanted, else wanted distinct picks. A database failure throws db::Error.
std::vector<DrawnQuestion> drawQuestions(db::Connection& connection, const DrawCondition& condition,
                                         RandomGenerator& generator = programRandom());
