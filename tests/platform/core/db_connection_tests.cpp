// The database connection: opening by connection string and key, creating files, statements
// with bound values, prepared statements run again, rows changed, transactions, waiting for a
// lock and the pinyin collation.
#include "platform/core/db/Connection.h"
#include "platform/core/db/LockWait.h"
#include "platform/core/db/PreparedStatement.h"
#include "tests/support/BusyFile.h"

#include <QFile>
#include <QPointF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The semicolon and double quote check that connection-string quoting keeps such a password as one
// value.
const QString key = QStringLiteral("k3y;with\"quote");

// Puts the path and the password each in double quotes and doubles any inner quote. For example,
// k3y;with"quote becomes "k3y;with""quote", so its semicolon does not end the value.
QString connectionText(const QString& path, const QString& password)
{
    auto quoted = [](QString value) {
        return QLatin1Char('"') + value.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
               QLatin1Char('"');
    };
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + quoted(path) +
           QStringLiteral(";Jet OLEDB:Database Password=") + quoted(password);
}

// Returns an empty array when the file cannot be opened, the same result an empty file gives.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A keyed file in a private folder with an open connection and one table t(id, name, n).
class DbFile : public ::testing::Test {
protected:
    // createFile must come first because open refuses a missing file. The table is then created
    // over the open connection.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("test.con"));
        db::Connection::createFile(path, key);
        connection.setConnectionString(connectionText(path, key));
        connection.open();
        connection.executeScript(QStringLiteral(
            "create table t(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, n INTEGER);"));
    }

    // Counts the rows of t matching a where clause; the default "1" matches every row. The clause
    // text is spliced into the SQL, while values go through params as bound parameters.
    int rows(const QString& where = QStringLiteral("1"), const QVariantList& params = {})
    {
        db::Query query(connection, QStringLiteral("select count(*) as c from t where ") + where,
                        params);
        query.next();
        return query.integer(QStringLiteral("c"));
    }

    QTemporaryDir folder;
    QString path;
    db::Connection connection;
};

TEST_F(DbFile, OpensWithTheRightKeyAndKeepsTheRows)
{
    connection.execute(QStringLiteral("insert into t(name) values (?)"), {QStringLiteral("张三")});
    // Closing and reading back through a new Connection shows the row reached the file itself.
    connection.close();
    EXPECT_FALSE(connection.isOpen());

    db::Connection again;
    again.setConnectionString(connectionText(path, key));
    again.open();
    ASSERT_TRUE(again.isOpen());
    db::Query query(again, QStringLiteral("select name from t"));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.text(QStringLiteral("name")), QStringLiteral("张三"));
}

TEST_F(DbFile, TheFileIsEncrypted)
{
    connection.execute(QStringLiteral("insert into t(name) values (?)"),
                       {QStringLiteral("plainly-visible-marker")});
    connection.close();
    const QByteArray bytes = fileBytes(path);
    ASSERT_FALSE(bytes.isEmpty());
    // Neither the plain SQLite header nor the inserted text appears anywhere in the stored bytes.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("plainly-visible-marker"));
}

TEST_F(DbFile, AWrongKeyFailsAtOpenWithCode26)
{
    connection.close();
    const QByteArray before = fileBytes(path);
    // A different key and an empty key both fail inside open. The byte comparison afterwards shows
    // that a failed open leaves the file unchanged.
    for (const QString& wrong : {QStringLiteral("tlavkreb"), QString()}) {
        db::Connection other;
        other.setConnectionString(connectionText(path, wrong));
        try {
            other.open();
            ADD_FAILURE() << "opened with a wrong key";
        } catch (const db::Error& error) {
            EXPECT_EQ(error.code(), 26);
        }
        EXPECT_FALSE(other.isOpen());
    }
    EXPECT_EQ(fileBytes(path), before);
}

// open does not create a missing file; only createFile makes one.
TEST_F(DbFile, AMissingFileIsAnErrorAndIsNotCreated)
{
    const QString missing = folder.filePath(QStringLiteral("missing.con"));
    db::Connection other;
    other.setConnectionString(connectionText(missing, key));
    EXPECT_THROW(other.open(), db::Error);
    EXPECT_FALSE(other.isOpen());
    EXPECT_FALSE(QFile::exists(missing));
}

// createFile throws for a path that exists without touching the file, and it also throws when the
// target folder does not exist.
TEST_F(DbFile, CreateFileRefusesAnExistingPath)
{
    connection.close();
    const QByteArray before = fileBytes(path);
    EXPECT_THROW(db::Connection::createFile(path, QStringLiteral("other")), db::Error);
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_THROW(
        db::Connection::createFile(folder.filePath(QStringLiteral("no/such/dir.con")), key),
        db::Error);
}

