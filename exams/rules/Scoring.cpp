// ScorePaper: exact answers for the choice and fill-in types, keyword shares for the others.
#include "exams/rules/Scoring.h"

#include "platform/core/Text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Types graded by keyword shares when the answer differs from Answer; questionScore checks the
// exact types first and scores any type in neither list 0.
bool isKeywordGraded(int questionType)
{
    switch (questionType) {
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
        return true;
    default:
        return false;
    }
}

bool isExactlyGraded(int questionType)
{
    switch (questionType) {
    case 0:
    case 1:
    case 2:
    case 4:
        return true;
    default:
        return false;
    }
}

} // namespace

int keywordShare(const QString& share)
{
    if (share.isEmpty())
        return 0;
    // The 64-bit sum lets the check against the 32-bit maximum run before anything overflows:
    // "2147483648" passes the limit only on its last digit and counts 0.
    std::int64_t value = 0;
    for (const QChar character : share) {
        if (character.unicode() < u'0' || character.unicode() > u'9')
            return 0;
        value = value * 10 + (character.unicode() - u'0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return 0;
    }
    return int(value);
}

int questionScore(const ShiTi& question)
{
    const QString ownAnswer = platform::trimTrailing(question.OwnAnswer);
    if (ownAnswer.isEmpty())
        return 0;
    const bool exact = isExactlyGraded(question.QuestionType);
    if (!exact && !isKeywordGraded(question.QuestionType))
        return 0;
    // A whole-answer match scores full Points for both kinds; only keyword types go on to the
    // share sum below.
    if (ownAnswer == platform::trimTrailing(question.Answer))
        return question.Points;
    if (exact)
        return 0;
    // Each keyword counts once, however often it occurs. Example: keywords with shares "40" and
    // "30" both found give 70.
    std::int64_t matchedShares = 0;
    for (std::size_t k = 0; k < question.K.size(); ++k) {
        if (!question.K[k].isEmpty() && ownAnswer.contains(question.K[k]))
            matchedShares += keywordShare(question.P[k]);
    }
    // Shares of one question add up to 100; beyond that the question is capped at its Points.
    matchedShares = std::min<std::int64_t>(matchedShares, 100);
    // The 64-bit product keeps Points x 100 from overflowing, and integer division floors: Points
    // 5 with 70 shares gives 350 / 100 = 3.
    return int(std::int64_t(question.Points) * matchedShares / 100);
}

int ScorePaper(std::vector<ShiTi>& questions)
{
    int examScore = 0;
    for (ShiTi& question : questions) {
        // Every question's Score is overwritten, so a question scored 0 still loses any earlier
        // score.
        question.Score = questionScore(question);
        examScore += question.Score;
    }
    return examScore;
}
