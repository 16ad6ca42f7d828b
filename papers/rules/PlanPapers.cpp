// Plan papers stored and read back.
#include "papers/rules/PlanPapers.h"

#include "platform/core/db/Connection.h"
#include "shared/rules/RecordId.h"

#include <optional>

namespace planpapers {

namespace {

// A stored number as text; none when it is no decimal whole number.
std::optional<int> wholeNumber(const db::Query& row, const QString& column)
{
    // The column is read as text and trimmed before toInt, so " 3" reads as 3, while an empty or
    // non-numeric value gives no number.
    bool ok = false;
    const int number = row.text(column).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

// Reading stops at a number that does not read.
struct Unreadable {};

int readNumber(const db::Query& row, const QString& column)
{
    const std::optional<int> number = wholeNumber(row, column);
    // The throw unwinds to the loader's catch. That catch keeps what was already read and drops
    // the record in progress.
    if (!number)
        throw Unreadable{};
    return *number;
}

} // namespace

bool readPlan(db::Connection& connection, const QString& planId, PlanRecord& plan)
{
    db::Query row(connection, QStringLiteral("select * from 计划 where ID = ?"), {planId});
    // A missing plan returns false and leaves `plan` as it was.
    if (!row.next())
        return false;
    plan.id = row.text(QStringLiteral("ID"));
    plan.title = row.text(QStringLiteral("标题"));
    plan.maker = row.text(QStringLiteral("制订人"));
    plan.startDate = row.text(QStringLiteral("开始日期"));
    plan.startTime = row.text(QStringLiteral("开始时间"));
    plan.endDate = row.text(QStringLiteral("结束日期"));
    plan.endTime = row.text(QStringLiteral("结束时间"));
    plan.description = row.text(QStringLiteral("说明"));
    plan.state = row.text(QStringLiteral("执行状态"));
    return true;
}

void LoadPlanPersons(db::Connection& connection, const QString& planId, JiHua& paper)
{
    // Cleared first, so a read that fails leaves an empty list and a count of 0 rather than the
    // persons from before.
    paper.PersonIds.clear();
    paper.PersonCount = 0;
    try {
        db::Query rows(connection,
                       QStringLiteral("select * from 考试人员 where 计划ID = ? and 试卷编号 = ? "
                                      "order by id desc"),
                       {planId, paper.PaperNo});
        while (rows.next()) {
            paper.PersonIds << rows.text(QStringLiteral("人员"));
            // The count follows the list, so it ends at the number of 考试人员 rows for this plan and
            // paper number.
            paper.PersonCount = int(paper.PersonIds.size());
        }
    } catch (const db::Error&) {
    }
}

void LoadPaperRules(db::Connection& connection, const QString& paperNo, shijuan& paper)
{
    // Rules are loaded only into an empty list. A paper whose rules are already in memory keeps
    // them, and a second call does nothing.
    if (!paper.Rules.empty())
        return;
    try {
        db::Query rows(connection, QStringLiteral("select * from 试卷规则 where 试卷编号 = ?"),
                       {paperNo});
        while (rows.next()) {
            ShiJuanGuize rule;
            rule.BookId = rows.text(QStringLiteral("书本"));
            rule.SpecialtyId = rows.text(QStringLiteral("专业"));
            // 题型 and 难度 must be whole numbers, or reading stops with the rules read so far kept.
            // 分数 and 题量 are read through integer() instead.
            rule.QuestionType = readNumber(rows, QStringLiteral("题型"));
            rule.PointsEach = rows.integer(QStringLiteral("分数"));
            rule.QuestionCount = rows.integer(QStringLiteral("题量"));
            rule.Difficulty = readNumber(rows, QStringLiteral("难度"));
            paper.Rules.push_back(rule);
        }
    } catch (const db::Error&) {
    } catch (const Unreadable&) {
    }
}

std::vector<shijuan> LoadPlanPapers(db::Connection& connection, const QString& planId)
{
    std::vector<shijuan> papers;
    try {
        // The papers, their persons and their rules are all read within one read transaction.
        db::ReadTransaction reading(connection);
        db::Query rows(connection,
                       QStringLiteral("select * from 考试试卷 where 计划ID = ? order by id desc"),
                       {planId});
        while (rows.next()) {
            shijuan paper;
            paper.Info.PaperSource = readNumber(rows, QStringLiteral("试卷类型"));
            paper.Info.PaperNo = rows.text(QStringLiteral("试卷编号"));
            paper.Info.PaperName = rows.text(QStringLiteral("试卷名称"));
            paper.Info.TotalScore = readNumber(rows, QStringLiteral("总分数"));
            paper.Info.PassScore = readNumber(rows, QStringLiteral("及格分数"));
            paper.Info.ExamMinutes = readNumber(rows, QStringLiteral("考试时间"));
            // A stored 是否全部 of -1 marks a paper for everyone: PersonCount becomes -1 and no
            // persons are read. Any other value loads the persons and their count.
            if (readNumber(rows, QStringLiteral("是否全部")) == -1)
                paper.Info.PersonCount = -1;
            else
                LoadPlanPersons(connection, planId, paper.Info);
            // Only a drawn paper, source 1, has rules.
            if (paper.Info.PaperSource == 1)
                LoadPaperRules(connection, paper.Info.PaperNo, paper);
            papers.push_back(std::move(paper));
        }
    } catch (const db::Error&) {
    } catch (const Unreadable&) {
    }
    // On a database error or an unreadable number, the papers completed before it are returned,
    // newest first. The paper being read at that point is lost.
    return papers;
}

namespace {

void writePapers(db::Connection& connection, const QString& planId,
                 const std::vector<shijuan>& papers)
{
    // Rules of drawn papers the plan had before: a paper removed from the list in memory, or
    // one that is no longer drawn, keeps no rules under its old number.
    QStringList earlierDrawn;
    {
        // The earlier drawn numbers are read before 考试试卷 is cleared, because that delete removes
        // the only record of them. The block ends the query before the deletes start.
        db::Query rows(connection,
                       QStringLiteral("select 试卷编号 from 考试试卷 where 计划ID = ? and "
                                      "试卷类型 = '1'"),
                       {planId});
        while (rows.next())
            earlierDrawn << rows.text(0);
    }
    for (const QString& paperNo : earlierDrawn)
        connection.execute(QStringLiteral("delete from 试卷规则 where 试卷编号 = ?"), {paperNo});

    // The plan's papers and persons are rewritten from the list: everything under the plan is
    // deleted, then each paper is inserted again.
    connection.execute(QStringLiteral("delete from 考试试卷 where 计划ID = ?"), {planId});
    connection.execute(QStringLiteral("delete from 考试人员 where 计划ID = ?"), {planId});
    for (const shijuan& paper : papers) {
        const JiHua& info = paper.Info;
        connection.execute(
            QStringLiteral("INSERT INTO 考试试卷(计划ID,试卷类型,试卷编号,试卷名称,总分数,及格分数,"
                           "考试时间,是否全部) VALUES(?,?,?,?,?,?,?,?)"),
            {planId, QString::number(info.PaperSource), info.PaperNo, info.PaperName,
             info.TotalScore, info.PassScore, info.ExamMinutes, info.PersonCount});
        // PersonCount also fills 是否全部. A value of -1, meaning everyone, inserts no persons, while
        // a positive count inserts each entry of PersonIds.
        if (info.PersonCount > 0) {
            for (const QString& person : info.PersonIds)
                connection.execute(
                    QStringLiteral("INSERT INTO 考试人员(计划ID,试卷编号,人员) VALUES(?,?,?)"),
                    {planId, info.PaperNo, person});
        }
        if (info.PaperSource == 1) {
            // Rules are keyed by paper number alone, so any rules already under this number are
            // deleted before this paper's rules are inserted.
            connection.execute(QStringLiteral("delete from 试卷规则 where 试卷编号 = ?"),
                               {info.PaperNo});
            for (const ShiJuanGuize& rule : paper.Rules)
                connection.execute(
                    QStringLiteral("INSERT INTO 试卷规则(试卷编号,书本,专业,题型,难度,题量,分数) "
                                   "VALUES(?,?,?,?,?,?,?)"),
                    {info.PaperNo, rule.BookId, rule.SpecialtyId,
                     QString::number(rule.QuestionType), QString::number(rule.Difficulty),
                     rule.QuestionCount, rule.PointsEach});
        }
    }
}

} // namespace

bool SavePlan(db::Connection& connection, bool adding, PlanRecord& plan,
              const std::vector<shijuan>& papers)
{
    try {
        db::Transaction transaction(connection);
        // A new plan gets a fresh key from NewRecordId, while a modification keeps plan.id. 制订人 is
        // written only when adding.
        const QString key = adding ? NewRecordId() : plan.id;
        int written = 0;
        if (adding)
            written = connection.execute(
                QStringLiteral(
                    "INSERT INTO 计划(ID, 标题,制订人,开始日期,开始时间,结束日期,结束时间,"
                    "说明,执行状态) VALUES(?,?,?,?,?,?,?,?,?)"),
                {key, plan.title, plan.maker, plan.startDate, plan.startTime, plan.endDate,
                 plan.endTime, plan.description, plan.state});
        else
            written = connection.execute(
                QStringLiteral("UPDATE 计划 set 标题=?, 开始日期=?, 开始时间=?, 结束日期=?, "
                               "结束时间=?, 说明=?, 执行状态=? where id=?"),
                {plan.title, plan.startDate, plan.startTime, plan.endDate, plan.endTime,
                 plan.description, plan.state, key});
        // When no row is written, for example an update of a plan deleted in the meantime, this
        // returns false before the papers are written and before the commit.
        if (written == 0)
            return false;
        writePapers(connection, key, papers);
        transaction.commit();
        // plan.id takes the key only after the commit, so a failed add leaves the caller's id
        // unchanged.
        plan.id = key;
        return true;
    } catch (const db::Error&) {
        // Any db::Error from the plan or its papers comes back as false instead of reaching the
        // caller.
        return false;
    }
}

void DeletePlanPaper(db::Connection& connection, const QString& planId, const QString& paperNo)
{
    // There is no catch here, so a database error reaches the caller before the commit.
    db::Transaction transaction(connection);
    connection.execute(QStringLiteral("delete from 考试试卷 where 试卷编号 = ? and 计划ID = ?"),
                       {paperNo, planId});
    connection.execute(QStringLiteral("delete from 考试人员 where 试卷编号 = ? and 计划ID = ?"),
                       {paperNo, planId});
    // The rules are deleted by paper number whatever the paper's source.
    connection.execute(QStringLiteral("delete from 试卷规则 where 试卷编号 = ?"), {paperNo});
    transaction.commit();
}

} // namespace planpapers
