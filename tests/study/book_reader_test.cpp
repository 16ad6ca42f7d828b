// The book reader on a catalogue with empty nodes: the first item, the four step buttons with
// their end messages, the item panel's sections, the list of links and attachments with its
// icons and double clicks, and the scroll bar.
#include "shared/widgets/UpDownFileM.h"
#include "study/Bookxuexi.h"
#include "study/EditAnLi.h"
#include "study/EditMingCi.h"
#include "study/EditTM.h"
#include "study/rules/ReaderIcons.h"
#include "tests/fixtures/Fixture.h"
#include "tests/study/study_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_Bookxuexi.h"

#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace studytest;

// 书本编号 is always written empty. 内容 is `content` when given, otherwise the title plus "的内容".
void item(db::Connection& connection, const QString& id, const QString& title, const QString& node,
          const QString& kind = "1", const QString& explanation = {}, const QString& rules = {},
          const QString& content = {})
{
    connection.execute("insert into 书本内容 (ID, 标题, 内容, 条文解释, 补充规定, 类型, 上级编号, "
                       "书本编号) values (?, ?, ?, ?, ?, ?, ?, '')",
                       {id, title, content.isEmpty() ? title + "的内容" : content, explanation,
                        rules, kind, node});
}

// The kind is passed as text so that a kind such as "x" can be stored.
void link(db::Connection& connection, const QString& item, const QString& target,
          const QString& kind)
{
    connection.execute("insert into 条目关联 (条目编号, 关联编号, 类型) values (?, ?, ?)",
                       {item, target, kind});
}

// Each icon index from 0 up to IconCount must load a non-empty 34-pixel picture from its path.
TEST(ReaderIcons, EveryIconHasItsPicture)
{
    using namespace readericons;
    for (int icon = 0; icon < IconCount; ++icon)
        EXPECT_FALSE(QIcon(iconPath(Icon(icon))).pixmap(34, 34).isNull()) << icon;
}

// root 1 ─ B1 (empty) ─ C1 (empty)
//                     └ C2: I1, I2
//        ─ B2 (empty) ─ C3: I3
//        ─ B3 (empty)
class BookReader : public ::testing::Test {
protected:
    // I1 has only 条文解释, I2 only 补充规定, and I3 both, so each of the three texts shows a different
    // section layout.
    BookReader()
    {
        node(connection(), "B1", "安规", "3", "1", 1);
        node(connection(), "C1", "总则", "2", "B1", 1);
        node(connection(), "C2", "细则", "2", "B1", 2);
        node(connection(), "B2", "运规", "3", "1", 2);
        node(connection(), "C3", "运行", "2", "B2", 1);
        node(connection(), "B3", "空书", "3", "1", 3);
        item(connection(), "I1", "第一条", "C2", "1", "解释一");
        item(connection(), "I2", "第二条", "C2", "1", {}, "规定二");
        item(connection(), "I3", "第三条", "C3", "1", "解释三", "规定三");
    }
    db::Connection& connection() { return database.connection(); }

    // SiteHost is handed on, later appearing as an attachment dialog's ServerAddress.
    void open()
    {
        window = std::make_unique<TBook>();
        widgettest::openWindow(*window, {.Conn = &connection(), .SiteHost = "site.example"},
                               {900, 560});
    }
    Ui::TBook& ui() const { return window->ui(); }
    QString shown() const { return ui().Label1->text(); }
    // Returns the id of the selected tree node, or an empty string when none is selected.
    QString selected() const
    {
        const auto nodes = ui().TreeView1->selectedItems();
        return nodes.isEmpty() ? QString() : nodeData(nodes.first()).Id;
    }

    Seams seams;
    Fixture database;
    std::unique_ptr<TBook> window;
};

