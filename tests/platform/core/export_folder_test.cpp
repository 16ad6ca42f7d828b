// The per-user export folder: where it lies, how it is made, and the folders it refuses.
#include "platform/core/ExportFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Points HOME into a private folder and clears PEMZ_EXPORT_DIR; restores both at the end.
class ExportFolder : public testing::Test {
protected:
    // Both variables are saved in the initializers before the body changes them. hadExport_ tells
    // an unset variable from an empty one. home is declared before these members, so its folder
    // exists when the body reads its path.
    ExportFolder()
        : savedHome_(qgetenv("HOME")), savedExport_(qgetenv("PEMZ_EXPORT_DIR")),
          hadExport_(qEnvironmentVariableIsSet("PEMZ_EXPORT_DIR"))
    {
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("PEMZ_EXPORT_DIR");
    }
    ~ExportFolder() override
    {
        qputenv("HOME", savedHome_);
        if (hadExport_)
            qputenv("PEMZ_EXPORT_DIR", savedExport_);
        else
            qunsetenv("PEMZ_EXPORT_DIR");
    }

    static int mode(const QString& path)
    {
        // Only the permission bits are kept, including the setuid, setgid and sticky bits (07777).
        // -1 means stat failed, for example because the path does not exist.
        struct stat status {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0
                   ? int(status.st_mode & 07777)
                   : -1;
    }

    QTemporaryDir home;

private:
    QByteArray savedHome_;
    QByteArray savedExport_;
    bool hadExport_;
};

TEST_F(ExportFolder, LiesInTheHomeFolderAndIsMadePrivate)
{
    // The default folder lies directly in HOME and always ends with a slash.
    const QString expected = home.path() + "/pemz-export/";
    EXPECT_EQ(platform::exportFolder(), expected);
    // A newly made folder is readable, writable and searchable by its owner alone.
    EXPECT_EQ(mode(expected), 0700);
    EXPECT_EQ(platform::exportFolder(), expected); // found again, not made again
    EXPECT_EQ(platform::exportFilePath("tmp.xlsx"), expected + "tmp.xlsx");
}

TEST_F(ExportFolder, EnvironmentVariableChoosesAnotherFolder)
{
    const QString folder = home.path() + "/a/b/exports";
    // The variable's own trailing slash is not doubled in the result.
    qputenv("PEMZ_EXPORT_DIR", QFile::encodeName(folder + "/"));
    EXPECT_EQ(platform::exportFolder(), folder + "/");
    // The missing parents a and b are created along the way.
    EXPECT_EQ(mode(folder), 0700);
    // The default folder is not created when the variable chooses another one.
    EXPECT_FALSE(QDir(home.path() + "/pemz-export").exists());
    EXPECT_EQ(platform::exportFilePath("tmp.doc"), folder + "/tmp.doc");
}

TEST_F(ExportFolder, AnExistingPrivateFolderIsKept)
{
    const QString folder = home.path() + "/mine";
    ASSERT_TRUE(QDir(home.path()).mkdir("mine"));
    // The group may read this folder while others have no access. The folder is accepted and its
    // mode left as it was.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0750), 0);
    qputenv("PEMZ_EXPORT_DIR", QFile::encodeName(folder));
    // A folder named without a trailing slash comes back with one.
    EXPECT_EQ(platform::exportFolder(), folder + "/");
    EXPECT_EQ(mode(folder), 0750);
}

TEST_F(ExportFolder, RefusesWhatIsNoPrivateFolder)
{
    const QString shared = home.path() + "/shared";
    ASSERT_TRUE(QDir(home.path()).mkdir("shared"));
    // 01777 makes the folder writable by everyone, with the sticky bit set.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    QFile plainFile(home.path() + "/file");
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();

    // A world-writable folder, a plain file and a path below a file are all refused. Both
    // functions then return empty text, so callers have no path to write to.
    for (const QString& folder : {shared, home.path() + "/file", home.path() + "/file/below"}) {
        SCOPED_TRACE(folder.toStdString());
        qputenv("PEMZ_EXPORT_DIR", QFile::encodeName(folder));
        EXPECT_EQ(platform::exportFolder(), "");
        EXPECT_EQ(platform::exportFilePath("tmp.doc"), "");
    }
}

TEST_F(ExportFolder, FilePathTakesOnlyAPlainName)
{
    // Only a plain file name is joined to the folder. Empty names, the dot entries and anything
    // containing a slash give empty text, even though the default folder itself is usable here.
    for (const char* name : {"", ".", "..", "../tmp.doc", "a/tmp.doc", "/tmp/tmp.doc"})
        EXPECT_EQ(platform::exportFilePath(name), "") << name;
}

} // namespace