// Once the connection is closed, both execute and the Query constructor itself throw.
TEST_F(DbFile, StatementsNeedAnOpenConnection)
{
    connection.close();
    EXPECT_THROW(connection.execute(QStringLiteral("delete from t")), db::Error);
    EXPECT_THROW(db::Query(connection, QStringLiteral("select * from t")), db::Error);
}

// Setting the identical connection string keeps the connection open. Any change, even an added
// option, closes it, and open must then be called again.
TEST_F(DbFile, AnEqualConnectionStringKeepsTheConnectionOpenADifferentOneClosesIt)
{
    connection.setConnectionString(connectionText(path, key));
    EXPECT_TRUE(connection.isOpen());
    connection.setConnectionString(connectionText(path, key) + QStringLiteral(";Mode=Share"));
    EXPECT_FALSE(connection.isOpen());
    connection.open();
    EXPECT_TRUE(connection.isOpen());
}

struct ConnectionStringCase {
    const char* name;
    QString text; // %1 stands for the path
    bool opens;
};

class ConnectionStrings : public DbFile,
                          public ::testing::WithParamInterface<ConnectionStringCase> {};

// Keys match regardless of case and surrounding blanks. Values may be in single or double quotes,
// and an unquoted value keeps its inner blank. A missing or empty data source fails, and the
// password must match in full: "tlavkreb2" is refused.
TEST_P(ConnectionStrings, KeysAndValuesAreReadAsADOReadsThem)
{
    connection.close();
    db::Connection::createFile(folder.filePath(QStringLiteral("plain key.con")),
                               QStringLiteral("tlavkreb"));
    db::Connection other;
    const QString text = GetParam().text;
    // Only texts containing %1 get the folder substituted; NoDataSource has none.
    other.setConnectionString(text.contains(QLatin1String("%1")) ? text.arg(folder.path()) : text);
    if (GetParam().opens) {
        EXPECT_NO_THROW(other.open());
        EXPECT_TRUE(other.isOpen());
    } else {
        EXPECT_THROW(other.open(), db::Error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Db, ConnectionStrings,
    ::testing::Values(
        ConnectionStringCase{"Standard",
                             "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/plain key.con;Jet "
                             "OLEDB:Database Password=tlavkreb;Persist Security Info=True",
                             true},
        ConnectionStringCase{"KeysInOtherCaseWithBlanks",
                             " data source = %1/plain key.con ; JET OLEDB:DATABASE PASSWORD "
                             "=tlavkreb",
                             true},
        ConnectionStringCase{
            "QuotedValues",
            "Data Source='%1/plain key.con';Jet OLEDB:Database Password=\"tlavkreb\"", true},
        ConnectionStringCase{"NoDataSource", "Provider=x;Jet OLEDB:Database Password=tlavkreb",
                             false},
        ConnectionStringCase{"EmptyDataSource", "Data Source=;Jet OLEDB:Database Password=tlavkreb",
                             false},
        ConnectionStringCase{"PasswordWithAnotherValue",
                             "Data Source=%1/plain key.con;Jet OLEDB:Database Password=tlavkreb2",
                             false}),
    [](const auto& info) { return std::string(info.param.name); });

// Quotes, percent signs, SQL fragments and semicolons are bound as values, so each is stored and
// matched unchanged, one row apiece.
TEST_F(DbFile, BoundValuesAreStoredAndMatchedVerbatim)
{
    const QStringList values = {QStringLiteral("O'Brien"), QStringLiteral("100%"),
                                QStringLiteral("a\"b"),    QStringLiteral("x'); drop table t; --"),
                                QStringLiteral("_%"),      QStringLiteral("中文;分号")};
    for (const QString& value : values)
        EXPECT_EQ(connection.execute(QStringLiteral("insert into t(name) values (?)"), {value}), 1);

    db::Query all(connection, QStringLiteral("select name from t order by id"));
    QStringList read;
    while (all.next())
        read << all.text(QStringLiteral("name"));
    EXPECT_EQ(read, values);

    for (const QString& value : values)
        EXPECT_EQ(rows(QStringLiteral("name = ?"), {value}), 1) << value.toStdString();
    // A search binds '%text%': the typed text is a value, not SQL.
    EXPECT_EQ(rows(QStringLiteral("name like ?"), {QStringLiteral("%'%")}), 2);
}

// Shows how bound kinds land in SQLite. int and qint64 become integer, double becomes real, bool
// becomes integer, an empty QString becomes text rather than null, an invalid QVariant becomes
// null, and QByteArray becomes blob.
TEST_F(DbFile, ValuesOfEachKindAreBound)
{
    connection.executeScript(QStringLiteral("create table v(x);"));
    const QVariantList values = {QVariant(42),
                                 QVariant(qint64(1) << 40),
                                 QVariant(2.5),
                                 QVariant(true),
                                 QVariant(QString()),
                                 QVariant(),
                                 QVariant(QByteArray("\0\1", 2))};
    for (const QVariant& value : values)
        connection.execute(QStringLiteral("insert into v values (?)"), {value});

    db::Query query(connection,
                    QStringLiteral("select x, typeof(x) as kind from v order by rowid"));
    const QStringList kinds = {"integer", "integer", "real", "integer", "text", "null", "blob"};
    for (int i = 0; i < values.size(); ++i) {
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.text(QStringLiteral("kind")), kinds.at(i)) << i;
    }
    // 2^40 is beyond 32 bits and reads back whole through value().
    db::Query big(connection, QStringLiteral("select x from v where rowid = 2"));
    ASSERT_TRUE(big.next());
    EXPECT_EQ(big.value(QStringLiteral("x")).toLongLong(), qint64(1) << 40);
}

// Too few values, too many values, and a QVariant kind that cannot be bound each throw, and none
// of the attempts inserts a row.
TEST_F(DbFile, WrongParameterCountsAndUnsupportedValuesAreErrors)
{
    const QString insert = QStringLiteral("insert into t(name, n) values (?, ?)");
    EXPECT_THROW(connection.execute(insert, {QStringLiteral("a")}), db::Error);
    EXPECT_THROW(connection.execute(insert, {QStringLiteral("a"), 1, 2}), db::Error);
    EXPECT_THROW(connection.execute(insert, {QStringLiteral("a"), QVariant(QPointF(1, 2))}),
                 db::Error);
    EXPECT_EQ(rows(), 0);
}

TEST_F(DbFile, ExecuteRefusesASecondStatement)
{
    // execute takes one statement. A second one makes it throw, and the first does not run either,
    // as the count of 0 shows.
    EXPECT_THROW(connection.execute(QStringLiteral(
                     "insert into t(name) values ('a'); insert into t(name) values ('b')")),
                 db::Error);
    EXPECT_EQ(rows(), 0);
    // A trailing semicolon or comment is no second statement.
    EXPECT_EQ(connection.execute(QStringLiteral("insert into t(name) values ('a'); -- done")), 1);
}

// The error carries SQLite's message text (here naming the UNIQUE constraint) but not the bound
// values, so a bound password does not appear in the error text.
TEST_F(DbFile, ErrorsCarrySQLitesMessageButNoBoundValue)
{
    connection.executeScript(QStringLiteral("create unique index t_name on t(name);"));
    const QString secret = QStringLiteral("s3cret-password");
    connection.execute(QStringLiteral("insert into t(name) values (?)"), {secret});
    try {
        connection.execute(QStringLiteral("insert into t(name) values (?)"), {secret});
        ADD_FAILURE() << "duplicate accepted";
    } catch (const db::Error& error) {
        EXPECT_EQ(error.code(), 19); // SQLITE_CONSTRAINT
        EXPECT_NE(std::string(error.what()).find("UNIQUE"), std::string::npos);
        EXPECT_EQ(std::string(error.what()).find("s3cret"), std::string::npos);
    }
}

// execute returns the rows changed by this statement alone. With n = 0..4, "n < 3" changes 3 rows.
TEST_F(DbFile, RowsChangedCountsOnlyThisStatement)
{
    for (int i = 0; i < 5; ++i)
        connection.execute(QStringLiteral("insert into t(name, n) values (?, ?)"),
                           {QStringLiteral("r"), i});
    EXPECT_EQ(connection.execute(QStringLiteral("update t set name = ? where n < ?"),
                                 {QStringLiteral("s"), 3}),
              3);
    // A statement that changes no row reports 0, not the count of the update before it.
    EXPECT_EQ(connection.execute(QStringLiteral("update t set name = ? where n > ?"),
                                 {QStringLiteral("s"), 99}),
              0);
    connection.execute(QStringLiteral("update t set name = 'x'"));
    // A table definition changes no rows, so it reports 0 even right after an update of all 5
    // rows.
    EXPECT_EQ(connection.execute(QStringLiteral("create table other(x)")), 0);
    // Only the row with n = 4 matches.
    EXPECT_EQ(connection.execute(QStringLiteral("delete from t where n = ?"), {4}), 1);
}

// After a constraint error or a wrong parameter count, the same PreparedStatement runs again with
// new values, and the failed executions leave no rows behind.
TEST_F(DbFile, APreparedStatementRunsAgainWithNewValuesAlsoAfterAnError)
{
    connection.executeScript(QStringLiteral("create unique index t_name on t(name);"));
    db::PreparedStatement insert(connection,
                                 QStringLiteral("insert into t(name, n) values (?, ?)"));
    EXPECT_EQ(insert.execute({QStringLiteral("a"), 1}), 1);
    EXPECT_THROW(insert.execute({QStringLiteral("a"), 2}), db::Error);
    EXPECT_EQ(insert.execute({QStringLiteral("b"), 3}), 1);
    EXPECT_THROW(insert.execute({QStringLiteral("c")}), db::Error);
    EXPECT_EQ(insert.execute({QStringLiteral("c"), 4}), 1);
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(rows(QStringLiteral("name = 'b' and n = 3")), 1);
    EXPECT_EQ(rows(QStringLiteral("name = 'c' and n = 4")), 1);

    db::PreparedStatement update(connection,
                                 QStringLiteral("update t set n = n + 1 where name <> ?"));
    // The rows are a=1, b=3, c=4. Excluding 'a' changes b to 4 and c to 5, which is 2 rows.
    // Excluding 'x' then changes all three: a=2, b=5, c=6. So only b has n = 5.
    EXPECT_EQ(update.execute({QStringLiteral("a")}), 2);
    EXPECT_EQ(update.execute({QStringLiteral("x")}), 3);
    EXPECT_EQ(rows(QStringLiteral("n = 5")), 1);

    // Preparing two statements throws, and none of that text runs: the count stays 3.
    EXPECT_THROW(db::PreparedStatement(connection, QStringLiteral("insert into t(name) values "
                                                                  "('d'); delete from t")),
                 db::Error);
    EXPECT_EQ(rows(), 3);
}

TEST_F(DbFile, LastInsertIdIsTheNewCounter)
{
    connection.execute(QStringLiteral("insert into t(name) values ('a')"));
    connection.execute(QStringLiteral("insert into t(name) values ('b')"));
    // The id of the latest insert on this connection, which is the row 'b'.
    const qint64 id = connection.lastInsertId();
    db::Query query(connection, QStringLiteral("select name from t where id = ?"), {id});
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.text(QStringLiteral("name")), QStringLiteral("b"));
}

