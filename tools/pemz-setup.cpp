// pemz-setup: creates a new database file or completes an existing one, creates the
// attachment folder, and registers or unregisters the control library.
//
//   pemz-setup [--database PATH] [--upload DIR] [--register LIBRARY] [--unregister LIBRARY]
//
// The options run in the order given; a wrong command line or the first failure ends the
// run with one line on stderr and exit code 1.
#include "platform/core/Settings.h"
#include "platform/core/db/Connection.h"
#include "schema/DatabaseFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

const char usage[] = "usage: pemz-setup [--database PATH] [--upload DIR] [--register LIBRARY] "
                     "[--unregister LIBRARY]";

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string local(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

QString quoted(QString value)
{
    value.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// Creates the file when it is missing, then adds the missing tables and rows. An existing
// file that the key does not open is an error and stays as it is.
void setUpDatabase(const QString& argument)
{
    const QFileInfo info(argument);
    const QString path = info.absoluteFilePath();
    const QString password = platform::settings::databasePassword();
    try {
        if (info.isDir())
            throw Failure(local(path) + ": is a folder");
        if (!info.exists() && !info.isSymLink())
            db::Connection::createFile(path, password);
        db::Connection connection;
        connection.setConnectionString(QStringLiteral("Data Source=") + quoted(path) +
                                       QStringLiteral(";Jet OLEDB:Database Password=") +
                                       quoted(password));
        connection.open();
        schema::createOrComplete(connection);
    } catch (const db::Error& error) {
        throw Failure(local(path) + ": " + error.what());
    }
}

// The attachment folder is made for the owner alone; one that exists is kept as it is.
void setUpUploadFolder(const QString& argument)
{
    const QFileInfo folder(QDir::cleanPath(argument));
    const QString path = folder.absoluteFilePath();
    if (folder.isDir())
        return;
    const bool made = QDir().mkpath(folder.absolutePath()) &&
                      QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!made && !QFileInfo(path).isDir())
        throw Failure(local(path) + ": cannot create the folder");
}

// Loads the library by its absolute path and calls one of its registration entry points.
void callRegistration(const QString& argument, const char* entryName)
{
    const QString path = QFileInfo(argument).absoluteFilePath();
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw Failure(dlerror());
    using Entry = int32_t (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(library, entryName));
    if (!entry) {
        dlclose(library);
        throw Failure(local(path) + ": no " + entryName);
    }
    const int32_t result = entry();
    dlclose(library);
    if (result != 0) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<uint32_t>(result));
        throw Failure(local(path) + ": " + entryName + " failed with " + code);
    }
}

void registerLibrary(const QString& argument)
{
    callRegistration(argument, "DllRegisterServer");
}

void unregisterLibrary(const QString& argument)
{
    callRegistration(argument, "DllUnregisterServer");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    using Step = void (*)(const QString&);
    QList<std::pair<Step, QString>> steps;
    try {
        // The whole command line is checked before anything is done.
        const QStringList arguments = application.arguments().mid(1);
        if (arguments.isEmpty() || arguments.size() % 2 != 0)
            throw Failure(usage);
        for (qsizetype i = 0; i < arguments.size(); i += 2) {
            const QString& option = arguments.at(i);
            const QString& value = arguments.at(i + 1);
            Step step = nullptr;
            if (option == QLatin1String("--database"))
                step = setUpDatabase;
            else if (option == QLatin1String("--upload"))
                step = setUpUploadFolder;
            else if (option == QLatin1String("--register"))
                step = registerLibrary;
            else if (option == QLatin1String("--unregister"))
                step = unregisterLibrary;
            if (!step || value.isEmpty())
                throw Failure(usage);
            steps.append({step, value});
        }
        for (const auto& [step, value] : steps)
            step(value);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pemz-setup: %s\n", error.what());
        return 1;
    }
    return 0;
}
