// Open and save file dialogs behind one seam that tests script.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform {

struct FileDialogCall {
    enum Kind { Open, Save };
    Kind kind = Open;
    QWidget* owner = nullptr;
    QString caption;
    QString fileName;         // the name offered (save dialogs)
    QString filter;           // empty: every file
    bool askOverwrite = true; // save dialogs: the dialog itself asks before an existing file
};

// The chosen path, or an empty text when the user cancels.
QString getOpenFileName(QWidget* owner, const QString& caption = {}, const QString& filter = {});
// The save dialog asks before an existing file is chosen, so the path may be overwritten, unless
// askOverwrite is false: then the caller asks.
QString getSaveFileName(QWidget* owner, const QString& caption, const QString& fileName,
                        const QString& filter = {}, bool askOverwrite = true);

// Replaces the real dialogs; an empty handler restores them. Returns the previous handler.
using FileDialogHandler = std::function<QString(const FileDialogCall&)>;
FileDialogHandler setFileDialogHandler(FileDialogHandler handler);

} // namespace platform
