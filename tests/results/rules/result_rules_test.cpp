// The rules behind the result windows: which plans have ended, the duration and pass texts, the
// type names of the review, the typed score and the preset pass choice.
#include "results/rules/ResultRules.h"

#include <gtest/gtest.h>

namespace {

using namespace results;

// planHasEnded is checked against a fixed now of 2026-03-10 14:30. A plan has ended once its end
// date and minute is at or before now. An end whose date or time does not read counts as not
// ended: an empty part, month 13 or a non-date text.
TEST(PlanEnd, EndsAtItsEndMinuteAndNotBefore)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(14, 30));
    struct Case {
        const char* date;
        const char* time;
        bool ended;
    };
    // Worked cases: an end of 14:31 on the same day is one minute ahead, so false; an end of 14:29
    // is one minute behind, so true; the next midnight is still ahead, so false.
    const Case cases[] = {
        {"2026-03-09", "14:30", true},  // yesterday
        {"2026-03-10", "14:30", true},  // exactly now
        {"2026-03-10", "14:31", false}, // in one minute
        {"2026-03-10", "14:29", true},  {"2026-03-11", "00:00", false},
        {"2026-03-10", "", false}, // unreadable ends are passed over
        {"", "14:30", false},           {"2026-13-01", "10:00", false},
        {"昨天", "10:00", false},
    };
    // The streamed date and time name the failing case, because a table loop otherwise reports
    // only the EXPECT line.
    for (const Case& c : cases)
        EXPECT_EQ(planHasEnded(c.date, c.time, now), c.ended) << c.date << " " << c.time;
}

// The seconds of now count, while the end minute has none. At 14:30:01 an end of 14:30 lies one
// second behind, so it has ended. At 14:29:59 it lies one second ahead, so it has not.
TEST(PlanEnd, CountsSecondsOfThePresentMoment)
{
    const QDateTime justAfter(QDate(2026, 3, 10), QTime(14, 30, 1));
    const QDateTime justBefore(QDate(2026, 3, 10), QTime(14, 29, 59));
    EXPECT_TRUE(planHasEnded("2026-03-10", "14:30", justAfter));
    EXPECT_FALSE(planHasEnded("2026-03-10", "14:30", justBefore));
}

// durationText shows the difference as hours, minutes and seconds of a day, so whole days drop:
// 09:00 to 10:00 the next day is 25 hours and shows 01:00:00. Each of these gives an empty text:
// an end before the start, an empty side, a time without seconds or an unreadable date.
TEST(Duration, ShowsHoursOfTheDayOfTheDifference)
{
    struct Case {
        const char* start;
        const char* end;
        const char* shown;
    };
    // Across midnight: 23:59:30 to 00:00:15 is 30 + 15 = 45 seconds, shown as 00:00:45.
    const Case cases[] = {
        {"2026-01-05 09:00:00", "2026-01-05 10:02:03", "01:02:03"},
        {"2026-01-05 09:00:00", "2026-01-05 09:00:00", "00:00:00"},
        {"2026-01-05 09:00:00", "2026-01-06 10:00:00", "01:00:00"}, // 25 hours wrap
        {"2026-01-05 23:59:30", "2026-01-06 00:00:15", "00:00:45"},
        {"2026-01-05 10:00:00", "2026-01-05 09:59:59", ""}, // end before start
        {"2026-01-05 09:00:00", "", ""},
        {"", "2026-01-05 09:00:00", ""},
        {"2026-01-05 09:00", "2026-01-05 10:00:00", ""},
        {"昨天", "2026-01-05 10:00:00", ""},
        // A change of daylight saving time in between does not count: the texts are wall clock.
        {"2026-03-29 01:00:00", "2026-03-29 04:00:00", "03:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(durationText(c.start, c.end), c.shown) << c.start << " → " << c.end;
}

// passText gives 及格 for "1" alone; every other state reads 不及格, the empty and unknown ones
// included.
TEST(ResultTexts, PassStateAndQuestionType)
{
    EXPECT_EQ(passText("1"), "及格");
    for (const char* state : {"0", "", "2", "x"})
        EXPECT_EQ(passText(state), "不及格") << state;

    // The codes 0 to 8 index this list in order, so each code is tied to its name by its position.
    const QStringList names{"单选题",   "多选题", "判断题", "改错题",  "填空题",
                            "名词解释", "简答题", "问答题", "案例分析"};
    for (int code = 0; code < names.size(); ++code)
        EXPECT_EQ(questionTypeText(QString::number(code)), names[code]);
    // Codes outside 0 to 8, the empty text and non-numeric texts come back unchanged rather than
    // as an empty name.
    for (const char* other : {"9", "", "10", "a", "-1"})
        EXPECT_EQ(questionTypeText(other), other);
}

// typedScore accepts only plain digits that fit an int. Leading zeros are read, so "007" is 7. A
// sign, a leading blank, a letter, an empty text or a value past 2147483647 gives no score.
TEST(ResultTexts, TypedScoreAndPresetPassChoice)
{
    const std::pair<const char*, std::optional<int>> scores[] = {
        {"", std::nullopt},
        {"0", 0},
        {"52", 52},
        {"007", 7},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"99999999999", std::nullopt},
        {"1a", std::nullopt},
        {"-3", std::nullopt},
        {" 5", std::nullopt},
    };
    for (const auto& [typed, score] : scores)
        EXPECT_EQ(typedScore(typed), score) << typed;

    // passChoice maps "0" and "1" to the same numbers and any other state to no choice.
    const std::pair<const char*, std::optional<int>> states[] = {
        {"0", 0}, {"1", 1}, {"2", std::nullopt}, {"", std::nullopt}, {"是", std::nullopt},
    };
    for (const auto& [state, choice] : states)
        EXPECT_EQ(passChoice(state), choice) << state;
}

// With plan and person text set, the query joins 计划 and then 人员 to 成绩, with the plan condition
// first. Each text becomes a %…% like pattern bound as a parameter. The dates span the first day's
// 00:00:00 to the last day's 23:59:59.
TEST(ScoreSearchText, PlanConditionFirstThenThePersonJoined)
{
    ScoreSearch search;
    search.planText = "安规";
    search.personText = "张";
    search.firstDate = QDate(2026, 1, 1);
    search.lastDate = QDate(2026, 1, 31);
    const ListQuery query = scoreSearchQuery(search);
    EXPECT_TRUE(query.sql.startsWith(
        "select 成绩.*, 计划.标题 from 成绩, 计划, 人员 where "
        "成绩确认 = '1' and unlikely(计划.标题 like ?) and 计划.ID = 成绩.计划ID and "
        "unlikely(人员.姓名 like ?) and 人员.人员编号 = 成绩.人员ID"));
    EXPECT_TRUE(query.sql.endsWith(" order by 成绩.id desc"));
    // The parameters follow the placeholders in order: plan pattern, person pattern, then the two
    // date bounds.
    EXPECT_EQ(query.params,
              QVariantList({"%安规%", "%张%", "2026-01-01 00:00:00", "2026-01-31 23:59:59"}));

    // Without plan or person text no table is joined and 成绩 is read alone. The pass state is bound
    // last, after the dates, as a string.
    const ListQuery plain = scoreSearchQuery(
        {.firstDate = QDate(2026, 1, 1), .lastDate = QDate(2026, 1, 1), .passState = "0"});
    EXPECT_TRUE(plain.sql.startsWith("select * from 成绩 where 成绩确认 = '1' and"));
    EXPECT_EQ(plain.params,
              QVariantList({"2026-01-01 00:00:00", "2026-01-01 23:59:59", QString("0")}));
}

} // namespace
