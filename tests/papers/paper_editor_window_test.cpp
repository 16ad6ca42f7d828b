// The paper editor and its pickers driven through their widgets: loading a paper by type, the
// draw of the condition area with scripted seeds, adding and replacing through the pickers, the
// points dialog, deleting rows, the refusals, and add, modify and save-as with their rows.
#include "papers/EditFenshuM.h"
#include "papers/EditSHJ.h"
#include "papers/Pickers.h"
#include "shared/rules/RandomDraw.h"
#include "tests/papers/paper_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_AddShiTi.h"
#include "ui_EditFenshuM.h"
#include "ui_EditSHJ.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace papertest;

class PaperEditor : public ::testing::Test {
protected:
    PaperEditor()
    {
        library = addLibrary(database);
        addQuestion(database, {"Q1", "1", "多选一", "AB", "B1", "E1", "0", {"甲", "乙", "丙"}});
        addQuestion(database, {"Q2", "0", "单选一", "C", "B1", "E1"});
        addQuestion(database, {"Q3", "2", "判断一", "1", "B1", "E2"});
        addQuestion(database, {"Q4", "2", "判断二", "0", "B1", "E1,E2"});
        addQuestion(database, {"Q5", "2", "判断三", "1", "B2", "E9"});
        addPaper(database, "P1", "变电考试", "e2", "B1", library.substation, "2026-01-05",
                 {{"Q1", 5}, {"Q3", 10}});
        previousCounter = programRandom().setCounter([] { return std::uint64_t(0); });
    }
    ~PaperEditor() override { programRandom().setCounter(previousCounter); }

    std::unique_ptr<TEditShijuan> open(EditorMode mode, const QString& paperId = {},
                                       const QString& empNo = "e1")
    {
        auto editor = std::make_unique<TEditShijuan>();
        editor->EditorMode = mode;
        editor->PaperId = paperId;
        widgettest::openWindow(*editor, author(database, empNo), {755, 572});
        return editor;
    }

    static QString totals(const TEditShijuan& editor)
    {
        return editor.ui().Edit4->text() + "/" + editor.ui().Edit5->text();
    }

    Seams seams;
    Fixture database;
    Library library;
    MonotonicCounter previousCounter;
};

TEST_F(PaperEditor, AStoredPaperLoadsByTypeWithItsTotals)
{
    auto editor = open(EditorMode::Modify, "P1");
    const auto& ui = editor->ui();
    EXPECT_EQ(ui.Edit2->text(), "变电考试");
    EXPECT_EQ(ui.DateTimePicker1->date(), QDate(2026, 1, 5));
    EXPECT_EQ(ui.ComboBox1->currentText(), "变电安全规程");
    EXPECT_EQ(ui.ComboBox3->currentText(), "变电");
    EXPECT_EQ(ui.ComboBox2->currentIndex(), -1);
    EXPECT_EQ(column(ui.ListView1, 1), QStringList({"多选题", "判断题"}));
    EXPECT_EQ(column(ui.ListView1, 3), QStringList({"AB", "正确"}));
    EXPECT_EQ(column(ui.ListView1, 4), QStringList({"甲", ""}));
    EXPECT_EQ(totals(*editor), "2/15");
    EXPECT_FALSE(ui.Image9->isHidden());
    EXPECT_FALSE(ui.Image10->isEnabled());
    EXPECT_FALSE(ui.Image6->isEnabled());
}

// The design widths, before any layout: 答案 and A to G share equally what the check column,
// 题型, 内容 and 分数 leave of the list.
TEST(PaperEditorColumns, AnswerAndOptionsShareTheRestOfTheDesignWidthEqually)
{
    const TEditShijuan editor;
    const QTreeWidget* list = editor.ui().ListView1;
    QList<int> widths;
    for (int column = 0; column < list->columnCount(); ++column)
        widths << list->columnWidth(column);
    EXPECT_EQ(widths, QList<int>({18, 50, 240, 48, 48, 48, 48, 48, 48, 48, 48, 40}));
    EXPECT_EQ(list->width(), 735);
}

