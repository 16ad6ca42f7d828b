// The paper list driven through its widgets: the columns and the owner rule, paging back to
// every paper, the search, the checked delete with the owner rule, and the paper editor opened
// to add, modify and view.
#include "papers/EditSHJ.h"
#include "papers/shijuanM.h"
#include "tests/papers/paper_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_EditSHJ.h"
#include "ui_shijuanM.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace papertest;

// P4 points at an author, a book and a speciality that do not exist, so it shows the empty cells.
// P3 has no question rows. e1 and e2 are in unit 10.
class PaperList : public ::testing::Test {
protected:
    PaperList()
    {
        library = addLibrary(database);
        database.unit("10", "总部").person("e1", "zhang", "张三", "pw", "10");
        database.person("e2", "li", "李四", "pw", "10");
        addQuestion(database, {"Q1", "0", "单选一", "A"});
        addPaper(database, "P1", "变电考试", "e1", "B1", library.substation, "2026-01-05",
                 {{"Q1", 5}});
        addPaper(database, "P2", "线路考试", "e2", "B1", library.lines, "2026-02-01", {{"Q1", 3}});
        addPaper(database, "P3", "变电复习", "e2", "B2", library.distribution, "2026-02-11");
        addPaper(database, "P4", "旧卷", "gone", "B9", "999", "2025-12-31", {{"Q1", 1}});
    }

    // The list is opened for a given login, at the size given.
    std::unique_ptr<Tshijuanmanager> open(const LoginContext& context)
    {
        auto window = std::make_unique<Tshijuanmanager>();
        widgettest::openWindow(*window, context, {913, 543});
        return window;
    }

    Seams seams;
    Fixture database;
    Library library;
};

TEST_F(PaperList, AnAdministratorSeesEveryPaperWithItsNames)
{
    auto window = open(administrator(database));
    const auto& ui = window->ui();
    EXPECT_EQ(window->windowTitle(), "试卷管理");
    // The keys come in the reverse of their ID order. This is not date order, since P4 is the
    // oldest paper.
    EXPECT_EQ(window->PageKeys, QStringList({"P4", "P3", "P2", "P1"}));
    EXPECT_EQ(column(ui.ListView1, 1), QStringList({"旧卷", "变电复习", "线路考试", "变电考试"}));
    // A book, speciality or author that no longer exists leaves its cell empty.
    EXPECT_EQ(column(ui.ListView1, 2),
              QStringList({"", "配电安全规程", "变电安全规程", "变电安全规程"}));
    EXPECT_EQ(column(ui.ListView1, 3), QStringList({"", "配电", "线路", "变电"}));
    EXPECT_EQ(column(ui.ListView1, 4),
              QStringList({"2025-12-31", "2026-02-11", "2026-02-01", "2026-01-05"}));
    EXPECT_EQ(column(ui.ListView1, 5), QStringList({"", "李四", "李四", "张三"}));
    // Four papers at ten per page make one page.
    EXPECT_EQ(ui.Label1->text(), "共4条 每页10条  共1页  第1页");
    EXPECT_EQ(itemsOf(ui.ComboBox1), QStringList({"变电安全规程", "配电安全规程"}));
    EXPECT_EQ(ui.ComboBox1->currentText(), "");
    // The speciality combo stays empty until a book is chosen, as the search test shows when it
    // fills.
    EXPECT_EQ(ui.ComboBox2->count(), 0);
}

TEST_F(PaperList, AnAuthorSeesHisOwnUntilAPageJumpAndGoRefusesOtherPages)
{
    // The third argument gives one row per page. e2 owns P2 and P3, so the label shows 2 entries
    // on 2 pages, and page 1 holds P3 alone.
    auto window = open(author(database, "e2", 1));
    const auto& ui = window->ui();
    EXPECT_EQ(window->PageKeys, QStringList{"P3"});
    EXPECT_EQ(ui.Label1->text(), "共2条 每页1条  共2页  第1页");

    click(ui.Image7); // an empty box does nothing
    EXPECT_TRUE(seams.boxes().isEmpty());
    // Page 0 is refused with an error box in the system caption.
    type(ui.Edit1, "0");
    click(ui.Image7);
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "输入的页码不对，请再次输入！");
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    // The mask keeps only the icon bits of the flags, so the buttons shown do not affect the
    // check.
    EXPECT_EQ(seams.boxes()[0].flags & 0xF0, unsigned(platform::MB_ICONERROR));

    // A jump to page 2 also drops the owner filter: all 4 papers make 4 pages of one, and page 2
    // of P4, P3, P2, P1 is again P3.
    widgettest::retype(ui.Edit1, "2");
    click(ui.Image7);
    EXPECT_EQ(ui.Label1->text(), "共4条 每页1条  共4页  第2页");
    EXPECT_EQ(window->PageKeys, QStringList{"P3"});
}

TEST_F(PaperList, TheSearchCombinesTitleAuthorBookAndSpeciality)
{
    auto window = open(author(database, "e1"));
    const auto& ui = window->ui();
    // e1 starts with only his own paper.
    EXPECT_EQ(window->PageKeys, QStringList{"P1"});

    click(ui.Image9); // every box empty: every paper, whoever wrote it
    EXPECT_EQ(window->PageKeys, QStringList({"P4", "P3", "P2", "P1"}));

    // Title and author match on parts of the text. "考试" fits P1 and P2, and "李" fits only 李四, so
    // P2 is left.
    type(ui.Edit2, "考试");
    type(ui.Edit3, "李");
    click(ui.Image9);
    EXPECT_EQ(window->PageKeys, QStringList{"P2"});

    ui.Edit2->clear();
    ui.Edit3->clear();
    // Book 0 holds P1 and P2. Its specialities fill the second combo, and SpecIds keeps their IDs
    // in the same order.
    choose(ui.ComboBox1, 0);
    EXPECT_EQ(itemsOf(ui.ComboBox2), QStringList({"变电", "线路"}));
    EXPECT_EQ(window->SpecIds, QStringList({library.substation, library.lines}));
    click(ui.Image9);
    EXPECT_EQ(window->PageKeys, QStringList({"P2", "P1"}));
    // Speciality 1 is 线路, which narrows the search to P2.
    choose(ui.ComboBox2, 1);
    click(ui.Image9);
    EXPECT_EQ(window->PageKeys, QStringList{"P2"});
    // Text typed over a combo selects no entry and adds no condition.
    ui.ComboBox2->setEditText("不存在");
    click(ui.Image9);
    EXPECT_EQ(window->PageKeys, QStringList({"P2", "P1"}));
}

