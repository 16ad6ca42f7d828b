// The real message box behind the seam: its buttons read in the user's language once Qt's
// translation is installed, and the button pressed is the result.
#include "platform/core/Translation.h"
#include "platform/widgets/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// buttons lists the captions in on-screen order, and pressed selects which one the test clicks.
struct BoxCase {
    const char* name;
    unsigned flags;
    QStringList buttons; // as the box shows them, left to right
    int pressed;         // index into buttons
    int result;
};

void PrintTo(const BoxCase& value, std::ostream* out)
{
    *out << value.name;
}

class ChineseMessageBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ChineseMessageBox, ShowsChineseButtonsAndReturnsThePressedOne)
{
    // The translation must be installed before the box is built, or its buttons show untranslated
    // captions.
    ASSERT_TRUE(platform::installQtTranslation(QLocale(QLocale::Chinese, QLocale::China)))
        << "Qt's Chinese translation is installed";
    const BoxCase& box = GetParam();
    QStringList shown;
    // messageBox blocks in its own event loop, so a timer that fires every 5 ms waits for the
    // modal box, records its captions and clicks one. It stops polling after 10000 ms if no box
    // appears.
    auto* poll = new QTimer;
    const QDeadlineTimer deadline(10000);
    QObject::connect(poll, &QTimer::timeout, poll, [&, poll, deadline] {
        auto* window = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!window && !deadline.hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (!window)
            return;
        const QList<QAbstractButton*> buttons = window->buttons();
        for (QAbstractButton* button : buttons)
            shown << button->text();
        // If pressed is out of range, the first button is clicked, so the box always closes and
        // the test cannot hang.
        buttons.value(box.pressed, buttons.first())->click();
    });
    poll->start(5);

    const int result = platform::messageBox(nullptr, "正文", "系统提示", box.flags);
    EXPECT_EQ(shown, box.buttons);
    EXPECT_EQ(result, box.result);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ChineseMessageBox,
    ::testing::Values(
        BoxCase{"ok", platform::MB_OK | platform::MB_ICONWARNING, {"确定"}, 0, platform::IDOK},
        BoxCase{"yes",
                platform::MB_YESNO | platform::MB_ICONQUESTION,
                {"是", "否"},
                0,
                platform::IDYES},
        BoxCase{"no", platform::MB_YESNO, {"是", "否"}, 1, platform::IDNO},
        BoxCase{"cancel", platform::MB_OKCANCEL, {"确定", "取消"}, 1, platform::IDCANCEL}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
