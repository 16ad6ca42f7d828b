// A plan with its papers stored and read back: every kind of person list, the rules of drawn
// papers, the save as one transaction, and the removal of one paper.
#include "papers/rules/PlanPapers.h"

#include "platform/core/db/Connection.h"
#include "tests/fixtures/Fixture.h"

#include <gtest/gtest.h>

namespace {

using planpapers::PlanRecord;

// Builds a paper with the given source and number, named "卷" followed by its number, and with the
// fixed values 100, 60 and 90. A person count of -1 is the "open to all" case and 0 the "nobody"
// case, as the round-trip cases name them.
shijuan paper(int source, const QString& number, int personCount, const QStringList& persons = {},
              std::vector<ShiJuanGuize> rules = {})
{
    shijuan record;
    record.Info = {source,      number, QStringLiteral("卷") + number, 100, 60, 90,
                   personCount, persons};
    record.Rules = std::move(rules);
    return record;
}

// The id starts empty so that an add fills it in; the add test checks for 18 characters. The
// apostrophe in the remark checks that the text is stored and read back exactly as written.
PlanRecord plan(const QString& title = QStringLiteral("安规考试"))
{
    return {{}, title, "P1", "2026-05-01", "08:00", "2026-05-02", "17:30", "说明'一", "0"};
}

// Every row of a table as text, ordered by its columns, for comparing whole tables.
QStringList rowsOf(db::Connection& connection, const QString& table)
{
    QStringList rows;
    db::Query query(connection, "select * from " + table);
    while (query.next()) {
        QStringList cells;
        for (int column = 0; column < query.columnCount(); ++column)
            cells << query.text(column);
        rows << cells.join('|');
    }
    // Sorting makes the comparison independent of the order in which the query returns rows.
    rows.sort();
    return rows;
}

// Each table's name is followed by its rows. A row that moves from one table to another therefore
// still shows as a difference.
QStringList everyPlanTable(db::Connection& connection)
{
    QStringList all;
    for (const QString table : {"计划", "考试试卷", "考试人员", "试卷规则"})
        all << table << rowsOf(connection, table);
    return all;
}

// Each test starts from its own empty Fixture database.
class PlanPapers : public ::testing::Test {
protected:
    db::Connection& connection() { return database.connection(); }
    Fixture database;
};

const ShiJuanGuize kRuleA{"B1", "7", 0, 2, 5, 2};
const ShiJuanGuize kRuleB{"B2", "12", 8, 0, 2, 10};

// readBack is kept apart from saved because persons come back in reverse order, and rules are not
// part of Info.
struct RoundTripCase {
    const char* name;
    shijuan saved;
    JiHua readBack; // Info as read back
};

void PrintTo(const RoundTripCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlanPaperRoundTrip : public PlanPapers,
                           public ::testing::WithParamInterface<RoundTripCase> {};

// The add fills in record.id, which the modify and the load then use. The modify replaces the
// earlier person list (X1, X2) with the case's own. Rules come back only for a drawn paper (source
// 1); the other cases save none, so they expect an empty list.
TEST_P(PlanPaperRoundTrip, ReadsBackWhatWasSaved)
{
    // The plan held the paper with other persons before: what is read back is what was saved.
    PlanRecord record = plan();
    ASSERT_TRUE(planpapers::SavePlan(connection(), true, record,
                                     {paper(0, GetParam().saved.Info.PaperNo, 2, {"X1", "X2"})}));
    ASSERT_TRUE(planpapers::SavePlan(connection(), false, record, {GetParam().saved}));

    const std::vector<shijuan> papers = planpapers::LoadPlanPapers(connection(), record.id);
    ASSERT_EQ(papers.size(), 1u);
    EXPECT_EQ(papers[0].Info, GetParam().readBack);
    EXPECT_EQ(papers[0].Rules, GetParam().saved.Info.PaperSource == 1
                                   ? GetParam().saved.Rules
                                   : std::vector<ShiJuanGuize>{});
}

INSTANTIATE_TEST_SUITE_P(
    PersonLists, PlanPaperRoundTrip,
    ::testing::Values(
        // Persons come back newest row first.
        RoundTripCase{"listed", paper(0, "S1", 3, {"A", "B", "C"}),
                      paper(0, "S1", 3, {"C", "B", "A"}).Info},
        RoundTripCase{"open to all", paper(0, "S1", -1), paper(0, "S1", -1).Info},
        RoundTripCase{"nobody", paper(0, "S1", 0), paper(0, "S1", 0).Info},
        RoundTripCase{"drawn with rules", paper(1, "D1", 1, {"A"}, {kRuleA, kRuleB}),
                      paper(1, "D1", 1, {"A"}).Info}),
    [](const auto& info) {
        // Names are chosen by position, so they must follow the order of the Values above.
        // Inserting a case in the middle would rename every case after it.
        return std::string(info.index == 0   ? "Listed"
                           : info.index == 1 ? "OpenToAll"
                           : info.index == 2 ? "Nobody"
                                             : "DrawnWithRules");
    });

// S1 is listed before D1, yet D1 is read back first. readPlan returns the same record as the one
// saved, id included.
TEST_F(PlanPapers, PapersComeBackNewestFirstAndThePlanRowAsWritten)
{
    PlanRecord record = plan();
    ASSERT_TRUE(planpapers::SavePlan(connection(), true, record,
                                     {paper(0, "S1", -1), paper(1, "D1", 0, {}, {kRuleA})}));
    EXPECT_EQ(record.id.size(), 18);
    PlanRecord read;
    ASSERT_TRUE(planpapers::readPlan(connection(), record.id, read));
    EXPECT_EQ(read, record);
    const std::vector<shijuan> papers = planpapers::LoadPlanPapers(connection(), record.id);
    ASSERT_EQ(papers.size(), 2u);
    EXPECT_EQ(papers[0].Info.PaperNo, "D1");
    EXPECT_EQ(papers[1].Info.PaperNo, "S1");
}

// The modify changes the title but not the maker, so the plan row still reads P1. D1 leaves the
// plan together with its rule and its persons A and B. Only S1 remains, with the single person C.
TEST_F(PlanPapers, AModifyKeepsTheMakerAndDropsPapersAndRulesNoLongerListed)
{
    PlanRecord record = plan();
    ASSERT_TRUE(planpapers::SavePlan(connection(), true, record,
                                     {paper(1, "D1", 2, {"A", "B"}, {kRuleA}), paper(0, "S1", 0)}));
    record.maker = "P2";
    record.title = "改";
    ASSERT_TRUE(planpapers::SavePlan(connection(), false, record, {paper(0, "S1", 1, {"C"})}));
    EXPECT_EQ(rowsOf(connection(), "计划"),
              QStringList{record.id + "|改|P1|2026-05-01|08:00|2026-05-02|17:30|说明'一|0"});
    EXPECT_EQ(database.count("考试试卷"), 1);
    EXPECT_EQ(database.count("试卷规则"), 0) << "the drawn paper left the plan";
    EXPECT_EQ(rowsOf(connection(), "考试人员").size(), 1);
}

// The trigger refuses any person row 'BAD'. Both the modify and the add fail after other rows of
// the same save have been written, so all four tables match the earlier snapshot only if the whole
// save is undone.
TEST_F(PlanPapers, AFailureMidSaveLeavesTheDatabaseAsBefore)
{
    PlanRecord record = plan();
    ASSERT_TRUE(
        planpapers::SavePlan(connection(), true, record,
                             {paper(0, "S1", 2, {"A", "B"}), paper(1, "D1", -1, {}, {kRuleA})}));
    const QStringList before = everyPlanTable(connection());
    connection().execute("create trigger fail before insert on 考试人员 when new.人员 = 'BAD' "
                         "begin select raise(abort, 'refused'); end");

    PlanRecord changed = record;
    changed.title = "新";
    EXPECT_FALSE(
        planpapers::SavePlan(connection(), false, changed,
                             {paper(1, "D1", 0, {}, {kRuleB}), paper(0, "S1", 2, {"C", "BAD"})}));
    EXPECT_EQ(everyPlanTable(connection()), before);

    PlanRecord added = plan("另一个");
    EXPECT_FALSE(planpapers::SavePlan(connection(), true, added, {paper(0, "S2", 1, {"BAD"})}));
    EXPECT_TRUE(added.id.isEmpty()) << "a failed add leaves the plan without a key";
    EXPECT_EQ(everyPlanTable(connection()), before);
}

// A modify of an id that has no plan row returns false and writes no paper or person rows.
TEST_F(PlanPapers, AModifyOfAPlanDeletedMeanwhileWritesNothing)
{
    PlanRecord record = plan();
    record.id = "GONE";
    EXPECT_FALSE(planpapers::SavePlan(connection(), false, record, {paper(0, "S1", 1, {"A"})}));
    EXPECT_EQ(database.count("考试试卷"), 0);
    EXPECT_EQ(database.count("考试人员"), 0);
}

// Both plans hold S1, so deleting S1 and D1 from the first plan must leave the second plan's S1
// and its person B untouched. The rules of D1 go with it.
TEST_F(PlanPapers, DeletingAPaperRemovesItsRowsOfThatPlanOnly)
{
    PlanRecord first = plan();
    PlanRecord second = plan();
    ASSERT_TRUE(planpapers::SavePlan(
        connection(), true, first, {paper(0, "S1", 1, {"A"}), paper(1, "D1", 1, {"A"}, {kRuleA})}));
    ASSERT_TRUE(planpapers::SavePlan(connection(), true, second, {paper(0, "S1", 1, {"B"})}));

    planpapers::DeletePlanPaper(connection(), first.id, "S1");
    planpapers::DeletePlanPaper(connection(), first.id, "D1");
    EXPECT_TRUE(planpapers::LoadPlanPapers(connection(), first.id).empty());
    EXPECT_EQ(database.count("试卷规则"), 0);
    const std::vector<shijuan> kept = planpapers::LoadPlanPapers(connection(), second.id);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Info.PersonIds, QStringList{"B"});
}

// The rows are inserted directly, and the total score "x9" is not a number. Reading newest first
// gives NEW, then stops at BAD, so OLD is never reached.
TEST_F(PlanPapers, ReadingStopsAtANumberThatDoesNotReadAndKeepsThePapersBefore)
{
    auto add = [&](const QString& number, const QString& total) {
        connection().execute("insert into 考试试卷(计划ID,试卷类型,试卷编号,试卷名称,总分数,"
                             "及格分数,考试时间,是否全部) values ('P','0',?,'n',?,60,90,-1)",
                             {number, total});
    };
    add("OLD", "100");
    add("BAD", "x9");
    add("NEW", "80");
    const std::vector<shijuan> papers = planpapers::LoadPlanPapers(connection(), "P");
    ASSERT_EQ(papers.size(), 1u);
    EXPECT_EQ(papers[0].Info.PaperNo, "NEW");
    EXPECT_EQ(papers[0].Info.TotalScore, 80);
}

// LoadPaperRules fills the list only when it is empty. A record already holding kRuleB keeps just
// that rule.
TEST_F(PlanPapers, StoredRulesAreLoadedOnlyIntoARecordWithoutRules)
{
    PlanRecord record = plan();
    ASSERT_TRUE(planpapers::SavePlan(connection(), true, record,
                                     {paper(1, "D1", 0, {}, {kRuleA, kRuleB})}));
    shijuan empty;
    planpapers::LoadPaperRules(connection(), "D1", empty);
    EXPECT_EQ(empty.Rules, (std::vector<ShiJuanGuize>{kRuleA, kRuleB}));
    shijuan holding;
    holding.Rules = {kRuleB};
    planpapers::LoadPaperRules(connection(), "D1", holding);
    EXPECT_EQ(holding.Rules, std::vector<ShiJuanGuize>{kRuleB});
}

} // namespace
