// Reading an import workbook: the rows of its first sheet, the wait cursor while an import works,
// and the message when the workbook cannot be opened. Shared by the imports of units, people and
// questions.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

inline const QString kExcelMissingText = QStringLiteral("机器中没有安装Excel，该功能无法使用！");

// The rows of the workbook's first sheet from row 1, `cellsPerRow` texts each (cells A, B, …, as
// office::Workbook gives them: numbers as their text, blanks kept, an empty cell as ""), up to
// the first row whose column-A text is empty. The hourglass shows while the file is read.
// An empty path or a path with no file gives no rows and no message. A file that is no workbook
// gives no rows and, under the arrow cursor, the warning "机器中没有安装Excel，该功能无法使用！"
// (caption "系统提示") owned by `owner`. A cell that cannot be read ends the rows there, silently.
QList<QStringList> ReadExcelSheet(QWidget* owner, const QString& path, int cellsPerRow);
