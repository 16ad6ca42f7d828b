// The link chooser opened as a book item editor opens it: the targets of one kind newest first
// with the item's links ticked, the text of a clicked row, the search, and what OK and close hand
// back.
#include "study/TMLinkGL.h"
#include "tests/fixtures/Fixture.h"
#include "tests/study/study_support.h"
#include "tests/support/Seams.h"
#include "ui_TMLinkGL.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

using namespace studytest;

QPoint rowCentre(QListWidget* list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

void clickListRow(QListWidget* list, int row)
{
    // A real mouse click on the viewport, so the list's own click handling runs.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, row));
}

// Flips a row's tick with the keyboard: the row made current, then Space.
void tickListRow(QListWidget* list, int row)
{
    list->setFocus();
    list->setCurrentRow(row);
    // In Qt item views, Space on a checkable current item flips its check state.
    QTest::keyClick(list->viewport(), Qt::Key_Space);
}

QStringList captions(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

QStringList tickedRows(const QListWidget* list)
{
    QStringList rows;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked)
            rows << list->item(row)->text();
    }
    return rows;
}

QStringList selectedRows(const QListWidget* list)
{
    QStringList rows;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected())
            rows << list->item(row)->text();
    }
    return rows;
}

// Each link becomes "target/type", for example {"T3", 1} → "T3/1". Order and duplicates stay
// visible.
QStringList targets(const LinkList& links)
{
    QStringList keys;
    for (const TiaomuLink& link : links)
        keys << link.TargetId + "/" + QString::number(link.LinkType);
    return keys;
}

class LinkChooser : public ::testing::Test {
protected:
    LinkChooser()
    {
        opener.Conn = &connection();
        opener.SiteHost = "site.example";
        // Inserted T1 to T4 in that order, so newest first lists T4 at the top.
        record(connection(), "名词", "T1", "接地", "将设备与大地连接");
        record(connection(), "名词", "T2", "接地线", "短路接地用的导线");
        record(connection(), "名词", "T3", "验电", "检验有无电压");
        record(connection(), "名词", "T4", "工作接地", "系统中性点接地");
    }

    db::Connection& connection() { return database.connection(); }

    // Opens the chooser as the item editor's link button does and runs `act` on it.
    void choose(int linkType, int mode, LinkList& links, std::function<void(TTMLink&)> act)
    {
        // The callback is registered before chooseLinks opens the chooser, so it runs while the
        // chooser is shown. Each act ends by clicking Image1 or Image2.
        whenShown<TTMLink>([act](TTMLink& chooser) { act(chooser); });
        chooseLinks(opener, linkType, static_cast<EditorMode>(mode), links);
    }

    Seams seams;
    Fixture database;
    TMyForm opener;
};

TEST_F(LinkChooser, ListsTheTargetsNewestFirstWithTheExistingLinksTicked)
{
    // GONE has no 名词 row, so it ticks no row.
    LinkList links{{"T3", 1}, {"GONE", 1}};
    choose(1, 2, links, [this](TTMLink& chooser) {
        auto& ui = chooser.ui();
        EXPECT_EQ(chooser.windowTitle(), "关联名词");
        EXPECT_EQ(ui.Label2->text(), "关联名词");
        EXPECT_EQ(ui.Label1->text(), "标题：");
        EXPECT_EQ(ui.Label3->text(), "内容：");
        EXPECT_EQ(ui.Edit2->maxLength(), 50);
        EXPECT_EQ(chooser.size(), QSize(699, 445));
        EXPECT_EQ(chooser.Conn, &connection());
        EXPECT_EQ(chooser.SiteHost, "site.example");
        EXPECT_EQ(chooser.LinkType, 1);
        EXPECT_EQ(chooser.EditorMode, EditorMode::Modify);
        // Newest first: T4, T3, T2, T1.
        EXPECT_EQ(captions(ui.ListView1), QStringList({"工作接地", "验电", "接地线", "接地"}));
        EXPECT_EQ(chooser.rowKey(0), "T4");
        EXPECT_EQ(tickedRows(ui.ListView1), QStringList{"验电"});

        clickListRow(ui.ListView1, 2);
        EXPECT_EQ(ui.RichEdit1->toPlainText(), "短路接地用的导线");
        // A target deleted meanwhile leaves the text as it was.
        connection().execute("delete from 名词 where id = 'T1'");
        clickListRow(ui.ListView1, 3);
        EXPECT_EQ(ui.RichEdit1->toPlainText(), "短路接地用的导线");

        tickListRow(ui.ListView1, 0);
        // Row 3 is T1, whose row was deleted above. It is still listed, and its tick still becomes
        // a link on OK.
        tickListRow(ui.ListView1, 3);
        click(ui.Image1);
    });
    // Ticked rows from the top, each once, of the chooser's kind; the link to a deleted target
    // is dropped.
    EXPECT_EQ(targets(links), QStringList({"T4/1", "T3/1", "T1/1"}));
}

