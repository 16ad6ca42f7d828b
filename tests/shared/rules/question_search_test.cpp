// The one question search of the question list and the paper pickers, on a bank of two authors
// and imported rows: each filled field is one more condition, wildcards stay wildcards.
#include "shared/rules/QuestionSearch.h"
#include "tests/fixtures/Fixture.h"
#include "tests/fixtures/QuestionBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using questionbank::bank;
using questionbank::expected;
using questionbank::keysOf;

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
