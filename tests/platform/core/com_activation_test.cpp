// Creating objects by class identifier and ProgID from the registration file, and the libraries
// and files that creation refuses.
#include "platform/core/com/Activation.h"
#include "platform/core/com/OleControl.h"
#include "platform/core/com/Registry.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace com;

// The class that the test server library offers.
constexpr Guid kTestClassId{
    0x824880F4, 0x7BD6, 0x4788, {0x9D, 0x35, 0x44, 0x4C, 0x23, 0xB0, 0xB6, 0xD1}};
// The test server does not offer this class. Registered against the server library, it makes the
// library's own refusal come back.
constexpr Guid kOtherClassId{
    0xC44C6EA1, 0x2163, 0x491A, {0x85, 0xAB, 0x5D, 0x05, 0xB9, 0x41, 0x83, 0x1E}};

// Key whose default value holds the library path for a class, as registerClass writes it.
QString keyOf(const Guid& clsid)
{
    return "CLSID\\" + QString::fromStdString(clsid.toString()) + "\\InprocServer32";
}

// A private configuration folder, and a copy of the test server in a private folder.
class Activation : public ::testing::Test {
protected:
    // XDG_CONFIG_HOME points at a private folder, so the registration file is read and written
    // there. The server copy gets mode 0755, writable only by its owner, which the refusal cases
    // then change.
    void SetUp() override
    {
        ASSERT_TRUE(config_.isValid());
        ASSERT_TRUE(libraries_.isValid());
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        library_ = libraries_.path() + "/libserver.so";
        ASSERT_TRUE(QFile::copy(COM_TEST_SERVER_PATH, library_));
        setMode(library_, 0755);
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", savedConfig_); }

    // chmod returns 0 on success. An ASSERT inside this helper ends only the helper, not the
    // calling test.
    static void setMode(const QString& path, mode_t mode)
    {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }
    // Writes the library path for the class and maps the ProgID Test.Server to that class, then
    // saves. Each call remaps the ProgID to whichever class it is given.
    static void registerClass(const Guid& clsid, const QString& library)
    {
        Registry registry;
        ASSERT_TRUE(registry.load());
        registry.setValue(keyOf(clsid), "", library);
        registry.setValue("Test.Server\\CLSID", "", QString::fromStdString(clsid.toString()));
        ASSERT_TRUE(registry.save());
    }
    HRESULT create(const Guid& clsid, ComPtr<IUnknown>& object, QString* error = nullptr)
    {
        return CoCreateInstance(clsid, nullptr, IID_IUnknown, object.putVoid(), error);
    }

    QTemporaryDir config_;
    QTemporaryDir libraries_;
    QByteArray savedConfig_;
    QString library_;
};

// The ProgID lookup returns the registered identifier. The created object's Load accepts "ok" and
// fails on "other".
TEST_F(Activation, ARegisteredClassIsCreatedByItsIdentifierOrProgId)
{
    registerClass(kTestClassId, library_);
    Guid clsid{};
    ASSERT_EQ(CLSIDFromProgID("Test.Server", &clsid), S_OK);
    EXPECT_EQ(clsid, kTestClassId);

    ComPtr<IPersistStreamInit> persist;
    QString error;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, IID_IPersistStreamInit, persist.putVoid(), &error),
              S_OK)
        << error.toStdString();
    EXPECT_EQ(persist->Load("ok"), S_OK);
    EXPECT_EQ(persist->Load("other"), E_FAIL);
}

// An unregistered class gives REGDB_E_CLASSNOTREG with a null object and an error text. An unknown
// ProgID gives CO_E_CLASSSTRING.
TEST_F(Activation, AClassNobodyRegisteredIsReportedSo)
{
    registerClass(kTestClassId, library_);
    ComPtr<IUnknown> object;
    QString error;
    EXPECT_EQ(create(kOtherClassId, object, &error), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(object);
    EXPECT_FALSE(error.isEmpty());
    Guid clsid{};
    EXPECT_EQ(CLSIDFromProgID("No.Such.Class", &clsid), CO_E_CLASSSTRING);
}

// The class is registered, but the library does not offer it, and its CLASS_E_CLASSNOTAVAILABLE is
// returned unchanged.
TEST_F(Activation, ALibraryWithoutTheClassPassesOnItsAnswer)
{
    registerClass(kOtherClassId, library_);
    ComPtr<IUnknown> object;
    EXPECT_EQ(create(kOtherClassId, object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_FALSE(object);
}

// A registered path with no file behind it gives CO_E_DLLNOTFOUND and an error text.
TEST_F(Activation, AMissingLibraryIsReportedSo)
{
    registerClass(kTestClassId, libraries_.path() + "/missing.so");
    ComPtr<IUnknown> object;
    QString error;
    EXPECT_EQ(create(kTestClassId, object, &error), CO_E_DLLNOTFOUND);
    EXPECT_FALSE(error.isEmpty());
}

struct Refusal {
    const char* name;
    const char* registeredPath; // relative to the library folder unless it starts with '/'
    mode_t libraryMode;
    mode_t folderMode;
};

class RefusedLibrary : public Activation, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedLibrary, IsNeverLoaded)
{
    const Refusal& refusal = GetParam();
    // A leading '/' marks a name inside the library folder and is joined to the folder's path. Any
    // other text is registered as given, so RelativePath registers the bare name libserver.so.
    const QString path = refusal.registeredPath[0] == '/'
                             ? libraries_.path() + refusal.registeredPath
                             : QString(refusal.registeredPath);
    // The modes are set before registering, and every case must end in E_ACCESSDENIED with no
    // object. The folder stays 0700 except in the case that opens it to all.
    setMode(library_, refusal.libraryMode);
    setMode(libraries_.path(), refusal.folderMode);
    registerClass(kTestClassId, path);

    ComPtr<IUnknown> object;
    QString error;
    EXPECT_EQ(create(kTestClassId, object, &error), E_ACCESSDENIED);
    EXPECT_FALSE(object);
    EXPECT_FALSE(error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Libraries, RefusedLibrary,
                         ::testing::Values(Refusal{"RelativePath", "libserver.so", 0755, 0700},
                                           Refusal{"GroupWritable", "/libserver.so", 0775, 0700},
                                           Refusal{"OthersWritable", "/libserver.so", 0757, 0700},
                                           Refusal{"FolderWritableByOthers", "/libserver.so", 0755,
                                                   0777}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the registration file at 0660, both creation and the ProgID lookup fail.
TEST_F(Activation, AnUnprotectedRegistrationFileIsNotTrusted)
{
    registerClass(kTestClassId, library_);
    setMode(config_.path() + "/com/registry", 0660);
    ComPtr<IUnknown> object;
    QString error;
    EXPECT_TRUE(FAILED(create(kTestClassId, object, &error)));
    EXPECT_FALSE(object);
    EXPECT_FALSE(error.isEmpty());
    Guid clsid{};
    EXPECT_TRUE(FAILED(CLSIDFromProgID("Test.Server", &clsid)));
}

} // namespace
