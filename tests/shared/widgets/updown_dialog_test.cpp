// The open and save dialog of a stored attachment, driven through its real buttons with the file
// dialog and the shell open answered by seams.
#include "platform/widgets/MessageBox.h"
#include "shared/rules/AttachmentStore.h"
#include "shared/rules/RecordId.h"
#include "shared/widgets/UpDownFileM.h"
#include "tests/shared/widgets/upload_test_support.h"
#include "ui_UpDownFileM.h"

#include <QFileInfo>

namespace {

using namespace attachmenttest;

// Fixture for the download dialog. Each test writes attachments into the store under fresh record
// keys and shows a real TUpDownFile. AttachmentSeams records every file dialog call and every
// shell open instead of showing or launching anything, so the tests can check exactly what the
// dialog asked for.
class UpDownDialog : public AttachmentSeams {
protected:
    // A stored file with its own bytes; returns its stored name.
    QString stored(char seed)
    {
        // Each call takes a new record key, so two stored files never share a name. The bytes
        // depend on the seed, so a test can tell which stored file a copy came from.
        const QString key = NewRecordId();
        EXPECT_TRUE(writeFile(uploadPath(key), sampleBytes(seed)));
        return key;
    }

    TUpDownFile& open(const QString& fileName, const QString& storedName)
    {
        dialog = std::make_unique<TUpDownFile>();
        dialog->ServerAddress = "site.example";
        dialog->FileName = fileName;
        dialog->StoredName = storedName;
        dialog->show();
        return *dialog;
    }

    Ui::TUpDownFile& ui() { return dialog->ui(); }

    // Both sides are made canonical so links and .. parts are resolved before the prefix test. The
    // trailing slash keeps a sibling folder whose name starts with private from passing. A path
    // that does not exist canonicalises to an empty string, which fails the test.
    bool insidePrivateFolder(const QString& opened) const
    {
        const QString privateFolder = QFileInfo(path("private")).canonicalFilePath() + '/';
        return QFileInfo(opened).canonicalFilePath().startsWith(privateFolder);
    }

