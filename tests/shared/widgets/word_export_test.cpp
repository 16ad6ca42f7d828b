// The Word export frame: the target name rule, the dialog, the overwrite question, the save that
// leaves no partial file, the closing question and the shell open; and the page it begins.
#include "platform/core/ShellOpen.h"
#include "platform/widgets/FileDialog.h"
#include "shared/widgets/WordExport.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RtfText.h"
#include "tests/support/Seams.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::FileDialogCall;
using platform::IDNO;
using platform::IDYES;

using filetest::readFile;
using filetest::writeFile;

// One dialog choice and the target path the naming rule must turn it into.
struct NameCase {
    const char* chosen;
    const char* target;
};

class TargetName : public testing::TestWithParam<NameCase> {};

TEST_P(TargetName, GetsDocAppendedUnlessItEndsWithIt)
{
    EXPECT_EQ(wordTargetPath(QString::fromUtf8(GetParam().chosen)),
              QString::fromUtf8(GetParam().target));
}

// Only a lower-case ".doc" at the very end counts as already named. "x.DOC" becomes "x.DOC.doc". A
// ".doc" in a folder name ("x.docs/a") or before another suffix ("x.doc.bak") still gets ".doc"
// appended. A bare ".doc" file name is kept as it is.
INSTANTIATE_TEST_SUITE_P(Names, TargetName,
                         testing::Values(NameCase{"/home/a/试卷", "/home/a/试卷.doc"},
                                         NameCase{"/home/a/试卷.doc", "/home/a/试卷.doc"},
                                         NameCase{"/home/a/x.DOC", "/home/a/x.DOC.doc"},
                                         NameCase{"/home/a/x.docs/a", "/home/a/x.docs/a.doc"},
                                         NameCase{"/home/a/x.doc.bak", "/home/a/x.doc.bak.doc"},
                                         NameCase{"/home/a/.doc", "/home/a/.doc"}));

// The frame with a scripted dialog, message boxes and shell open, and a private target folder.
class Frame : public testing::Test {
protected:
    void SetUp() override
    {
        // Records every dialog call and returns chosen_, which stays empty unless a test sets it;
        // an empty choice is what makes the export end as Cancelled.
        platform::setFileDialogHandler([this](const FileDialogCall& call) {
            dialogs_.append(call);
            return chosen_;
        });
        // Records the path and reports success, so the frame's open step is observable and nothing
        // is launched.
        platform::setShellOpenHandler([this](const QString& path) {
            opened_.append(path);
            return true;
        });
    }
    void TearDown() override
    {
        // Both handlers capture this, so they are cleared before the fixture goes away.
        platform::setFileDialogHandler({});
        platform::setShellOpenHandler({});
    }

    WordExportJob job(const QString& base = QStringLiteral("安全规程"))
    {
        WordExportJob result;
        result.owner = nullptr;
        result.dialogTitle = QStringLiteral("导出试卷于......");
        result.baseName = base;
        result.title = QStringLiteral("安全规程考试");
        result.headerLine = QStringLiteral("单位：总部");
        // The content writer notes the override cursor at the moment it runs. This lets a test
        // check that writing happens under the wait cursor and that the override is gone
        // afterwards.
        result.writeContent = [this](office::Document& document) {
            cursorWhileWriting_ = QGuiApplication::overrideCursor()
                                      ? QGuiApplication::overrideCursor()->shape()
                                      : Qt::ArrowCursor;
            document.typeText(QStringLiteral("1,正文"));
        };
        return result;
    }

    Seams seams_;
    QTemporaryDir folder_;
    QString chosen_;
    QList<FileDialogCall> dialogs_;
    QStringList opened_;
    // ArrowCursor also stands for "no override cursor was set" while writing.
    Qt::CursorShape cursorWhileWriting_ = Qt::ArrowCursor;
};