TEST_F(PaperList, AnAuthorDeletesOnlyHisOwnPapersWithTheirQuestions)
{
    auto window = open(author(database, "e1"));
    const auto& ui = window->ui();
    click(ui.Image9);
    ASSERT_EQ(window->PageKeys, QStringList({"P4", "P3", "P2", "P1"}));
    EXPECT_FALSE(ui.Image2->isEnabled());
    // Row 2 is P2, since the search listed P4, P3, P2, P1.
    tick(ui.ListView1, 2); // P2, another author's
    tick(ui.ListView1, 3); // P1, his own
    // A ticked row is enough to enable deleting.
    EXPECT_TRUE(ui.Image2->isEnabled());

    // The first confirmation is answered No, so nothing is deleted and all four papers stay.
    seams.answerNext(platform::IDNO);
    click(ui.Image2);
    EXPECT_EQ(database.count("试卷"), 4);

    // The second confirmation takes the seam's default answer. Only P1 goes, with its question
    // rows; P2 is kept with its Q1:3 row even though it was ticked.
    click(ui.Image2);
    ASSERT_EQ(seams.boxes().size(), 2);
    EXPECT_EQ(seams.boxes()[1].text, "是否删除指定的数据？");
    EXPECT_EQ(seams.boxes()[1].caption, "删除数据");
    EXPECT_EQ(stored(database, "select ID from 试卷 order by ID"), QStringList({"P2", "P3", "P4"}));
    EXPECT_TRUE(storedRows(database, "P1").isEmpty());
    EXPECT_EQ(storedRows(database, "P2"), QStringList{"Q1:3"});
    EXPECT_EQ(window->PageKeys, QStringList({"P4", "P3", "P2"}));
}

TEST_F(PaperList, ModifyKeepsTheOwnerRuleAndViewOpensAnyPaperReadOnly)
{
    auto window = open(author(database, "e1"));
    const auto& ui = window->ui();
    click(ui.Image9);
    {
        // The counter exists only inside the braces, so it counts editors opened by the modify
        // click alone.
        widgettest::ShownWindows<TEditShijuan> editors;
        clickRow(ui.ListView1, 2); // P2 of another author
        click(ui.Image10);
        // Modify on another author's paper opens no editor.
        EXPECT_EQ(editors.count(), 0);
    }

    QString caption;
    bool viewMode = false;
    whenShown<TEditShijuan>([&](TEditShijuan& editor) {
        caption = editor.windowTitle() + "/" + editor.ui().Label2->text();
        viewMode = editor.EditorMode == EditorMode::View && editor.PaperId == "P2" &&
                   editor.ui().Edit2->text() == "线路考试";
    });
    // A double-click opens the editor read-only on any paper, with the caption in both the title
    // and Label2.
    doubleClickRow(ui.ListView1, 2);
    EXPECT_EQ(caption, "查看试卷/查看试卷");
    EXPECT_TRUE(viewMode);

    // The owner's paper opens for a change; after it the list shows every paper.
    auto own = open(author(database, "e1"));
    ASSERT_EQ(own->PageKeys, QStringList{"P1"});
    whenShown<TEditShijuan>([&](TEditShijuan& editor) {
        caption = editor.windowTitle();
        viewMode = editor.EditorMode == EditorMode::View;
    });
    clickRow(own->ui().ListView1, 0);
    click(own->ui().Image10);
    EXPECT_EQ(caption, "修改试卷");
    EXPECT_FALSE(viewMode);
    // After the editor closes, the list shows every paper, not only the owner's.
    EXPECT_EQ(own->PageKeys, QStringList({"P4", "P3", "P2", "P1"}));
}

TEST_F(PaperList, APaperAddedThroughTheEditorIsListed)
{
    auto window = open(author(database, "e2"));
    whenShown<TEditShijuan>([&](TEditShijuan& editor) {
        const auto& edit = editor.ui();
        EXPECT_EQ(editor.windowTitle(), "添加试卷");
        EXPECT_TRUE(edit.Image9->isHidden());
        type(edit.Edit2, "新卷");
        // Book 1 is B2, whose only speciality listed first is 配电, as the stored row confirms.
        choose(edit.ComboBox1, 1);
        choose(edit.ComboBox3, 0);
        click(edit.Image1);
    });
    // The list's add button opens the editor, where the handler above fills and saves it.
    click(window->ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"添加数据成功！"});
    // Name, book, speciality and author are compared as one joined string.
    EXPECT_EQ(stored(database, "select 名称 || 书本ID || 专业ID || 作者 from 试卷 where 名称 = ?",
                     {"新卷"}),
              QStringList{"新卷B2" + library.distribution + "e2"});
    // The new paper brings the list to five.
    EXPECT_EQ(window->PageKeys.size(), 5);
    EXPECT_TRUE(column(window->ui().ListView1, 1).contains("新卷"));
}

} // namespace