TEST_F(DbFile, ATransactionIsRolledBackUnlessCommitted)
{
    // The failing insert throws before commit, so the Transaction's destructor rolls back the
    // first insert as well.
    try {
        db::Transaction transaction(connection);
        connection.execute(QStringLiteral("insert into t(name) values ('a')"));
        connection.execute(QStringLiteral("insert into missing(name) values ('b')"));
        transaction.commit();
    } catch (const db::Error&) {
    }
    EXPECT_EQ(rows(), 0);

    {
        db::Transaction transaction(connection);
        connection.execute(QStringLiteral("insert into t(name) values ('a')"));
        transaction.commit();
    }
    EXPECT_EQ(rows(), 1);
}

TEST_F(DbFile, ATransactionCannotNest)
{
    // While one Transaction is open on a connection, constructing another throws. The outer
    // transaction stays usable and commits normally.
    db::Transaction outer(connection);
    EXPECT_THROW(db::Transaction inner(connection), db::Error);
    connection.execute(QStringLiteral("insert into t(name) values ('a')"));
    outer.commit();
    EXPECT_EQ(rows(), 1);
}

// A lock another connection holds for a moment delays what it blocks; nothing fails.
struct LockCase {
    const char* name;
    // The lock kind the BusyFile is asked to hold.
    BusyFile::Lock lock;
    // What the second connection tries while the lock is held.
    enum { Write, Transaction, Read } operation;
    // Whether that operation is expected to wait for the lock.
    bool waits;
};

