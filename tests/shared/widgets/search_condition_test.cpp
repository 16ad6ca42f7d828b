// A list's search condition selects exactly the rows like '%text%' selects, whichever form it
// takes.
#include "platform/core/db/Connection.h"
#include "shared/widgets/PagedList.h"
#include "tests/fixtures/Fixture.h"

#include <gtest/gtest.h>

namespace {

// Fills a table with texts holding digits, mixed case, _ and %, an empty text and a NULL. Then,
// for each searched text, it checks that PagedList::contains selects the same ids as like '%text%'
// with the text bound as its value.
TEST(SearchCondition, SelectsWhatLikeSelects)
{
    Fixture database;
    db::Connection& connection = database.connection();
    connection.execute("create table t (id INTEGER, a TEXT)");
    const QStringList texts{"第12条安全规程", "第2条", "AB规程", "ab_c", "50%合格", "", "规程"};
    for (int row = 0; row < texts.size(); ++row)
        connection.execute("insert into t values(?, ?)", {row, texts[row]});
    // The NULL row is added so that a condition matching NULL would show up as an extra id.
    connection.execute("insert into t values(?, ?)", {int(texts.size()), QVariant()});
    const auto ids = [&connection](const QString& where, const QVariantList& values) {
        QStringList found;
        for (db::Query rows(connection, "select id from t where " + where + " order by id", values);
             rows.next();)
            found << rows.text(0);
        return found;
    };
    // Case pairs such as ab against AB, and the wildcard characters _ and %, must come out exactly
    // as like treats them.
    for (const char* text :
         {"第1", "规程", "2条", "ab", "Ab规", "_", "b_c", "%", "0%合", "安全x"}) {
        const QString searched = QString::fromUtf8(text);
        SCOPED_TRACE(text);
        const PagedList::Condition condition = PagedList::contains("a", searched);
        EXPECT_EQ(ids(condition.sql, condition.values),
                  ids("a like ?", {QLatin1Char('%') + searched + QLatin1Char('%')}));
    }
}

} // namespace
