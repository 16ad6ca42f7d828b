// The Word export of the paper being edited: the paper's name as the title, the examinee's line,
// one section per question type, with or without the answers.
#pragma once

#include "papers/rules/PaperRows.h"
#include "shared/rules/ExamRecords.h"
#include "shared/widgets/WordExport.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

// The rows as question records, in row order. A row whose type name is none of the nine is left
// out; nothing when a row's points are not a whole number.
std::optional<std::vector<ShiTi>> paperQuestionRecords(const std::vector<PaperRow>& rows);

// ExportPaperToWord: asks for the target file (the paper name + ".doc" offered) and writes the
// paper there. Ends quietly, before the dialog, when a row's points are not a whole number.
WordExportEnd ExportPaperToWord(QWidget* editor, const QString& paperName,
                                const std::vector<PaperRow>& rows, bool withAnswers);
