// The Word export of a paper on the shared export frame and content writer.
#include "papers/PaperExport.h"

#include "platform/core/Text.h"
#include "shared/rules/PaperDocument.h"

std::optional<std::vector<ShiTi>> paperQuestionRecords(const std::vector<PaperRow>& rows)
{
    std::vector<ShiTi> records;
    records.reserve(size_t(rows.size()));
    for (const PaperRow& row : rows) {
        // Points are checked before the type. A bad points cell therefore fails the whole list,
        // even on a row that would be skipped: Points "" or "5.5" gives nothing.
        bool whole = false;
        const int points = row.Points.toInt(&whole, 10);
        if (!whole)
            return std::nullopt;
        const int type = questionTypeCode(row.typeName);
        // An unknown type name gives a negative code. That row is left out and the loop goes on
        // with the rest.
        if (type < 0)
            continue;
        ShiTi record;
        record.QuestionType = type;
        record.QuestionId = row.QuestionId;
        record.Content = row.Content;
        record.Answer = row.Answer;
        for (size_t option = 0; option < row.options.size(); ++option)
            record.K[option] = row.options[option];
        record.Points = points;
        records.push_back(std::move(record));
    }
    return records;
}

WordExportEnd ExportPaperToWord(QWidget* editor, const QString& paperName,
                                const std::vector<PaperRow>& rows, bool withAnswers)
{
    const auto questions = paperQuestionRecords(rows);
    // No records means a row's points are not whole. The export then ends as Cancelled before any
    // file dialog.
    if (!questions)
        return WordExportEnd::Cancelled;
    WordExportJob job;
    job.owner = editor;
    job.baseName = paperName;
    job.title = platform::trimTrailing(paperName);
    job.headerLine =
        QStringLiteral("单位__________________部门：__________姓名：________成绩：________");
    // The writer refers to the local questions by reference, so it may only run while this call is
    // still on the stack.
    job.writeContent = [&questions, withAnswers](office::Document& document) {
        writePaperQuestions(document, *questions, withAnswers);
    };
    return exportWordDocument(job);
}
