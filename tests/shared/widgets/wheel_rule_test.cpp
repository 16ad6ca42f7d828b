// The wheel rule of the scrolling windows.
#include "shared/widgets/WheelRule.h"

#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct WheelCase {
    int position;
    int delta;
    int expected;
};

TEST(WheelRule, OnePageUpOrDownWithinTheBar)
{
    // Page 30, maximum 100.
    for (const WheelCase& turn :
         {WheelCase{50, 120, 20}, WheelCase{20, 120, 0}, WheelCase{30, 1, 0},
          WheelCase{50, -120, 80}, WheelCase{80, -120, 100}, WheelCase{50, 0, 80}}) {
        EXPECT_EQ(wheelPosition(turn.position, 30, 100, turn.delta), turn.expected)
            << turn.position << " " << turn.delta;
    }

    QWidget window;
    QScrollBar bar(&window); // a child not hidden counts as visible, as before showing
    bar.setRange(0, 100);
    bar.setPageStep(30);
    bar.setValue(50);
    EXPECT_EQ(FormMouseWheel(bar, -120), 80);
    EXPECT_EQ(bar.value(), 80);
    bar.hide();
    EXPECT_EQ(FormMouseWheel(bar, 120), std::nullopt);
    EXPECT_EQ(bar.value(), 80);
}

} // namespace
