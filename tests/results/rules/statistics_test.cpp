// The statistics counting on one database: which plans a range takes, expected and actual
// examinees per paper and unit, the pass rate and the average as the list shows them.
#include "platform/core/Text.h"
#include "results/rules/ScoreStatistics.h"
#include "tests/results/rules/statistics_fixture.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using statistics::StatisticsRequest;
using statistics::StatisticsRow;

const QString kStart = "2026-01-05 08:00";
const QString kEnd = "2026-01-05 12:00";

QStringList row(const QString& plan, const QString& paper, const QString& unit, int expected,
                int sat, const QString& rate, const QString& average, const QString& start = kStart,
                const QString& end = kEnd)
{
    return StatisticsRow{plan, start, end, paper, unit, expected, sat, rate, average}.cells();
}

QList<QStringList> badMarkRows()
{
    const QString start = "2026-01-06 08:00";
    const QString end = "2026-01-06 09:00";
    // 一班 has a result against a pass mark that does not read: its row is dropped.
    return {row("分数线错", "丙卷", "总部", 1, 0, "0.00%", "0.00", start, end),
            row("分数线错", "丙卷", "一分部", 3, 0, "0.00%", "0.00", start, end),
            row("分数线错", "丙卷", "二分部", 1, 0, "0.00%", "0.00", start, end)};
}

QList<QStringList> safetyRowsOfSubtree()
{
    return {row("安规考试", "甲卷", "总部", 1, 0, "0.00%", "0.00"),
            row("安规考试", "甲卷", "一分部", 3, 3, "66.67%", "58.33"),
            row("安规考试", "甲卷", "一班", 2, 2, "100.00%", "72.50"),
            row("安规考试", "甲卷", "二分部", 1, 0, "0.00%", "0.00"),
            // p1 is listed twice: expected, sat and passed twice, 80 + 50 + 80.
            row("安规考试", "乙卷", "一分部", 3, 3, "66.67%", "70.00"),
            row("安规考试", "乙卷", "一班", 1, 0, "0.00%", "0.00")};
}

struct RunCase {
    const char* name;
    StatisticsRequest request;
    QList<QStringList> rows;
};

class StatisticsRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(StatisticsRun, CountsThePlansPapersAndUnits)
{
    statisticstest::StatisticsData data;
    QList<QStringList> rows;
    for (const StatisticsRow& counted :
         statistics::countStatistics(data.connection(), GetParam().request))
        rows << counted.cells();
    EXPECT_EQ(rows, GetParam().rows);
}

const QDate kFirstDay(2026, 1, 5);
const QDate kSecondDay(2026, 1, 6);

