// The term and case lists driven through their widgets: the pages newest first, the search with
// its wildcards, go-to, the editors they open and what they list afterwards, and the delete.
#include "study/ALM.h"
#include "study/EditAnLi.h"
#include "study/EditMingCi.h"
#include "study/MCJSM.h"
#include "tests/fixtures/Fixture.h"
#include "tests/study/study_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_ALM.h"
#include "ui_EditMingCi.h"
#include "ui_MCJSM.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace studytest;

// Keys of the terms as record keys made in 2020, in creation order: term n has key(n).
QString key(int number)
{
    // Pads n to 14 digits behind "2020", so every key is 18 characters long and text order matches
    // number order; range(25, 16) compares against keys in that order.
    return QString("2020%1").arg(number, 14, 10, QChar('0'));
}

// Each test starts with the 25 terms in 名词 and opens its own window with 10 rows a page, so the
// pages hold terms 25–16, 15–6 and 5–1.
class TermList : public ::testing::Test {
protected:
    // Runs before open(), so the first page the window reads already sees all 25 rows.
    TermList()
    {
        // Keys in creation order; titles 术语01 … 术语25, contents 解释01 … 解释25.
        for (int number = 1; number <= 25; ++number) {
            // With two digits, 术语0 matches only terms 1–9 and 术语1 matches only terms 10–19,
            // because 术语01 does not contain 术语1.
            const QString digits = QString("%1").arg(number, 2, 10, QChar('0'));
            record(connection(), "名词", key(number), "术语" + digits, "解释" + digits);
        }
    }

    db::Connection& connection() { return database.connection(); }

    void open()
    {
        window = std::make_unique<TMCJSManager>();
        // PageRows 10 with 25 rows gives three pages; Label1 reports the counts and the page.
        widgettest::openWindow(*window, {.Conn = &connection(), .PageRows = 10}, {800, 480});
    }

    Ui::TMCJSManager& ui() const { return window->ui(); }
    // The keys of the rows now shown, in display order; the tests compare them with range().
    QStringList keys() const { return window->PageKeys; }

    // Both fields are retyped on every call, so no text from an earlier search carries over;
    // Image9 then runs the search.
    void search(const QString& title, const QString& content = {})
    {
        retype(ui().Edit2, title);
        retype(ui().Edit3, content);
        click(ui().Image9);
    }

    // The typed page counts from 1, as in Label1's 第N页, while PageIndex counts from 0.
    void goTo(const QString& page)
    {
        retype(ui().Edit1, page);
        click(ui().Image7);
    }

    // Both ends are included, and the count runs down when from > to: range(25, 16) gives key(25),
    // key(24) … key(16), ten keys; range(9, 1) gives nine.
    QStringList range(int from, int to) const
    {
        QStringList list;
        for (int number = from; from <= to ? number <= to : number >= to;
             from <= to ? ++number : --number)
            list << key(number);
        return list;
    }

    // Members are destroyed in reverse order, so the window goes before the Fixture whose
    // connection it holds.
    Seams seams;
    Fixture database;
    std::unique_ptr<TMCJSManager> window;
};

TEST_F(TermList, ShowsTheNewestTermsFirstWithTheirTitleAndExplanation)
{
    open();
    EXPECT_EQ(window->windowTitle(), "名词解释");
    EXPECT_EQ(ui().Label2->text(), "名词解释管理");
    EXPECT_EQ(ui().Label3->text(), "标题：");
    EXPECT_EQ(ui().Label4->text(), "内容：");
    EXPECT_EQ(ui().COL1->text(), "标题");
    EXPECT_EQ(ui().COL2->text(), "| 内容");
    EXPECT_EQ(ui().Edit2->maxLength(), 50);
    EXPECT_EQ(ui().Edit3->maxLength(), 200);
    EXPECT_EQ(ui().ListView1->selectionMode(), QAbstractItemView::SingleSelection);
    // Page one holds the ten newest. Image3, which leads back to page one, is off. Image5 moves on
    // a page and is on. Image2 deletes and stays off while no row is ticked.
    EXPECT_EQ(keys(), range(25, 16));
    EXPECT_EQ(column(ui().ListView1, 1).first(), "术语25");
    EXPECT_EQ(column(ui().ListView1, 2).first(), "解释25");
    EXPECT_EQ(ui().Label1->text(), "共25条 每页10条  共3页  第1页");
    EXPECT_FALSE(ui().Image3->isEnabled());
    EXPECT_TRUE(ui().Image5->isEnabled());
    EXPECT_FALSE(ui().Image2->isEnabled());

    // Image6 jumps straight to the last page, which holds only the five oldest; there Image5 has
    // nowhere to go.
    click(ui().Image6);
    EXPECT_EQ(keys(), range(5, 1));
    EXPECT_FALSE(ui().Image5->isEnabled());
}

