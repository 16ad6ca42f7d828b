// Built-in values read from the environment, with their defaults.
#include "platform/core/Settings.h"

#include <QtGlobal>

namespace platform::settings {

QString value(const char* environmentVariable, const QString& defaultValue)
{
    // An empty variable counts the same as an unset one, so it cannot clear a value: the default
    // is used.
    const QString text = qEnvironmentVariable(environmentVariable);
    return text.isEmpty() ? defaultValue : text;
}

QString databasePassword()
{
    // Each setting here reads one environment variable and falls back to its built-in text through
    // value().
    return value("PEMZ_DB_PASSWORD", QStringLiteral("tlavkreb"));
}

QString loginPrefill()
{
    return value("PEMZ_LOGIN_PREFILL", QStringLiteral("qelto"));
}

QString maintenanceUser()
{
    return value("PEMZ_MAINT_USER", QStringLiteral("tovr"));
}

QString maintenancePassword()
{
    return value("PEMZ_MAINT_PASSWORD", QStringLiteral("wobq"));
}

} // namespace platform::settings
