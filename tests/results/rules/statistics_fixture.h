// One database for the statistics tests: a unit with sub-units, a finished plan with a paper
// open to all and a listed paper, and plans that the range or their state leave out.
#pragma once

#include "tests/fixtures/Fixture.h"

#include <QString>
#include <QStringList>

namespace statisticstest {

inline void addPlan(db::Connection& connection, const QString& id, const QString& title,
                    const QString& state, const QString& startDate, const QString& startTime,
                    const QString& endDate, const QString& endTime)
{
    connection.execute(
        "insert into 计划(ID, 标题, 开始日期, 开始时间, 结束日期, 结束时间, 执行状态) "
        "values(?, ?, ?, ?, ?, ?, ?)",
        {id, title, startDate, startTime, endDate, endTime, state});
}

inline void addPaper(db::Connection& connection, const QString& planId, const QString& paperNo,
                     const QString& name, const QString& passMark, const QString& allPersons)
{
    connection.execute("insert into 考试试卷(计划ID, 试卷编号, 试卷名称, 及格分数, 是否全部) "
                       "values(?, ?, ?, ?, ?)",
                       {planId, paperNo, name, passMark, allPersons});
}

inline void listPerson(db::Connection& connection, const QString& planId, const QString& paperNo,
                       const QString& person)
{
    connection.execute("insert into 考试人员(计划ID, 试卷编号, 人员) values(?, ?, ?)",
                       {planId, paperNo, person});
}

inline void addResult(db::Connection& connection, const QString& planId, const QString& paperNo,
                      const QString& person, int score, const QString& confirmed = "1")
{
    connection.execute("insert into 成绩(计划ID, 试卷ID, 人员ID, 历史ID, 开始时间, 结束时间, 得分, "
                       "及格状态, 成绩确认) values(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {planId, paperNo, person, planId + paperNo + person, "2026-01-05 09:00:00",
                        "2026-01-05 10:00:00", score, score >= 60 ? "1" : "0", confirmed});
}

// Units 10 总部 > 1001 一分部 > 100101 一班, 10 > 1002 二分部, 10 > 1003 三分部 (nobody).
// Plan "安规考试" (state 2, 2026-01-05 08:00 to 12:00): paper 甲卷 (A1, pass 60, open to all),
// paper 乙卷 (B1, pass 60, listed: p1 twice, p2, p4).
struct StatisticsData {
    Fixture database;

    StatisticsData()
    {
        database.unit("10", "总部")
            .unit("1001", "一分部", "10")
            .unit("100101", "一班", "1001")
            .unit("1002", "二分部", "10")
            .unit("1003", "三分部", "10");
        database.person("p1", "u1", "甲", "pw", "1001")
            .person("p2", "u2", "乙", "pw", "1001")
            .person("p3", "u3", "丙", "pw", "1001")
            .person("p4", "u4", "丁", "pw", "100101")
            .person("p7", "u7", "庚", "pw", "100101")
            .person("p5", "u5", "戊", "pw", "1002")
            .person("p6", "u6", "己", "pw", "10");
        db::Connection& c = database.connection();

        // Listed newest first: the unreadable plan comes before the counted one.
        addPlan(c, "202601050000000009", "日期错", "2", "2026-01-05", "25:61", "2026-01-05",
                "12:00");
        addPlan(c, "202601050000000008", "执行中", "1", "2026-01-05", "08:00", "2026-01-05",
                "12:00");
        addPlan(c, "202601050000000007", "跨出范围", "2", "2026-01-05", "08:00", "2026-01-07",
                "12:00");
        addPlan(c, "202601050000000006", "早于范围", "2", "2026-01-04", "23:00", "2026-01-05",
                "12:00");
        addPlan(c, "202601050000000005", "分数线错", "2", "2026-01-06", "08:00", "2026-01-06",
                "09:00");
        addPlan(c, "202601050000000001", "安规考试", "2", "2026-01-05", "08:00", "2026-01-05",
                "12:00");
        for (const char* plan : {"202601050000000009", "202601050000000008", "202601050000000007",
                                 "202601050000000006"}) {
            addPaper(c, plan, "A1", "甲卷", "60", "-1");
            addResult(c, plan, "A1", "p1", 90);
        }

        const QString plan = "202601050000000001";
        addPaper(c, plan, "A1", "甲卷", "60", "-1");
        addPaper(c, plan, "B1", "乙卷", "60", "0");
        // 甲卷: 一分部 60 (the pass mark), 75, 40; 一班 70, 75 (one unconfirmed); 二分部 and
        // 总部 nobody sat.
        addResult(c, plan, "A1", "p1", 60);
        addResult(c, plan, "A1", "p2", 75);
        addResult(c, plan, "A1", "p3", 40);
        addResult(c, plan, "A1", "p4", 70, "0");
        addResult(c, plan, "A1", "p7", 75);
        // 乙卷: p1 listed twice and passed, p2 failed, p4 listed without a result, p3 and p7
        // have results without being listed.
        listPerson(c, plan, "B1", "p1");
        listPerson(c, plan, "B1", "p2");
        listPerson(c, plan, "B1", "p4");
        listPerson(c, plan, "B1", "p1");
        addResult(c, plan, "B1", "p1", 80);
        addResult(c, plan, "B1", "p2", 50);
        addResult(c, plan, "B1", "p3", 99);
        addResult(c, plan, "B1", "p7", 99);

        // A pass mark that is no number: the unit where someone sat has no row.
        const QString badMark = "202601050000000005";
        addPaper(c, badMark, "C1", "丙卷", "及格", "-1");
        addResult(c, badMark, "C1", "p4", 80);
    }

    db::Connection& connection() { return database.connection(); }
};

} // namespace statisticstest
