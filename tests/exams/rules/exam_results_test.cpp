// Storing a handed-in attempt: the rows as written, all or nothing, and a second attempt refused.
#include "exams/rules/ExamResults.h"
#include "tests/fixtures/Fixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the query with its bound values and returns the first row's columns as text, or an empty
// list when there is no row.
QStringList row(db::Connection& connection, const QString& sql, const QVariantList& values = {})
{
    db::Query query(connection, sql, values);
    QStringList texts;
    if (query.next()) {
        for (int column = 0; column < query.columnCount(); ++column)
            texts << query.text(column);
    }
    return texts;
}

class StoringAttempts : public testing::Test {
protected:
    StoringAttempts()
    {
        // The choice content holds a quote, and the written own answer is SQL-like text. The
        // stored rows must give both back unchanged.
        ShiTi choice;
        choice.QuestionType = 0;
        choice.QuestionId = "q1";
        choice.Content = "单选'题";
        choice.Answer = "B";
        choice.OwnAnswer = "B";
        choice.K = {"甲", "乙"};
        choice.Points = 40;
        choice.Score = 40;
        ShiTi written;
        written.QuestionType = 6;
        written.QuestionId = "q2";
        written.Content = "简答";
        written.Answer = "停电验电";
        written.OwnAnswer = "'); drop table 成绩; --";
        written.K = {"停电", "验电"};
        written.P = {"40", "60"};
        written.Points = 20;
        questions = {choice, written};
        // Plan, paper, person, start, end, the score 40 and the pass mark 60; below the pass mark
        // the stored pass state is "0".
        attempt = {"PL1",
                   "PA1",
                   "L1",
                   QDateTime(QDate(2026, 5, 10), QTime(9, 1, 2)),
                   QDateTime(QDate(2026, 5, 10), QTime(9, 40, 5)),
                   40,
                   60};
    }

    Fixture db;
    std::vector<ShiTi> questions;
    ExamAttempt attempt;
};

TEST_F(StoringAttempts, OneResultRowAndOneRowPerQuestionUnderTheAttemptKey)
{
    ASSERT_EQ(storeAttempt(db.connection(), attempt, questions), StoreOutcome::Stored);
    const QStringList result =
        row(db.connection(), "select 计划ID, 试卷ID, 人员ID, 开始时间, 结束时间, 得分, 及格状态, "
                             "成绩确认, 历史ID from 成绩");
    // Nine columns: the times are written with seconds, pass state and confirmation are "0", and
    // the last column is the 18-character id shared by the attempt's history rows.
    ASSERT_EQ(result.size(), 9);
    EXPECT_EQ(result.mid(0, 8), (QStringList{"PL1", "PA1", "L1", "2026-05-10 09:01:02",
                                             "2026-05-10 09:40:05", "40", "0", "0"}));
    const QString histId = result.at(8);
    EXPECT_EQ(histId.size(), 18);
    EXPECT_EQ(db.count("历史试卷"), 2);
    // K2 reads empty because the choice question was given only two keywords.
    EXPECT_EQ(row(db.connection(),
                  "select 类型, 答案, K0, K1, K2, 内容, 自己答案, 分数, 得分 from 历史试卷 where "
                  "试卷编号 = ? order by ID",
                  {histId}),
              (QStringList{"0", "B", "甲", "乙", "", "单选'题", "B", "40", "40"}));
    // Descending order by ID picks the written question's row, stored after the choice row.
    EXPECT_EQ(row(db.connection(),
                  "select 类型, P0, P1, 自己答案, 分数, 得分 from 历史试卷 where 试卷编号 = ? "
                  "order by ID desc",
                  {histId}),
              (QStringList{"6", "40", "60", "'); drop table 成绩; --", "20", "0"}));
}

TEST_F(StoringAttempts, PassStateAtThePassMark)
{
    // Each round uses its own paper number so the earlier stored attempt does not get the next one
    // refused. 60 and 61 pass, 59 does not.
    for (const auto& [score, pass] : {std::pair{60, "1"}, std::pair{59, "0"}, std::pair{61, "1"}}) {
        attempt.PaperNo = QString::number(score);
        attempt.ExamScore = score;
        ASSERT_EQ(storeAttempt(db.connection(), attempt, questions), StoreOutcome::Stored);
        EXPECT_EQ(
            row(db.connection(), "select 及格状态 from 成绩 where 试卷ID = ?", {attempt.PaperNo}),
            QStringList{pass})
            << score;
    }
}

TEST_F(StoringAttempts, AFailureLeavesNoRowAndTheRetryStoresOnce)
{
    // The trigger aborts only the second, written history row, so the result row and the first
    // history row must be undone with it.
    db.connection().execute("create trigger fail_history before insert on 历史试卷 when "
                            "new.类型 = '6' begin select raise(abort, 'disk full'); end");
    EXPECT_EQ(storeAttempt(db.connection(), attempt, questions), StoreOutcome::Failed);
    EXPECT_EQ(db.count("成绩"), 0);
    EXPECT_EQ(db.count("历史试卷"), 0);

    // The failed store left no result row, so the retry is not refused and stores exactly once.
    db.connection().execute("drop trigger fail_history");
    EXPECT_EQ(storeAttempt(db.connection(), attempt, questions), StoreOutcome::Stored);
    EXPECT_EQ(db.count("成绩"), 1);
    EXPECT_EQ(db.count("历史试卷"), 2);
}

TEST_F(StoringAttempts, ASecondAttemptAtThePlanPaperIsRefusedAndWritesNothing)
{
    ASSERT_EQ(storeAttempt(db.connection(), attempt, questions), StoreOutcome::Stored);
    // The same plan, paper and person are refused, and the counts stay as after the first store.
    EXPECT_EQ(storeAttempt(db.connection(), attempt, questions), StoreOutcome::Refused);
    EXPECT_EQ(db.count("成绩"), 1);
    EXPECT_EQ(db.count("历史试卷"), 2);
}

} // namespace
