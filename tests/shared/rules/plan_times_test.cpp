// A plan's stored date and time read one way by the login, the exam offer, marking and statistics.
#include "shared/rules/PlanTimes.h"

#include <gtest/gtest.h>

namespace {

using plantimes::readPlanTime;

TEST(PlanTimes, ReadsMinutesOrSecondsAndPassesOverTheRest)
{
    struct Case {
        const char* text;
        QDateTime read; // invalid: does not read
    };
    // Each case pairs an input with its expected reading, and a default QDateTime marks a text
    // that must not read at all.
    const QDate day(2026, 5, 10);
    const Case cases[] = {
        {"2026-05-10 08:00", QDateTime(day, QTime(8, 0))},
        {"2026-05-10 08:00:00", QDateTime(day, QTime(8, 0))},
        {"2026-05-10 23:59:59", QDateTime(day, QTime(23, 59, 59))},
        {"2026-5-1 8:05", QDateTime(QDate(2026, 5, 1), QTime(8, 5))},
        {" 2026-05-10 08:00 ", QDateTime(day, QTime(8, 0))},
        {"2026-05-10 8点", {}},
        {"2026-05-10", {}},
        {"08:00", {}},
        {"", {}},
        {"2026-05-10 24:00", {}},
        {"2026-05-10 08:60", {}},
        {"2026-05-10 08:00:60", {}},
        {"2026-02-30 08:00", {}},
        {"2026-05-10 8:5", {}},
        {"2026-05-10 08:00:0", {}},
        {"2026-05-10  08:00", {}},
        {"2026-05-10T08:00", {}},
        {"2026-05-10 08:00:00.5", {}},
        {"２０２６-05-10 08:00", {}},
    };
    for (const Case& c : cases) {
        const std::optional<QDateTime> read = readPlanTime(QString::fromUtf8(c.text));
        if (c.read.isValid()) {
            // ASSERT ends the case here, so an empty optional is never dereferenced on the next
            // line.
            ASSERT_TRUE(read) << c.text;
            // The reading must equal wallClock of the expected date and time, not the bare
            // QDateTime built in the table.
            EXPECT_EQ(*read, plantimes::wallClock(c.read)) << c.text;
        } else {
            EXPECT_FALSE(read) << c.text;
        }
    }
    // The date and time may also come as two texts; a time with ":00" seconds reads the same as
    // the joined minutes-only text.
    EXPECT_EQ(readPlanTime("2026-05-10", "08:00:00"), readPlanTime("2026-05-10 08:00"));
    // A date with an empty time does not read, just as the lone date "2026-05-10" does not.
    EXPECT_FALSE(readPlanTime("2026-05-10", ""));
}

} // namespace
