// What the attachment window tests share: a private program folder with upload/, scripted file
// dialogs and shell opens, a private temporary folder, and clicks and typing on the real widgets.
#pragma once

#include "platform/FileDialog.h"
#include "platform/ShellOpen.h"
#include "platform/TempFolder.h"
#include "tests/support/Seams.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cctype>
#include <functional>
#include <string>
#include <gtest/gtest.h>

namespace attachmenttest {

inline bool writeFile(const QString& filePath, const QByteArray& bytes)
{
    QFile file(filePath);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& filePath)
{
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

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
    QString uploadPath(const QString& storedName) const { return path("program/upload/" + storedName); }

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

inline void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Text as an input method commits it (key events cannot carry Chinese text).
inline void typeText(QWidget* widget, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(widget, &event);
}

inline QPoint cellCentre(QTreeWidget* list, int row, int column)
{
    const QRect rowRect = list->visualItemRect(list->topLevelItem(row));
    const int left = list->header()->sectionViewportPosition(column);
    return {left + list->columnWidth(column) / 2, rowRect.center().y()};
}

inline void clickRow(QTreeWidget* list, int row) { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, row, 1)); }
inline void clickCheckBox(QTreeWidget* list, int row) { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, row, 0)); }
// A real double click: press and release, then the double-click press and its release.
inline void doubleClickRow(QTreeWidget* list, int row)
{
    const QPoint centre = cellCentre(list, row, 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre);
}

// Runs `act` on the first visible top-level window of type Window once it is shown (a modal
// window shown by the code under test), then makes sure it is closed so the modal loop ends.
template <class Window> void whenShown(std::function<void(Window&)> act)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    const QDeadlineTimer deadline(10000);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<Window*>(widget);
            if (window && window->isVisible()) {
                poll->stop();
                poll->deleteLater();
                act(*window);
                if (window->isVisible())
                    window->close();
                return;
            }
        }
        if (deadline.hasExpired()) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "the window was not shown";
        }
    });
    poll->start();
}

} // namespace attachmenttest
