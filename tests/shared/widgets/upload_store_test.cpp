// The attachment store's rules without windows: record keys, stored names, base names, and the
// copies into the store, out to the private folder and out to a chosen place.
#include "platform/core/Clock.h"
#include "shared/rules/AttachmentStore.h"
#include "shared/rules/RecordId.h"
#include "tests/shared/widgets/upload_test_support.h"

#include <QRegularExpression>
#include <QSet>
#include <sys/stat.h>

namespace {

using namespace attachmenttest;

// Parses a clock reading that includes milliseconds.
QDateTime at(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), "yyyy-MM-dd HH:mm:ss.zzz");
}

struct KeySequence {
    const char* name;
    // next() consumes one reading per call, in order.
    std::vector<const char*> clockReadings;
    std::vector<const char*> keys;
};

void PrintTo(const KeySequence& sequence, std::ostream* out)
{
    *out << sequence.name;
}

class RecordKeys : public ::testing::TestWithParam<KeySequence> {};

TEST_P(RecordKeys, FollowTheClockAndNeverRepeat)
{
    const KeySequence& sequence = GetParam();
    std::size_t reading = 0;
    // vector::at throws if the generator reads the clock more often than the case lists, which
    // fails the test.
    platform::setWallClockForTesting([&] { return at(sequence.clockReadings.at(reading++)); });
    RecordIdGenerator generator;
    for (const char* expected : sequence.keys)
        EXPECT_EQ(generator.next(), QString::fromLatin1(expected));
    // Restores the real clock so later tests are not affected.
    platform::setWallClockForTesting({});
}

// A key is the reading as yyyyMMddHHmmss followed by the milliseconds as four digits, so
// 07:08:09.045 gives …0708090045. A key never repeats or goes backwards: 09.045 read three times
// gives 0045, 0046, 0047. One past 23:59:59.999 carries into the next year. After a clock set
// back, the key continues one past the last key.
INSTANTIATE_TEST_SUITE_P(
    Clock, RecordKeys,
    ::testing::Values(
        KeySequence{"milliseconds as four digits",
                    {"2024-03-05 07:08:09.045", "2024-03-05 17:48:59.999"},
                    {"202403050708090045", "202403051748590999"}},
        KeySequence{
            "same millisecond takes the next",
            {"2024-03-05 07:08:09.045", "2024-03-05 07:08:09.045", "2024-03-05 07:08:09.045"},
            {"202403050708090045", "202403050708090046", "202403050708090047"}},
        KeySequence{"the next millisecond may be the next second",
                    {"2024-12-31 23:59:59.999", "2024-12-31 23:59:59.999"},
                    {"202412312359590999", "202501010000000000"}},
        KeySequence{
            "a clock set back continues after the last key",
            {"2024-03-05 07:08:09.500", "2024-03-05 07:00:00.000", "2024-03-05 07:08:10.000"},
            {"202403050708090500", "202403050708090501", "202403050708100000"}}),
    [](const ::testing::TestParamInfo<KeySequence>& info) { return testName(info.param.name); });

TEST(ProcessRecordKeys, AreEighteenDigitsAndStrictlyIncrease)
{
    QString previous;
    QSet<QString> seen;
    // Two thousand keys from the process-wide generator must all keep the stored-name form and
    // each be greater than the one before.
    for (int index = 0; index < 2000; ++index) {
        const QString key = NewRecordId();
        ASSERT_TRUE(isStoredName(key)) << key.toStdString();
        ASSERT_GT(key, previous);
        ASSERT_FALSE(seen.contains(key));
        seen.insert(key);
        previous = key;
    }
}

TEST(StoredNames, OnlyTheFormOfARecordKeyIsAccepted)
{
    // Exactly eighteen ASCII digits are accepted. Seventeen or nineteen digits, a letter, a slash,
    // a path or full-width digits are refused.
    for (const char* good : {"202403050708090045", "000000000000000000"})
        EXPECT_TRUE(isStoredName(QString::fromUtf8(good))) << good;
    for (const char* bad :
         {"", "20240305070809004", "2024030507080900451", "../../../etc/passwd",
          "20240305070809004a", "2024030507080900/5", "２０２４０３０５０７０８０９００４５"})
        EXPECT_FALSE(isStoredName(QString::fromUtf8(bad))) << bad;
    // storedFilePath gives an empty string for a name that is not in stored-name form.
    EXPECT_TRUE(storedFilePath("../../etc/passwd").isEmpty());
}

