// The clocks the system reads: the local date and time, and the monotonic count, each replaced
// by tests through one seam.
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

namespace {

// With a fixed clock, now() and today() both follow it. An empty function restores the real clock,
// which reads later than the fixed 2001 time.
TEST(WallClock, TestsReplaceItAndAnEmptyClockRestoresTheRealOne)
{
    const QDateTime fixed(QDate(2001, 2, 3), QTime(4, 5));
    platform::setWallClockForTesting([fixed] { return fixed; });
    EXPECT_EQ(platform::now(), fixed);
    EXPECT_EQ(platform::today(), QDate(2001, 2, 3));
    platform::setWallClockForTesting({});
    EXPECT_GT(platform::now(), fixed);
}

// Two readings in a row never decrease. A replacement that returns empty makes the reading empty,
// and 42 comes back as is. The empty function restores the real counter, which must be at or past
// the second reading; value_or(0) makes an unreadable counter fail the check.
TEST(MonotonicClock, NeverGoesBackAndTestsReplaceIt)
{
    const std::optional<qint64> first = platform::monotonicNanoseconds();
    const std::optional<qint64> second = platform::monotonicNanoseconds();
    ASSERT_TRUE(first && second);
    EXPECT_GE(*second, *first);

    platform::setMonotonicClockForTesting([] { return std::optional<qint64>(); });
    EXPECT_FALSE(platform::monotonicNanoseconds()) << "a counter that cannot be read";
    platform::setMonotonicClockForTesting([] { return std::optional<qint64>(42); });
    EXPECT_EQ(platform::monotonicNanoseconds(), 42);
    platform::setMonotonicClockForTesting({});
    EXPECT_GE(platform::monotonicNanoseconds().value_or(0), *second);
}

} // namespace
