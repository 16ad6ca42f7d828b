// The small platform services: colours, code page 936, the named mutex, the handler guard, the
// child click, double-click and resize handlers, the digits-only box and the picture button.
#include "platform/core/CodePage.h"
#include "platform/core/NamedMutex.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/Colour.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PictureButton.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each value is read as 0x00BBGGRR. 16510676 is 0xFBEED4, so its low byte D4 becomes red and FB
// becomes blue. 16711680 is 0xFF0000 and comes out as pure blue, not red.
TEST(Colour, WindowsValuesAreBlueGreenRed)
{
    EXPECT_EQ(platform::fromWindowsColour(16510676), QColor(0xD4, 0xEE, 0xFB));
    EXPECT_EQ(platform::fromWindowsColour(16776176), QColor(0xF0, 0xFB, 0xFF));
    EXPECT_EQ(platform::fromWindowsColour(16711680), QColor(0, 0, 255));
}

// The same two characters go out to four bytes and come back unchanged. The emoji is one character
// held as a surrogate pair, yet it becomes a single '?'. On the way in, the lone byte 0xFF becomes
// one U+FFFD and the 'a' before it is kept.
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
    // The runtime folder is pointed at a temporary folder the test owns while the mutexes are
    // taken. The saved value is put back at the end.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
    using platform::NamedMutexResult;
    EXPECT_EQ(platform::createNamedMutex("TEST_MUTEX"), NamedMutexResult::Created);
    // A second create of a name that is still held reports AlreadyExists. A different name is held
    // on its own and reports Created.
    EXPECT_EQ(platform::createNamedMutex("TEST_MUTEX"), NamedMutexResult::AlreadyExists);
    EXPECT_EQ(platform::createNamedMutex("OTHER_MUTEX"), NamedMutexResult::Created);
    // A name containing "../" is refused with Failed.
    EXPECT_EQ(platform::createNamedMutex("../escape"), NamedMutexResult::Failed);
    // Releasing every held name makes TEST_MUTEX creatable again, as the next line shows. The
    // second release keeps this test's names from staying held for later tests.
    platform::releaseNamedMutexesForTesting();
    EXPECT_EQ(platform::createNamedMutex("TEST_MUTEX"), NamedMutexResult::Created);
    platform::releaseNamedMutexesForTesting();
    qputenv("XDG_RUNTIME_DIR", saved);
}

TEST(HandlerGuard, ShowsTheEscapedErrorAndKeepsWhatWasDone)
{
    QList<platform::MessageBoxCall> boxes;
    // The handler stands in for the real message box. It records each call and answers IDOK, so no
    // dialog waits for a user.
    platform::setMessageBoxHandler([&](const platform::MessageBoxCall& call) {
        boxes.append(call);
        return int(platform::IDOK);
    });
    platform::setHandlerErrorCaption("系统提示");
    int done = 0;
    // With a null owner the body runs, its exception is caught, and its message is shown in one
    // box. The increment done before the throw stays done.
    platform::guarded(nullptr, [&] {
        ++done;
        throw std::runtime_error("no such table: 人员");
    });
    // The lambda captures the local list by reference, so it is replaced before the checks, which
    // may end the test early.
    platform::setMessageBoxHandler({});
    EXPECT_EQ(done, 1);
    ASSERT_EQ(boxes.size(), 1);
    // The exception's text reaches the box unchanged, non-Latin characters included.
    EXPECT_EQ(boxes[0].text, QStringLiteral("no such table: 人员"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("系统提示"));
    EXPECT_EQ(boxes[0].flags, platform::MB_OK | platform::MB_ICONERROR);
}

TEST(ChildEvents, ALeftClickADoubleClickOrAResizeOfTheChildRunsItsHandlerGuarded)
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
    // The window passed with each handler becomes the owner of any error box, as boxes[0].owner
    // shows below.
    platform::onClick(child, &window, [&] { ++clicks; });
    platform::onResize(child, &window, [&] {
        ++resizes;
        throw std::runtime_error("resize failed");
    });

    // Only the first of these three clicks counts. The right click on the child is ignored. The
    // left click at (5,5) on the window falls outside the child's rectangle, which starts at
    // (10,10).
    QTest::mouseClick(child, Qt::LeftButton);
    QTest::mouseClick(child, Qt::RightButton);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1) << "only a left click on the child itself";

    int doubleClicks = 0;
    platform::onDoubleClick(child, &window, [&] { ++doubleClicks; });
    // (5,5) lies outside the child, so this double-click on the window must not reach the child's
    // handler.
    QTest::mouseDClick(&window, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doubleClicks, 0);
    QTest::mouseDClick(child, Qt::LeftButton);
    EXPECT_EQ(doubleClicks, 1);

    // The resize runs the handler, which throws. The guard turns the throw into one box owned by
    // the window, and the new width of 80 stays.
    child->resize(80, 30);
    platform::setMessageBoxHandler({});
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(child->width(), 80) << "the resize itself is not undone";
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].owner, &window);
    EXPECT_EQ(boxes[0].text, QStringLiteral("resize failed"));
}

TEST(DigitsOnly, TypedAndPastedTextKeepsOnlyDigitsUpToTheLimit)
{
    struct Case {
        const char* name;
        int maxDigits;
        const char* typed;
        const char* pasted;
        const char* shown;
    };
    // A typed non-digit is dropped key by key. A paste holding any non-digit, or one that would
    // pass the limit, is refused whole and the earlier text stays. A maxDigits of 0 means no
    // limit, as "anyLength" shows.
    const Case cases[] = {
        {"typedNonDigitsDropped", 0, "1a-2 .", "", "12"},
        {"anyLength", 0, "123456", "", "123456"},
        {"limitBindsTyping", 2, "123", "", "12"},
        {"digitsPasted", 0, "", "45", "45"},
        {"pasteWithALetterRefusedWhole", 0, "7", "3x", "7"},
        {"pastePastTheLimitRefused", 2, "1", "23", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit box;
        platform::allowDigitsOnly(&box, c.maxDigits);
        box.show();
        box.setFocus();
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        // An empty pasted string means the case only types.
        if (*c.pasted) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            box.paste();
        }
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown));
    }
    // The filter acts on user input only: setText puts three digits past a limit of two.
    QLineEdit kept;
    platform::allowDigitsOnly(&kept, 2);
    kept.setText("100");
    EXPECT_EQ(kept.text(), "100") << "text the program sets is kept";
}

TEST(PictureButton, ClicksWhileEnabledAndItsCursorFollowsTheState)
{
    platform::PictureButton button;
    button.setText("登录");
    button.resize(70, 26);
    button.show();
    QSignalSpy clicks(&button, &platform::PictureButton::clicked);
    // The cursor tracks the enabled state: a pointing hand while enabled, forbidden while
    // disabled. A click while disabled emits nothing.
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);

    button.setEnabled(false);
    EXPECT_EQ(button.cursor().shape(), Qt::ForbiddenCursor);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);

    button.setEnabled(true);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    // A non-null grab shows the button paints at its 70×26 size.
    EXPECT_FALSE(button.grab().isNull());
}

} // namespace