TEST_F(TermList, SearchesTitleAndContentWithTheTypedWildcards)
{
    open();
    // Ten titles, 术语10–术语19, make one page.
    search("术语1");
    EXPECT_EQ(keys(), range(19, 10));
    EXPECT_EQ(ui().Label1->text(), "共10条 每页10条  共1页  第1页");

    // With an empty title, only the content filter counts: 解释20–解释25 give six rows.
    search("", "解释2");
    EXPECT_EQ(keys(), range(25, 20));

    // The typed _ acts as a one-character wildcard, so 术语_5 hits 术语05, 15 and 25.
    search("术语_5");
    EXPECT_EQ(keys(), QStringList({key(25), key(15), key(5)}));

    // A typed % matches every title, so only 释0 decides, leaving 解释01–09.
    search("%", "释0");
    EXPECT_EQ(keys(), range(9, 1));

    // A lone quote matches nothing and raises no box (checked at the end); the label then shows
    // zero everywhere, even 每页0条.
    search("'");
    EXPECT_TRUE(keys().isEmpty());
    EXPECT_EQ(ui().Label1->text(), "共0条 每页0条  共0页  第0页");

    search("");
    EXPECT_EQ(keys(), range(25, 16));
    EXPECT_TRUE(seams.boxes().isEmpty());
}

TEST_F(TermList, GoToDropsASearchAndChecksThePageAgainstTheSearchedList)
{
    open();
    search("术语", "解释1");
    ASSERT_EQ(window->RecordTotal, 10);
    // Ten matches make a single page, so page 2 is refused with an error box and the searched page
    // stays as it was.
    goTo("2");
    EXPECT_EQ(seams.boxTexts(), QStringList{"输入的页码不对，请再次输入！"});
    EXPECT_EQ(seams.boxes().last().flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(keys(), range(19, 10));

    // Both filters now match all 25 rows, so page 2 exists and is shown; the box count stays at
    // one.
    search("术语", "解释");
    goTo("2");
    EXPECT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(keys(), range(15, 6));
    EXPECT_EQ(ui().Label1->text(), "共25条 每页10条  共3页  第2页");
}

TEST_F(TermList, ViewKeepsTheSearchAndAddAndModifyReturnToTheWholeList)
{
    open();
    search("术语0");
    ASSERT_EQ(keys(), range(9, 1));

    // The handler is registered before the double-click, so it is in place when the editor
    // appears.
    whenShown<TEditMC>([](TEditMC& editor) {
        EXPECT_EQ(editor.windowTitle(), "查看名词");
        EXPECT_EQ(editor.ui().Label2->text(), "查看名词");
        EXPECT_EQ(editor.EditorMode, EditorMode::View);
        EXPECT_EQ(editor.TermId, key(7));
        EXPECT_EQ(editor.ui().Edit2->text(), "术语07");
        click(editor.ui().Image1);
    });
    // Row 2 of the page 9…1 is key(7); viewing it and closing leaves the searched list unchanged.
    doubleClickRow(ui().ListView1, 2);
    EXPECT_EQ(keys(), range(9, 1));

    // Selecting row 0, key(9), is what enables Image10.
    clickRow(ui().ListView1, 0);
    ASSERT_TRUE(ui().Image10->isEnabled());
    whenShown<TEditMC>([](TEditMC& editor) {
        EXPECT_EQ(editor.windowTitle(), "修改名词");
        EXPECT_EQ(editor.EditorMode, EditorMode::Modify);
        EXPECT_EQ(editor.TermId, key(9));
        retype(editor.ui().Edit2, "术语九");
        click(editor.ui().Image1);
    });
    click(ui().Image10);
    EXPECT_EQ(seams.boxTexts(), QStringList{"修改数据成功！"});
    // A successful modify brings back the unsearched first page, 25–16.
    EXPECT_EQ(keys(), range(25, 16));
    EXPECT_EQ(stored(connection(), "select 标题 from 名词 where id = ?", {key(9)}),
              QStringList{"术语九"});

    search("术语", "解释");
    // Moves to page two (PageIndex 1) before the add, so the test can show that the add keeps that
    // index.
    click(ui().Image5);
    ASSERT_EQ(window->PageIndex, 1);
    whenShown<TEditMC>([](TEditMC& editor) {
        EXPECT_EQ(editor.windowTitle(), "添加名词");
        EXPECT_EQ(editor.EditorMode, EditorMode::Add);
        EXPECT_TRUE(editor.TermId.isEmpty());
        type(editor.ui().Edit2, "接地线");
        editor.ui().RichEdit1->setFocus();
        typeText(editor.ui().RichEdit1, "用于防止感应电的短路接地装置");
        click(editor.ui().Image1);
    });
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts().last(), "添加数据成功！");
    // The add drops the search: 26 rows are counted and ListSql has no like. PageIndex stays 1, so
    // Image3 is needed to reach the new term.
    EXPECT_EQ(window->RecordTotal, 26);
    EXPECT_EQ(window->PageIndex, 1) << "the page index stays";
    EXPECT_FALSE(window->ListSql.contains("like"));
    click(ui().Image3);
    EXPECT_EQ(column(ui().ListView1, 1).first(), "接地线") << "the newest first";
}

