// DrawRandomQuestions on the shared question draw.
#include "exams/rules/ExamDraw.h"

#include "platform/core/db/Connection.h"
#include "shared/rules/QuestionDraw.h"

void DrawRandomQuestions(db::Connection* connection, std::vector<ShiTi>& questions,
                         const QString& book, const QString& speciality, const QString& type,
                         const QString& difficulty, int wanted, int points,
                         RandomGenerator& generator)
{
    // A null or closed connection leaves `questions` untouched and throws nothing.
    if (!connection || !connection->isOpen())
        return;
    if (book.isEmpty() || speciality.isEmpty() || type.isEmpty() || difficulty.isEmpty() ||
        wanted < 1 || points < 1)
        return;
    const std::vector<DrawnQuestion> drawn =
        drawQuestions(*connection, {speciality, type, difficulty, wanted}, generator);
    for (const DrawnQuestion& row : drawn) {
        ShiTi question;
        // toInt yields 0 when the stored type text is not a number.
        question.QuestionType = row.QuestionType.toInt();
        question.QuestionId = row.Id;
        question.Content = row.Content;
        question.Answer = row.Answer;
        question.K = row.K;
        question.P = row.P;
        // Every question of one rule carries the same points. OwnAnswer and Score keep ShiTi's
        // defaults.
        question.Points = points;
        questions.push_back(question);
    }
}
