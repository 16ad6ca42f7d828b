// Whose record it is: the owner test of the lists that show every author's rows but let only
// the owner or an administrator change them, and the delete that keeps the same rule.
#pragma once

#include <QString>

namespace db {
class Connection;
}

// A table whose rows have the text key ID and an owner column holding a 人员编号, e.g.
// {"试题", "作者"}, {"试卷", "作者"}, {"计划", "制订人"}, {"电子公告", "发布人"}. Both names are
// fixed texts of the program.
struct OwnedTable {
    QString table;
    QString ownerColumn;
};

inline const OwnedTable kQuestionOwner{QStringLiteral("试题"), QStringLiteral("作者")};

// Whether the row of `key` has `empNo` as its owner. False without an open connection and on
// any database error.
bool IsOwnRecord(db::Connection* connection, const OwnedTable& owned, const QString& key,
                 const QString& empNo);

// Deletes the row of `key`; for a user who is not an administrator only when `empNo` owns it.
// True when a row was deleted; false without an open connection and on any database error.
bool deleteOwnedRecord(db::Connection* connection, const OwnedTable& owned, const QString& key,
                       const QString& empNo, bool administrator);
