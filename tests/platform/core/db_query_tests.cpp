// Reading query rows: columns by name, trimmed texts, integers from any stored form, the end of
// the rows, and running a select again.
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An open keyed file in a private folder.
class QueryFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and the test body does not run.
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("q.con"));
        // The file is created with the key "key" first. The connection string then names the same
        // path and the same password.
        db::Connection::createFile(path, QStringLiteral("key"));
        connection.setConnectionString(QStringLiteral("Data Source=") + path +
                                       QStringLiteral(";Jet OLEDB:Database Password=key"));
        connection.open();
    }

    // One row with one column "x" holding value as stored by SQLite.
    std::unique_ptr<db::Query> single(const QVariant& value)
    {
        // Binding the value through the placeholder keeps SQLite's storage class for it: integer,
        // real, text or null. A select without FROM yields exactly one row. EXPECT is used rather
        // than ASSERT because a fatal assertion cannot return from a function that returns a
        // value.
        auto query = std::make_unique<db::Query>(connection, QStringLiteral("select ? as x"),
                                                 QVariantList{value});
        EXPECT_TRUE(query->next());
        return query;
    }

    // Members are destroyed in reverse order, so the connection is closed before the temporary
    // folder and its file are removed.
    QTemporaryDir folder;
    db::Connection connection;
};