    std::unique_ptr<TUpDownFile> dialog;
};

TEST_F(UpDownDialog, ShowsTheFilesAddressAndItsButtons)
{
    open("季度报告.doc", stored(1));
    EXPECT_EQ(dialog->windowTitle(), "下载文件......");
    EXPECT_EQ(dialog->size(), QSize(343, 178));
    EXPECT_EQ(ui().Label2->text(), "http://site.example/upload/季度报告.doc");
    EXPECT_EQ(ui().Label2->textFormat(), Qt::PlainText);
    EXPECT_EQ(ui().Label1->text(), "文件来自于......");
    EXPECT_EQ(ui().Label3->text(), "请选择打开方式......");
    EXPECT_EQ(ui().ProgressBar1->value(), 0);
    EXPECT_EQ(ui().Button1->text(), "打  开");
    EXPECT_EQ(ui().Button2->text(), "另存为...");
    EXPECT_EQ(ui().Button3->text(), "取  消 ");

    // Button3 only closes the dialog: no shell open and no file dialog are recorded.
    click(ui().Button3);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(openedPaths.isEmpty());
    EXPECT_TRUE(dialogCalls.isEmpty());
}

TEST_F(UpDownDialog, OpenMakesAPrivateCopyWithoutExecutePermissionAndOpensIt)
{
    const QString key = stored(1);
    // Execute bits are added to the stored file so the test can show that the private copy does
    // not inherit them.
    ASSERT_TRUE(QFile::setPermissions(uploadPath(key), QFile::permissions(uploadPath(key)) |
                                                           QFile::ExeOwner | QFile::ExeUser));
    open("季度报告.doc", key);
    click(ui().Button1);

    // Open copies into a subfolder named after the stored key inside the private folder, with the
    // display name as the last part.
    const QString expected = path("private/") + key + "/季度报告.doc";
    EXPECT_EQ(openedPaths, QStringList{expected});
    EXPECT_EQ(readFile(expected), sampleBytes(1));
    // Qt reports the current user's bits alongside the owner's, so those are masked out. What
    // remains must be read and write for the owner, with no execute bit and nothing for group or
    // others.
    EXPECT_EQ(QFile::permissions(expected) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    // After an open, FileName holds the path of the copy rather than the display name.
    EXPECT_EQ(dialog->FileName, expected);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(UpDownDialog, EveryOpenIsAFreshCopyOfItsOwnAttachment)
{
    const QString first = stored(1);
    const QString second = stored(2);

    open("同名.txt", first);
    click(ui().Button1);
    ASSERT_EQ(openedPaths.size(), 1);
    // An edit made in the viewer must not survive the next open of the same attachment.
    ASSERT_TRUE(writeFile(openedPaths[0], "edited in the viewer"));

    // Another attachment added under the same name opens its own bytes.
    open("同名.txt", second);
    click(ui().Button1);
    ASSERT_EQ(openedPaths.size(), 2);
    EXPECT_EQ(readFile(openedPaths[1]), sampleBytes(2));

    // Opening the first again replaces the earlier copy with the stored bytes.
    open("同名.txt", first);
    click(ui().Button1);
    ASSERT_EQ(openedPaths.size(), 3);
    // The same key gives the same path, so the earlier copy is overwritten rather than a second
    // one placed beside it.
    EXPECT_EQ(openedPaths[2], openedPaths[0]);
    EXPECT_EQ(readFile(openedPaths[2]), sampleBytes(1));
}

// name labels the test case; fileName is the display name handed to the dialog.
struct HostileName {
    const char* name;
    const char* fileName;
};

class HostileFileNames : public UpDownDialog, public ::testing::WithParamInterface<HostileName> {};

TEST_P(HostileFileNames, StayInsideThePrivateFolder)
{
    open(QString::fromUtf8(GetParam().fileName), stored(4));
    click(ui().Button1);

    ASSERT_EQ(openedPaths.size(), 1);
    EXPECT_TRUE(insidePrivateFolder(openedPaths[0])) << openedPaths[0].toStdString();
    EXPECT_EQ(QFileInfo(openedPaths[0]).fileName(), "x.txt");
    EXPECT_EQ(readFile(openedPaths[0]), sampleBytes(4));
    // The file must not land in the test folder, nor loose at the top of the private folder.
    EXPECT_FALSE(QFileInfo::exists(path("x.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("private/x.txt")));
}

INSTANTIATE_TEST_SUITE_P(Names, HostileFileNames,
                         ::testing::Values(HostileName{"parent", "../x.txt"},
                                           HostileName{"grandparent", "../../x.txt"},
                                           HostileName{"backslashes", "..\\..\\x.txt"},
                                           HostileName{"absolute", "/tmp/x.txt"},
                                           HostileName{"upThroughASubfolder", "a/../../x.txt"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedOpen {
    const char* name;
    const char* fileName;
    // The placeholder is replaced with the key of a freshly stored file.
    const char* storedName; // "<stored>" for a stored file that exists
};

// Lets gtest print the case's label instead of raw bytes.
void PrintTo(const RefusedOpen& open, std::ostream* out)
{
    *out << open.name;
}

class RefusedOpens : public UpDownDialog, public ::testing::WithParamInterface<RefusedOpen> {};

TEST_P(RefusedOpens, OpenNothingAndClose)
{
    // A real file just outside the store, so the ../secret case points at something that exists.
    ASSERT_TRUE(writeFile(path("program/secret"), "not an attachment"));
    const QString storedName = QString::fromUtf8(GetParam().storedName);
    open(QString::fromUtf8(GetParam().fileName), storedName == "<stored>" ? stored(5) : storedName);
    click(ui().Button1);

    EXPECT_TRUE(openedPaths.isEmpty());
    // A refused open shows no message box; the dialog just closes.
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_FALSE(dialog->isVisible());
    // No copy is left directly in the private folder.
    EXPECT_TRUE(QDir(path("private")).entryList(QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Open, RefusedOpens,
    ::testing::Values(RefusedOpen{"a name of dots", "..", "<stored>"},
                      RefusedOpen{"an empty name", "", "<stored>"},
                      RefusedOpen{"a stored name outside the store", "x.txt", "../secret"},
                      RefusedOpen{"a stored file missing", "x.txt", "202401010000000000"}),
    [](const ::testing::TestParamInfo<RefusedOpen>& info) { return testName(info.param.name); });

TEST_F(UpDownDialog, SaveAsCopiesToTheChosenPathOverAnExistingFileAndOpensIt)
{
    const QString key = stored(6);
    const QString target = path("sources/我的报告.doc");
    ASSERT_TRUE(writeFile(target, "the old contents"));
    ASSERT_TRUE(QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner |
                                                  QFile::ExeUser));
    dialogAnswer = target;
    // The display name has a Windows parent part, and the save dialog is offered only its base
    // name.
    open("..\\季度报告.doc", key);
    click(ui().Button2);

    ASSERT_EQ(dialogCalls.size(), 1);
    EXPECT_EQ(dialogCalls[0].kind, platform::FileDialogCall::Save);
    EXPECT_EQ(dialogCalls[0].fileName, "季度报告.doc");
    EXPECT_TRUE(dialogCalls[0].filter.isEmpty());
    EXPECT_EQ(readFile(target), sampleBytes(6));
    // Overwriting an existing file also clears the execute bits it had.
    EXPECT_FALSE(QFile::permissions(target) & (QFile::ExeOwner | QFile::ExeUser));
    EXPECT_EQ(openedPaths, QStringList{target});
    EXPECT_EQ(dialog->FileName, target);
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_FALSE(dialog->isVisible());
    // Any busy cursor set during the copy has been restored.
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

TEST_F(UpDownDialog, SaveAsThatCannotCopyReportsItLeavesTheTargetAndOpensNothing)
{
    const QString target = path("sources/我的报告.doc");
    ASSERT_TRUE(writeFile(target, "the old contents"));
    dialogAnswer = target;
    // A name in the stored-name form with no file behind it, so the copy fails.
    open("季度报告.doc", "202401010000000000"); // not in the store
    click(ui().Button2);

    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "文件" + target + "保存失败！");
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[0].flags, platform::MB_ICONWARNING);
    // The target keeps its old contents when the copy fails.
    EXPECT_EQ(readFile(target), "the old contents");
    EXPECT_TRUE(openedPaths.isEmpty());
    EXPECT_FALSE(dialog->isVisible());

    // Into a folder that does not exist.
    dialogAnswer = path("missing/我的报告.doc");
    open("季度报告.doc", stored(7));
    click(ui().Button2);
    EXPECT_EQ(seams.boxes().size(), 2);
    EXPECT_TRUE(openedPaths.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dialogAnswer));
}

TEST_F(UpDownDialog, CancellingTheSaveDialogClosesTheWindow)
{
    open("季度报告.doc", stored(8));
    dialogAnswer.clear();
    click(ui().Button2);
    EXPECT_EQ(dialogCalls.size(), 1);
    EXPECT_TRUE(openedPaths.isEmpty());
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_FALSE(dialog->isVisible());
    // A cancelled save leaves FileName as the display name.
    EXPECT_EQ(dialog->FileName, "季度报告.doc");
}

} // namespace