TEST_F(PaperEditor, TheConditionAreaDrawsAndRefusesIncompleteConditions)
{
    auto editor = open(EditorMode::Add);
    const auto& ui = editor->ui();
    // Empty count or points box: nothing, no message.
    click(ui.Image4);
    EXPECT_TRUE(seams.boxes().isEmpty());
    type(ui.Edit3, "2");
    type(ui.Edit1, "5");
    click(ui.Image4); // no book or speciality chosen
    EXPECT_EQ(seams.boxTexts(), QStringList{"数据填写不正确，请检查！"});

    choose(ui.ComboBox2, 0);
    EXPECT_EQ(itemsOf(ui.ComboBox4), QStringList({"变电", "线路"}));
    EXPECT_EQ(ui.ComboBox3->count(), 0); // the paper's speciality is not touched
    choose(ui.ComboBox4, 0);
    click(ui.Image4); // no type or difficulty chosen: no candidate
    EXPECT_EQ(ui.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(totals(*editor), "/") << "a new paper's empty totals stay empty";

    choose(ui.ComboBox6, 2);
    choose(ui.ComboBox5, 0);
    click(ui.Image4); // Q3 and the two-entry Q4, all once in order
    EXPECT_EQ(column(ui.ListView1, 2), QStringList({"判断一", "判断二"}));
    EXPECT_EQ(column(ui.ListView1, 3), QStringList({"正确", "错误"}));
    EXPECT_EQ(totals(*editor), "2/4");

    widgettest::retype(ui.Edit1, "1");
    click(ui.Image4); // seed 0 gives 346: 346 % 2 takes Q3
    EXPECT_EQ(column(ui.ListView1, 2), QStringList({"判断一", "判断二", "判断一"}));
    EXPECT_EQ(totals(*editor), "3/6");

    widgettest::retype(ui.Edit3, "0");
    click(ui.Image4);
    EXPECT_EQ(seams.boxTexts().size(), 2);
    EXPECT_EQ(ui.ListView1->topLevelItemCount(), 3);
}

TEST_F(PaperEditor, ThePickersAddAndReplaceRows)
{
    auto editor = open(EditorMode::Modify, "P1");
    const auto& ui = editor->ui();

    // With no row selected the add picker lists single choices; ticked rows come back.
    int listedType = -1;
    whenShown<TAddSHT>([&](TAddSHT& picker) {
        listedType = picker.ui().ComboBox3->currentIndex();
        EXPECT_EQ(picker.windowTitle(), "添加试题");
        choose(picker.ui().ComboBox3, 2);
        EXPECT_EQ(picker.PageKeys, QStringList({"Q5", "Q4", "Q3"}));
        EXPECT_EQ(column(picker.ui().ListView1, 3), QStringList({"配电总则", "", "倒闸操作"}));
        tick(picker.ui().ListView1, 0);
        tick(picker.ui().ListView1, 2);
        click(picker.ui().Image1); // no score yet
        type(picker.ui().Edit3, "4");
        click(picker.ui().Image1);
    });
    click(ui.Image5);
    EXPECT_EQ(listedType, 0);
    EXPECT_EQ(seams.boxTexts(), QStringList{"每题分数没有填写，请再次输入！"});
    EXPECT_EQ(column(ui.ListView1, 2), QStringList({"多选一", "判断一", "判断三", "判断一"}));
    EXPECT_EQ(totals(*editor), "4/23");

    // A score that is no whole number hands nothing back.
    whenShown<TAddSHT>([&](TAddSHT& picker) {
        tick(picker.ui().ListView1, 0);
        type(picker.ui().Edit3, "x");
        click(picker.ui().Image1);
        EXPECT_TRUE(picker.ChosenIds.isEmpty());
    });
    click(ui.Image5);
    EXPECT_EQ(ui.ListView1->topLevelItemCount(), 4);

    // The replace picker opens on the row's type with its points and replaces it in place.
    clickRow(ui.ListView1, 0);
    EXPECT_TRUE(ui.Image10->isEnabled());
    whenShown<TTiHhuanST>([&](TTiHhuanST& picker) {
        EXPECT_EQ(picker.ui().ComboBox3->currentIndex(), 1);
        EXPECT_EQ(picker.ui().Edit3->text(), "5");
        choose(picker.ui().ComboBox3, 0);
        click(picker.ui().Image1); // nothing selected
        clickRow(picker.ui().ListView1, 0, 0);
        widgettest::retype(picker.ui().Edit3, "8");
        click(picker.ui().Image1);
    });
    click(ui.Image10);
    EXPECT_EQ(seams.boxTexts().last(), "请选择需要替换的试题！");
    EXPECT_EQ(column(ui.ListView1, 1).first(), "单选题");
    EXPECT_EQ(editor->Rows().front().QuestionId, "Q2");
    EXPECT_EQ(totals(*editor), "4/26");
}

TEST_F(PaperEditor, PointsDialogAndDeleteChangeTheList)
{
    auto editor = open(EditorMode::Modify, "P1");
    const auto& ui = editor->ui();
    whenShown<TEditFenshu>([](TEditFenshu& dialog) {
        EXPECT_EQ(dialog.ui().Memo1->toPlainText(), "多选一");
        EXPECT_EQ(dialog.ui().Edita->text(), "甲");
        EXPECT_EQ(dialog.ui().Edit1->text(), "5");
        widgettest::retype(dialog.ui().Edit1, "7");
        click(dialog.ui().Image1);
    });
    doubleClickRow(ui.ListView1, 0);
    EXPECT_EQ(totals(*editor), "2/17");
    whenShown<TEditFenshu>([](TEditFenshu& dialog) {
        widgettest::retype(dialog.ui().Edit1, "9"); // closed by its close box
    });
    doubleClickRow(ui.ListView1, 0);
    EXPECT_EQ(totals(*editor), "2/17");

    tick(ui.ListView1, 1);
    EXPECT_TRUE(ui.Image6->isEnabled());
    seams.answerNext(platform::IDNO);
    click(ui.Image6);
    EXPECT_EQ(ui.ListView1->topLevelItemCount(), 2);
    click(ui.Image6);
    EXPECT_EQ(column(ui.ListView1, 2), QStringList{"多选一"});
    EXPECT_EQ(totals(*editor), "1/7");
    // Nothing is written before a save.
    EXPECT_EQ(storedRows(database, "P1"), QStringList({"Q1:5", "Q3:10"}));
}

TEST_F(PaperEditor, SavesRefuseBadInputAndWriteTheRows)
{
    auto editor = open(EditorMode::Modify, "P1");
    const auto& ui = editor->ui();
    // A points cell that a save cannot store is refused with nothing written.
    editor->ui().ListView1->topLevelItem(0)->setText(11, "-3");
    click(ui.Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"数据填写不正确，请检查！"});
    EXPECT_TRUE(editor->isVisible());
    editor->ui().ListView1->topLevelItem(0)->setText(11, "6");

    // Save as: a new paper with the changed list; the opened one stays.
    widgettest::retype(ui.Edit2, "变电考试二");
    click(ui.Image9);
    EXPECT_EQ(seams.boxTexts().last(), "另存数据成功！");
    EXPECT_FALSE(editor->isVisible());
    const QStringList copies =
        stored(database, "select ID from 试卷 where 名称 = ?", {"变电考试二"});
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(storedRows(database, copies[0]), QStringList({"Q1:6", "Q3:10"}));
    EXPECT_EQ(storedRows(database, "P1"), QStringList({"Q1:5", "Q3:10"}));

    // A modify makes the saver the author; a paper deleted meanwhile fails and stays open.
    auto again = open(EditorMode::Modify, "P1", "e7");
    click(again->ui().Image1);
    EXPECT_EQ(seams.boxTexts().last(), "修改数据成功！");
    EXPECT_EQ(stored(database, "select 作者 from 试卷 where ID = 'P1'"), QStringList{"e7"});
    auto gone = open(EditorMode::Modify, "P1");
    database.connection().execute("delete from 试卷 where ID = 'P1'");
    click(gone->ui().Image1);
    EXPECT_EQ(seams.boxTexts().last(), "修改数据失败！");
    EXPECT_EQ(seams.boxes().last().flags & 0xF0, unsigned(platform::MB_ICONERROR));
    EXPECT_TRUE(gone->isVisible());
    EXPECT_EQ(gone->ui().ListView1->topLevelItemCount(), 2);
    // Its question rows are left as they were: nothing is written.
    EXPECT_EQ(storedRows(database, "P1"), QStringList({"Q1:5", "Q3:10"}));
}