// At open the reader skips the empty nodes B1 and C1 and shows I1, selecting C2.
TEST_F(BookReader, StepsThroughTheCatalogueAcrossEmptyNodes)
{
    open();
    EXPECT_EQ(shown(), "第一条");
    EXPECT_EQ(selected(), "C2");
    EXPECT_TRUE(ui().Image1->isVisible());
    EXPECT_TRUE(ui().Image6->isVisible());

    // Each step presses one button through a member pointer into Ui::TBook. It then checks the
    // shown item, the selected node, and either no new box or exactly one information box.
    struct Step {
        platform::PictureButton* Ui::TBook::*button;
        QString item, node, message;
    };
    // Next (Image6) crosses empty B2 to C3. Pressing it past the last item selects empty B3 and
    // keeps 第三条. Previous (Image4) walks back the same way and ends on the root. Image3 returns to
    // the first item and Image8 goes to the last node.
    const Step steps[] = {
        {&Ui::TBook::Image6, "第二条", "C2", {}},
        {&Ui::TBook::Image6, "第三条", "C3", {}},
        {&Ui::TBook::Image6, "第三条", "B3", "已经是最后一条记录了！"},
        {&Ui::TBook::Image4, "第三条", "C3", {}},
        {&Ui::TBook::Image4, "第二条", "C2", {}},
        {&Ui::TBook::Image4, "第一条", "C2", {}},
        {&Ui::TBook::Image4, "第一条", "1", "已经是第一条记录了！"},
        {&Ui::TBook::Image3, "第一条", "C2", {}},
        {&Ui::TBook::Image8, "第一条", "B3", {}},
    };
    for (const Step& step : steps) {
        // Counting boxes before the click shows whether this click alone added one.
        const qsizetype boxes = seams.boxes().size();
        click(ui().*step.button);
        EXPECT_EQ(shown(), step.item) << step.node.toStdString();
        EXPECT_EQ(selected(), step.node);
        if (step.message.isEmpty()) {
            EXPECT_EQ(seams.boxes().size(), boxes);
        } else {
            ASSERT_EQ(seams.boxes().size(), boxes + 1);
            EXPECT_EQ(seams.boxes().last().text, step.message);
            EXPECT_EQ(seams.boxes().last().flags, MB_OK | MB_ICONINFORMATION);
        }
    }
    // 末页 onto an empty last node leaves the item and sets no position.
    EXPECT_EQ(window->CurrentNodeId, "B3");
    // CurrentItemIndex stays -1, since B3 holds no item.
    EXPECT_EQ(window->CurrentItemIndex, -1);
}

// Clicking a node that has no items keeps the shown item, and pressing next from there goes on to
// that node's next filled node.
TEST_F(BookReader, ClickingANodeWithoutItemsKeepsTheItemAndNextGoesOn)
{
    open();
    clickNode(ui().TreeView1, "B2");
    EXPECT_EQ(shown(), "第一条");
    EXPECT_EQ(window->CurrentNodeId, "B2");
    EXPECT_EQ(window->RecordTotal, 0);
    click(ui().Image6);
    EXPECT_EQ(shown(), "第三条");
}

TEST_F(BookReader, TheTextCarriesEitherSectionOrBoth)
{
    open();
    // Each section is added after a blank line, with its text indented by four spaces, and only
    // when it is not empty.
    EXPECT_EQ(ui().Label2->text(), "第一条的内容\n\n条文解释：\n    解释一");
    click(ui().Image6);
    EXPECT_EQ(ui().Label2->text(), "第二条的内容\n\n补充规定：\n    规定二");
    click(ui().Image6);
    EXPECT_EQ(ui().Label2->text(),
              "第三条的内容\n\n条文解释：\n    解释三\n\n补充规定：\n    规定三");
    // Without links and attachments the list and its heading are hidden.
    EXPECT_FALSE(ui().Panel2->isVisible());
    EXPECT_FALSE(ui().Label3->isVisible());
    // With the list hidden, Panel8 shrinks to 2 pixels.
    EXPECT_EQ(ui().Panel8->height(), 2);
}

// Only links whose target exists and whose kind fits that target are listed. The term T1 therefore
// appears once, and GONE, I2 and the "x" link do not.
class ReaderList : public BookReader {
protected:
    ReaderList()
    {
        record(connection(), "名词", "T1", "接地", "接地的解释");
        record(connection(), "案例", "K1", "触电", "触电经过");
        // A1 has 类型 "0", which makes it an appendix item.
        item(connection(), "A1", "附录一", "C3", "0");
        link(connection(), "I1", "T1", "1");
        link(connection(), "I1", "GONE", "1"); // a deleted term
        link(connection(), "I1", "K1", "2");
        link(connection(), "I1", "I2", "3"); // an item, not an appendix item
        link(connection(), "I1", "T1", "x"); // no number: passed over
        link(connection(), "I1", "A1", "3");
        attachment(connection(), "I1", "现场.rm", "录像", "100000000000000001");
        // An attachment with no extension and no description.
        attachment(connection(), "I1", "noext", "", "100000000000000002");
    }
    QTreeWidget* list() const { return ui().ListView1; }
};

