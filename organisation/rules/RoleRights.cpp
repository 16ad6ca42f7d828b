// Building a role's 权限 text.
#include "organisation/rules/RoleRights.h"

namespace rolerights {

QString permissionText(const QStringList& codes)
{
    QString text;
    for (const QString& code : codes)
        text += QLatin1Char(',') + code;
    return text;
}

} // namespace rolerights
