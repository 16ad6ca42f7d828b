// The per-user registration file: where it lives, what survives a save, its protection, and
// the files it refuses to read.
#include "platform/core/com/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using com::Registry;

// A private configuration folder for the test.
class RegistryFile : public ::testing::Test {
protected:
    // Points XDG_CONFIG_HOME at the temporary folder so Registry::defaultPath resolves inside it.
    // The previous value is kept because the process environment outlives each test, and TearDown
    // restores it.
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_.path()));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", savedConfig_); }

    // The location defaultPath must produce: the configuration folder, then com/registry.
    QString path() const { return folder_.path() + "/com/registry"; }
    // Keeps only the permission bits (07777 drops the file-type bits), so results compare directly
    // with octal modes such as 0600. If stat fails, the zeroed struct yields 0.
    static mode_t modeOf(const QString& file)
    {
        struct stat status {};
        ::stat(QFile::encodeName(file).constData(), &status);
        return status.st_mode & 07777;
    }
    // Plants a registry file with chosen contents and mode without going through Registry::save,
    // so load can meet files that save would never write. chmod runs after writing because the
    // mode a new file gets depends on the umask.
    void writeFile(const QByteArray& contents, mode_t mode)
    {
        QDir().mkpath(folder_.path() + "/com");
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), mode), 0);
    }

    QTemporaryDir folder_;
    QByteArray savedConfig_;
};

// A relative XDG_CONFIG_HOME is not used; the path falls back to .config under the home folder.
TEST_F(RegistryFile, LivesUnderTheConfigurationFolder)
{
    EXPECT_EQ(Registry::defaultPath(), path());
    qputenv("XDG_CONFIG_HOME", "relative/folder");
    EXPECT_EQ(Registry::defaultPath(), QDir::homePath() + "/.config/com/registry");
}

TEST_F(RegistryFile, SavedKeysAndValuesReadBackInAPrivateFile)
{
    Registry registry;
    EXPECT_TRUE(registry.load()); // missing file: empty
    EXPECT_FALSE(registry.hasKey("CLSID"));
    // An empty value name addresses the key's default value. Backslashes separate nested key
    // names.
    registry.setValue("CLSID\\{A}\\InprocServer32", "", "/opt/lib/libcontrol.so");
    registry.setValue("CLSID\\{A}\\InprocServer32", "ThreadingModel", "Apartment");
    registry.createKey("CLSID\\{A}\\Control");
    // Quotes, backslashes, newlines and non-ASCII text, in both the value name and the data, must
    // survive a save followed by a load.
    registry.setValue("Texts", "quoted \"\\ and\nnewline", "单位 \"x\"\\\n");
    ASSERT_TRUE(registry.save());

    // The file is readable and writable by its owner only, and its folder is accessible to its
    // owner only.
    EXPECT_EQ(modeOf(path()), 0600u);
    EXPECT_EQ(modeOf(folder_.path() + "/com"), 0700u);
    // Exactly one entry, hidden files included, shows that save left nothing beside the registry
    // file.
    EXPECT_EQ(QDir(folder_.path() + "/com").entryList(QDir::Files | QDir::Hidden).size(), 1);

    Registry reread;
    ASSERT_TRUE(reread.load());
    EXPECT_EQ(reread.value("CLSID\\{A}\\InprocServer32"), "/opt/lib/libcontrol.so");
    // Key paths and value names match without regard to case, while the stored data keeps its
    // case.
    EXPECT_EQ(reread.value("clsid\\{a}\\inprocserver32", "threadingmodel"), "Apartment");
    EXPECT_TRUE(reread.hasKey("CLSID\\{A}\\Control"));
    // Setting or creating a nested key makes every ancestor exist. A mere text prefix of a key
    // name, such as "Cont", is not a key.
    EXPECT_TRUE(reread.hasKey("CLSID\\{A}"));
    EXPECT_TRUE(reread.hasKey("CLSID"));
    EXPECT_FALSE(reread.hasKey("CLSID\\{A}\\Cont"));
    EXPECT_EQ(reread.value("Texts", "quoted \"\\ and\nnewline"), "单位 \"x\"\\\n");
    EXPECT_TRUE(reread.value("Texts", "other").isEmpty());

    // A second save replaces the file and leaves no temporary file behind.
    reread.setValue("Texts", "", "again");
    ASSERT_TRUE(reread.save());
    EXPECT_EQ(QDir(folder_.path() + "/com").entryList(QDir::Files | QDir::Hidden).size(), 1);
    // The first object reloads and sees the value that the second object saved.
    ASSERT_TRUE(registry.load());
    EXPECT_EQ(registry.value("Texts"), "again");
}

