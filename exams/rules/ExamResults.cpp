// The hand-in's rows, written together so that a failure leaves nothing to retry around.
#include "exams/rules/ExamResults.h"

#include "platform/core/db/Connection.h"
#include "platform/core/db/PreparedStatement.h"
#include "shared/rules/RecordId.h"

QString resultTime(const QDateTime& moment)
{
    // The time has seconds and a 24-hour clock, for example "… 14:05:09".
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

void insertRows(db::Connection& connection, const ExamAttempt& attempt,
                const std::vector<ShiTi>& questions)
{
    // A single new ID links the attempt. It goes into 成绩.历史ID and into the 试卷编号 of every 历史试卷 row.
    const QString histId = NewRecordId();
    // A score equal to the pass score passes, so 60 against 60 gives "1".
    const QString pass =
        attempt.ExamScore >= attempt.PassScore ? QStringLiteral("1") : QStringLiteral("0");
    connection.execute(
        QStringLiteral(
            "insert into 成绩 (计划ID, 试卷ID, 人员ID, 历史ID, 开始时间, 结束时间, 得分, "
            "及格状态, 成绩确认) values (?, ?, ?, ?, ?, ?, ?, ?, '0')"),
        {attempt.PlanId, attempt.PaperNo, attempt.EmpNo, histId, resultTime(attempt.StartTime),
         resultTime(attempt.EndTime), attempt.ExamScore, pass});
    // The statement is prepared once and executed once per question.
    db::PreparedStatement insertQuestion(
        connection,
        QStringLiteral("insert into 历史试卷 (试卷编号, 类型, 答案, K0, K1, K2, K3, K4, K5, K6, "
                       "K7, K8, K9, P0, P1, "
                       "P2, P3, P4, P5, P6, P7, P8, P9, 内容, 自己答案, 分数, 得分) values (?, ?, "
                       "?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const ShiTi& question : questions) {
        // The statement has 27 placeholders: three leading values, then K, then P, then four
        // trailing values. K and P together must therefore supply 20 values, in K0..K9 then P0..P9
        // order.
        QVariantList values{histId, QString::number(question.QuestionType), question.Answer};
        for (const QString& keyword : question.K)
            values << keyword;
        for (const QString& share : question.P)
            values << share;
        values << question.Content << question.OwnAnswer << question.Points << question.Score;
        insertQuestion.execute(values);
    }
}

} // namespace

StoreOutcome storeAttempt(db::Connection& connection, const ExamAttempt& attempt,
                          const std::vector<ShiTi>& questions)
{
    try {
        // Commit runs only after the 成绩 row and every 历史试卷 row were inserted, so any throw skips
        // it.
        db::Transaction transaction(connection);
        insertRows(connection, attempt, questions);
        transaction.commit();
        return StoreOutcome::Stored;
    } catch (const std::exception&) {
        // The unique index refuses a second attempt; anything else may pass on a later try.
        try {
            // After a failure, the code looks for an existing 成绩 row of the same plan, paper and
            // person. Finding one reports Refused instead of Failed.
            db::Query stored(connection,
                             QStringLiteral("select 1 from 成绩 where 计划ID = ? and 试卷ID = ? "
                                            "and 人员ID = ? limit 1"),
                             {attempt.PlanId, attempt.PaperNo, attempt.EmpNo});
            if (stored.next())
                return StoreOutcome::Refused;
        } catch (const std::exception&) {
        }
        // Both a failed insert with no existing row and a failing check end here.
        return StoreOutcome::Failed;
    }
}
