// Permission and administrator tests on the login context's texts.
#include "shared/rules/Permissions.h"

#include <QStringList>

namespace permissions {

bool isGranted(const QString& permissions, const QString& code)
{
    return !code.isEmpty() && permissions.contains(code);
}

bool isSystemAdministrator(const QString& roleNames)
{
    return roleNames.split(QLatin1Char(',')).contains(QStringLiteral("系统管理员"));
}

} // namespace permissions
