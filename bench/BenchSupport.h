// What the benchmarks share: the offscreen platform where there is no display, and a new database
// file with the schema in a private folder.
#pragma once

#include "platform/core/db/Connection.h"
#include "schema/DatabaseFile.h"

#include <QTemporaryDir>
#include <QtGlobal>

namespace bench {

// Called before the application is made: without a display the windows are drawn offscreen.
inline void useOffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// bench.con with the key "bench" and the schema, open, in a folder removed at the end.
struct Database {
    Database()
    {
        const QString path = folder.filePath("bench.con");
        db::Connection::createFile(path, "bench");
        connection.setConnectionString("Data Source=" + path +
                                       ";Jet OLEDB:Database Password=bench");
        connection.open();
        schema::createOrComplete(connection);
    }

    QTemporaryDir folder;
    db::Connection connection;
};

} // namespace bench
