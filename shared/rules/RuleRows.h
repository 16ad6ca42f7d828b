// The rule list of a paper drawn by rules as its window shows it: each rule with the six texts of
// its row, the texts of types and difficulties, and the totals line computed from the rows.
#pragma once

#include "shared/rules/ExamRecords.h"

#include <QString>
#include <QStringList>

#include <vector>

// The type texts of rules shown from a list handed in ("名词解释题", "案例分析题").
QString ruleTypeText(int questionType);
// "简单", "一般", "困难".
QString ruleDifficultyText(int difficulty);

// "共 n 题  共 m 分".
QString ruleTotalsText(int questions, int points);

// The working rules and their rows: row i always shows rule i.
class RuleListModel {
public:
    // Cells: book, speciality, type, difficulty, points each, number of questions.
    void append(const ShiJuanGuize& rule, const QStringList& cells);
    void replace(int row, const ShiJuanGuize& rule, const QStringList& cells);
    void remove(int row);
    void clear();

    int count() const { return int(rules_.size()); }
    const std::vector<ShiJuanGuize>& rules() const { return rules_; }
    const QStringList& cells(int row) const { return cells_.at(std::size_t(row)); }

    // Sums over the rows' cells: the number of questions and the points (题量 × 分数).
    int questionTotal() const;
    int pointTotal() const;

private:
    std::vector<ShiJuanGuize> rules_;
    std::vector<QStringList> cells_;
};
