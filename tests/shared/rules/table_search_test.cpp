// A list's search over one table counted in one pass: whichever statement serves the pages, the
// total and the rows in order are those of the search's own count and statement. The keys of the
// 1,200 terms run in another order than their rowids.
#include "platform/core/db/Connection.h"
#include "shared/rules/PageArithmetic.h"
#include "shared/rules/TableSearch.h"
#include "tests/fixtures/Fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kTerms = 1200;
// A third of the terms is fewer than a pass keeps; the table holds more.
static_assert(kTerms / 3 < paging::kFewRows && paging::kFewRows + 2 < kTerms);

struct SearchCase {
    const char* name;
    const char* conditions;
    QVariantList values;
    bool pagesTheFoundRows; // else the search's own statement serves the pages
};

void PrintTo(const SearchCase& search, std::ostream* out)
{
    *out << search.name;
}

// Term i holds 甲 when i is a multiple of 3 (400 terms), 乙 when i < kFewRows (as many as a pass
// keeps) and 丙 when i <= kFewRows (one more).
class CountingATableSearch : public ::testing::TestWithParam<SearchCase> {
protected:
    static void SetUpTestSuite()
    {
        database = new Fixture;
        db::Connection& connection = database->connection();
        db::Transaction transaction(connection);
        for (int term = 0; term < kTerms; ++term) {
            QString content = QStringLiteral("第%1条。").arg(term);
            if (term % 3 == 0)
                content += QStringLiteral("甲");
            if (term < paging::kFewRows)
                content += QStringLiteral("乙");
            if (term <= paging::kFewRows)
                content += QStringLiteral("丙");
            connection.execute("insert into 名词(ID, 标题, 内容) values(?, ?, ?)",
                               {QString::asprintf("K%04d", term * 7 % kTerms),
                                QStringLiteral("术语%1").arg(term), content});
        }
        transaction.commit();
    }
    static void TearDownTestSuite()
    {
        delete database;
        database = nullptr;
    }

    // The total by the list's count statement and the keys of the rows in order.
    static std::pair<int, QStringList> listed(const QString& sql, const QVariantList& params)
    {
        db::Connection& connection = database->connection();
        db::Query count(connection, paging::countStatement(sql), params);
        std::pair<int, QStringList> rows{count.next() ? count.text(0).toInt() : -1, {}};
        for (db::Query row(connection, sql, params); row.next();)
            rows.second << row.text(QStringLiteral("ID"));
        return rows;
    }

    static inline Fixture* database = nullptr;
};

TEST_P(CountingATableSearch, GivesTheSearchsTotalAndRowsInItsOrder)
{
    const SearchCase& search = GetParam();
    for (const char* order : {" order by id desc", " order by ID"}) {
        SCOPED_TRACE(order);
        const paging::TableSearch tableSearch{"select * from 名词", "名词",
                                              QString::fromUtf8(search.conditions), search.values,
                                              QString::fromUtf8(order)};
        const paging::CountedRows counted =
            paging::countTableSearch(database->connection(), tableSearch);
        const auto expected = listed(tableSearch.sql(), tableSearch.values);
        EXPECT_EQ(counted.total, expected.first);
        EXPECT_EQ(listed(counted.sql, counted.params).second, expected.second);
        EXPECT_EQ(counted.sql != tableSearch.sql(), search.pagesTheFoundRows);

        // A page as the list reads it.
        db::Query page(database->connection(), counted.sql + " limit ? offset ?",
                       counted.params + QVariantList{7, 3});
        QStringList keys;
        while (page.next())
            keys << page.text(QStringLiteral("ID"));
        EXPECT_EQ(keys, expected.second.mid(3, 7));
    }
}

INSTANTIATE_TEST_SUITE_P(
    , CountingATableSearch,
    ::testing::Values(
        SearchCase{"noRow", "内容 like ?", {"%丁%"}, false},
        SearchCase{"oneRow", "CONTAINS_TEXT(内容, ?)", {"第1199条"}, true},
        SearchCase{"aThird", "内容 like ?", {"%甲%"}, true},
        SearchCase{"asManyAsKept", "内容 like ?", {"%乙%"}, true},
        SearchCase{"oneMoreThanKept", "内容 like ?", {"%丙%"}, false},
        SearchCase{"everyRow", "", {}, false},
        SearchCase{"twoConditions", "CONTAINS_TEXT(内容, ?) and 内容 like ?", {"甲", "%乙%"}, true},
        // The rest of the table is counted under the whole of an "or".
        SearchCase{"alternatives", "内容 like ? or 标题 = ?", {"%丙%", "术语1100"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
