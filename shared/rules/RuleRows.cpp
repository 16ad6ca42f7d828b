// Rule rows and their totals.
#include "shared/rules/RuleRows.h"

QString ruleTypeText(int questionType)
{
    static const QStringList texts = {
        QStringLiteral("单选题"), QStringLiteral("多选题"), QStringLiteral("判断题"),
        QStringLiteral("改错题"), QStringLiteral("填空题"), QStringLiteral("名词解释题"),
        QStringLiteral("简答题"), QStringLiteral("问答题"), QStringLiteral("案例分析题")};
    // The same list as questionTypeName, except that codes 5 and 8 end in "题"; codes outside 0 to
    // 8 give empty.
    return texts.value(questionType);
}

QString ruleDifficultyText(int difficulty)
{
    static const QStringList texts = {QStringLiteral("简单"), QStringLiteral("一般"),
                                      QStringLiteral("困难")};
    // Codes outside 0 to 2 give empty.
    return texts.value(difficulty);
}

QString ruleTotalsText(int questions, int points)
{
    // For example, 3 questions and 12 points give "共 3 题  共 12 分", with two blanks between the
    // parts.
    return QStringLiteral("共 ") + QString::number(questions) + QStringLiteral(" 题  ") +
           QStringLiteral("共 ") + QString::number(points) + QStringLiteral(" 分");
}

void RuleListModel::append(const ShiJuanGuize& rule, const QStringList& cells)
{
    // Rules and cells are pushed together so that index i of both vectors stays one rule.
    rules_.push_back(rule);
    cells_.push_back(cells);
}

void RuleListModel::replace(int row, const ShiJuanGuize& rule, const QStringList& cells)
{
    // at() throws std::out_of_range on a bad row; the rules_ access fails first, so neither vector
    // changes.
    rules_.at(std::size_t(row)) = rule;
    cells_.at(std::size_t(row)) = cells;
}

void RuleListModel::remove(int row)
{
    // Erases the same index from both vectors, so the later rows shift up together.
    rules_.erase(rules_.begin() + row);
    cells_.erase(cells_.begin() + row);
}

void RuleListModel::clear()
{
    rules_.clear();
    cells_.clear();
}

int RuleListModel::questionTotal() const
{
    int total = 0;
    // Cell 5 holds the number of questions; a missing or non-numeric cell counts as 0.
    for (const QStringList& cells : cells_)
        total += cells.value(5).toInt();
    return total;
}

int RuleListModel::pointTotal() const
{
    int total = 0;
    // Points each (cell 4) times the number of questions (cell 5): cells "2" and "3" add 6.
    for (const QStringList& cells : cells_)
        total += cells.value(5).toInt() * cells.value(4).toInt();
    return total;
}
