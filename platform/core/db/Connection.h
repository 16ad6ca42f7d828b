// The database connection: an encrypted SQLite file opened from an ADO-style connection
// string, statements and selects with bound values, and transactions.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// A failed open, prepare or step. Carries SQLite's result code and message, never the
// statement or its values.
class Error : public std::runtime_error {
public:
    Error(int code, const std::string& message);
    int code() const { return code_; }

private:
    int code_;
};

// One connection; for the GUI thread only (no locking).
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "key=value;..." text; "Data Source" names the file and "Jet OLEDB:Database Password"
    // holds its key (keys case-insensitive, other keys ignored, a value may be quoted with "
    // or '). Setting a different text closes an open connection; an equal text changes nothing.
    void setConnectionString(const QString& text);
    QString connectionString() const;

    // No-op when open. A missing file is an Error (it is never created); a wrong key is an
    // Error with code 26 (SQLITE_NOTADB), found by a first read. Registers the collation
    // PINYIN (Chinese pinyin order) and the function CONTAINS_TEXT(text, part), 1 where the
    // bytes of part occur in text. A statement that finds the file locked by another
    // connection waits up to five seconds for it before it fails.
    void open();
    bool isOpen() const;
    void close();

    // One statement with its values bound to its ? in order; returns the rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // Several statements without values (schema scripts only).
    void executeScript(const QString& sql);
    qint64 lastInsertId() const;
    sqlite3* handle() const;

    // Creates an empty database file keyed with password; Error when the path exists.
    static void createFile(const QString& path, const QString& password);

private:
    QString connectionString_;
    sqlite3* handle_ = nullptr;
};

// A select with bound values; rows are read with next(), columns by name (case-insensitive,
// the first of equal names) or index.
class Query {
public:
    Query(Connection& connection, const QString& sql, const QVariantList& params = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool next(); // false at the end, and on every call after it
    // Runs the same select again from its first row with other values.
    void rerun(const QVariantList& params);

    QString text(const QString& column)
        const; // trailing blanks and control characters removed; NULL gives ""
    QString text(int index) const;
    // The column's bytes as SQLite gives its text (UTF-8, untrimmed; NULL gives an empty view),
    // valid until the next call of next().
    QByteArrayView utf8(int index) const;
    // The column's whole number when SQLite stores it as one; none for text, real, blob or NULL.
    std::optional<qint64> storedInteger(int index) const;
    QVariant value(const QString& column) const; // raw: qint64, double, QString, QByteArray or null
    int integer(const QString& column) const;    // 0 for NULL or text that is no whole number
    bool isNull(const QString& column) const;
    int columnCount() const;
    QString columnName(int index) const;

private:
    int indexOf(const QString& column) const;
    int checkedIndex(int index) const;

    sqlite3_stmt* statement_ = nullptr;
    bool onRow_ = false;
    bool atEnd_ = false;
};

// "begin immediate"; rolled back in the destructor unless commit() succeeded.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& connection_;
    bool done_ = false;
};

// A deferred transaction around a run of selects, so that they share one lock and one check of
// the file instead of taking them each. Inside a transaction already open it does nothing; it
// ends the transaction it began when it goes, quietly.
class ReadTransaction {
public:
    explicit ReadTransaction(Connection& connection);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Connection& connection_;
    bool began_ = false;
};

} // namespace db
