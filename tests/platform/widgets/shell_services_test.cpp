// The small platform services: colours, code page 936, the named mutex, the handler guard, the
// child click and resize handlers and the picture button.
#include "platform/core/CodePage.h"
#include "platform/core/NamedMutex.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/Colour.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PictureButton.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(Colour, WindowsValuesAreBlueGreenRed)
{
    EXPECT_EQ(platform::fromWindowsColour(16510676), QColor(0xD4, 0xEE, 0xFB));
    EXPECT_EQ(platform::fromWindowsColour(16776176), QColor(0xF0, 0xFB, 0xFF));
    EXPECT_EQ(platform::fromWindowsColour(16711680), QColor(0, 0, 255));
}

TEST(CodePage, ConvertsBothWaysAndReplacesWhatItCannotHold)
{
    EXPECT_EQ(platform::toCodePage936(QStringLiteral("结束")), QByteArray("\xBD\xE1\xCA\xF8"));
    EXPECT_EQ(platform::fromCodePage936(QByteArray("\xBD\xE1\xCA\xF8")), QStringLiteral("结束"));
    EXPECT_EQ(platform::toCodePage936(QStringLiteral("a😀b")), QByteArray("a?b"));
    EXPECT_EQ(platform::fromCodePage936(QByteArray("a\xFF")), QStringLiteral("a\uFFFD"));
}

TEST(NamedMutex, IsHeldOnceUntilReleased)
{
    QTemporaryDir folder;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
    using platform::NamedMutexResult;
    EXPECT_EQ(platform::createNamedMutex("TEST_MUTEX"), NamedMutexResult::Created);
    EXPECT_EQ(platform::createNamedMutex("TEST_MUTEX"), NamedMutexResult::AlreadyExists);
    EXPECT_EQ(platform::createNamedMutex("OTHER_MUTEX"), NamedMutexResult::Created);
    EXPECT_EQ(platform::createNamedMutex("../escape"), NamedMutexResult::Failed);
    platform::releaseNamedMutexesForTesting();
    EXPECT_EQ(platform::createNamedMutex("TEST_MUTEX"), NamedMutexResult::Created);
    platform::releaseNamedMutexesForTesting();
    qputenv("XDG_RUNTIME_DIR", saved);
}

TEST(HandlerGuard, ShowsTheEscapedErrorAndKeepsWhatWasDone)
{
    QList<platform::MessageBoxCall> boxes;
    platform::setMessageBoxHandler([&](const platform::MessageBoxCall& call) {
        boxes.append(call);
        return int(platform::IDOK);
    });
    platform::setHandlerErrorCaption("系统提示");
    int done = 0;
    platform::guarded(nullptr, [&] {
        ++done;
        throw std::runtime_error("no such table: 人员");
    });
    platform::setMessageBoxHandler({});
    EXPECT_EQ(done, 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("no such table: 人员"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("系统提示"));
    EXPECT_EQ(boxes[0].flags, platform::MB_OK | platform::MB_ICONERROR);
}

TEST(ChildEvents, ALeftClickOrAResizeOfTheChildRunsItsHandlerGuarded)
{
    QList<platform::MessageBoxCall> boxes;
    platform::setMessageBoxHandler([&](const platform::MessageBoxCall& call) {
        boxes << call;
        return int(platform::IDOK);
    });
    QWidget window;
    auto* child = new QWidget(&window);
    child->setGeometry(10, 10, 50, 30);
    window.show();
    int clicks = 0;
    int resizes = 0;
    platform::onClick(child, &window, [&] { ++clicks; });
    platform::onResize(child, &window, [&] {
        ++resizes;
        throw std::runtime_error("resize failed");
    });

    QTest::mouseClick(child, Qt::LeftButton);
    QTest::mouseClick(child, Qt::RightButton);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1) << "only a left click on the child itself";

    child->resize(80, 30);
    platform::setMessageBoxHandler({});
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(child->width(), 80) << "the resize itself is not undone";
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].owner, &window);
    EXPECT_EQ(boxes[0].text, QStringLiteral("resize failed"));
}

TEST(PictureButton, ClicksWhileEnabledAndItsCursorFollowsTheState)
{
    platform::PictureButton button;
    button.setText("登录");
    button.resize(70, 26);
    button.show();
    QSignalSpy clicks(&button, &platform::PictureButton::clicked);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);

    button.setEnabled(false);
    EXPECT_EQ(button.cursor().shape(), Qt::ForbiddenCursor);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);

    button.setEnabled(true);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(button.grab().isNull());
}

} // namespace
