// A statement prepared once and run many times with new values, for a run of inserts or updates
// of one shape.
#pragma once

#include <QString>
#include <QVariantList>

struct sqlite3_stmt;

namespace db {

class Connection;

// Exactly one statement, prepared on construction (Error when it fails or the text holds a second
// statement). It must go before its connection closes.
class PreparedStatement {
public:
    PreparedStatement(Connection& connection, const QString& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    // Binds params to its ? in order, runs it to its end and makes it ready for the next run, also
    // after an Error; returns the rows it changed.
    int execute(const QVariantList& params = {});

private:
    sqlite3_stmt* statement_;
};

} // namespace db
