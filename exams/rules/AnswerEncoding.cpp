// Own-answer encoding: letters for the choice types, 1/0 for true or false, ";" between blanks.
#include "exams/rules/AnswerEncoding.h"

#include "platform/core/Text.h"

#include <QStringList>

namespace answers {

namespace {

QChar letter(int index)
{
    // Option index 0 gives 'A' and 5 gives 'F'; for example, index 2 gives 'C'.
    return QChar(u'A' + index);
}

} // namespace

bool isWrittenType(int questionType)
{
    // The written types are 3 and 5 to 8. Type 4 (fill-in) falls outside the range and keeps its
    // own ";" encoding.
    return questionType == 3 || (questionType >= 5 && questionType <= 8);
}

QString encodeSingleChoice(const Marks& selected)
{
    // Returns the first selected option only. With A and C both selected the answer is "A".
    for (int index = 0; index < kOptionCount; ++index) {
        if (selected[std::size_t(index)])
            return QString(letter(index));
    }
    return {};
}

int singleChoiceIndex(const QString& ownAnswer)
{
    for (int index = 0; index < kOptionCount; ++index) {
        // The comparison is exact, so "a", "A " or "AB" all give -1.
        if (ownAnswer == QString(letter(index)))
            return index;
    }
    return -1;
}

QString encodeMultipleChoice(const Marks& ticked)
{
    QStringList letters;
    for (int index = 0; index < kOptionCount; ++index) {
        if (ticked[std::size_t(index)])
            letters << QString(letter(index));
    }
    // Letters are joined in A-to-F order, so A and C ticked give "A,C", and nothing ticked gives
    // an empty string.
    return letters.join(QLatin1Char(','));
}

Marks multipleChoiceMarks(const QString& ownAnswer)
{
    Marks marks{};
    for (int index = 0; index < kOptionCount; ++index)
        marks[std::size_t(index)] = ownAnswer.contains(letter(index));
    return marks;
}

QString encodeTrueFalse(bool right, bool wrong)
{
    // When both flags are set, right wins and the result is "1".
    if (right)
        return QStringLiteral("1");
    if (wrong)
        return QStringLiteral("0");
    return {};
}

int trueFalseIndex(const QString& ownAnswer)
{
    if (ownAnswer == QLatin1String("1"))
        return 0;
    if (ownAnswer == QLatin1String("0"))
        return 1;
    return -1;
}

QString encodeFillIn(const Blanks& blanks)
{
    QStringList filled;
    for (const QString& blank : blanks) {
        const QString text = platform::trimTrailing(blank);
        // A blank that is empty after trimTrailing is dropped, which shifts later blanks forward:
        // "x", "", "y" encode as "x;y" and read back as the first and second blanks.
        if (!text.isEmpty())
            filled << text;
    }
    return filled.join(QLatin1Char(';'));
}

Blanks fillInParts(const QString& ownAnswer)
{
    Blanks blanks;
    if (ownAnswer.isEmpty())
        return blanks;
    const QStringList parts = ownAnswer.split(QLatin1Char(';'));
    // Parts beyond the sixth are ignored, and missing parts leave their blanks empty.
    for (int index = 0; index < kOptionCount && index < parts.size(); ++index)
        blanks[std::size_t(index)] = parts.at(index);
    return blanks;
}

QString encodeText(const QString& text)
{
    return platform::trimTrailing(text);
}

} // namespace answers