// Matching is case-insensitive and follows backslash boundaries. "CLSID\{A}B" starts with the text
// "CLSID\{A}" but is a sibling, so it stays, and so does the unrelated "{B}" subtree.
TEST_F(RegistryFile, RemoveTreeTakesTheKeyAndWhatIsBelowOnly)
{
    Registry registry;
    registry.setValue("CLSID\\{A}", "", "a");
    registry.setValue("CLSID\\{A}\\InprocServer32", "", "/a.so");
    registry.setValue("CLSID\\{A}\\MiscStatus\\1", "", "131473");
    registry.setValue("CLSID\\{A}B", "", "neighbour with the same beginning");
    registry.setValue("CLSID\\{B}\\InprocServer32", "", "/b.so");

    registry.removeTree("clsid\\{a}");

    EXPECT_FALSE(registry.hasKey("CLSID\\{A}"));
    EXPECT_TRUE(registry.value("CLSID\\{A}\\MiscStatus\\1").isEmpty());
    EXPECT_EQ(registry.value("CLSID\\{A}B"), "neighbour with the same beginning");
    EXPECT_EQ(registry.value("CLSID\\{B}\\InprocServer32"), "/b.so");
}

// One refused case: the test's name suffix and the mode given to the planted file.
struct RefusedFile {
    const char* name;
    mode_t mode;
};

class RefusedRegistryFile : public RegistryFile,
                            public ::testing::WithParamInterface<RefusedFile> {};

// The contents are well formed; only the group- or other-writable mode makes load return false,
// fill the error text and leave the registry empty.
TEST_P(RefusedRegistryFile, IsNotRead)
{
    writeFile(R"({"CLSID\\{A}\\InprocServer32": {"": "/evil.so"}})", GetParam().mode);
    Registry registry;
    QString error;
    EXPECT_FALSE(registry.load(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(registry.hasKey("CLSID"));
}

INSTANTIATE_TEST_SUITE_P(Modes, RefusedRegistryFile,
                         ::testing::Values(RefusedFile{"GroupWritable", 0620},
                                           RefusedFile{"OthersWritable", 0602}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only root may chown. The file is handed to uid 65534, which differs from the loading user, so
// the file's owner and the reader disagree.
TEST_F(RegistryFile, AFileOfAnotherUserIsNotRead)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "changing a file's owner needs root";
    writeFile(R"({"Key": {"": "value"}})", 0600);
    ASSERT_EQ(::chown(QFile::encodeName(path()).constData(), 65534, 65534), 0);
    Registry registry;
    EXPECT_FALSE(registry.load());
    EXPECT_TRUE(registry.value("Key").isEmpty());
}

struct Malformed {
    const char* name;
    const char* contents;
};

class MalformedRegistryFile : public RegistryFile,
                              public ::testing::WithParamInterface<Malformed> {};

// Even a private 0600 file is refused when its shape is wrong. In OtherKeyNotAnObject the first
// member is well formed, yet "Key" is still absent, so load takes all of the file or nothing.
TEST_P(MalformedRegistryFile, IsNotRead)
{
    writeFile(GetParam().contents, 0600);
    Registry registry;
    EXPECT_FALSE(registry.load());
    EXPECT_FALSE(registry.hasKey("Key"));
}

// From these cases, the accepted shape is a JSON object whose members are key paths, each an
// object that maps value names to strings.
INSTANTIATE_TEST_SUITE_P(
    Contents, MalformedRegistryFile,
    ::testing::Values(Malformed{"NotJson", "not json"}, Malformed{"Array", "[]"},
                      Malformed{"KeyNotAnObject", R"({"Key": "value"})"},
                      Malformed{"ValueNotText", R"({"Key": {"": 1}})"},
                      Malformed{"OtherKeyNotAnObject", R"({"Key": {"": "v"}, "Other": []})"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
