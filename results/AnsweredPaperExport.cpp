// The answered-paper export on the shared Word export frame and content writer.
#include "results/AnsweredPaperExport.h"

#include "platform/core/db/Connection.h"
#include "shared/rules/PaperDocument.h"
#include "shared/widgets/WordExport.h"

namespace {

// Ends an export whose rows cannot be written, after the dialog, before anything is saved.
struct UnreadableType {};

} // namespace

std::optional<AnsweredPaper> readAnsweredPaper(db::Connection& connection, const QString& key)
{
    // These statements throw db::Error on failure, which ExportAnsweredPaper catches.
    db::Query rows(connection,
                   QStringLiteral("select * from 历史试卷 where 试卷编号 = ? order by 类型"),
                   {key});
    AnsweredPaper paper;
    while (rows.next()) {
        ShiTi question;
        bool ok = false;
        // A 类型 that is not a whole number still adds the question, with type 0, but marks the
        // whole paper unreadable so the export stops later.
        question.QuestionType = rows.text(QStringLiteral("类型")).toInt(&ok);
        if (!ok)
            paper.typesRead = false;
        question.Points = rows.integer(QStringLiteral("分数"));
        question.Score = rows.integer(QStringLiteral("得分"));
        question.Content = rows.text(QStringLiteral("内容"));
        question.Answer = rows.text(QStringLiteral("答案"));
        question.OwnAnswer = rows.text(QStringLiteral("自己答案"));
        // Each row carries ten K and P columns, K0 to K9 and P0 to P9.
        for (int index = 0; index < 10; ++index) {
            question.K[size_t(index)] = rows.text(QStringLiteral("K%1").arg(index));
            question.P[size_t(index)] = rows.text(QStringLiteral("P%1").arg(index));
        }
        paper.Questions.push_back(std::move(question));
    }
    // An attempt with no rows yields nothing, so no dialog is opened.
    if (paper.Questions.empty())
        return std::nullopt;
    return paper;
}

QString scoreListHeader(const QString& unit, const QString& person, const QString& score)
{
    return QStringLiteral("单位：") + unit + QStringLiteral("    姓名：") + person +
           QStringLiteral("     成绩：") + score;
}

QString ownScoresHeader(const QString& unitName, const QString& empName, const QString& score)
{
    return QStringLiteral("单位：") + unitName + QStringLiteral("     姓名：") + empName +
           QStringLiteral("     成绩：") + score;
}

void ExportAnsweredPaper(QWidget* owner, db::Connection* connection, const QString& key,
                         const QString& paperTitle, const QString& headerLine)
{
    // Without an open connection the export returns silently.
    if (!connection || !connection->isOpen())
        return;
    try {
        const std::optional<AnsweredPaper> paper = readAnsweredPaper(*connection, key);
        if (!paper)
            return;
        WordExportJob job;
        job.owner = owner;
        job.dialogTitle = QStringLiteral("导出试卷于......");
        job.baseName = paperTitle;
        job.title = paperTitle;
        job.headerLine = headerLine;
        // `paper` is captured by reference. This holds because exportWordDocument runs inside this
        // block while `paper` still lives.
        job.writeContent = [&paper](office::Document& document) {
            // Throwing here, after the file dialog but before writing, ends the export through the
            // matching catch below without saving.
            if (!paper->typesRead)
                throw UnreadableType{};
            writeAnsweredQuestions(document, paper->Questions);
        };
        // Only db::Error and UnreadableType are swallowed below; any other exception leaves this
        // function.
        exportWordDocument(job);
    } catch (const db::Error&) {
    } catch (const UnreadableType&) {
    }
}