TEST_F(TermList, TheModifyButtonAndADoubleClickWithoutARowOpenNothing)
{
    open();
    // Counts every TEditMC shown while it lives, with no handler needed.
    const ShownWindows<TEditMC> editors;
    // Image10 with no selected row, then a double-click aimed below the rows at the viewport's
    // bottom-right corner less five pixels.
    click(ui().Image10);
    QTest::mouseDClick(ui().ListView1->viewport(), Qt::LeftButton, {},
                       ui().ListView1->viewport()->rect().bottomRight() - QPoint(5, 5));
    EXPECT_EQ(editors.count(), 0);
}

TEST_F(TermList, DeleteRemovesTheTickedRowsAndKeepsTheSearchOnPageOne)
{
    open();
    // 术语 matches all 25; page two holds 15…6, so ticked rows 0 and 2 are key(15) and key(13).
    search("术语");
    click(ui().Image5);
    tick(ui().ListView1, 0);
    tick(ui().ListView1, 2);
    EXPECT_TRUE(ui().Image2->isEnabled());
    click(ui().Image2);
    ASSERT_EQ(seams.boxTexts(), QStringList{"是否删除指定的数据？"});
    EXPECT_EQ(seams.boxes()[0].caption, "删除数据");
    EXPECT_EQ(seams.boxes()[0].flags, MB_YESNO | MB_ICONQUESTION);
    // The rows are gone after the recorded yes/no question. The list returns to page one with 23
    // rows and keeps the like filter.
    EXPECT_EQ(
        stored(connection(), "select count(*) from 名词 where id in (?, ?)", {key(15), key(13)}),
        QStringList{"0"});
    EXPECT_EQ(window->PageIndex, 0);
    EXPECT_EQ(window->RecordTotal, 23);
    EXPECT_EQ(window->ListSql.contains("like"), true) << "the search stays";
}

// The same checks on 案例 with keys C1 and C2: C2, added second, lists first. Edit2 allows 200
// characters here against 50 for terms. 检修 is found only in C1's content.
TEST(CaseList, IsTheSameDesignOnTheCaseTable)
{
    Seams seams;
    Fixture database;
    record(database.connection(), "案例", "C1", "触电事故", "某站检修时……");
    record(database.connection(), "案例", "C2", "高处坠落", "某线路……");
    auto window = std::make_unique<TALManager>();
    widgettest::openWindow(*window, {.Conn = &database.connection(), .PageRows = 10}, {800, 480});
    auto& ui = window->ui();
    EXPECT_EQ(window->windowTitle(), "案例管理");
    EXPECT_EQ(ui.Label2->text(), "案例管理");
    EXPECT_EQ(ui.Edit2->maxLength(), 200);
    EXPECT_EQ(window->PageKeys, QStringList({"C2", "C1"}));

    type(ui.Edit3, "检修");
    click(ui.Image9);
    EXPECT_EQ(window->PageKeys, QStringList{"C1"});

    whenShown<TEditAL>([](TEditAL& editor) {
        EXPECT_EQ(editor.windowTitle(), "查看案例");
        EXPECT_EQ(editor.CaseId, "C1");
        EXPECT_EQ(editor.EditorMode, EditorMode::View);
    });
    doubleClickRow(ui.ListView1, 0);

    tick(ui.ListView1, 0);
    click(ui.Image2);
    EXPECT_EQ(stored(database.connection(), "select id from 案例"), QStringList{"C2"});
}

} // namespace