TEST_F(Frame, CancelledDialogDoesNothing)
{
    // chosen_ is empty here, so the dialog yields nothing. The frame stops before any question,
    // write or open.
    EXPECT_EQ(exportWordDocument(job()), WordExportEnd::Cancelled);
    ASSERT_EQ(dialogs_.size(), 1);
    EXPECT_EQ(dialogs_[0].kind, FileDialogCall::Save);
    EXPECT_EQ(dialogs_[0].caption, "导出试卷于......");
    EXPECT_EQ(dialogs_[0].fileName, "安全规程.doc");
    EXPECT_EQ(dialogs_[0].filter, "*.doc (*.doc)");
    // The overwrite check is left to the frame's own question, so the dialog must not ask a second
    // time.
    EXPECT_FALSE(dialogs_[0].askOverwrite) << "the frame asks, not the dialog";
    EXPECT_TRUE(seams_.boxes().isEmpty());
    EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(Frame, SavesUnderTheDocNameAndOpensItWhenAsked)
{
    // "卷一" has no ".doc" ending, so the file is written under chosen_ plus ".doc".
    chosen_ = folder_.filePath("卷一");
    const QString target = chosen_ + ".doc";
    // Queued answers are used in order. On this first run no file exists yet, so the only box is
    // the closing question, and No keeps the file from being opened.
    seams_.answerNext(IDNO); // the closing question
    EXPECT_EQ(exportWordDocument(job()), WordExportEnd::Saved);
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(cursorWhileWriting_, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The page start comes first and writeContent's text is typed last, so the RTF text ends with
    // it.
    EXPECT_TRUE(rtftest::readRtf(readFile(target)).text.endsWith("1,正文"));

    // The file from the first run now exists. The first Yes goes to the overwrite question and the
    // second to the closing question, which opens the file.
    seams_.answerNext(IDYES); // overwrite
    seams_.answerNext(IDYES); // open
    EXPECT_EQ(exportWordDocument(job()), WordExportEnd::Saved);
    // First run: no file yet, so only the closing question; second run: overwrite, then it.
    ASSERT_EQ(seams_.boxes().size(), 3);
    const auto& closing = seams_.boxes()[0];
    EXPECT_EQ(closing.text, "试卷导出成功，是否打开已导出的试卷？");
    EXPECT_EQ(closing.caption, "导出试卷");
    EXPECT_EQ(closing.flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
    const auto& overwrite = seams_.boxes()[1];
    EXPECT_EQ(overwrite.text, "文档已经存在，是否覆盖？");
    EXPECT_EQ(overwrite.caption, "警告");
    EXPECT_EQ(overwrite.flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_EQ(opened_, QStringList{target}) << "opened only after Yes";
}

TEST_F(Frame, OverwriteNoLeavesTheFileUnchanged)
{
    // The choice already ends in ".doc", so it is the target itself and the existing file triggers
    // the overwrite question.
    chosen_ = folder_.filePath("old.doc");
    ASSERT_TRUE(writeFile(chosen_, "old content"));
    seams_.answerNext(IDNO);
    // Refusing the overwrite ends the export before anything is written. The old bytes stay, and
    // neither the closing question nor the open happens.
    EXPECT_EQ(exportWordDocument(job()), WordExportEnd::OverwriteRefused);
    EXPECT_EQ(readFile(chosen_), "old content");
    EXPECT_EQ(seams_.boxTexts(), QStringList{"文档已经存在，是否覆盖？"});
    EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(Frame, WriteFailureLeavesNoFileAndSaysSo)
{
    // "missing" does not exist inside the temporary folder, so the save cannot succeed. The check
    // is that no target file is left behind and that the wait cursor is removed on this path too.
    chosen_ = folder_.filePath("missing/卷");
    const QString target = chosen_ + ".doc";
    EXPECT_EQ(exportWordDocument(job()), WordExportEnd::SaveFailed);
    EXPECT_FALSE(QFile::exists(target));
    ASSERT_EQ(seams_.boxes().size(), 1);
    // The warning names the full target, including the appended ".doc".
    EXPECT_EQ(seams_.boxes()[0].text, "文件" + target + "保存失败！");
    EXPECT_EQ(seams_.boxes()[0].caption, "警告");
    EXPECT_EQ(seams_.boxes()[0].flags, platform::MB_OK | platform::MB_ICONWARNING);
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Frame, FixedTargetIsReplacedWithoutQuestionsAndOpened)
{
    WordExportJob fixed = job();
    // A fixed path skips the dialog, the overwrite question and the closing question. An earlier
    // file is replaced and then opened directly.
    fixed.fixedPath = folder_.filePath("tmp.doc");
    ASSERT_TRUE(writeFile(fixed.fixedPath, "previous export"));
    EXPECT_EQ(exportWordDocument(fixed), WordExportEnd::Saved);
    EXPECT_TRUE(dialogs_.isEmpty());
    EXPECT_TRUE(seams_.boxes().isEmpty());
    EXPECT_EQ(opened_, QStringList{fixed.fixedPath});
    // The replaced file now starts as an RTF document instead of the earlier text.
    EXPECT_TRUE(readFile(fixed.fixedPath).startsWith("{\\rtf1"));
}

// The page, the title and the header line as a word processor reads them.
TEST(WordDocumentStart, TitleAndHeaderOnALandscapePageInTwoColumns)
{
    office::Document document;
    beginWordDocument(document, QStringLiteral("安全规程考试"), QStringLiteral("单位：总部"));
    const rtftest::Reading reading = rtftest::readRtf(document.toRtf());
    // The width is greater than the height, which is what makes the page landscape.
    EXPECT_EQ(reading.paperWidth, 24000);
    EXPECT_EQ(reading.paperHeight, 17000);
    EXPECT_EQ(reading.columns, 2);
    // The empty line between the title and the header line is its own paragraph, so there are
    // three paragraphs and the header is the third.
    EXPECT_EQ(reading.text, "安全规程考试\n\n单位：总部\n");
    ASSERT_EQ(reading.paragraphs.size(), 3);
    const auto& title = reading.paragraphs[0];
    EXPECT_TRUE(title.centred);
    ASSERT_EQ(title.runs.size(), 1);
    EXPECT_TRUE(title.runs[0].bold);
    // Sizes are in half-points: 40 gives a 20-point title, and the header's 24 gives 12 points.
    EXPECT_EQ(title.runs[0].halfPoints, 40);
    EXPECT_EQ(reading.fonts.value(title.runs[0].font).name, "黑体");
    EXPECT_EQ(reading.fonts.value(title.runs[0].font).characterSet, 134);
    const auto& header = reading.paragraphs[2];
    EXPECT_FALSE(header.centred);
    ASSERT_EQ(header.runs.size(), 1);
    EXPECT_TRUE(header.runs[0].bold);
    EXPECT_EQ(header.runs[0].halfPoints, 24);
    // The header line uses the same font-table entry as the title, not a second font.
    EXPECT_EQ(header.runs[0].font, title.runs[0].font);
}

} // namespace
