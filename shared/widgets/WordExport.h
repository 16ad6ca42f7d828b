// The frame every Word export of a paper runs through: the target file (chosen in a dialog or
// fixed), the overwrite question, the page with its title and header line, the save, the failure
// message and the offer to open the file.
#pragma once

#include "platform/core/office/Document.h"

#include <QString>

#include <functional>

class QWidget;

// One export: where it goes, its title, its header line and the writer of its content.
struct WordExportJob {
    QWidget* owner = nullptr; // owns the file dialog and the messages
    QString dialogTitle;      // caption of the file dialog
    QString baseName;         // the file name the dialog offers, before ".doc"
    // When not empty the document is written there: no dialog, no overwrite question and no
    // closing question; the file is opened once it is saved.
    QString fixedPath;
    QString title;      // the centred first line
    QString headerLine; // the line under the title
    std::function<void(office::Document&)> writeContent;
};

enum class WordExportEnd { Cancelled, OverwriteRefused, SaveFailed, Saved };

// The target path for a chosen file name: ".doc" appended unless the name ends with it (the
// comparison keeps case, so "x.DOC" becomes "x.DOC.doc").
QString wordTargetPath(const QString& chosen);

// A new page (1200 x 850 points, two text columns) with the title in 黑体 20 points bold centred,
// an empty line, and the header line in 12 points bold on the left, ended. 黑体 stays the font of
// the whole document; bold stays on.
void beginWordDocument(office::Document& document, const QString& title, const QString& headerLine);

// Runs the export. The document is written only in full: a failed write leaves any earlier file
// at the path untouched and shows "文件<path>保存失败！" (caption "警告", warning icon). The
// hourglass shows while the document is built and saved.
WordExportEnd exportWordDocument(const WordExportJob& job);
