// Test seams in one place: scripted message boxes, a recorded process end, a private program
// folder and lock folder, a fixed local time. Restores everything on destruction.
#pragma once

#include "platform/widgets/MessageBox.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <optional>

class Seams {
public:
    Seams();
    ~Seams();

    // Every seam of the platform back at the real service: boxes, process end, program folder,
    // clocks, file dialogs, the desktop opener, the private temporary folder, the workbook reader
    // and writer, named mutexes. The test programs call it after each case.
    static void restoreAll();

    // Answers of the next boxes, in order; IDOK (or IDYES for questions) once they run out.
    void answerNext(int answer) { answers_.push_back(answer); }
    const QList<platform::MessageBoxCall>& boxes() const { return boxes_; }
    QStringList boxTexts() const;

    std::optional<int> exitCode() const { return exitCode_; }
    void setProgramFolder(const QString& folder);
    // platform::now() and today() give this time from now on.
    void setNow(const QDateTime& fixed);

private:
    QList<platform::MessageBoxCall> boxes_;
    std::deque<int> answers_;
    std::optional<int> exitCode_;
    QTemporaryDir runtimeFolder_;
    QByteArray savedRuntimeFolder_;
};
