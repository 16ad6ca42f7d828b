// Answer rules of the question editors.
#include "questions/rules/QuestionAnswers.h"

#include "platform/core/Text.h"

#include <stdexcept>

namespace {

constexpr int kOptionCount = 6;
const QString kLetters = QStringLiteral("ABCDEF");

// An index past the end of `marked` reads as unmarked, so a marks list shorter than the options,
// or empty, is allowed.
bool isMarked(const QList<bool>& marked, qsizetype index)
{
    return index < marked.size() && marked[index];
}

// The number of the last option that holds more than blanks; 0 when none does. -1 when an
// option before it is empty.
int lastOptionWithoutGap(const QStringList& options)
{
    // The first pass finds the last filled option, and the second looks for an empty one in front
    // of it. For example, {"x", " ", "y", ""} gives last = 3; then index 1 is blank after
    // trimming, so the result is -1.
    int last = 0;
    for (int index = 0; index < options.size(); ++index) {
        if (!options[index].trimmed().isEmpty())
            last = index + 1;
    }
    // This stops before index last - 1 because that option is filled by how `last` was found.
    for (int index = 0; index < last - 1; ++index) {
        if (options[index].trimmed().isEmpty())
            return -1;
    }
    return last;
}

} // namespace

bool checkSingleChoice(const ChoiceRows& rows)
{
    const int last = lastOptionWithoutGap(rows.options);
    // This covers both no filled option (0) and a gap (-1).
    if (last <= 0)
        return false;
    // Only marks up to the last filled option count, so a mark on an empty box behind it does not
    // make the question valid.
    for (int index = 0; index < last; ++index) {
        if (isMarked(rows.marked, index))
            return true;
    }
    return false;
}

bool checkMultipleChoice(const ChoiceRows& rows)
{
    const int last = lastOptionWithoutGap(rows.options);
    if (last <= 0)
        return false;
    // A mark behind the last filled option fails the question. For example, with A to C filled and
    // marks {false, false, false, true}, index 3 is marked and the result is false. A marks list
    // shorter than `last` passes.
    for (qsizetype index = last; index < rows.marked.size(); ++index) {
        if (rows.marked[index])
            return false;
    }
    return true;
}

bool checkKeywordRows(const QStringList& texts, const QStringList& percentages)
{
    // The texts are not trimmed here, unlike in the choice checks.
    int last = 0;
    for (int index = 0; index < texts.size(); ++index) {
        if (!texts[index].isEmpty())
            last = index + 1;
    }
    if (last == 0)
        return false;
    for (int index = 0; index < last; ++index) {
        // `value` gives an empty string past the end, so a percentage list shorter than the filled
        // texts fails. For example, texts {"a", "", "c"} give last = 3, and index 1 is empty, so
        // the result is false.
        if ((index < last - 1 && texts[index].isEmpty()) || percentages.value(index).isEmpty())
            return false;
    }
    return true;
}

int percentageSum(const QStringList& percentages)
{
    int sum = 0;
    for (const QString& percentage : percentages) {
        if (percentage.isEmpty())
            continue;
        bool whole = false;
        // A box such as "50%" fails toInt, which leaves `whole` false and throws, so the sum is
        // never partly returned.
        const int value = percentage.toInt(&whole);
        if (!whole)
            throw std::runtime_error(
                QStringLiteral("“%1”不是有效的整数").arg(percentage).toStdString());
        sum += value;
    }
    return sum;
}

int firstHalfFilledRow(const QStringList& texts, const QStringList& percentages)
{
    for (int index = 0; index < texts.size(); ++index) {
        // `value` reads a missing percentage as empty. For example, texts {"a", "b"} with
        // percentages {"10"} make row 2 half filled and return 2.
        const bool text = !platform::trimTrailing(texts[index]).isEmpty();
        const bool percentage = !platform::trimTrailing(percentages.value(index)).isEmpty();
        if (text != percentage)
            return index + 1;
    }
    return 0;
}

QString joinBlanks(const QStringList& blanks)
{
    QStringList filled;
    for (const QString& blank : blanks) {
        // The check is untrimmed, so a blank of spaces is kept. For example, {"x", "", "y"} joins
        // to "x;y".
        if (!blank.isEmpty())
            filled << blank;
    }
    return filled.join(QLatin1Char(';'));
}

QString singleChoiceAnswer(const QList<bool>& marked)
{
    // Only the first six marks are read. When several are marked, the earliest letter wins.
    for (int index = 0; index < kOptionCount; ++index) {
        if (isMarked(marked, index))
            return kLetters.at(index);
    }
    return {};
}

QString multipleChoiceAnswer(const QList<bool>& marked)
{
    // For example, marks {true, false, true} give "A,C". Marks past index 5 are ignored.
    QStringList letters;
    for (int index = 0; index < kOptionCount; ++index) {
        if (isMarked(marked, index))
            letters << kLetters.at(index);
    }
    return letters.join(QLatin1Char(','));
}

QList<bool> singleChoiceMarks(const QString& answer)
{
    QList<bool> marks(kOptionCount, false);
    // An answer longer or shorter than one character, or a letter outside A to F, gives index -1
    // and leaves all six unmarked. For example, "AB" marks nothing.
    const qsizetype index = answer.size() == 1 ? kLetters.indexOf(answer.at(0)) : -1;
    if (index >= 0)
        marks[index] = true;
    return marks;
}

QList<bool> multipleChoiceMarks(const QString& answer)
{
    QList<bool> marks(kOptionCount, false);
    for (int index = 0; index < kOptionCount; ++index)
        marks[index] = answer.contains(kLetters.at(index));
    return marks;
}

QString truthAnswer(bool trueChosen, bool falseChosen)
{
    // When both flags are set, true wins. When neither is set, the answer is empty.
    if (trueChosen)
        return QStringLiteral("1");
    if (falseChosen)
        return QStringLiteral("0");
    return {};
}

int difficultyPosition(const QString& stored)
{
    // The comparison is exact, so " 1" or "01" gives -1.
    if (stored == QLatin1String("0"))
        return 0;
    if (stored == QLatin1String("1"))
        return 1;
    if (stored == QLatin1String("2"))
        return 2;
    return -1;
}