INSTANTIATE_TEST_SUITE_P(
    Cases, StatisticsRun,
    ::testing::Values(
        // Newest plan first; the unreadable plan, the plan in state 1 and the plans outside the
        // range are passed over; a unit with nobody expected has no row.
        RunCase{"SubtreeFromTheTop",
                {kFirstDay, kSecondDay, "10", "总部", true},
                badMarkRows() + safetyRowsOfSubtree()},
        // Unticked: the unit alone under the combo's text, level marks included.
        RunCase{"OneUnitUnderItsComboText",
                {kFirstDay, kFirstDay, "1001", "  : 一分部", false},
                {row("安规考试", "甲卷", "  : 一分部", 3, 3, "66.67%", "58.33"),
                 row("安规考试", "乙卷", "  : 一分部", 3, 3, "66.67%", "70.00")}},
        RunCase{"SubtreeOfASubUnit",
                {kFirstDay, kFirstDay, "1001", "  : 一分部", true},
                {row("安规考试", "甲卷", "一分部", 3, 3, "66.67%", "58.33"),
                 row("安规考试", "甲卷", "一班", 2, 2, "100.00%", "72.50"),
                 row("安规考试", "乙卷", "一分部", 3, 3, "66.67%", "70.00"),
                 row("安规考试", "乙卷", "一班", 1, 0, "0.00%", "0.00")}},
        RunCase{"UnitWithoutPersons", {kFirstDay, kSecondDay, "1003", "三分部", false}, {}},
        // The plan starting on the first day at 08:00 is inside a range from that day on.
        RunCase{
            "RangeStartsAfterThePlan", {kSecondDay, kSecondDay, "10", "总部", true}, badMarkRows()},
        RunCase{"RangeEndsBeforeThePlans",
                {QDate(2026, 1, 1), QDate(2026, 1, 4), "10", "总部", true},
                {}},
        RunCase{"NoUnitChosen", {kFirstDay, kSecondDay, {}, {}, true}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Person keys and unit codes that differ only after trimming, stored in an order where the index
// lists a key's later result first: the first result by ID counts.
TEST(StatisticsKeys, MatchAfterTrimmingAndTakeTheFirstResultById)
{
    Fixture database;
    database.unit("10", "总部").person("p1", "u1", "甲", "pw", "10");
    database.person("p2\t", "u2", "乙", "pw", "10 ");
    db::Connection& c = database.connection();
    const QString plan = "202601050000000001";
    statisticstest::addPlan(c, plan, "安规考试", "2", "2026-01-05", "08:00", "2026-01-05", "12:00");
    statisticstest::addPaper(c, plan, "A1", "甲卷", "60", "-1");
    statisticstest::addPaper(c, plan, "B1", "乙卷", "60", "0");
    statisticstest::addResult(c, plan, "A1", "p1 ", 90);
    statisticstest::addResult(c, plan, "A1", "p1", 40);
    statisticstest::addResult(c, plan, "A1", "p2", 70);
    statisticstest::listPerson(c, plan, "B1", "p2\t");
    statisticstest::addResult(c, plan, "B1", "p2 ", 50);

    QList<QStringList> rows;
    for (const StatisticsRow& counted :
         statistics::countStatistics(c, {kFirstDay, kFirstDay, "10", "总部", false}))
        rows << counted.cells();
    EXPECT_EQ(rows, (QList<QStringList>{row("安规考试", "甲卷", "总部", 2, 2, "100.00%", "80.00"),
                                        row("安规考试", "乙卷", "总部", 1, 1, "0.00%", "50.00")}));
}

struct KeyCase {
    const char* name;
    std::string_view left;
    std::string_view right;
    bool equal;
};

class ComparableKey : public ::testing::TestWithParam<KeyCase> {};

// The keys compare as the texts read from the database compare once trimmed.
TEST_P(ComparableKey, EqualExactlyWhenTheTrimmedTextsAre)
{
    const QByteArray left(GetParam().left.data(), qsizetype(GetParam().left.size()));
    const QByteArray right(GetParam().right.data(), qsizetype(GetParam().right.size()));
    EXPECT_EQ(platform::trimTrailing(QString::fromUtf8(left)) ==
                  platform::trimTrailing(QString::fromUtf8(right)),
              GetParam().equal);
    QByteArray leftSpare;
    QByteArray rightSpare;
    EXPECT_EQ(statistics::comparableKey(left, leftSpare).toByteArray() ==
                  statistics::comparableKey(right, rightSpare).toByteArray(),
              GetParam().equal);
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, ComparableKey,
    ::testing::Values(KeyCase{"TrailingBlanksAndControls", "p1", "p1 \t\r\n\0"sv, true},
                      KeyCase{"LeadingBlank", "p1", " p1", false},
                      KeyCase{"InnerNul", "p1", "p1\0x"sv, false},
                      KeyCase{"Case", "p1", "P1", false}, KeyCase{"Blanks", "", "  ", true},
                      KeyCase{"Chinese", "张三", "张三 \x01", true},
                      KeyCase{"ChineseDiffers", "张三", "张四", false},
                      KeyCase{"Composed", "\xC3\xA9", "e\xCC\x81", false},
                      KeyCase{"InvalidBytes", "a\xC3", "a\xFF ", true},
                      KeyCase{"CutSequenceBeforeABlank", "a\xE5\xBC ", "a\xFF\xFE", true},
                      KeyCase{"InvalidAgainstAscii", "a\xC3", "a", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RangeCase {
    const char* start;
    const char* end;
    bool inside;
};

class PlanRange : public ::testing::TestWithParam<RangeCase> {};

// Whole days from 2026-01-05 to 2026-01-06.
TEST_P(PlanRange, TakesWholeDays)
{
    EXPECT_EQ(statistics::planInRange(GetParam().start, GetParam().end, kFirstDay, kSecondDay),
              GetParam().inside)
        << GetParam().start << " " << GetParam().end;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlanRange,
                         ::testing::Values(RangeCase{"2026-01-05 00:00", "2026-01-06 23:59", true},
                                           RangeCase{"2026-01-05 08:00:30", "2026-01-06 09:00",
                                                     true},
                                           RangeCase{"2026-1-5 8:00", "2026-1-6 9:00", true},
                                           RangeCase{"2026-01-04 23:59", "2026-01-05 09:00", false},
                                           RangeCase{"2026-01-05 08:00", "2026-01-07 00:00", false},
                                           RangeCase{"2026-01-05 25:61", "2026-01-05 09:00", false},
                                           RangeCase{"2026-01-05 08:00", "2026-01-05", false},
                                           RangeCase{" ", "2026-01-05 09:00", false}));

} // namespace
