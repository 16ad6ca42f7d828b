// Built-in values that an environment variable may replace (there is no configuration file).
#pragma once

#include <QString>

namespace platform::settings {

// The environment variable's value when it is set and not empty, else defaultValue.
QString value(const char* environmentVariable, const QString& defaultValue);

// The key of the database file (PEMZ_DB_PASSWORD).
QString databasePassword();

// The text put into both login boxes at start and at re-login (PEMZ_LOGIN_PREFILL).
QString loginPrefill();

// The built-in maintenance login that works without any person row (PEMZ_MAINT_USER,
// PEMZ_MAINT_PASSWORD).
QString maintenanceUser();
QString maintenancePassword();

} // namespace platform::settings
