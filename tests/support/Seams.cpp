// Scripted seams for window tests.
#include "tests/support/Seams.h"

#include "platform/core/Clock.h"
#include "platform/core/NamedMutex.h"
#include "platform/core/Process.h"
#include "platform/core/ShellOpen.h"
#include "platform/core/TempFolder.h"
#include "platform/core/office/Workbook.h"
#include "platform/core/office/WorkbookWriter.h"
#include "platform/widgets/FileDialog.h"

// The handlers capture this, so the object must outlive every box and every process end of the
// test. The destructor clears them again.
Seams::Seams()
{
    platform::setMessageBoxHandler([this](const platform::MessageBoxCall& call) {
        boxes_.append(call);
        // Scripted answers are used first, in the order they were queued. Each box is recorded
        // whether or not it was scripted.
        if (!answers_.empty()) {
            const int answer = answers_.front();
            answers_.pop_front();
            return answer;
        }
        // The button bits of the flags choose the default answer: MB_YESNO gets IDYES, any other
        // set gets IDOK.
        return (call.flags & platform::kButtonMask) == platform::MB_YESNO ? int(platform::IDYES)
                                                                          : int(platform::IDOK);
    });
    platform::setTerminateHandler([this](int code) {
        // Only the first end code is kept; later calls leave it unchanged.
        if (!exitCode_)
            exitCode_ = code;
    });
    // The runtime folder variable points at a private temporary folder for the object's life. The
    // previous value is kept so the destructor can put it back, or unset the variable when none
    // was saved.
    savedRuntimeFolder_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder_.path()));
}

Seams::~Seams()
{
    platform::releaseNamedMutexesForTesting();
    platform::setMessageBoxHandler({});
    platform::setTerminateHandler({});
    platform::setExecutableFolderForTesting({});
    platform::setWallClockForTesting({});
    if (savedRuntimeFolder_.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", savedRuntimeFolder_);
}

// Static, so it works without an instance. It resets more seams than the destructor, including the
// monotonic clock, the clock handler, file dialogs, the desktop opener, the temporary folder and
// the workbook hooks, but never the environment variable.
void Seams::restoreAll()
{
    platform::releaseNamedMutexesForTesting();
    platform::setMessageBoxHandler({});
    platform::setTerminateHandler({});
    platform::setExecutableFolderForTesting({});
    platform::setWallClockForTesting({});
    platform::setMonotonicClockForTesting({});
    platform::setClockHandler({});
    platform::setFileDialogHandler({});
    platform::setShellOpenHandler({});
    platform::setPrivateTempFolderForTesting({});
    office::setReaderProgramForTesting({});
    office::setWorkbookWriterStartFailsForTesting(false);
}

QStringList Seams::boxTexts() const
{
    QStringList texts;
    for (const auto& box : boxes_)
        texts << box.text;
    return texts;
}

void Seams::setProgramFolder(const QString& folder)
{
    platform::setExecutableFolderForTesting(folder);
}

void Seams::setNow(const QDateTime& fixed)
{
    // The time is captured by value, so every later call returns that same instant.
    platform::setWallClockForTesting([fixed] { return fixed; });
}
