// The login's rules without widgets: the credentials against the stored password hashes, the
// settings row, the permission string built from the person's roles, and the plans whose end
// has passed. The main form's routines of the same names call these on its connection.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace login {

// What a successful login takes from the person's row and unit.
struct Person {
    QString UnitNo;
    QString EmpName;
    QString EmpNo;
    QString UnitName;
};

// The person whose 工号 is loginName, whose stored password hash matches password and whose
// unit exists. None without an open connection, without such a person and on a database error.
std::optional<Person> CheckCredentials(db::Connection* connection, const QString& loginName,
                                       const QString& password);

// True when the tables the login reads (人员, 部门单位, 角色, 系统) are in the file and the first
// row of each can be read; false without an open connection or on a database error.
bool loginTablesReadable(db::Connection* connection);

// The built-in maintenance login (exact, letter case included) and what it grants.
bool isMaintenanceLogin(const QString& loginName, const QString& password);
inline const QString kMaintenancePermissions = QStringLiteral("dwgl,rygl");

struct SystemSettings {
    int PageRows = 0;
    int UnitTreeMode = 0;
    int PaperChooseOne = 0;
};

// Reads the first row of 系统 into settings in the order rows per page, unit-tree mode, paper
// switch. Without a row the values stay; a database error or a value that is no whole number
// ends the reading and keeps what was read before it.
void LoadSystemSettings(db::Connection* connection, SystemSettings& settings);

// The 权限 of one role, or the empty text.
QString GetRolePermissions(db::Connection* connection, const QString& roleNumber);

// The permissions of the role numbers of a comma list joined by ",", in list order. An entry
// after the last "," counts only when it is not empty, so a trailing "," changes nothing.
QString buildPermissions(const QString& roleList,
                         const std::function<QString(const QString& roleNumber)>& permissionsOf);

// The permission string of the person, and into roleNames the names of the person's roles.
// Without the person's row the result is empty and roleNames stays; a database error gives
// the empty text.
QString GetPermissions(db::Connection* connection, const QString& personNumber, QString& roleNames);

// Moves every plan of the maker in state "1" whose end (结束日期 + " " + 结束时间) lies before
// now to state "2". A plan whose end cannot be read stays as it is; a database error ends the
// walk and keeps the plans already moved.
void CloseExpiredPlans(db::Connection* connection, const QString& makerNumber,
                       const QDateTime& now);

} // namespace login
