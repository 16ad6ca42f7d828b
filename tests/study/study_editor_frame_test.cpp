// The save path the term, case, item and notice editors share, editor by editor: the refusal of
// missing inputs, an add, a modify of a record deleted meanwhile, a failing write and view mode.
#include "study/EditAnLi.h"
#include "study/EditGongGaoM.h"
#include "study/EditMingCi.h"
#include "study/EditTM.h"
#include "tests/fixtures/Fixture.h"
#include "tests/study/study_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_EditAnLi.h"
#include "ui_EditGongGaoM.h"
#include "ui_EditMingCi.h"
#include "ui_EditTM.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace studytest;

// One editor for the parameterized suite: name labels the test, table is the table whose rows are
// counted and read, and make builds the editor in a mode with its key field set.
struct EditorCase {
    const char* name;
    const char* table;
    std::function<StudyEditorFrame*(EditorMode, const QString& key)> make;
    // Fills every input that must be filled; `complete` false leaves the title empty.
    std::function<void(StudyEditorFrame&, bool complete)> fill;
};

// gtest finds this by argument lookup and prints a failing parameter by its name.
void PrintTo(const EditorCase& editor, std::ostream* out)
{
    *out << editor.name;
}

// An unchecked downcast; each case's fill uses it only on the editor its own make built.
template <class Editor> Editor& as(StudyEditorFrame& editor)
{
    return static_cast<Editor&>(editor);
}

// An incomplete fill still fills the text, so the refusal rests on the empty title alone.
// selectAll makes the typing replace 旧文 loaded in modify mode.
void fillText(QLineEdit* title, QPlainTextEdit* text, bool complete)
{
    retype(title, complete ? "标题" : "");
    text->selectAll();
    typeText(text, "正文");
}

const EditorCase kEditors[] = {
    {"term", "名词",
     [](EditorMode mode, const QString& key) {
         auto* editor = new TEditMC;
         editor->EditorMode = mode;
         editor->TermId = key;
         return editor;
     },
     [](StudyEditorFrame& editor, bool complete) {
         fillText(as<TEditMC>(editor).ui().Edit2, as<TEditMC>(editor).ui().RichEdit1, complete);
     }},
    {"case", "案例",
     [](EditorMode mode, const QString& key) {
         auto* editor = new TEditAL;
         editor->EditorMode = mode;
         editor->CaseId = key;
         return editor;
     },
     [](StudyEditorFrame& editor, bool complete) {
         fillText(as<TEditAL>(editor).ui().Edit2, as<TEditAL>(editor).ui().RichEdit1, complete);
     }},
    {"item", "书本内容",
     [](EditorMode mode, const QString& key) {
         // The item editor also needs its node and book keys before it opens.
         auto* editor = new TEditTMNR;
         editor->EditorMode = mode;
         editor->ItemId = key;
         editor->NodeId = "B1";
         editor->BookId = "B1";
         return editor;
     },
     [](StudyEditorFrame& editor, bool complete) {
         fillText(as<TEditTMNR>(editor).ui().Edit2, as<TEditTMNR>(editor).ui().RichEdit1, complete);
     }},
    {"notice", "电子公告",
     [](EditorMode mode, const QString& key) {
         auto* editor = new TEditGonggao;
         editor->EditorMode = mode;
         editor->NoticeId = key;
         return editor;
     },
     [](StudyEditorFrame& editor, bool complete) {
         auto& ui = as<TEditGonggao>(editor).ui();
         fillText(ui.Edit2, ui.RichEdit1, complete);
         // Picking index 1 is part of the notice editor's complete input.
         ui.ComboBox1->setCurrentIndex(1);
     }},
};

class StudyEditorSave : public ::testing::TestWithParam<EditorCase> {
protected:
    // Every table starts with one row R1: rows() counts 1 before an add and 2 after, and R1 is the
    // key that modify and view load.
    StudyEditorSave()
    {
        connection().execute(QString("insert into %1 (ID, 标题, 内容) values ('R1', '旧', '旧文')")
                                 .arg(GetParam().table));
    }
    db::Connection& connection() { return database.connection(); }

    StudyEditorFrame& open(EditorMode mode, const QString& key = {})
    {
        // The unique_ptr takes ownership of the editor that make allocated with new.
        editor.reset(GetParam().make(mode, key));
        widgettest::openWindow(*editor, {.Conn = &connection(), .EmpNo = "P1"});
        return *editor;
    }
    int rows()
    {
        return stored(connection(), QString("select count(*) from %1").arg(GetParam().table))
            .value(0)
            .toInt();
    }
    // Found by object name, so one helper serves all four editor classes.
    void save() { click(editor->findChild<QWidget*>("Image1")); }

    Seams seams;
    Fixture database;
    std::unique_ptr<StudyEditorFrame> editor;
};

TEST_P(StudyEditorSave, RefusesMissingInputsThenAddsAndCloses)
{
    open(EditorMode::Add);
    GetParam().fill(*editor, false);
    save();
    EXPECT_EQ(seams.boxTexts(), QStringList{"数据填写不正确，请检查！"});
    EXPECT_EQ(seams.boxes().last().flags, MB_OK | MB_ICONWARNING);
    // A refused save keeps the editor open and writes no row.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(rows(), 1);

    GetParam().fill(*editor, true);
    save();
    EXPECT_EQ(seams.boxTexts().last(), "添加数据成功！");
    EXPECT_EQ(seams.boxes().last().flags, MB_OK | MB_ICONINFORMATION);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(rows(), 2);
}

TEST_P(StudyEditorSave, AModifyThatWritesNoRowIsReportedAsFailedAndStaysOpen)
{
    open(EditorMode::Modify, "R1");
    // The row is deleted after the editor loaded it, so the update writes no row and is reported
    // as failed.
    connection().execute(QString("delete from %1").arg(GetParam().table));
    GetParam().fill(*editor, true);
    save();
    EXPECT_EQ(seams.boxTexts(), QStringList{"修改数据失败！"});
    EXPECT_EQ(seams.boxes().last().flags, MB_OK | MB_ICONERROR);
    EXPECT_TRUE(editor->isVisible());
}

TEST_P(StudyEditorSave, AFailingWriteIsReportedAndWritesNothing)
{
    open(EditorMode::Modify, "R1");
    // Updates on this table now fail, so the title must stay 旧.
    refuse(connection(), "no_update", "update", GetParam().table);
    GetParam().fill(*editor, true);
    save();
    EXPECT_EQ(seams.boxTexts(), QStringList{"修改数据失败！"});
    EXPECT_EQ(stored(connection(), QString("select 标题 from %1").arg(GetParam().table)),
              QStringList{"旧"});
}

TEST_P(StudyEditorSave, ViewModeShowsTheRecordAndSaveOnlyCloses)
{
    open(EditorMode::View, "R1");
    EXPECT_EQ(editor->findChild<QLineEdit*>("Edit2")->text(), "旧");
    // In view mode, save closes the editor without a box and without a write.
    save();
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(stored(connection(), QString("select 标题 from %1").arg(GetParam().table)),
              QStringList{"旧"});
}

// Names each instantiated test after its EditorCase.
INSTANTIATE_TEST_SUITE_P(Editors, StudyEditorSave, ::testing::ValuesIn(kEditors),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
