// The tests of a login's permissions: whether its permission string grants a module code, and
// whether its role names include the administrator role.
#pragma once

#include <QString>

namespace permissions {

// A code is granted when it occurs anywhere in the permission string.
bool isGranted(const QString& permissions, const QString& code);

// True when "系统管理员" is one of the names of the comma list (a whole name, not a part).
bool isSystemAdministrator(const QString& roleNames);

} // namespace permissions
