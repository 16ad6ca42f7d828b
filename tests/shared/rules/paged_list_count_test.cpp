// The statement that counts a list: it leaves out only the list's own trailing ordering and
// counts exactly the rows the list pages through.
#include "platform/core/db/Connection.h"
#include "shared/rules/PageArithmetic.h"
#include "tests/fixtures/Fixture.h"

#include <gtest/gtest.h>

namespace {

// name labels the case in test names and failure output; counted is the exact statement expected
// from listSql.
struct CountCase {
    const char* name;
    const char* listSql;
    const char* counted;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const CountCase& count, std::ostream* out)
{
    *out << count.name;
}

class CountStatement : public ::testing::TestWithParam<CountCase> {};

// The count statement wraps the list in select count(*) from (...). A final top-level ordering is
// cut off at its first letter, so any space before it stays, as in the ordered case.
TEST_P(CountStatement, LeavesOutOnlyTheTrailingOrdering)
{
    EXPECT_EQ(paging::countStatement(QString::fromUtf8(GetParam().listSql)),
              QString::fromUtf8(GetParam().counted));
}

// The cases show which orderings are cut: one right after a quote, or in upper case with a line
// break between ORDER and BY. An ordering kept stays whole: words inside a string literal, one
// inside a subquery, one followed by limit, and one with a placeholder, so the count keeps the
// list's bound values. A column such as border is not the word.
INSTANTIATE_TEST_SUITE_P(
    , CountStatement,
    ::testing::Values(
        CountCase{"ordered", "select * from 人员 where 所属单位 = ? order by 人员编号 ",
                  "select count(*) from (select * from 人员 where 所属单位 = ? )"},
        CountCase{"unordered", "select * from 成绩 where 计划ID = ?",
                  "select count(*) from (select * from 成绩 where 计划ID = ?)"},
        CountCase{"quoteBeforeOrder", "select * from 试题 where 作者='x'order by id desc",
                  "select count(*) from (select * from 试题 where 作者='x')"},
        CountCase{"upperCaseAndLineBreak", "select * from t ORDER\n BY a",
                  "select count(*) from (select * from t )"},
        CountCase{"orderWordsInAText", "select * from t where a = 'order by' order by b",
                  "select count(*) from (select * from t where a = 'order by' )"},
        CountCase{"orderInsideASubquery", "select * from (select * from t order by a) x",
                  "select count(*) from (select * from (select * from t order by a) x)"},
        CountCase{"limitKeepsTheOrdering", "select * from t order by a limit 5",
                  "select count(*) from (select * from t order by a limit 5)"},
        CountCase{"boundOrdering", "select * from t order by a = ? desc",
                  "select count(*) from (select * from t order by a = ? desc)"},
        CountCase{"columnNamedLikeTheWord", "select border from t",
                  "select count(*) from (select border from t)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each list and its count run on the same rows. The first list leaves out the 'order by' text row
// (3 rows), distinct gives x, order by and y (3), and the kept limit gives 2, not 4.
TEST(CountStatementOnData, CountsWhatTheListPagesThrough)
{
    Fixture database;
    db::Connection& connection = database.connection();
    connection.execute("create table t (a TEXT, b TEXT)");
    for (const char* row : {"x", "order by", "y", "x"})
        connection.execute("insert into t values(?, ?)", {QString::fromUtf8(row), "b"});
    for (const char* sql :
         {"select * from t where a <> 'order by' order by a", "select distinct a from t order by a",
          "select * from t order by a limit 2"}) {
        SCOPED_TRACE(sql);
        int rows = 0;
        for (db::Query list(connection, QString::fromUtf8(sql)); list.next();)
            ++rows;
        db::Query count(connection, paging::countStatement(QString::fromUtf8(sql)));
        ASSERT_TRUE(count.next());
        EXPECT_EQ(count.text(0).toInt(), rows);
    }
}

} // namespace