TEST_F(ReaderList, ListsTargetsThatExistAndTheAttachmentsWithTheirIcons)
{
    open();
    EXPECT_TRUE(ui().Panel2->isVisible());
    EXPECT_TRUE(ui().Label3->isVisible());
    EXPECT_EQ(ui().Label3->text(), "图片/录像/名词/案例");
    // Links come first in term, case, appendix order, then the attachments in the order stored.
    EXPECT_EQ(column(list(), 0), QStringList({"接地", "触电", "附录一", "现场.rm", "noext"}));
    EXPECT_EQ(column(list(), 1),
              QStringList({"接地的解释", "触电经过", "附录一的内容", "录像", ""}));
    EXPECT_EQ(column(list(), 2), QStringList({"名词", "案例", "附录", "附件", "附件"}));
    // Five rows give a panel of six times 30 pixels.
    EXPECT_EQ(ui().Panel2->height(), 6 * 30);
    const QImage frame = list()->grab().toImage();
    EXPECT_EQ(frame.pixelColor(0, frame.height() / 2).name().toStdString(), "#1f3b63")
        << "the DeepBlue skin's frame";
    const auto iconOf = [this](int row) {
        return list()->topLevelItem(row)->icon(0).pixmap(34, 34).toImage();
    };
    const auto picture = [](readericons::Icon icon) {
        return QIcon(readericons::iconPath(icon)).pixmap(34, 34).toImage();
    };
    EXPECT_EQ(iconOf(0), picture(readericons::TermLink));
    EXPECT_EQ(iconOf(1), picture(readericons::CaseLink));
    EXPECT_EQ(iconOf(2), picture(readericons::AppendixLink));
    // The ".rm" file gets the media icon, and the file with no extension gets the other-file icon.
    EXPECT_EQ(iconOf(3), picture(readericons::Media));
    EXPECT_EQ(iconOf(4), picture(readericons::OtherFile));
}

// Each whenShown is armed just before its double click, because each dialog is modal and the
// double click returns only once it is closed.
TEST_F(ReaderList, EachDoubleClickOpensItsDialogReadOnly)
{
    open();
    QStringList opened;
    whenShown<TEditMC>([&opened](TEditMC& editor) {
        opened << editor.windowTitle() + "|" + editor.TermId +
                      (editor.EditorMode == EditorMode::View ? "|view" : "");
    });
    doubleClickRow(list(), 0);
    whenShown<TEditAL>([&opened](TEditAL& editor) {
        opened << editor.windowTitle() + "|" + editor.CaseId +
                      (editor.EditorMode == EditorMode::View ? "|view" : "");
    });
    doubleClickRow(list(), 1);
    whenShown<TEditTMNR>([&opened](TEditTMNR& editor) {
        opened << editor.windowTitle() + "|" + editor.ItemId +
                      (editor.EditorMode == EditorMode::View ? "|view" : "");
    });
    doubleClickRow(list(), 2);
    // An attachment opens the upload/download dialog with its name, its stored key and the site
    // host.
    whenShown<TUpDownFile>([&opened](TUpDownFile& dialog) {
        opened << dialog.FileName + "|" + dialog.StoredName + "|" + dialog.ServerAddress;
    });
    doubleClickRow(list(), 3);
    EXPECT_EQ(opened, QStringList({"查看名词|T1|view", "查看事故案例|K1|view", "查看附录|A1|view",
                                   "现场.rm|100000000000000001|site.example"}));
    EXPECT_EQ(list()->topLevelItemCount(), 5) << "the list is not reloaded";
}

// 80 lines of text make the reading panel taller than the visible area, so the scroll bar is
// shown.
TEST(BookReaderScroll, ALongItemScrollsToItsBottomByBarAndWheel)
{
    Seams seams;
    Fixture database;
    node(database.connection(), "B1", "安规", "3", "1", 1);
    item(database.connection(), "I1", "长条", "B1", "1", {}, {},
         QStringList(80, "很长的一行内容").join('\n'));
    auto window = std::make_unique<TBook>();
    widgettest::openWindow(*window, {.Conn = &database.connection()}, {900, 500});
    QCoreApplication::processEvents(); // the reading area narrowed by the bar
    Ui::TBook& ui = window->ui();
    QScrollBar* bar = ui.ScrollBar1;
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 0);
    // The scroll range is how far the text panel overhangs the visible area.
    EXPECT_EQ(bar->maximum(), ui.Panel7->height() - ui.Panel4->height());
    EXPECT_GT(bar->pageStep(), 0);
    EXPECT_LE(bar->pageStep(), bar->maximum());

    // The wheel moves a page down, not beyond the bottom; the bottom lines up with the reading
    // area's.
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(400, 200), ui.Panel7->mapToGlobal(QPointF(10, 10)), {},
                          {0, delta}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Only a wheel turn from the window system climbs from the panel to the window.
        QCoreApplication::sendEvent(window.get(), &event);
    };
    // -120 is one wheel notch down.
    wheel(-120);
    EXPECT_EQ(bar->value(), bar->pageStep());
    // Panel7 moves up by exactly one page from its resting place at Panel6's height.
    EXPECT_EQ(ui.Panel7->y(), ui.Panel6->height() - bar->pageStep());
    bar->setValue(bar->maximum());
    // At the maximum, the text panel's bottom edge meets the visible area's bottom edge.
    EXPECT_EQ(ui.Panel7->y() + ui.Panel7->height(), ui.Panel4->y() + ui.Panel4->height());
    wheel(-120);
    // A further notch down stays clamped at the maximum.
    EXPECT_EQ(bar->value(), bar->maximum());
    wheel(120);
    // One notch up moves back by a single page.
    EXPECT_EQ(bar->value(), bar->maximum() - bar->pageStep());
}

} // namespace
