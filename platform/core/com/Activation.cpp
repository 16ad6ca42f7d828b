// Looking classes up in the registration file and loading their libraries.
#include "platform/core/com/Activation.h"

#include "platform/core/com/Registry.h"

#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace com {

namespace {

HRESULT failure(HRESULT result, QString* error, const QString& text)
{
    // Stores the text only when the caller passed an error pointer, and passes the result through
    // so each failure is a single return.
    if (error)
        *error = text;
    return result;
}

// Owned by this user or root and writable by no one else.
bool isProtected(const QByteArray& path, bool regularFile)
{
    struct stat status {};
    // stat follows symbolic links, so the type, owner and mode checked are those of the final
    // target.
    if (::stat(path.constData(), &status) != 0)
        return false;
    if (regularFile ? !S_ISREG(status.st_mode) : !S_ISDIR(status.st_mode))
        return false;
    // The owner must be the effective user or root (uid 0).
    if (status.st_uid != ::geteuid() && status.st_uid != 0)
        return false;
    // Write permission for the owner is allowed; for group or others it fails the check.
    return (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

HRESULT CLSIDFromProgID(const QString& progId, Guid* clsid)
{
    if (!clsid)
        return E_POINTER;
    // The registration file is loaded on every call; nothing is cached between calls.
    Registry registry;
    if (!registry.load())
        return REGDB_E_READREGDB;
    // A ProgID with no CLSID value gives an empty text, which parse rejects, so it also ends in
    // CO_E_CLASSSTRING.
    const std::optional<Guid> registered =
        Guid::parse(registry.value(progId + QStringLiteral("\\CLSID")).toStdString());
    if (!registered)
        return CO_E_CLASSSTRING;
    *clsid = *registered;
    return S_OK;
}

HRESULT CoCreateInstance(const Guid& clsid, IUnknown* outer, const Guid& iid, void** object,
                         QString* error)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // The upper-case braced text of the class, used in the registry key and in error texts.
    const QString classText = QString::fromStdString(clsid.toString());

    Registry registry;
    QString registryError;
    if (!registry.load(&registryError))
        return failure(REGDB_E_READREGDB, error, registryError);
    const QString library =
        registry.value(QStringLiteral("CLSID\\%1\\InprocServer32").arg(classText));
    if (library.isEmpty())
        return failure(REGDB_E_CLASSNOTREG, error,
                       QStringLiteral("class %1 is not registered").arg(classText));
    // Relative paths are refused before any filesystem lookup, so the result never depends on the
    // working directory.
    if (!library.startsWith(QLatin1Char('/')))
        return failure(E_ACCESSDENIED, error,
                       QStringLiteral("refused %1: the library path is not absolute").arg(library));

    char resolved[PATH_MAX];
    // realpath resolves links and '..', so the checks and dlopen below act on the same final file.
    if (!::realpath(QFile::encodeName(library).constData(), resolved))
        return failure(CO_E_DLLNOTFOUND, error,
                       QStringLiteral("library %1 not found").arg(library));
    const QByteArray libraryPath(resolved);
    const QByteArray folder =
        QFile::encodeName(QFileInfo(QFile::decodeName(libraryPath)).absolutePath());
    // The folder is checked as well as the file, since whoever may write the folder can replace
    // the file in it.
    if (!isProtected(libraryPath, true) || !isProtected(folder, false))
        return failure(E_ACCESSDENIED, error,
                       QStringLiteral("refused %1: the library or its folder may be changed by "
                                      "other users")
                           .arg(library));

    // RTLD_NOW resolves every symbol at load time, so an unresolved one fails here; RTLD_LOCAL
    // keeps the library's symbols out of the global scope. The handle is never closed.
    void* handle = ::dlopen(libraryPath.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return failure(CO_E_DLLNOTFOUND, error, QString::fromLocal8Bit(::dlerror()));
    const auto getClassObject =
        reinterpret_cast<GetClassObjectFunction>(::dlsym(handle, "DllGetClassObject"));
    if (!getClassObject)
        return failure(CO_E_ERRORINDLL, error,
                       QStringLiteral("%1 has no DllGetClassObject").arg(library));

    ComPtr<IClassFactory> factory;
    // putVoid lets the library store a factory reference, which factory releases when it goes out
    // of scope.
    HRESULT result = getClassObject(clsid, IID_IClassFactory, factory.putVoid());
    if (FAILED(result))
        return failure(result, error,
                       QStringLiteral("%1 offers no class %2").arg(library, classText));
    // The factory fills *object with its own reference, which outlives the factory reference
    // released on return.
    result = factory->CreateInstance(outer, iid, object);
    if (FAILED(result))
        return failure(result, error,
                       QStringLiteral("class %1 could not create the object").arg(classText));
    return result;
}

} // namespace com
