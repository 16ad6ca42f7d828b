// The Word export of one answered exam paper from the score list or the own scores: the paper
// title, a header line with unit, name and score, then per question type a numbered section with
// each question, the learner's answer, points and score, and the standard answer.
#pragma once

#include "shared/rules/ExamRecords.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;
namespace db {
class Connection;
}

// The questions of the attempt (its 历史试卷 rows in the order "order by 类型" returns them).
struct AnsweredPaper {
    std::vector<ShiTi> Questions;
    bool typesRead = true; // false when a 类型 is no whole number: the export then ends quietly
};

// Nothing when the attempt has no row. db::Error on a database failure.
std::optional<AnsweredPaper> readAnsweredPaper(db::Connection& connection, const QString& key);

// The header line of the score list (four blanks before 姓名) and of the own scores (five).
QString scoreListHeader(const QString& unit, const QString& person, const QString& score);
QString ownScoresHeader(const QString& unitName, const QString& empName, const QString& score);

// Runs the Word export frame for the attempt `key`, with the row's paper title as file name and
// title. No row, no open connection or a database error: nothing happens, without a message.
void ExportAnsweredPaper(QWidget* owner, db::Connection* connection, const QString& key,
                         const QString& paperTitle, const QString& headerLine);
