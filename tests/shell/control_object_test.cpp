// The control library's entry points: registration in the per-user registration file, the
// class factory, and the control object created by class identifier.
#include "platform/core/StreamedProperties.h"
#include "platform/core/com/Activation.h"
#include "platform/core/com/OleControl.h"
#include "platform/core/com/Registry.h"
#include "shell/rules/ControlIdentity.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

using namespace com;

// Builds registry key names from a Guid by taking its own text form, so the keys match whatever
// spelling Guid::toString produces.
QString text(const Guid& guid)
{
    return QString::fromStdString(guid.toString());
}

// Key prefixes for the control's class and its version 1.0 type library; the 2.0 entry seeded in
// the first test sits beside the 1.0 key, not under it.
const QString kClassKey = "CLSID\\" + text(rezovez::kClassId);
const QString kTypeLibraryKey = "TypeLib\\" + text(rezovez::kLibraryId) + "\\1.0";

// The real control library, loaded once, and a private configuration folder per test.
class ControlLibrary : public ::testing::Test {
protected:
    // Points XDG_CONFIG_HOME at this test's temporary folder before any registry call, so the
    // registration file that registryPath() names is new for each test.
    void SetUp() override
    {
        ASSERT_TRUE(config_.isValid());
        // Kept so TearDown can put the caller's value back.
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        // RTLD_NOW resolves every symbol at load time, so a missing dependency fails here with the
        // dlerror text. The handle is never closed, so later tests get the same loaded library.
        void* library = ::dlopen(CONTROL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(library) << ::dlerror();
        // dlsym yields null for a missing export; the combined assertion below catches any of the
        // four.
        getClassObject_ =
            reinterpret_cast<GetClassObjectFunction>(::dlsym(library, "DllGetClassObject"));
        canUnloadNow_ = reinterpret_cast<ServerFunction>(::dlsym(library, "DllCanUnloadNow"));
        registerServer_ = reinterpret_cast<ServerFunction>(::dlsym(library, "DllRegisterServer"));
        unregisterServer_ =
            reinterpret_cast<ServerFunction>(::dlsym(library, "DllUnregisterServer"));
        ASSERT_TRUE(getClassObject_ && canUnloadNow_ && registerServer_ && unregisterServer_);
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", savedConfig_); }

    QString registryPath() const { return config_.path() + "/com/registry"; }
    // Returns an empty array when the file cannot be opened, so a missing file compares like an
    // empty one.
    QByteArray registryContents() const
    {
        QFile file(registryPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir config_;
    QByteArray savedConfig_;
    GetClassObjectFunction getClassObject_ = nullptr;
    ServerFunction canUnloadNow_ = nullptr;
    ServerFunction registerServer_ = nullptr;
    ServerFunction unregisterServer_ = nullptr;
};

// Seeds a foreign class, a 2.0 version of the same library and a stale path under the control's
// own key. It then registers, checks every expected value, unregisters, and checks that only the
// control's keys are gone.
TEST_F(ControlLibrary, RegistersEveryEntryAndUnregistersExactlyThose)
{
    const QString otherClass = "CLSID\\{C44C6EA1-2163-491A-85AB-5D05B941831E}\\InprocServer32";
    const QString otherVersion = "TypeLib\\" + text(rezovez::kLibraryId) + "\\2.0";
    {
        Registry registry;
        registry.setValue(otherClass, "", "/opt/other/libother.so");
        registry.setValue(otherVersion, "", "another version");
        // This stale path must be overwritten by the real library path.
        registry.setValue(kClassKey + "\\InprocServer32", "", "/old/place/libdudavuzAvur1.so");
        // The scope ends this Registry before registration runs, so registerServer_ starts from
        // the saved file.
        ASSERT_TRUE(registry.save());
    }

    ASSERT_EQ(registerServer_(), S_OK);

    // canonicalFilePath resolves symbolic links and relative parts, so the expected path matches
    // the absolute path registration writes.
    const QString library = QFileInfo(CONTROL_LIBRARY_PATH).canonicalFilePath();
    struct Entry {
        QString key;
        QString name;
        QString value;
    };
    // Each row is a key, a value name (empty for the key's default value) and the exact expected
    // string.
    const QList<Entry> entries = {
        {kClassKey + "\\InprocServer32", "", library},
        {kClassKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {kClassKey + "\\ProgID", "", "dudavuzAvur1.rezovez"},
        {kClassKey + "\\MiscStatus", "", "0"},
        {kClassKey + "\\MiscStatus\\1", "", "131473"},
        {kClassKey + "\\ToolboxBitmap32", "", library + ",1"},
        {kClassKey + "\\TypeLib", "", "{B79DAC01-0F9D-4405-8CC8-F63341D7CD2F}"},
        {kClassKey + "\\Version", "", "1.0"},
        {kClassKey + "\\Verb\\0", "", "Properties,0,2"},
        {"dudavuzAvur1.rezovez\\CLSID", "", "{20BCAC91-B282-46FF-84CB-5404D7479D72}"},
        {kTypeLibraryKey, "", "dudavuzAvur1 Library"},
        {kTypeLibraryKey + "\\0\\linux", "", library},
    };
    Registry registry;
    ASSERT_TRUE(registry.load());
    for (const Entry& entry : entries)
        EXPECT_EQ(registry.value(entry.key, entry.name), entry.value)
            << entry.key.toStdString() << " " << entry.name.toStdString();
    EXPECT_TRUE(registry.hasKey(kClassKey + "\\Control"));
    Guid clsid{};
    // Maps the ProgID back to the class identifier through the entries just written.
    ASSERT_EQ(CLSIDFromProgID(rezovez::kProgId, &clsid), S_OK);
    EXPECT_EQ(clsid, rezovez::kClassId);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(registryPath()).constData(), &status), 0);
    // Masking with 07777 keeps only the permission bits: the saved file must be readable and
    // writable by its owner alone.
    EXPECT_EQ(status.st_mode & 07777, 0600u);

    ASSERT_EQ(unregisterServer_(), S_OK);

    ASSERT_TRUE(registry.load());
    EXPECT_FALSE(registry.hasKey(kClassKey));
    EXPECT_FALSE(registry.hasKey(rezovez::kProgId));
    EXPECT_FALSE(registry.hasKey(kTypeLibraryKey));
    // Unregistration must leave the foreign class and the other library version untouched.
    EXPECT_EQ(registry.value(otherClass), "/opt/other/libother.so");
    EXPECT_EQ(registry.value(otherVersion), "another version");
}

// With the file made writable by everyone (0666), registration and unregistration both fail, and
// the file's bytes must not change.
TEST_F(ControlLibrary, LeavesAnUnprotectedRegistrationFileAlone)
{
    {
        Registry registry;
        registry.setValue("Key", "", "value");
        ASSERT_TRUE(registry.save());
    }
    ASSERT_EQ(::chmod(QFile::encodeName(registryPath()).constData(), 0666), 0);
    const QByteArray before = registryContents();

    EXPECT_TRUE(FAILED(registerServer_()));
    EXPECT_TRUE(FAILED(unregisterServer_()));
    EXPECT_EQ(registryContents(), before);
}

TEST_F(ControlLibrary, TheClassFactoryMakesOnlyTheControlAndRefusesAggregation)
{
    // A non-null sentinel shows whether the function clears the out pointer when it fails.
    void* object = reinterpret_cast<void*>(1);
    // Asks for the interface identifier instead of the class identifier, so no factory is
    // available.
    EXPECT_EQ(getClassObject_(rezovez::kInterfaceId, IID_IClassFactory, &object),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);

    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject_(rezovez::kClassId, IID_IClassFactory, factory.putVoid()), S_OK);
    ComPtr<IUnknown> outer;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, outer.putVoid()), S_OK);
    object = reinterpret_cast<void*>(1);
    // Any non-null outer object is refused. The control created just above serves as that outer
    // object.
    EXPECT_EQ(factory->CreateInstance(outer.get(), IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ControlLibrary, TheControlCreatedByClassIdentifierTakesStoredDataBeforeActivation)
{
    // Registration comes first, because CoCreateInstance finds the class through the registration
    // file.
    ASSERT_EQ(registerServer_(), S_OK);
    ComPtr<IUnknown> control;
    QString error;
    ASSERT_EQ(CoCreateInstance(rezovez::kClassId, nullptr, IID_IUnknown, control.putVoid(), &error),
              S_OK)
        << error.toStdString();
    // S_FALSE while a created object is still referenced.
    EXPECT_EQ(canUnloadNow_(), S_FALSE);

    ComPtr<IPersistStreamInit> persist;
    ComPtr<IOleInPlaceActivation> activation;
    ASSERT_EQ(control->QueryInterface(IID_IPersistStreamInit, persist.putVoid()), S_OK);
    ASSERT_EQ(control->QueryInterface(IID_IOleInPlaceActivation, activation.putVoid()), S_OK);
    // Before in-place activation the control has no window, and activating with a null site
    // returns E_POINTER.
    EXPECT_EQ(activation->Window(), nullptr);
    EXPECT_EQ(activation->InPlaceActivate(nullptr), E_POINTER);

    using Kind = platform::StreamedProperty::Kind;
    // A streamed object with a class name, an object name and one string property, Caption.
    const QByteArray stored = platform::writeStreamedObject(
        {"Trezovez", "rezovez", {{"Caption", QByteArray("rezovez"), Kind::String}}});
    EXPECT_EQ(persist->InitNew(), S_OK);
    EXPECT_EQ(persist->Load(stored), S_OK);
    // Dropping the last byte makes the stream incomplete, so Load fails; arbitrary bytes fail the
    // same way.
    EXPECT_EQ(persist->Load(stored.left(stored.size() - 1)), E_FAIL);
    EXPECT_EQ(persist->Load("garbage"), E_FAIL);

    // Once all three references are released, DllCanUnloadNow reports S_OK.
    control.reset();
    persist.reset();
    activation.reset();
    EXPECT_EQ(canUnloadNow_(), S_OK);
}

} // namespace
