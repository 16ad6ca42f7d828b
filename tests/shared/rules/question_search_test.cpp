// The one question search of the question list and the paper pickers, on a bank of two authors
// and imported rows: each filled field is one more condition, wildcards stay wildcards.
#include "shared/rules/QuestionSearch.h"
#include "tests/fixtures/Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Four questions of every type, keys ascending in the order of creation; "Q<type>-4" is
// imported (no 作者).
std::vector<QuestionRow> bank()
{
    std::vector<QuestionRow> rows;
    for (int type = 0; type < 9; ++type) {
        const QString code = QString::number(type);
        const QString key = QStringLiteral("Q%1-").arg(type);
        rows.push_back({key + "1", code, "e1", "变压器检修", "B1", "", "0"});
        rows.push_back({key + "2", code, "e2", "线路巡视", "B2", "", "1"});
        rows.push_back({key + "3", code, "e1", "高压线路停电", "B1", "", "2"});
        rows.push_back({key + "4", code, "", "安全 50%_折扣", "", "", "1"});
    }
    return rows;
}

QStringList keysOf(db::Connection& connection, const QuestionQuery& list)
{
    db::Query query(connection, list.sql, list.params);
    QStringList keys;
    while (query.next())
        keys << query.text("ID");
    return keys;
}

// The rows of `type` that pass `keep`, newest first.
QStringList expected(int type, const std::function<bool(const QuestionRow&)>& keep)
{
    QStringList keys;
    for (const QuestionRow& row : bank()) {
        if (row.type == QString::number(type) && keep(row))
            keys << row.id;
    }
    std::sort(keys.begin(), keys.end(), std::greater<>());
    return keys;
}

class QuestionSearchOfType : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        for (const QuestionRow& row : bank())
            database.question(row);
    }
    Fixture database;
};

struct SearchCase {
    const char* name;
    QuestionSearch search;
    std::function<bool(const QuestionRow&)> matches;
};

TEST_P(QuestionSearchOfType, FindsTheMatchingRowsOfEveryAuthor)
{
    const int type = GetParam();
    const std::vector<SearchCase> cases = {
        {"nothing", {}, [](auto&) { return true; }},
        {"text", {.text = "线路"}, [](auto& row) { return row.text.contains("线路"); }},
        {"book", {.bookKey = "B1"}, [](auto& row) { return row.book == "B1"; }},
        {"difficulty", {.difficulty = 1}, [](auto& row) { return row.difficulty == "1"; }},
        {"textAndBook",
         {.text = "线路", .bookKey = "B1"},
         [](auto& row) { return row.text.contains("线路") && row.book == "B1"; }},
        {"bookAndDifficulty",
         {.bookKey = "B1", .difficulty = 0},
         [](auto& row) { return row.book == "B1" && row.difficulty == "0"; }},
        {"allThree",
         {.text = "线路", .bookKey = "B1", .difficulty = 2},
         [](auto& row) { return row.id.endsWith("-3"); }},
        {"noMatch", {.text = "继电保护"}, [](auto&) { return false; }},
        // "%" and "_" stay wildcards, as in every list of the product.
        {"underscoreWildcard", {.text = "_"}, [](auto&) { return true; }},
        {"percentText", {.text = "50%"}, [](auto& row) { return row.text.contains("50%"); }},
        // A quote is a character like any other.
        {"quote", {.text = "'"}, [](auto&) { return false; }},
    };
    for (const SearchCase& search : cases) {
        EXPECT_EQ(keysOf(database.connection(), searchQuestions(type, search.search)),
                  expected(type, search.matches))
            << search.name;
    }
}

INSTANTIATE_TEST_SUITE_P(, QuestionSearchOfType, ::testing::Range(0, 9),
                         [](const auto& info) { return "type" + std::to_string(info.param); });

} // namespace
