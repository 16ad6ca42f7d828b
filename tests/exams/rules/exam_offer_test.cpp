// What the formal exam offers a learner: plans by state, window, listing and papers open to all;
// papers of a plan without those the learner took; the checks repeated at the start.
#include "exams/rules/ExamOffer.h"
#include "tests/fixtures/Fixture.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kNow(QDate(2026, 5, 10), QTime(9, 0));

QStringList planIds(const std::vector<OfferedPlan>& plans)
{
    QStringList ids;
    for (const OfferedPlan& plan : plans)
        ids << plan.id;
    return ids;
}

QStringList paperNos(const std::vector<OfferedPaper>& papers)
{
    QStringList numbers;
    for (const OfferedPaper& paper : papers)
        numbers << paper.PaperNo;
    return numbers;
}

class ExamOffer : public testing::Test {
protected:
    ExamOffer()
    {
        const QString open = "2026-05-10 08:00";
        const QString close = "2026-05-10 10:00";
        struct Plan {
            const char* id;
            const char* state;
            QString start;
            QString end;
            int personCount; // of its one paper; -1 open to all
            const char* listed;
        };
        const Plan plans[] = {
            {"A", "1", open, close, 1, "L1"}, // listed, running
            {"B", "0", open, close, -1, ""},  // open to all, not yet running
            {"C", "2", open, close, -1, ""},  // open to all, finished
            {"D", "0", open, close, 1, "L1"}, // listed, not running
            {"E", "1", "2026-05-09 08:00", "2026-05-09 10:00", 1, "L1"}, // window over
            {"F", "1", "2026-05-10 09:01", "2026-05-10 12:00", -1, ""},  // not yet open
            {"G", "1", open, close, 1, "L2"},                            // another person's paper
            {"I", "1", "2026-05-10 8点", close, -1, ""},                 // start does not read
            {"J", "1", open, "2026-05-10 09:00", 1, "L1"},               // ends now: still open
        };
        for (const Plan& plan : plans) {
            const QString id = plan.id;
            db.plan(id, "计划" + id, plan.start, plan.end, plan.state);
            db.planPaper(id, id + "1", "试卷" + id, "0", plan.personCount);
            if (*plan.listed)
                db.listedPerson(id, id + "1", plan.listed);
        }
        // H lists the learner under a paper number that is none of its papers.
        db.plan("H", "计划H", open, close, "1").planPaper("H", "H1", "试卷H", "0", 1);
        db.listedPerson("H", "X9", "L1");
    }

    Fixture db;
};

TEST_F(ExamOffer, PlansByStateWindowListingAndPapersOpenToAll)
{
    EXPECT_EQ(planIds(offeredPlans(db.connection(), "L1", kNow)),
              (QStringList{"J", "C", "B", "A"}));
    EXPECT_EQ(planIds(offeredPlans(db.connection(), "L2", kNow)), (QStringList{"G", "C", "B"}));
    EXPECT_EQ(planIds(offeredPlans(db.connection(), "' or 1=1 --", kNow)), (QStringList{"C", "B"}));
    // Boundaries of the window: 08:00:00 and 10:00:00 inclusive, 10:00:01 not.
    EXPECT_TRUE(
        planIds(offeredPlans(db.connection(), "L1", QDateTime(QDate(2026, 5, 10), QTime(8, 0))))
            .contains("A"));
    EXPECT_TRUE(
        planIds(offeredPlans(db.connection(), "L1", QDateTime(QDate(2026, 5, 10), QTime(10, 0))))
            .contains("A"));
    EXPECT_FALSE(
        planIds(offeredPlans(db.connection(), "L1", QDateTime(QDate(2026, 5, 10), QTime(10, 0, 1))))
            .contains("A"));
}

TEST_F(ExamOffer, PlanFieldsAsListed)
{
    const std::vector<OfferedPlan> plans = offeredPlans(db.connection(), "L1", kNow);
    ASSERT_FALSE(plans.empty());
    EXPECT_EQ(plans.back(), (OfferedPlan{"A", "计划A", "2026-05-10 08:00", "2026-05-10 10:00"}));
}

TEST_F(ExamOffer, PapersOpenToAllOrListingTheLearnerNotYetTaken)
{
    db.planPaper("A", "A2", "公开卷", "1", -1, 50, 30, 20);
    db.planPaper("A", "A3", "他人卷", "0", 1).listedPerson("A", "A3", "L2");
    db.planPaper("A", "A4", "已考卷", "0", -1);
    db.planPaper("B", "A4", "已考卷", "0", -1); // the same paper in another plan
    db.connection().execute("insert into 成绩 (计划ID, 试卷ID, 人员ID) values ('A', 'A4', 'L1')");

    EXPECT_EQ(paperNos(offeredPapers(db.connection(), "A", "L1")), (QStringList{"A2", "A1"}));
    EXPECT_EQ(paperNos(offeredPapers(db.connection(), "A", "L2")), (QStringList{"A4", "A3", "A2"}));
    EXPECT_EQ(paperNos(offeredPapers(db.connection(), "B", "L1")), (QStringList{"B1", "A4"}));
    // A plan not running offers its papers open to all only.
    EXPECT_EQ(paperNos(offeredPapers(db.connection(), "D", "L1")), QStringList{});

    const std::vector<OfferedPaper> papers = offeredPapers(db.connection(), "A", "L1");
    EXPECT_EQ(papers.front(), (OfferedPaper{"A2", "公开卷", "1", 50, 30, 20}));
}

TEST_F(ExamOffer, AnEmptyPersonTableStillOffersPapersOpenToAll)
{
    db.connection().execute("delete from 考试人员");
    EXPECT_EQ(planIds(offeredPlans(db.connection(), "L1", kNow)), (QStringList{"C", "B"}));
    EXPECT_EQ(paperNos(offeredPapers(db.connection(), "B", "L1")), QStringList{"B1"});
}

TEST_F(ExamOffer, ChecksRepeatedAtTheStart)
{
    EXPECT_TRUE(NotYetTaken(db.connection(), "A", "A1", "L1"));
    db.connection().execute("insert into 成绩 (计划ID, 试卷ID, 人员ID) values ('A', 'A1', 'L1')");
    EXPECT_FALSE(NotYetTaken(db.connection(), "A", "A1", "L1"));
    EXPECT_TRUE(NotYetTaken(db.connection(), "B", "A1", "L1"));

    EXPECT_TRUE(planStillOpen(db.connection(), "A", kNow));
    EXPECT_FALSE(planStillOpen(db.connection(), "E", kNow));
    EXPECT_FALSE(planStillOpen(db.connection(), "I", kNow));
    EXPECT_FALSE(planStillOpen(db.connection(), "nope", kNow));

    // A failing query counts as taken and as closed.
    db.connection().execute("drop table 成绩");
    EXPECT_FALSE(NotYetTaken(db.connection(), "B", "B1", "L1"));
    db.connection().execute("drop table 计划");
    EXPECT_FALSE(planStillOpen(db.connection(), "A", kNow));
}

} // namespace
