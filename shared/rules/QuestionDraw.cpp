// Candidates are read in ID order from the covering index of 试题 (类型, 难度, ID, 条目编号) and
// tested against the speciality's entries in memory; only the picked rows are read in full.
#include "shared/rules/QuestionDraw.h"

#include "platform/core/db/Connection.h"

#include <QSet>

namespace {

QSet<QString> examinedEntries(db::Connection& connection, qint64 specialityId)
{
    QSet<QString> entries;
    db::Query query(connection, QStringLiteral("select 条目编号 from 考试条目 where 专业编号 = ?"),
                    {specialityId});
    while (query.next())
        entries.insert(query.text(0));
    return entries;
}

bool anyEntryIn(const QString& entryList, const QSet<QString>& entries)
{
    for (const QString& entry : entryList.split(QLatin1Char(','))) {
        if (entries.contains(entry.trimmed()))
            return true;
    }
    return false;
}

// The candidate's row; the read transaction around the draw keeps it from going meanwhile.
DrawnQuestion readQuestion(db::Connection& connection, const QString& id)
{
    db::Query query(
        connection,
        QStringLiteral("select ID, 类型, 内容, 答案, K0, K1, K2, K3, K4, K5, K6, K7, K8, "
                       "K9, p0, p1, p2, p3, p4, p5, p6, p7, p8, p9 from 试题 where ID = ?"),
        {id});
    DrawnQuestion question;
    query.next();
    question.Id = query.text(0);
    question.QuestionType = query.text(1);
    question.Content = query.text(2);
    question.Answer = query.text(3);
    for (int k = 0; k < 10; ++k) {
        question.K[std::size_t(k)] = query.text(4 + k);
        question.P[std::size_t(k)] = query.text(14 + k);
    }
    return question;
}

} // namespace

std::vector<QString> DrawCandidateIds(db::Connection& connection, const DrawCondition& condition)
{
    bool whole = false;
    const qint64 specialityId = condition.SpecialityId.trimmed().toLongLong(&whole);
    if (!whole)
        return {};
    const QSet<QString> entries = examinedEntries(connection, specialityId);
    if (entries.isEmpty())
        return {};
    std::vector<QString> ids;
    db::Query query(
        connection,
        QStringLiteral("select 条目编号, ID from 试题 where 类型 = ? and 难度 = ? order by ID"),
        {condition.QuestionType, condition.Difficulty});
    while (query.next()) {
        if (anyEntryIn(query.text(0), entries))
            ids.push_back(query.text(1));
    }
    return ids;
}

std::vector<DrawnQuestion> DrawQuestions(db::Connection& connection, const DrawCondition& condition,
                                         RandomGenerator& generator)
{
    db::ReadTransaction reading(connection);
    const std::vector<QString> candidates = DrawCandidateIds(connection, condition);
    std::vector<DrawnQuestion> drawn;
    if (candidates.empty() || condition.Wanted < 1)
        return drawn;
    for (const int index : pickCandidates(int(candidates.size()), condition.Wanted, generator))
        drawn.push_back(readQuestion(connection, candidates[std::size_t(index)]));
    return drawn;
}
