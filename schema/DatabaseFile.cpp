// Runs the compiled-in schema scripts on an open connection.
#include "schema/DatabaseFile.h"

#include <QFile>

#include <stdexcept>

namespace schema {

namespace {

// Reads a script from the Qt resources under :/schema/. A missing resource throws
// std::runtime_error instead of returning empty text.
QString script(const QString& name)
{
    QFile file(QStringLiteral(":/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema script missing: " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

} // namespace

void createOrComplete(db::Connection& connection)
{
    // The commit is reached only after both scripts ran without throwing. The tables are built
    // before the delivered rows are added.
    db::Transaction transaction(connection);
    connection.executeScript(script(QStringLiteral("tables.sql")));
    connection.executeScript(script(QStringLiteral("rows.sql")));
    transaction.commit();
}

} // namespace schema