// gtest prints a failing parameter with this, showing the case name instead of the struct's raw
// bytes.
void PrintTo(const LockCase& lock, std::ostream* out)
{
    *out << lock.name;
}

class HeldLock : public DbFile, public ::testing::WithParamInterface<LockCase> {};

TEST_P(HeldLock, DelaysTheStatementUntilTheLockIsGone)
{
    const LockCase& held = GetParam();
    // other opens before the lock is taken, so any wait comes from the statement, not from
    // opening. The expectations below mean that busy ends up no longer holding its lock exactly
    // when a wait happened.
    BusyFile busy;
    db::Connection other;
    other.setConnectionString(connectionText(path, key));
    other.open();
    busy.hold(connectionText(path, key), held.lock);
    // What the hook saw, and whether the lock was still held when it was told of the wait.
    QList<bool> reported;
    bool heldWhenReported = false;
    // The hook receives true when a statement starts waiting for a lock and false when that
    // statement ends. heldWhenReported checks that the start was reported while the lock was still
    // held.
    db::setLockWaitHook([&](bool waiting) {
        reported << waiting;
        heldWhenReported = heldWhenReported || (waiting && busy.holding());
    });

    switch (held.operation) {
    case LockCase::Write:
        EXPECT_EQ(other.execute(QStringLiteral("insert into t(name) values (?)"), {"甲"}), 1);
        EXPECT_EQ(rows(), 1);
        break;
    case LockCase::Transaction: {
        db::Transaction transaction(other);
        other.execute(QStringLiteral("insert into t(name) values (?)"), {"甲"});
        other.execute(QStringLiteral("insert into t(name) values (?)"), {"乙"});
        transaction.commit();
        EXPECT_EQ(rows(), 2);
        break;
    }
    case LockCase::Read: {
        db::Query count(other, QStringLiteral("select count(*) from t"));
        EXPECT_TRUE(count.next());
        break;
    }
    }
    // The hook captures locals by reference, so it is removed before they go out of scope.
    db::setLockWaitHook({});
    EXPECT_EQ(busy.waits() > 0, held.waits);
    EXPECT_EQ(busy.holding(), !held.waits);
    // One wait per statement: told when it begins and once more when the statement has ended.
    EXPECT_EQ(reported, held.waits ? QList<bool>({true, false}) : QList<bool>());
    EXPECT_EQ(heldWhenReported, held.waits);
}

