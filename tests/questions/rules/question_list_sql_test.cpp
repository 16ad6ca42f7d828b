// The question list's statements on a bank of two authors and imported rows: the default list
// of an administrator and of an author, and the delete that keeps the owner rule.
#include "questions/rules/QuestionList.h"
#include "tests/fixtures/Fixture.h"
#include "tests/fixtures/QuestionBank.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using questionbank::bank;
using questionbank::expected;
using questionbank::keysOf;

// Runs once for each type 0 to 8 on a fresh fixture filled with the whole shared bank.
class QuestionListOfType : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        for (const QuestionRow& row : bank())
            database.question(row);
    }
    Fixture database;
};

TEST_P(QuestionListOfType, AnAdministratorSeesEveryAuthorAndAnAuthorOnlyHisOwn)
{
    const int type = GetParam();
    db::Connection& connection = database.connection();
    // expected filters the bank for the type with the given predicate; here every row passes,
    // whatever its author.
    EXPECT_EQ(keysOf(connection, questionsOfType(type)),
              expected(type, [](auto&) { return true; }));
    for (const char* author : {"e1", "e2"}) {
        EXPECT_EQ(keysOf(connection, ownTypeList(type, author)),
                  expected(type, [&](const QuestionRow& row) { return row.author == author; }))
            << author;
    }
    // An imported row belongs to nobody a login can be.
    EXPECT_EQ(keysOf(connection, ownTypeList(type, "e3")), QStringList());
}

// The empty prefix and the generator name the instances type0 to type8.
INSTANTIATE_TEST_SUITE_P(, QuestionListOfType, ::testing::Range(0, 9),
                         [](const auto& info) { return "type" + std::to_string(info.param); });

struct DeleteCase {
    const char* name;
    const char* key;
    const char* empNo;
    bool administrator;
    bool deleted;
};

class QuestionDelete : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(QuestionDelete, KeepsTheOwnerRule)
{
    Fixture database;
    for (const QuestionRow& row : bank())
        database.question(row);
    const DeleteCase& rule = GetParam();
    // Looks the key up before and after the delete.
    const QuestionListQuery row{"select * from 试题 where ID = ?", {QString::fromUtf8(rule.key)}};
    // Kept so a key that was never there can be expected absent without a delete.
    const bool existed = !keysOf(database.connection(), row).isEmpty();
    EXPECT_EQ(deleteQuestion(&database.connection(), rule.key, rule.empNo, rule.administrator),
              rule.deleted);
    // The row count falls by exactly one, and only when the delete reports success.
    EXPECT_EQ(database.count("试题"), int(bank().size()) - (rule.deleted ? 1 : 0));
    EXPECT_EQ(keysOf(database.connection(), row).isEmpty(), !existed || rule.deleted);
}

INSTANTIATE_TEST_SUITE_P(
    , QuestionDelete,
    ::testing::Values(DeleteCase{"ownRow", "Q0-1", "e1", false, true},
                      DeleteCase{"anotherAuthorsRow", "Q0-2", "e1", false, false},
                      DeleteCase{"importedRow", "Q3-4", "e1", false, false},
                      DeleteCase{"administratorAnotherAuthorsRow", "Q0-2", "e1", true, true},
                      DeleteCase{"administratorImportedRow", "Q5-4", "e9", true, true},
                      DeleteCase{"missingKey", "Q9-1", "e1", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuestionDeleteWithoutConnection, DeletesNothing)
{
    // A default-constructed connection and a null pointer both make the delete report false.
    db::Connection closed;
    EXPECT_FALSE(deleteQuestion(&closed, "Q0-1", "e1", true));
    EXPECT_FALSE(deleteQuestion(nullptr, "Q0-1", "e1", true));
}

} // namespace
