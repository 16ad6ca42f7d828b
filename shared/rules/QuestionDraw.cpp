// Candidates are read in ID order from the covering index of 试题 (类型, 难度, ID, 条目编号) and
// tested in place against the speciality's entries, read once; only the picked rows are read in
// full.
#include "shared/rules/QuestionDraw.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"

#include <QByteArray>
#include <QSet>

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// The speciality's entries as 考试条目 gives them (trailing blanks removed), as texts and as
// UTF-8 bytes, so that most entry lists are tested in place.
class ExaminedEntries {
public:
    ExaminedEntries(db::Connection& connection, qint64 specialityId)
    {
        db::Query query(connection,
                        QStringLiteral("select 条目编号 from 考试条目 where 专业编号 = ?"),
                        {specialityId});
        while (query.next())
            texts_.insert(query.text(0));
        bytes_.reserve(std::size_t(texts_.size()));
        for (const QString& text : std::as_const(texts_))
            bytes_.push_back(text.toUtf8());
        views_.reserve(bytes_.size());
        for (const QByteArray& entry : bytes_)
            views_.insert(std::string_view(entry.constData(), std::size_t(entry.size())));
    }

    bool isEmpty() const { return texts_.isEmpty(); }

    // Whether any item of the stored comma list, trimmed, is one of the entries: the list
    // without its trailing characters below code 33, split at every ",", each item without
    // surrounding white space. ASCII lists are tested over their bytes; others as text.
    bool anyIn(QByteArrayView stored) const
    {
        std::string_view list(stored.data(), std::size_t(stored.size()));
        while (!list.empty() && static_cast<unsigned char>(list.back()) < 33)
            list.remove_suffix(1);
        if (std::any_of(list.begin(), list.end(),
                        [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; }))
            return anyInText(QString::fromUtf8(list.data(), qsizetype(list.size())));
        for (;;) {
            const std::size_t comma = list.find(',');
            if (views_.contains(trimmed(list.substr(0, comma))))
                return true;
            if (comma == std::string_view::npos)
                return false;
            list.remove_prefix(comma + 1);
        }
    }

private:
    // ASCII white space as QChar::isSpace sees it.
    static bool isSpace(char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

    static std::string_view trimmed(std::string_view item)
    {
        while (!item.empty() && isSpace(item.front()))
            item.remove_prefix(1);
        while (!item.empty() && isSpace(item.back()))
            item.remove_suffix(1);
        return item;
    }

    bool anyInText(const QString& list) const
    {
        for (const QString& entry : list.split(QLatin1Char(','))) {
            if (texts_.contains(entry.trimmed()))
                return true;
        }
        return false;
    }

    QSet<QString> texts_;
    std::vector<QByteArray> bytes_;
    std::unordered_set<std::string_view> views_;
};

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

// Calls `candidate` with the ID of each candidate, as SQLite gives it, in ID order.
template <class Candidate>
void forEachCandidate(db::Connection& connection, const DrawCondition& condition,
                      const Candidate& candidate)
{
    bool whole = false;
    const qint64 specialityId = condition.specialityId.trimmed().toLongLong(&whole);
    if (!whole)
        return;
    const ExaminedEntries entries(connection, specialityId);
    if (entries.isEmpty())
        return;
    db::Query query(
        connection,
        QStringLiteral("select 条目编号, ID from 试题 where 类型 = ? and 难度 = ? order by ID"),
        {condition.questionType, condition.difficulty});
    while (query.next()) {
        if (entries.anyIn(query.utf8(0)))
            candidate(query.utf8(1));
    }
}

// An ID as Query::text gives it.
QString idText(QByteArrayView bytes)
{
    return platform::trimTrailing(QString::fromUtf8(bytes));
}

} // namespace

std::vector<QString> drawCandidateIds(db::Connection& connection, const DrawCondition& condition)
{
    std::vector<QString> ids;
    forEachCandidate(connection, condition,
                     [&ids](QByteArrayView id) { ids.push_back(idText(id)); });
    return ids;
}

std::vector<DrawnQuestion> drawQuestions(db::Connection& connection, const DrawCondition& condition,
                                         RandomGenerator& generator)
{
    db::ReadTransaction reading(connection);
    // The candidates' IDs end to end in one buffer; only the picked ones become texts.
    QByteArray idBytes;
    std::vector<qsizetype> idEnds;
    forEachCandidate(connection, condition, [&](QByteArrayView id) {
        idBytes.append(id);
        idEnds.push_back(idBytes.size());
    });
    std::vector<DrawnQuestion> drawn;
    if (idEnds.empty() || condition.wanted < 1)
        return drawn;
    for (const int index : pickCandidates(int(idEnds.size()), condition.wanted, generator)) {
        const qsizetype begin = index == 0 ? 0 : idEnds[std::size_t(index) - 1];
        const QByteArrayView id(idBytes.constData() + begin, idEnds[std::size_t(index)] - begin);
        drawn.push_back(readQuestion(connection, idText(id)));
    }
    return drawn;
}
