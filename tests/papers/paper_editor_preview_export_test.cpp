// The paper editor's 预览试卷 and 导出 buttons: the preview's rows come back into the editor's
// list and totals; the export writes what the editor shows and leaves the editor as it was, also
// when the file cannot be written.
#include "papers/EditSHJ.h"
#include "papers/Pickers.h"
#include "papers/ViewShiJuanM.h"
#include "platform/core/ShellOpen.h"
#include "platform/widgets/FileDialog.h"
#include "tests/papers/paper_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/RtfText.h"
#include "tests/support/Seams.h"
#include "ui_AddShiTi.h"
#include "ui_EditSHJ.h"
#include "ui_ViewShiJuanM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace papertest;

class EditorButtons : public testing::Test {
protected:
    EditorButtons()
    {
        // The paper stores Q3 first, yet the editor lists Q1, Q2, Q3, as the export's numbering
        // shows, with 2, 3 and 5 points.
        const Library library = addLibrary(database_);
        addQuestion(database_, {.id = "Q1",
                                .type = "0",
                                .content = "验电应使用",
                                .answer = "A",
                                .options = {"验电器", "万用表"}});
        addQuestion(database_,
                    {.id = "Q2", .type = "2", .content = "工作票由负责人填写", .answer = "1"});
        addQuestion(database_,
                    {.id = "Q3", .type = "6", .content = "简述停电步骤", .answer = "先断开断路器"});
        addPaper(database_, "P1", "安全规程考试", "A1", "B1", library.substation, "2026-03-01",
                 {{"Q3", 5}, {"Q1", 2}, {"Q2", 3}});
        editor_.EditorMode = ::EditorMode::Modify;
        editor_.PaperId = "P1";
        widgettest::openWindow(editor_, administrator(database_));
        // The shell-open handler only returns true, so answering the export's question to open the
        // file launches nothing. Both handlers are global and are cleared in the destructor.
        platform::setShellOpenHandler([](const QString&) { return true; });
    }
    ~EditorButtons() override
    {
        platform::setFileDialogHandler({});
        platform::setShellOpenHandler({});
    }

    void chooseFile(const QString& path)
    {
        // Every later file dialog returns this path. The export appends ".doc" to it.
        platform::setFileDialogHandler([path](const platform::FileDialogCall&) { return path; });
    }

    QStringList listed(int column) const
    {
        // Column 2 holds the question text and column 11 its points.
        return widgettest::column(editor_.ui().ListView1, column);
    }

    Seams seams_;
    Fixture database_;
    TEditShijuan editor_;
    QTemporaryDir folder_;
};

TEST_F(EditorButtons, PreviewHandsBackDeletionsAndPoints)
{
    ASSERT_EQ(editor_.ui().ListView1->topLevelItemCount(), 3);
    whenShown<TViewShiJuan>([](TViewShiJuan& preview) {
        EXPECT_EQ(preview.ui().Label1->text(), "安全规程考试");
        click(preview.findChild<QPushButton*>("DeleteButton1"));
        // The preview starts Timer1 after a delete, and the test waits for it to stop before
        // editing the next row.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.Timer1->isActive(); }, 5000));
        widgettest::retype(preview.findChild<QLineEdit*>("ScoreEdit1"), "9");
        click(preview.ui().suiButton1);
    });
    click(editor_.ui().Image8);
    EXPECT_EQ(listed(2), (QStringList{"工作票由负责人填写", "简述停电步骤"}));
    // Deleting Q1 and scoring Q2 at 9 leaves two rows, so Edit4 shows 2 and Edit5 shows 9 + 5 =
    // 14.
    EXPECT_EQ(listed(11), (QStringList{"9", "5"}));
    EXPECT_EQ(editor_.ui().Edit4->text(), "2");
    EXPECT_EQ(editor_.ui().Edit5->text(), "14");
    EXPECT_TRUE(editor_.isVisible());
}

TEST_F(EditorButtons, PreviewReplaceOpensTheReplacePickerOnTheRow)
{
    addQuestion(database_, {.id = "Q4", .type = "0", .content = "接地线应", .answer = "B"});
    bool picked = false;
    whenShown<TViewShiJuan>([&](TViewShiJuan& preview) {
        whenShown<TTiHhuanST>([&](TTiHhuanST& picker) {
            // The picker opens on the replaced row's type and its 2 points. Q4 comes first among
            // its candidates.
            EXPECT_EQ(picker.ui().ComboBox3->currentIndex(), 0);
            EXPECT_EQ(picker.ui().Edit3->text(), "2");
            ASSERT_EQ(picker.PageKeys.value(0), "Q4");
            clickRow(picker.ui().ListView1, 0, 0);
            widgettest::retype(picker.ui().Edit3, "6");
            click(picker.ui().Image1);
            picked = true;
        });
        click(preview.findChild<QPushButton*>("ReplaceButton1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.Timer1->isActive(); }, 5000));
        EXPECT_TRUE(preview.findChild<QLabel*>("QuestionText1")->text().contains("接地线应"));
        click(preview.ui().suiButton1);
    });
    click(editor_.ui().Image8);
    EXPECT_TRUE(picked);
    EXPECT_EQ(listed(2).first(), "接地线应");
    // Q4 replaces Q1 with 6 points, so the total is 6 + 3 + 5 = 14.
    EXPECT_EQ(listed(11).first(), "6");
    EXPECT_EQ(editor_.ui().Edit5->text(), "14");
}

TEST_F(EditorButtons, ExportWritesWhatTheEditorShowsAndKeepsTheEditor)
{
    // The subfolder "missing" does not exist, so the write fails. The error names the full path
    // with ".doc" and the editor keeps its three rows.
    const QString failing = folder_.filePath("missing/卷");
    chooseFile(failing);
    click(editor_.ui().Image7);
    EXPECT_EQ(seams_.boxTexts(), QStringList{"文件" + failing + ".doc保存失败！"});
    EXPECT_FALSE(QFile::exists(failing + ".doc"));
    EXPECT_TRUE(editor_.isVisible());
    EXPECT_EQ(editor_.ui().ListView1->topLevelItemCount(), 3);

    chooseFile(folder_.filePath("卷"));
    // With CheckBox1 ticked, the export adds an "答：" line under the short-answer question.
    editor_.ui().CheckBox1->setChecked(true);
    click(editor_.ui().Image7);
    QFile written(folder_.filePath("卷.doc"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = rtftest::readRtf(written.readAll()).text;
    EXPECT_TRUE(text.startsWith("安全规程考试\n")) << text.toStdString();
    // Options are lettered and indented four spaces. The true/false answer "1" is written as 正确.
    EXPECT_TRUE(text.contains("1,验电应使用(A)  [2分]\n    A 验电器\n    B 万用表\n"));
    EXPECT_TRUE(text.contains("2,工作票由负责人填写(正确)  [3分]\n"));
    EXPECT_TRUE(text.contains("3,简述停电步骤(先断开断路器)  [5分]\n    答：先断开断路器\n"));
    EXPECT_EQ(seams_.boxTexts().last(), "试卷导出成功，是否打开已导出的试卷？");
    EXPECT_TRUE(editor_.isVisible());
}

} // namespace
