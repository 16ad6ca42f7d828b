// The control library's exported entry points: the class factory of the control and its
// registration in the per-user registration file.
#include "platform/core/com/Com.h"
#include "platform/core/com/Registry.h"
#include "shell/ControlObject.h"
#include "shell/ModuleEntries.h"
#include "shell/rules/ControlIdentity.h"

#include <QFile>
#include <QString>

#include <climits>
#include <cstdlib>
#include <dlfcn.h>

// C linkage keeps the entry point names unmangled so they can be looked up by name, and default
// visibility keeps them exported even when the library hides its other symbols.
#define CONTROL_EXPORT extern "C" __attribute__((visibility("default")))

using namespace com;

namespace {

QString text(const Guid& guid)
{
    return QString::fromStdString(guid.toString());
}

// The class key is "CLSID\" followed by the text form of the class id; the other two keys below
// are built the same way.
QString classKey()
{
    return QStringLiteral("CLSID\\") + text(rezovez::kClassId);
}
QString progIdKey()
{
    return QString::fromLatin1(rezovez::kProgId);
}
QString typeLibraryKey()
{
    return QStringLiteral("TypeLib\\%1\\1.0").arg(text(rezovez::kLibraryId));
}

// The absolute path of this library, whatever path it was loaded by.
QString libraryPath()
{
    // Calling dladdr on this function's own address finds the shared object that holds it, not the
    // executable. realpath then resolves relative parts and links. Any failure yields an empty
    // string, which registration treats as an error.
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void*>(&libraryPath), &info) || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    if (!::realpath(info.dli_fname, resolved))
        return {};
    return QFile::decodeName(resolved);
}

// Whole trees are removed, so registering again leaves no values from an earlier registration
// behind.
void removeOwnKeys(Registry& registry)
{
    registry.removeTree(classKey());
    registry.removeTree(progIdKey());
    registry.removeTree(typeLibraryKey());
}

} // namespace

CONTROL_EXPORT HRESULT DllGetClassObject(const Guid& clsid, const Guid& iid, void** object)
{
    // A null out-pointer is rejected. Otherwise *object is cleared first, so every later failure
    // leaves it null.
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Only this library's class id is served.
    if (clsid != rezovez::kClassId)
        return CLASS_E_CLASSNOTAVAILABLE;
    // The main form opens module windows through the table; fill it before any form exists.
    registerModuleWindows();
    return createInstance<ClassFactory<TrezovezImpl>>(iid, object);
}

CONTROL_EXPORT HRESULT DllCanUnloadNow()
{
    // The library may be unloaded only while no server locks are held.
    return serverLockCount() == 0 ? S_OK : S_FALSE;
}

CONTROL_EXPORT HRESULT DllRegisterServer()
{
    // Any exception thrown by the registry code becomes SELFREG_E_CLASS rather than leaving the
    // exported function.
    try {
        const QString path = libraryPath();
        Registry registry;
        // An unknown library path or an unreadable registry file stops the registration before
        // anything is written.
        if (path.isEmpty() || !registry.load())
            return SELFREG_E_CLASS;
        removeOwnKeys(registry);

        const QString key = classKey();
        // The in-process server entry holds the library's absolute path, and its threading model
        // is set on the same key.
        registry.setValue(key + QStringLiteral("\\InprocServer32"), {}, path);
        registry.setValue(key + QStringLiteral("\\InprocServer32"),
                          QStringLiteral("ThreadingModel"), QStringLiteral("Apartment"));
        registry.setValue(key + QStringLiteral("\\ProgID"), {}, progIdKey());
        registry.createKey(key + QStringLiteral("\\Control"));
        registry.setValue(key + QStringLiteral("\\MiscStatus"), {}, QStringLiteral("0"));
        registry.setValue(key + QStringLiteral("\\MiscStatus\\1"), {}, QStringLiteral("131473"));
        registry.setValue(key + QStringLiteral("\\ToolboxBitmap32"), {},
                          path + QStringLiteral(",1"));
        registry.setValue(key + QStringLiteral("\\TypeLib"), {}, text(rezovez::kLibraryId));
        registry.setValue(key + QStringLiteral("\\Version"), {}, QStringLiteral("1.0"));
        registry.setValue(key + QStringLiteral("\\Verb\\0"), {}, QStringLiteral("Properties,0,2"));

        registry.setValue(progIdKey() + QStringLiteral("\\CLSID"), {}, text(rezovez::kClassId));

        registry.setValue(typeLibraryKey(), {}, QStringLiteral("dudavuzAvur1 Library"));
        // The type library entry for this platform points at the same library file.
        registry.setValue(typeLibraryKey() + QStringLiteral("\\0\\linux"), {}, path);

        // Changes reach the file only through save, so a failed save reports an error and the
        // registry file is left unchanged.
        return registry.save() ? S_OK : SELFREG_E_CLASS;
    } catch (...) {
        return SELFREG_E_CLASS;
    }
}

// Reverses DllRegisterServer: it loads the file, removes the three key trees and saves, and maps
// any exception to SELFREG_E_CLASS.
CONTROL_EXPORT HRESULT DllUnregisterServer()
{
    try {
        Registry registry;
        if (!registry.load())
            return SELFREG_E_CLASS;
        removeOwnKeys(registry);
        return registry.save() ? S_OK : SELFREG_E_CLASS;
    } catch (...) {
        return SELFREG_E_CLASS;
    }
}