TEST_F(LinkChooser, TwoLinksToOneTargetBecomeOne)
{
    // Both links name T2, so one row is ticked and one link comes back.
    LinkList links{{"T2", 1}, {"T2", 1}};
    choose(1, 1, links, [](TTMLink& chooser) {
        EXPECT_EQ(tickedRows(chooser.ui().ListView1), QStringList{"接地线"});
        click(chooser.ui().Image1);
    });
    EXPECT_EQ(targets(links), QStringList{"T2/1"});
}

TEST_F(LinkChooser, CloseKeepsTheLinksAsHandedIn)
{
    LinkList links{{"GONE", 1}, {"T1", 1}};
    choose(1, 2, links, [](TTMLink& chooser) {
        tickListRow(chooser.ui().ListView1, 0);
        // Image2 closes without applying the tick. The links come back in their order, GONE
        // included.
        click(chooser.ui().Image2);
    });
    EXPECT_EQ(targets(links), QStringList({"GONE/1", "T1/1"}));
}

TEST_F(LinkChooser, SearchSelectsTheMatchingRowsAndLeavesTheTicks)
{
    LinkList links{{"T3", 1}};
    choose(1, 2, links, [](TTMLink& chooser) {
        auto& ui = chooser.ui();
        // The blanks around the typed text are ignored. The search for 接地 selects every row
        // containing it, in list order.
        type(ui.Edit2, "  ");
        typeText(ui.Edit2, "接地");
        type(ui.Edit2, " ");
        click(ui.Image9);
        EXPECT_EQ(selectedRows(ui.ListView1), QStringList({"工作接地", "接地线", "接地"}));
        EXPECT_EQ(tickedRows(ui.ListView1), QStringList{"验电"});
        EXPECT_EQ(chooser.focusWidget(), ui.ListView1);

        // A blank search selects nothing.
        retype(ui.Edit2, " ");
        click(ui.Image9);
        EXPECT_TRUE(selectedRows(ui.ListView1).isEmpty());
        click(ui.Image1);
    });
    EXPECT_EQ(targets(links), QStringList{"T3/1"});
}

TEST_F(LinkChooser, ViewModeShowsTheTicksAndHandsBackTheLinksUnchanged)
{
    LinkList links{{"T3", 1}, {"GONE", 1}};
    // Mode 3 shows the ticks, but a flipped tick is not applied. The links, GONE included, come
    // back as handed in.
    choose(1, 3, links, [](TTMLink& chooser) {
        EXPECT_EQ(tickedRows(chooser.ui().ListView1), QStringList{"验电"});
        tickListRow(chooser.ui().ListView1, 0);
        click(chooser.ui().Image1);
    });
    EXPECT_EQ(targets(links), QStringList({"T3/1", "GONE/1"}));
}

TEST_F(LinkChooser, CasesAndAppendixItemsHaveTheirOwnTitlesAndRows)
{
    record(connection(), "案例", "C1", "触电", "检修时触电");
    // Only the 书本内容 row with 类型 "0" is listed for kind 3. I1, with "1", is left out.
    connection().execute("insert into 书本内容 (ID, 标题, 内容, 类型) values (?, ?, ?, ?)",
                         {"A1", "附录一", "附录正文", "0"});
    connection().execute("insert into 书本内容 (ID, 标题, 内容, 类型) values (?, ?, ?, ?)",
                         {"I1", "第一条", "条目正文", "1"});
    LinkList caseLinks;
    choose(2, 1, caseLinks, [](TTMLink& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "关联事故");
        EXPECT_EQ(captions(chooser.ui().ListView1), QStringList{"触电"});
        tickListRow(chooser.ui().ListView1, 0);
        click(chooser.ui().Image1);
    });
    EXPECT_EQ(targets(caseLinks), QStringList{"C1/2"});

    LinkList appendixLinks;
    choose(3, 1, appendixLinks, [](TTMLink& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "关联附录");
        EXPECT_EQ(captions(chooser.ui().ListView1), QStringList{"附录一"});
        // Clicking a row shows its text but ticks nothing, so OK returns no links.
        clickListRow(chooser.ui().ListView1, 0);
        EXPECT_EQ(chooser.ui().RichEdit1->toPlainText(), "附录正文");
        click(chooser.ui().Image1);
    });
    EXPECT_TRUE(appendixLinks.isEmpty());
}

TEST_F(LinkChooser, AnEmptyTableGivesAnEmptyListAndNoLinks)
{
    // With no rows to tick, the T1 link is dropped on OK.
    connection().execute("delete from 名词");
    LinkList links{{"T1", 1}};
    choose(1, 2, links, [](TTMLink& chooser) {
        EXPECT_EQ(chooser.ui().ListView1->count(), 0);
        click(chooser.ui().Image1);
    });
    EXPECT_TRUE(links.isEmpty());
}

} // namespace