TEST(TrimTrailing, RemovesOnlyTrailingCharactersBelowCode33)
{
    // Codes below 33 are space (32) and the control characters, so "\t\r\n\x01" (9, 13, 10, 1) all
    // go. Leading and inner spaces stay, and an all-space text becomes empty. U+3000 has code
    // 12288 and is kept.
    const std::vector<std::pair<QString, QString>> cases = {
        {"abc  ", "abc"},
        {"abc\t\r\n\x01", "abc"},
        {"  abc", "  abc"},
        {"a b ", "a b"},
        {"   ", ""},
        {"", ""},
        {QStringLiteral("张三\u3000"), QStringLiteral("张三\u3000")}, // ideographic space is text
        {QStringLiteral("张三 "), QStringLiteral("张三")},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(platform::trimTrailing(text), expected) << text.toStdString();
}

TEST_F(QueryFile, TextIsTrimmedAndNullIsEmpty)
{
    // text() applies the same trailing trim as trimTrailing. It gives a null QString for SQL NULL,
    // whether the column is found by name or by index 0, and renders an integer as its decimal
    // text.
    EXPECT_EQ(single(QStringLiteral("张三 \t\r\n"))->text(QStringLiteral("x")),
              QStringLiteral("张三"));
    EXPECT_EQ(single(QVariant())->text(QStringLiteral("x")), QString());
    EXPECT_EQ(single(QVariant())->text(0), QString());
    EXPECT_EQ(single(12)->text(QStringLiteral("x")), QStringLiteral("12"));
    // value() is the raw text.
    EXPECT_EQ(single(QStringLiteral("a "))->value(QStringLiteral("x")).toString(),
              QStringLiteral("a "));
}

TEST_F(QueryFile, IntegerReadsNumbersAndGivesZeroForEverythingElse)
{
    // integer() accepts an integer or a text that is a whole decimal number once surrounding
    // spaces are dropped. "12abc" and "" give 0, and a real rounds, so 2.6 gives 3. Values beyond
    // the 32-bit range give 0 rather than being cut: 1<<40 is 1099511627776 and 99999999999 both
    // exceed 2147483647.
    const std::vector<std::pair<QVariant, int>> cases = {
        {QVariant(10), 10},
        {QVariant(QStringLiteral("10")), 10},
        {QVariant(QStringLiteral(" 7 ")), 7},
        {QVariant(QStringLiteral("-3")), -3},
        {QVariant(QStringLiteral("007")), 7},
        {QVariant(QStringLiteral("abc")), 0},
        {QVariant(QStringLiteral("12abc")), 0},
        {QVariant(QStringLiteral("")), 0},
        {QVariant(), 0},
        {QVariant(2.6), 3},
        {QVariant(qint64(1) << 40), 0},
        {QVariant(QStringLiteral("99999999999")), 0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(single(value)->integer(QStringLiteral("x")), expected)
            << value.toString().toStdString();
}

TEST_F(QueryFile, Utf8IsTheUntrimmedTextAndStoredIntegerOnlyAWholeNumber)
{
    // utf8() returns the stored text's bytes untrimmed, so the space and tab remain. An integer
    // comes back as its decimal digits and NULL as nothing.
    EXPECT_EQ(single(QStringLiteral("张三 \t"))->utf8(0), QByteArrayView("张三 \t"));
    EXPECT_EQ(single(12)->utf8(0), QByteArrayView("12"));
    EXPECT_TRUE(single(QVariant())->utf8(0).isEmpty());

    // storedInteger() converts nothing. It gives a value only when SQLite stored an integer, so
    // 1<<40 comes back whole, while the text "72" and the real 72.0 give nullopt.
    const std::vector<std::pair<QVariant, std::optional<qint64>>> cases = {
        {QVariant(72), 72},
        {QVariant(qint64(1) << 40), qint64(1) << 40},
        {QVariant(QStringLiteral("72")), std::nullopt},
        {QVariant(72.0), std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(single(value)->storedInteger(0), expected) << value.toString().toStdString();
}

TEST_F(QueryFile, IsNullTellsNullFromEmptyText)
{
    EXPECT_TRUE(single(QVariant())->isNull(QStringLiteral("x")));
    // A null QString bound as a value is stored as empty text, not as SQL NULL. Only an invalid
    // QVariant binds NULL.
    EXPECT_FALSE(single(QString())->isNull(QStringLiteral("x")));
}

TEST_F(QueryFile, ColumnsAreFoundByNameInAnyCase)
{
    // The table and one column have non-ASCII names, while ID is declared in upper case.
    connection.executeScript(QStringLiteral("create table 计划(ID TEXT, 标题 TEXT);"
                                            "insert into 计划 values ('p1', '标题一');"));
    db::Query query(connection, QStringLiteral("select * from 计划"));
    ASSERT_TRUE(query.next());
    // Lookup ignores case, so "id" finds the column declared ID.
    EXPECT_EQ(query.text(QStringLiteral("id")), QStringLiteral("p1"));
    EXPECT_EQ(query.text(QStringLiteral("标题")), QStringLiteral("标题一"));
    EXPECT_EQ(query.columnCount(), 2);
    // columnName returns the name as declared, and the non-ASCII name matches exactly.
    EXPECT_EQ(query.columnName(1), QStringLiteral("标题"));
}

TEST_F(QueryFile, UnknownColumnsAndIndexesAreErrors)
{
    // The row has only column 0, so index 1 is as unknown as the name "y". Every accessor throws
    // db::Error rather than returning empty text or zero.
    auto query = single(1);
    EXPECT_THROW(query->text(QStringLiteral("y")), db::Error);
    EXPECT_THROW(query->value(QStringLiteral("y")), db::Error);
    EXPECT_THROW(query->integer(QStringLiteral("y")), db::Error);
    EXPECT_THROW(query->isNull(QStringLiteral("y")), db::Error);
    EXPECT_THROW(query->text(1), db::Error);
    EXPECT_THROW(query->columnName(-1), db::Error);
}

TEST_F(QueryFile, ReadingOutsideARowIsAnError)
{
    db::Query query(connection, QStringLiteral("select 1 as x"));
    // Before the first next() there is no current row, so reading throws.
    EXPECT_THROW(query.text(QStringLiteral("x")), db::Error);
    ASSERT_TRUE(query.next());
    EXPECT_FALSE(query.next());
    // After next() has returned false the last row is gone too.
    EXPECT_THROW(query.text(QStringLiteral("x")), db::Error);
}

TEST_F(QueryFile, NextStaysFalseAfterTheEnd)
{
    // union all yields the two rows 1 and 2 in that order.
    db::Query query(connection, QStringLiteral("select 1 union all select 2"));
    int rows = 0;
    while (query.next())
        ++rows;
    EXPECT_EQ(rows, 2);
    EXPECT_FALSE(query.next()); // does not start the select again
}

TEST_F(QueryFile, RerunStartsTheSelectAgainWithTheNewValues)
{
    // Two placeholders take the values {1, 1}, giving the rows 1 and 2.
    db::Query query(connection, QStringLiteral("select ? union all select ? + 1"), {1, 1});
    // Reads column 0 of every remaining row as text until next() returns false.
    const auto rows = [&query] {
        QStringList texts;
        while (query.next())
            texts << query.text(0);
        return texts;
    };
    ASSERT_TRUE(query.next()); // the second row is left unread
    // rerun binds new values and restarts from the first row, dropping the unread row 2 of the
    // earlier run. The rows become 10 and 10 + 1 = 11.
    query.rerun({10, 10});
    EXPECT_EQ(rows(), (QStringList{"10", "11"}));
    query.rerun({20, 20});
    EXPECT_EQ(rows(), (QStringList{"20", "21"}));
    // One value for two placeholders is refused with an exception.
    EXPECT_THROW(query.rerun({30}), db::Error);
    EXPECT_FALSE(query.next()); // nothing runs with values half bound
}

TEST_F(QueryFile, AFailingSelectIsAnError)
{
    // Both failures surface from the constructor: preparing a select on an unknown table, and
    // running a select whose placeholder gets no value.
    EXPECT_THROW(db::Query(connection, QStringLiteral("select * from missing")), db::Error);
    EXPECT_THROW(db::Query(connection, QStringLiteral("select ?"), {}), db::Error);
}

} // namespace
