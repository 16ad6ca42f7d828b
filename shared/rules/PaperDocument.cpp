// Sections, numbering and question blocks of exported papers.
#include "shared/rules/PaperDocument.h"

#include <QStringList>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// Code 2 is the true/false type and codes from 5 up are written types; codes 0 and 1 are the
// choice types.
constexpr int kTrueFalse = 2;
constexpr int kFirstWrittenType = 5;

bool isChoice(int type)
{
    return type == 0 || type == 1;
}

bool isWritten(int type)
{
    // kQuestionTypeCount bounds the range; a code outside it is neither written nor tallied.
    return type >= kFirstWrittenType && type < kQuestionTypeCount;
}

bool hasType(const ShiTi& question)
{
    return question.QuestionType >= 0 && question.QuestionType < kQuestionTypeCount;
}

// A true/false answer as a reader sees it: "1" 正确, "0" 错误, anything else as stored.
QString shownOwnAnswer(const ShiTi& question)
{
    // Every type but true/false shows the stored own answer unchanged.
    if (question.QuestionType != kTrueFalse)
        return question.OwnAnswer;
    if (question.OwnAnswer == QLatin1String("1"))
        return QStringLiteral("正确");
    if (question.OwnAnswer == QLatin1String("0"))
        return QStringLiteral("错误");
    return question.OwnAnswer;
}

QString shownStandardAnswer(const ShiTi& question)
{
    if (question.QuestionType != kTrueFalse)
        return question.Answer;
    // Only "0" reads 错误; any other value, the empty one included, reads 正确.
    return question.Answer == QLatin1String("0") ? QStringLiteral("错误") : QStringLiteral("正确");
}

void writePaperQuestion(office::Document& document, int number, const ShiTi& question,
                        bool withAnswers)
{
    // E.g. question 3 worth 5 points without answers reads "3,<content>(   )  [5分]" followed by CR
    // LF.
    QString text = QString::number(number) + QLatin1Char(',') + question.Content +
                   (withAnswers ? QLatin1Char('(') + question.Answer + QStringLiteral(")  [")
                                : QStringLiteral("(   )  [")) +
                   QString::number(question.Points) + QStringLiteral("分]") + kLineEnd;
    text += optionLines(question);
    // The types that are not written end after their option lines, with no answer area.
    if (!isWritten(question.QuestionType)) {
        document.typeText(text);
        return;
    }
    text += QStringLiteral("    答：");
    if (withAnswers)
        text += question.Answer;
    document.typeText(text);
    // Without the answers the written types leave room to write: one line more per type code.
    const int paragraphEnds = withAnswers ? 1 : question.QuestionType + 1;
    for (int end = 0; end < paragraphEnds; ++end)
        document.typeParagraph();
}

void writeAnsweredQuestion(office::Document& document, int number, const ShiTi& question)
{
    QString text = QString::number(number) + QLatin1Char(',') + question.Content +
                   QLatin1Char('(') + shownOwnAnswer(question) + QStringLiteral(")  [") +
                   QString::number(question.Points) + QStringLiteral("分] [得") +
                   QString::number(question.Score) + QStringLiteral("分]") + kLineEnd;
    text += optionLines(question);
    // The written types also repeat the own answer after 答： and close it with a paragraph before
    // the standard answer.
    if (isWritten(question.QuestionType)) {
        text += QStringLiteral("    答：") + question.OwnAnswer;
        document.typeText(text);
        document.typeParagraph();
    } else {
        document.typeText(text);
    }
    // The bold heading and then the standard answer in normal weight each end with a paragraph.
    document.setBold(true);
    document.typeText(QStringLiteral("标准答案："));
    document.typeParagraph();
    document.setBold(false);
    document.typeText(shownStandardAnswer(question));
    document.typeParagraph();
}

} // namespace

QString sectionNumeral(int index)
{
    static const QStringList numerals{
        QStringLiteral("一、"), QStringLiteral("二、"), QStringLiteral("三、"),
        QStringLiteral("四、"), QStringLiteral("五、"), QStringLiteral("六、"),
        QStringLiteral("七、"), QStringLiteral("八、"), QStringLiteral("九、")};
    // Only nine numerals exist; a negative index or one of 9 or more gives an empty prefix.
    return index >= 0 && index < numerals.size() ? numerals.at(index) : QString();
}

std::array<TypeTally, kQuestionTypeCount> tallyByType(const std::vector<ShiTi>& questions)
{
    std::array<TypeTally, kQuestionTypeCount> tallies{};
    for (const ShiTi& question : questions) {
        // Questions with a type code outside the range are left out of every tally.
        if (!hasType(question))
            continue;
        TypeTally& tally = tallies[size_t(question.QuestionType)];
        ++tally.Count;
        tally.Points += question.Points;
        tally.Score += question.Score;
    }
    return tallies;
}

void writeQuestionSections(office::Document& document, const std::vector<ShiTi>& questions,
                           SectionHeading heading, const QuestionWriter& writeQuestion)
{
    const auto tallies = tallyByType(questions);
    // Question numbers run on across sections, while section numerals count only sections that
    // have questions: with types 0 and 2 present, type 2 is headed 二、.
    int number = 1;
    int section = 0;
    for (int type = 0; type < kQuestionTypeCount; ++type) {
        const TypeTally& tally = tallies[size_t(type)];
        if (tally.Count == 0)
            continue;
        QString text = sectionNumeral(section) + questionTypeName(type) + QStringLiteral("  共") +
                       QString::number(tally.Count) + QStringLiteral("题，共") +
                       QString::number(tally.Points) + QStringLiteral("分");
        if (heading == SectionHeading::PointsAndScore)
            text += QStringLiteral("，得") + QString::number(tally.Score) + QStringLiteral("分");
        document.setBold(true);
        // The paragraph comes before the heading text, so each section starts on a new line after
        // the previous question.
        document.typeParagraph();
        document.typeText(text);
        document.setBold(false);
        // The list is walked once per present type, keeping the questions' own order within a
        // type.
        for (const ShiTi& question : questions) {
            if (question.QuestionType != type)
                continue;
            document.typeParagraph();
            writeQuestion(document, number, question);
            ++number;
        }
        ++section;
    }
}

QString optionLines(const ShiTi& question)
{
    QString lines;
    if (!isChoice(question.QuestionType))
        return lines;
    // Only K[0] to K[6] are options, lettered A to G; an empty one is skipped but the letters keep
    // their index, so with K[1] empty the lines read A then C.
    for (int option = 0; option < 7; ++option) {
        const QString& text = question.K[size_t(option)];
        if (!text.isEmpty())
            lines +=
                QStringLiteral("    ") + QChar(u'A' + option) + QLatin1Char(' ') + text + kLineEnd;
    }
    return lines;
}

void writePaperQuestions(office::Document& document, const std::vector<ShiTi>& questions,
                         bool withAnswers)
{
    writeQuestionSections(
        document, questions, SectionHeading::Points,
        [withAnswers](office::Document& target, int number, const ShiTi& question) {
            writePaperQuestion(target, number, question, withAnswers);
        });
}

void writeAnsweredQuestions(office::Document& document, const std::vector<ShiTi>& questions)
{
    // writeAnsweredQuestion already has the writer's signature and is passed as it is; its section
    // headings also add the score.
    writeQuestionSections(document, questions, SectionHeading::PointsAndScore,
                          writeAnsweredQuestion);
}
