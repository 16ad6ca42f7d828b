// The login's rules: credentials, settings, permissions and expired plans.
#include "shell/rules/Login.h"

#include "platform/core/PasswordHash.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "shared/rules/Lookup.h"
#include "shared/rules/PlanTimes.h"

#include <limits>
#include <stdexcept>

namespace login {
namespace {

// A null connection counts as closed, so every entry point returns its empty result instead of
// dereferencing it.
bool isOpen(const db::Connection* connection)
{
    return connection && connection->isOpen();
}

// A whole number as the settings row holds it; anything else is an error that ends the read.
int wholeNumber(const QVariant& value)
{
    // Cases traced: an invalid QVariant gives 0 without error; a double of 3.0 gives 3, while 3.5
    // throws because qint64(3.5) is 3; text "12  " gives 12, and empty text throws because
    // toLongLong fails. Any number outside int's range, such as 3000000000, also throws.
    bool valid = false;
    qint64 number = 0;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::LongLong:
        number = value.toLongLong(&valid);
        break;
    case QMetaType::Double: {
        const double real = value.toDouble();
        valid = real == double(qint64(real));
        number = qint64(real);
        break;
    }
    default:
        number = platform::trimTrailing(value.toString()).trimmed().toLongLong(&valid);
        break;
    }
    if (!valid || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        throw std::invalid_argument("not a whole number");
    return int(number);
}

} // namespace

// Each statement fetches at most one row, and next() on an empty table simply finds none, so an
// empty table still counts as readable. Only a db::Error, such as a missing table, gives false;
// other exceptions are not caught here.
bool loginTablesReadable(db::Connection* connection)
{
    if (!isOpen(connection))
        return false;
    try {
        for (const QString& statement : {QStringLiteral("select * from 人员 limit 1"),
                                         QStringLiteral("select * from 部门单位 limit 1"),
                                         QStringLiteral("select * from 角色 limit 1"),
                                         QStringLiteral("select * from 系统 limit 1")}) {
            db::Query firstRow(*connection, statement);
            firstRow.next();
        }
    } catch (const db::Error&) {
        return false;
    }
    return true;
}

std::optional<Person> CheckCredentials(db::Connection* connection, const QString& loginName,
                                       const QString& password)
{
    if (!isOpen(connection))
        return std::nullopt;
    try {
        db::Query query(*connection,
                        QStringLiteral("select 所属单位, 姓名, 人员编号, 单位名称, 密码 "
                                       "from 人员, 部门单位 where 人员.工号 = ? "
                                       "and 人员.所属单位 = 部门单位.单位编号"),
                        {loginName});
        // The join can give several rows for one 工号. A row whose hash does not verify is skipped,
        // and the first row that verifies is the person returned.
        while (query.next()) {
            if (!platform::verifyPassword(query.text(QStringLiteral("密码")), password))
                continue;
            return Person{
                query.text(QStringLiteral("所属单位")), query.text(QStringLiteral("姓名")),
                query.text(QStringLiteral("人员编号")), query.text(QStringLiteral("单位名称"))};
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

bool isMaintenanceLogin(const QString& loginName, const QString& password)
{
    return loginName == platform::settings::maintenanceUser() &&
           password == platform::settings::maintenancePassword();
}

void LoadSystemSettings(db::Connection* connection, SystemSettings& settings)
{
    if (!isOpen(connection))
        return;
    try {
        db::Query query(*connection, QStringLiteral("select * from 系统"));
        if (!query.next())
            return;
        // PageRows passes the raw column value, so it can take the LongLong or Double branch. The
        // other two fields pass query.text, so they always take the string branch. If the second
        // field throws, PageRows keeps its new value.
        settings.PageRows = wholeNumber(query.value(QStringLiteral("显示行数")));
        settings.UnitTreeMode = wholeNumber(query.text(QStringLiteral("单位分级")));
        settings.PaperChooseOne = wholeNumber(query.text(QStringLiteral("试卷选一")));
    } catch (const std::exception&) {
    }
}

QString GetRolePermissions(db::Connection* connection, const QString& roleNumber)
{
    return LookupValue(connection, QStringLiteral("select * from 角色 where 角色编号 = ?"),
                       roleNumber, QStringLiteral("权限"));
}

// Trace for "1,,2,": permissionsOf runs for "1", then for the empty entry, then for "2"; the
// trailing empty rest is skipped. A separator is added whenever permissions is already non-empty,
// so for "A,B" with A giving "x" and B giving "" the result is "x,".
QString buildPermissions(const QString& roleList,
                         const std::function<QString(const QString& roleNumber)>& permissionsOf)
{
    QString permissions;
    QString rest = roleList;
    auto append = [&](const QString& roleNumber) {
        if (!permissions.isEmpty())
            permissions += QLatin1Char(',');
        permissions += permissionsOf(roleNumber);
    };
    for (qsizetype comma = rest.indexOf(QLatin1Char(',')); comma >= 0;
         comma = rest.indexOf(QLatin1Char(','))) {
        append(rest.left(comma));
        rest = rest.mid(comma + 1);
    }
    if (!rest.isEmpty())
        append(rest);
    return permissions;
}

QString GetPermissions(db::Connection* connection, const QString& personNumber, QString& roleNames)
{
    if (!isOpen(connection))
        return {};
    QString roleList;
    try {
        // The person's row is read in its own scope, so this query is closed before GetRoleNames
        // and the per-role lookups open theirs.
        db::Query query(*connection, QStringLiteral("select * from 人员 where 人员编号 = ?"),
                        {personNumber});
        if (!query.next())
            return {};
        roleList = query.text(QStringLiteral("角色"));
    } catch (const std::exception&) {
        return {};
    }
    roleNames = GetRoleNames(connection, roleList);
    return buildPermissions(roleList, [connection](const QString& roleNumber) {
        return GetRolePermissions(connection, roleNumber);
    });
}

void CloseExpiredPlans(db::Connection* connection, const QString& makerNumber, const QDateTime& now)
{
    if (!isOpen(connection))
        return;
    try {
        QVariantList expired;
        {
            // Matching ids are gathered first and the updates run only after this query's scope
            // ends, so no update runs while the select's cursor is open. Rows are walked newest id
            // first.
            db::Query plans(*connection,
                            QStringLiteral("select * from 计划 where 制订人 = ? and 执行状态 = '1' "
                                           "order by id desc"),
                            {makerNumber});
            while (plans.next()) {
                const std::optional<QDateTime> end = plantimes::readPlanTime(
                    plans.text(QStringLiteral("结束日期")), plans.text(QStringLiteral("结束时间")));
                if (end && plantimes::wallClock(now) > *end)
                    expired << plans.value(QStringLiteral("id"));
            }
        }
        // An exception on any update leaves the earlier updates in place.
        for (const QVariant& id : expired)
            connection->execute(QStringLiteral("update 计划 set 执行状态 = '2' where id = ?"),
                                {id});
    } catch (const std::exception&) {
    }
}

} // namespace login
