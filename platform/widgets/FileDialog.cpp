// File dialogs: Qt's dialogs unless a test has replaced the handler.
#include "platform/widgets/FileDialog.h"

#include <QFileDialog>

namespace platform {
namespace {

// A function-local static is built on first use. While it is empty, the real dialogs run.
FileDialogHandler& handler()
{
    static FileDialogHandler current;
    return current;
}

QString showRealDialog(const FileDialogCall& call)
{
    if (call.kind == FileDialogCall::Save) {
        const QFileDialog::Options options =
            call.askOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
        return QFileDialog::getSaveFileName(call.owner, call.caption, call.fileName, call.filter,
                                            nullptr, options);
    }
    // Open dialogs ignore askOverwrite. getOpenFileName always passes an empty fileName.
    return QFileDialog::getOpenFileName(call.owner, call.caption, call.fileName, call.filter);
}

QString run(const FileDialogCall& call)
{
    // A non-empty handler answers every call in place of a dialog; a test can return a fixed path
    // or an empty text to act as a cancel.
    return handler() ? handler()(call) : showRealDialog(call);
}

} // namespace

QString getOpenFileName(QWidget* owner, const QString& caption, const QString& filter)
{
    return run({FileDialogCall::Open, owner, caption, {}, filter, true});
}

QString getSaveFileName(QWidget* owner, const QString& caption, const QString& fileName,
                        const QString& filter, bool askOverwrite)
{
    return run({FileDialogCall::Save, owner, caption, fileName, filter, askOverwrite});
}

FileDialogHandler setFileDialogHandler(FileDialogHandler replacement)
{
    // std::exchange hands back the handler it replaces, so a test can put it back afterwards.
    return std::exchange(handler(), std::move(replacement));
}

} // namespace platform
