// The module window base: the show handler run from one guarded show, the connection test, the
// system's message box and the modal showing.
#include "shared/widgets/MyFormm.h"
#include "tests/fixtures/Fixture.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Counts each run of FormShow and can make it throw, so the tests can see whether a show reaches
// the handler and what becomes of an escaped exception.
class ShowCounter : public TMyForm {
public:
    void FormShow() override
    {
        ++shows;
        if (failing)
            throw std::runtime_error("show failed");
    }
    int shows = 0;
    bool failing = false;
};

TEST(WindowBase, EachShowByTheProgramRunsFormShowAndAnEscapedErrorIsShown)
{
    Seams seams;
    ShowCounter window;
    widgettest::openWindow(window, {}, {300, 200});
    EXPECT_EQ(window.shows, 1);
    // The window is hidden and shown again so that the second show must run FormShow once more,
    // taking the count from 1 to 2. The thrown message is then the only text recorded from a
    // message box.
    window.hide();
    window.failing = true;
    window.show();
    EXPECT_EQ(window.shows, 2);
    EXPECT_TRUE(window.isVisible()) << "the window shows although its handler failed";
    EXPECT_EQ(seams.boxTexts(), QStringList{"show failed"});
}

TEST(WindowBase, IsConnectedOnlyWithAnOpenConnection)
{
    Fixture database;
    TMyForm window;
    EXPECT_FALSE(window.connected());
    // A default-constructed connection is not open, so pointing Conn at it still reports not
    // connected; only the fixture's open connection gives true.
    db::Connection closed;
    window.Conn = &closed;
    EXPECT_FALSE(window.connected());
    window.Conn = &database.connection();
    EXPECT_TRUE(window.connected());
}

TEST(WindowBase, SystemMessagesCarryTheSystemCaptionAndReturnTheAnswer)
{
    Seams seams;
    TMyForm window;
    // The queued IDNO is the answer the next box gives, and systemMessage must return it unchanged
    // rather than map it to anything else.
    seams.answerNext(platform::IDNO);
    EXPECT_EQ(window.systemMessage("确定？", platform::MB_YESNO | platform::MB_ICONQUESTION),
              platform::IDNO);
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].owner, &window);
    EXPECT_EQ(seams.boxes()[0].caption, QStringLiteral("系统提示"));
    EXPECT_EQ(seams.boxes()[0].flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
}

TEST(WindowBase, ShowModalReturnsOnceTheWindowIsClosed)
{
    Seams seams;
    ShowCounter window;
    // The zero-delay timer fires inside ShowModal's own event loop, where the window is already
    // visible and application modal. Closing it there is what lets ShowModal return, after which
    // the window is hidden and FormShow has run once.
    QTimer::singleShot(0, &window, [&window] {
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
        window.close();
    });
    window.ShowModal();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.shows, 1);
}

} // namespace