TEST(BaseNames, SplitAtEitherSeparatorAndRefuseDotsAndEmptyNames)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"C:\\资料\\报告.doc", "报告.doc"},
        {"/home/user/报告.doc", "报告.doc"},
        {"报告.doc", "报告.doc"},
        {"../x.txt", "x.txt"},
        {"..\\..\\x.txt", "x.txt"},
        {"a/b\\c.txt", "c.txt"},
        {"..", ""},
        {"dir/.", ""},
        {"dir\\..", ""},
        {"dir/", ""},
        {"", ""}};
    // Backslash and slash both split; a last part that is empty, . or .. gives an empty name.
    for (const auto& [path, name] : cases)
        EXPECT_EQ(attachmentBaseName(QString::fromUtf8(path)), QString::fromUtf8(name)) << path;
}

class AttachmentStore : public AttachmentSeams {};

TEST_F(AttachmentStore, StoresAByteForByteCopyUnderANewKeyWithoutExecutePermission)
{
    const QString source = path("sources/tool.sh");
    ASSERT_TRUE(writeFile(source, sampleBytes(3)));
    ASSERT_TRUE(QFile::setPermissions(source, QFile::permissions(source) | QFile::ExeOwner |
                                                  QFile::ExeUser));

    // Storing the same source twice gives two copies under different keys.
    const QString first = storeFile(source);
    const QString second = storeFile(source);
    ASSERT_TRUE(isStoredName(first));
    ASSERT_TRUE(isStoredName(second));
    EXPECT_NE(first, second);
    for (const QString& key : {first, second}) {
        EXPECT_EQ(readFile(uploadPath(key)), sampleBytes(3));
        // The execute bits of the source are not carried into the store.
        EXPECT_FALSE(QFile::permissions(uploadPath(key)) & (QFile::ExeOwner | QFile::ExeUser));
    }
}

// Whatever the source's mode, the stored copy is the owner's alone.
constexpr int kOwnerGroupOther = 0x7077; // Qt's flags without the current user's

TEST_F(AttachmentStore, StoredCopiesAreReadableAndWritableByTheOwnerOnly)
{
    const QList<QFile::Permissions> sourceModes{
        QFile::Permissions(0x6666), // rw-rw-rw-
        QFile::Permissions(0x6444), // rw-r--r--
        QFile::Permissions(0x7755), // rwxr-xr-x
        QFile::Permissions(0x4400), // r--------
    };
    for (const QFile::Permissions mode : sourceModes) {
        const QString source = path("sources/shared.txt");
        // Removed first so each mode is applied to a freshly written file.
        QFile::remove(source);
        ASSERT_TRUE(writeFile(source, sampleBytes(2)));
        ASSERT_TRUE(QFile::setPermissions(source, mode));
        const QString key = storeFile(source);
        ASSERT_TRUE(isStoredName(key)) << std::hex << int(mode);
        // Masked with kOwnerGroupOther to drop the current user's bits, so only owner, group and
        // other are compared.
        EXPECT_EQ(QFile::permissions(uploadPath(key)) & kOwnerGroupOther,
                  QFile::ReadOwner | QFile::WriteOwner)
            << std::hex << int(mode);
        EXPECT_EQ(readFile(uploadPath(key)), sampleBytes(2));
    }
}

TEST_F(AttachmentStore, StoresNothingFromWhatIsNoRegularFileOrIntoAMissingStore)
{
    EXPECT_TRUE(storeFile(path("sources/missing.txt")).isEmpty());
    EXPECT_TRUE(storeFile(path("sources")).isEmpty());
    // A device is not a regular file, so nothing is stored from it.
    EXPECT_TRUE(storeFile("/dev/zero").isEmpty());
    // None of the refused sources left a file in the store.
    EXPECT_TRUE(QDir(path("program/upload")).isEmpty());

    ASSERT_TRUE(writeFile(path("sources/a.txt"), "a"));
    ASSERT_TRUE(QDir(path("program/upload")).removeRecursively());
    EXPECT_TRUE(storeFile(path("sources/a.txt")).isEmpty());
    // storeFile does not recreate a store folder that has been removed.
    EXPECT_FALSE(QFileInfo::exists(path("program/upload")));
}

TEST(PrivateTempFolder, IsMadeOnceAndOnlyItsOwnerMayEnterIt)
{
    // Made under a system temporary folder of the test's own, which takes it away afterwards.
    QTemporaryDir systemTemp;
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(systemTemp.path()));
    // Clears the folder set for testing, so the first call makes a real folder under TMPDIR.
    platform::setPrivateTempFolderForTesting({});
    const QString folder = platform::privateTempFolder();
    // TMPDIR is restored straight after the first call, so the second call can only return the
    // same path if the folder was remembered.
    if (savedTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTemp);
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(platform::privateTempFolder(), folder);
    EXPECT_TRUE(folder.startsWith(systemTemp.path() + '/')) << folder.toStdString();
    struct stat status {};
    // lstat does not follow links, so a link in the folder's place would not pass as a folder.
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // Only the owner may read, write or enter the folder.
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    // The folder belongs to the effective user running the test.
    EXPECT_EQ(status.st_uid, ::geteuid());
}

} // namespace
