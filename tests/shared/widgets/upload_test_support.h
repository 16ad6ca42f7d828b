// What the attachment window tests share: a private program folder with upload/, scripted file
// dialogs and shell opens, a private temporary folder, and clicks and typing on the real widgets.
#pragma once

#include "platform/core/ShellOpen.h"
#include "platform/core/TempFolder.h"
#include "platform/widgets/FileDialog.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Seams.h"
#include "tests/support/WidgetActions.h"

#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace attachmenttest {

using filetest::readFile;
using filetest::writeFile;
using widgettest::click;
using widgettest::clickRow;
using widgettest::doubleClickRow;
using widgettest::typeText;
using widgettest::whenShown;

class AttachmentSeams : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkpath("program/upload"));
        ASSERT_TRUE(QDir(folder.path()).mkpath("private"));
        ASSERT_TRUE(QDir(folder.path()).mkpath("sources"));
        seams.setProgramFolder(path("program"));
        platform::setPrivateTempFolderForTesting(path("private"));
        platform::setFileDialogHandler([this](const platform::FileDialogCall& call) {
            dialogCalls.append(call);
            return dialogAnswer;
        });
        platform::setShellOpenHandler([this](const QString& opened) {
            openedPaths.append(opened);
            return true;
        });
    }

    void TearDown() override
    {
        platform::setPrivateTempFolderForTesting({});
        platform::setFileDialogHandler({});
        platform::setShellOpenHandler({});
    }

    QString path(const QString& relative) const { return folder.path() + '/' + relative; }
    QString uploadPath(const QString& storedName) const
    {
        return path("program/upload/" + storedName);
    }

    QTemporaryDir folder;
    Seams seams;
    QString dialogAnswer; // the path the next file dialog returns; empty: cancelled
    QList<platform::FileDialogCall> dialogCalls;
    QStringList openedPaths;
};

// A case's description as a test name: "missing source" becomes "missing_source".
inline std::string testName(const char* description)
{
    std::string name(description);
    for (char& character : name)
        if (!std::isalnum(static_cast<unsigned char>(character)))
            character = '_';
    return name;
}

// Bytes that a text-mode or truncating copy would change.
inline QByteArray sampleBytes(char seed)
{
    QByteArray bytes;
    for (int index = 0; index < 70000; ++index)
        bytes.append(char((index * 7 + seed) % 256));
    bytes.append("\r\n\0\x1a", 4);
    return bytes;
}

inline void clickCheckBox(QTreeWidget* list, int row)
{
    clickRow(list, row, 0);
}

} // namespace attachmenttest