TEST_F(PaperEditor, AFailingAddKeepsTheEditorAndWritesNothing)
{
    database.connection().execute(
        "create trigger refuse before insert on 试卷内容 when new.试题ID = 'Q3' "
        "begin select raise(abort, 'refused'); end");
    auto editor = open(EditorMode::Add);
    const auto& ui = editor->ui();
    click(ui.Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"数据填写不正确，请检查！"});
    type(ui.Edit2, "新卷");
    choose(ui.ComboBox1, 0);
    choose(ui.ComboBox3, 1);
    editor->AppendQuestionRow("Q2", 1);
    editor->AppendQuestionRow("Q3", 1);
    click(ui.Image1);
    EXPECT_EQ(seams.boxTexts().last(), "添加数据失败！");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(database.count("试卷"), 1);
    EXPECT_EQ(database.count("试卷内容"), 2);
}

TEST_F(PaperEditor, ViewModeShowsAndChangesNothing)
{
    auto editor = open(EditorMode::View, "P1");
    const auto& ui = editor->ui();
    EXPECT_EQ(ui.Label6->text(), "试题列表");
    for (QWidget* hidden : {ui.Image9, ui.Image5, ui.Image10, ui.Image6, ui.Image4})
        EXPECT_TRUE(hidden->isHidden());
    EXPECT_FALSE(ui.ComboBox1->isEnabled());
    EXPECT_TRUE(ui.Edit2->isReadOnly());
    EXPECT_EQ(ui.ListView1->y(), ui.Shape9->y() + ui.Panel11->height());
    EXPECT_FALSE(ui.ListView1->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);
    whenShown<TEditFenshu>([](TEditFenshu& dialog) {
        EXPECT_EQ(dialog.ui().Edit1->text(), "5");
        widgettest::retype(dialog.ui().Edit1, "9");
        click(dialog.ui().Image1);
    });
    doubleClickRow(ui.ListView1, 0);
    EXPECT_EQ(totals(*editor), "2/15");
    click(ui.Image1);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(stored(database, "select 作者 from 试卷"), QStringList{"e2"});
}

} // namespace