// Shared and reserved locks block writes and transactions but let reads through. An exclusive lock
// blocks reads as well.
INSTANTIATE_TEST_SUITE_P(
    , HeldLock,
    ::testing::Values(
        LockCase{"ReaderBlocksAWrite", BusyFile::Lock::Shared, LockCase::Write, true},
        LockCase{"ReaderBlocksATransaction", BusyFile::Lock::Shared, LockCase::Transaction, true},
        LockCase{"ReaderLetsReadersIn", BusyFile::Lock::Shared, LockCase::Read, false},
        LockCase{"WriterBlocksAWrite", BusyFile::Lock::Reserved, LockCase::Write, true},
        LockCase{"WriterBlocksATransaction", BusyFile::Lock::Reserved, LockCase::Transaction, true},
        LockCase{"WriterLetsReadersIn", BusyFile::Lock::Reserved, LockCase::Read, false},
        LockCase{"ExclusiveBlocksAWrite", BusyFile::Lock::Exclusive, LockCase::Write, true},
        LockCase{"ExclusiveBlocksARead", BusyFile::Lock::Exclusive, LockCase::Read, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DbFile, AReadTransactionEndsWhatItBeganAndLeavesAnOpenOneAlone)
{
    {
        // A ReadTransaction begins a transaction only when none is open, and ends only one it
        // began itself.
        const db::ReadTransaction reading(connection);
        db::Query query(connection, QStringLiteral("select count(*) from t"));
        EXPECT_TRUE(query.next());
    }
    // Nothing is left open: a write transaction can begin.
    EXPECT_NO_THROW(db::Transaction(connection).commit());

    {
        db::Transaction outer(connection);
        connection.execute(QStringLiteral("insert into t(name) values ('a')"));
        {
            const db::ReadTransaction reading(connection);
        }
        // Still the outer transaction: its rollback takes the insert back.
    }
    EXPECT_EQ(rows(), 0);

    connection.close();
    // On a closed connection, constructing a ReadTransaction throws nothing.
    EXPECT_NO_THROW(db::ReadTransaction{connection});
}

TEST_F(DbFile, PinyinCollationOrdersChineseNames)
{
    for (const char* name : {"张三", "李四", "王五", "阿强"})
        connection.execute(QStringLiteral("insert into t(name) values (?)"),
                           {QString::fromUtf8(name)});
    // The expected order follows the pinyin readings: a, li, wang, zhang.
    db::Query query(connection, QStringLiteral("select name from t order by name collate PINYIN"));
    QStringList names;
    while (query.next())
        names << query.text(QStringLiteral("name"));
    EXPECT_EQ(names, QStringList({"阿强", "李四", "王五", "张三"}));
}

// The collation is registered again by every open, not only the first.
TEST_F(DbFile, PinyinCollationIsThereAfterReopening)
{
    connection.close();
    connection.open();
    EXPECT_NO_THROW(db::Query(connection, QStringLiteral("select 1 order by 'a' collate PINYIN")));
}

} // namespace
