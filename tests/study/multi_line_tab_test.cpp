// Tab and Shift+Tab in the multi-line boxes of the record editors leave the box along the
// window's tab order and type nothing, as in a single-line box.
#include "papers/EditJihuaM.h"
#include "shared/widgets/Upload.h"
#include "study/EditAnLi.h"
#include "study/EditGongGaoM.h"
#include "study/EditMingCi.h"
#include "study/EditTM.h"
#include "tests/fixtures/Fixture.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "tests/support/WidgetActions.h"

#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Checks that Tab and Shift+Tab, pressed in each named QPlainTextEdit of the record editors and
// the attachment dialog, move focus to another widget and leave the typed text unchanged. Each
// TabCase gives a gtest name, a factory for the window and the object names of its multi-line
// boxes. The parameterised fixture holds the seams and a database fixture. For each box, the test
// opens the window on that database, types "ab", presses each key and compares the name of the
// focused widget with the box's own name.
struct TabCase {
    const char* name;
    std::function<TMyForm*()> create;
    QStringList boxes;
};

// gtest calls this to print a case, so each failure shows the case name rather than the struct's
// bytes.
void PrintTo(const TabCase& value, std::ostream* out)
{
    *out << value.name;
}

class MultiLineBox : public ::testing::TestWithParam<TabCase> {
protected:
    Seams seams;
    Fixture database;
};

TEST_P(MultiLineBox, TabAndShiftTabMoveTheFocusAndTypeNothing)
{
    // The factory hands over a raw pointer; the unique_ptr owns it, so each case's window is
    // deleted when the test ends.
    std::unique_ptr<TMyForm> window(GetParam().create());
    widgettest::openWindow(*window, {.Conn = &database.connection()});
    for (const QString& name : GetParam().boxes) {
        SCOPED_TRACE(name.toStdString());
        auto* box = window->findChild<QPlainTextEdit*>(name);
        ASSERT_TRUE(box);
        QTest::keyClicks(box, "ab");
        for (const auto& [key, modifiers] : {std::pair(Qt::Key_Tab, Qt::NoModifier),
                                             std::pair(Qt::Key_Backtab, Qt::ShiftModifier)}) {
            // An empty name would mean nothing took focus, and the box's own name would mean the
            // key stayed inside it.
            const QString focus = widgettest::focusAfterKey(box, key, modifiers);
            EXPECT_FALSE(focus.isEmpty());
            EXPECT_NE(focus, name);
        }
        // Both keys together must leave exactly "ab", so neither key inserted a tab character.
        EXPECT_EQ(box->toPlainText(), "ab");
    }
}

// The instantiation prefix is empty, and the last lambda names each instance after TabCase::name,
// for example "Item" for the editor with three boxes.
INSTANTIATE_TEST_SUITE_P(
    , MultiLineBox,
    ::testing::Values(
        TabCase{"Term", [] { return new TEditMC; }, {"RichEdit1"}},
        TabCase{"Case", [] { return new TEditAL; }, {"RichEdit1"}},
        TabCase{"Notice", [] { return new TEditGonggao; }, {"RichEdit1"}},
        TabCase{"Item", [] { return new TEditTMNR; }, {"RichEdit1", "RichEdit2", "RichEdit3"}},
        TabCase{"Plan", [] { return new TEditJihua; }, {"RichEdit1"}},
        TabCase{"Attachment", [] { return new TUploadFile; }, {"Memo1"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
