// The book reader window: reading, stepping through the catalogue, the list of links and
// attachments, and scrolling the item panel with its own bar.
#include "study/Bookxuexi.h"

#include "ui_Bookxuexi.h"

#include "platform/core/db/Connection.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Style.h"
#include "shared/rules/Attachments.h"
#include "shared/rules/PageArithmetic.h"
#include "shared/widgets/ListLook.h"
#include "shared/widgets/NodeData.h"
#include "shared/widgets/UpDownFileM.h"
#include "shared/widgets/WheelRule.h"
#include "shared/widgets/WindowColours.h"
#include "study/BookTree.h"
#include "study/EditAnLi.h"
#include "study/EditMingCi.h"
#include "study/EditTM.h"
#include "study/rules/ItemLinks.h"
#include "study/rules/LinkKinds.h"
#include "study/rules/ReaderIcons.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr int kTreeWidth = 185;
constexpr int kBarHeight = 33;    // Panel6 and Panel9
constexpr int kMarginWidth = 80;  // Panel4 and Panel5
constexpr int kRowHeight = 30;    // a row of the list panel
constexpr int kListIconSize = 26; // the 34 × 34 pictures as a row shows them
// A link row's linkkinds::Type; an attachment's row carries none.
constexpr int kLinkTypeRole = Qt::UserRole + 1;

// CountItems wraps this query and ShowBookItem appends a limit and offset to it, so item n of a
// node is its nth row by key.
const QString kItemQuery = QStringLiteral("select * from 书本内容 where 上级编号 = ? order by ID");

// Background and list area alike.
void fill(QWidget* widget, WindowColour colour)
{
    fillBackground(widget, colour);
    // Both the background and the Base colour are set, so list and tree areas match the panels.
    setColour(widget, QPalette::Base, colourOf(colour));
}

// The node after `node` in tree order: its first child, else the next sibling of it or of the
// nearest ancestor that has one.
QTreeWidgetItem* nextInTree(QTreeWidget* tree, QTreeWidgetItem* node)
{
    // The walk only covers the levels already loaded; levels below a node whose children are not
    // yet read are not seen.
    if (node->childCount() > 0)
        return node->child(0);
    // With no later sibling, the walk climbs. For example, after the last child of P's last child
    // it tries P's next sibling, then that of P's parent.
    for (QTreeWidgetItem* at = node; at; at = at->parent()) {
        QTreeWidgetItem* parent = at->parent();
        const int index = parent ? parent->indexOfChild(at) : tree->indexOfTopLevelItem(at);
        const int count = parent ? parent->childCount() : tree->topLevelItemCount();
        if (index + 1 < count)
            return parent ? parent->child(index + 1) : tree->topLevelItem(index + 1);
    }
    return nullptr;
}

// The node before `node` in tree order: the deepest last node under its previous sibling, else
// its parent.
QTreeWidgetItem* previousInTree(QTreeWidget* tree, QTreeWidgetItem* node)
{
    QTreeWidgetItem* parent = node->parent();
    const int index = parent ? parent->indexOfChild(node) : tree->indexOfTopLevelItem(node);
    // A first child returns its parent, and the first top-level item returns null.
    if (index <= 0)
        return parent;
    QTreeWidgetItem* at = parent ? parent->child(index - 1) : tree->topLevelItem(index - 1);
    while (at->childCount() > 0)
        at = at->child(at->childCount() - 1);
    return at;
}

// One read lock for all the selects of a walk through the catalogue.
class WalkLock {
public:
    explicit WalkLock(const TMyForm& form)
    {
        // With no open connection no lock is taken. The lock lasts as long as the WalkLock object.
        if (form.connected())
            reading_.emplace(*form.Conn);
    }

private:
    std::optional<db::ReadTransaction> reading_;
};

int countBelow(const QTreeWidgetItem* node)
{
    // All loaded descendants are counted, but not the node itself; nodeCount adds one for each
    // top-level item.
    int count = node->childCount();
    for (int child = 0; child < node->childCount(); ++child)
        count += countBelow(node->child(child));
    return count;
}

} // namespace

TBook::TBook(QWidget* parent) : TMyForm(parent), ui_(std::make_unique<Ui::TBook>())
{
    ui_->setupUi(this);
    fill(this, WindowColour::Client);
    for (QWidget* panel : {ui_->Panel3, ui_->Panel4, ui_->Panel5, ui_->Panel6, ui_->Panel7,
                           ui_->Panel8, ui_->Panel9, ui_->Panel10, ui_->Panel11, ui_->Panel2})
        fill(panel, WindowColour::Client);
    tree_ = std::make_unique<BookTree>(*this, ui_->TreeView1, CurrentNodeId);
    fill(ui_->TreeView1, WindowColour::Tree);
    ui_->TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ui_->Splitter1->setStyleSheet(QStringLiteral("QSplitter::handle { background: gray; }"));
    ui_->Splitter1->setStretchFactor(0, 0);
    ui_->Splitter1->setStretchFactor(1, 1);
    // The tree pane starts kTreeWidth wide. With stretch factors 0 and 1, only the reading side
    // grows on resize.
    ui_->Splitter1->setSizes({kTreeWidth, width() - kTreeWidth});

    QTreeWidget* list = ui_->ListView1;
    listlook::prepareList(list, *this);
    platform::applySkin(list, platform::SkinStyle::DeepBlue);
    list->setIconSize({kListIconSize, kListIconSize});
    list->setColumnWidth(0, 200);
    list->setColumnWidth(1, 300);
    list->setColumnWidth(2, 50);
    // Panel2 holds the list of links and attachments and stays hidden until LayoutItemPanel finds
    // rows.
    ui_->Panel2->hide();
    ui_->Panel7->setFocusPolicy(Qt::ClickFocus);
    ui_->ScrollBar1->setFocusPolicy(Qt::StrongFocus);
    // The scrolled item passes under the top and bottom bars.
    ui_->Panel6->raise();
    ui_->Panel9->raise();

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(ui_->Image3, &Button::clicked, this, [this] { Image3Click(); });
    connectGuarded(ui_->Image4, &Button::clicked, this, [this] { Image4Click(); });
    connectGuarded(ui_->Image6, &Button::clicked, this, [this] { Image6Click(); });
    connectGuarded(ui_->Image8, &Button::clicked, this, [this] { Image8Click(); });
    // Keyboard selection loads the children but shows no item; a click shows the node's first.
    connectGuarded(ui_->TreeView1, &QTreeWidget::itemSelectionChanged, this,
                   [this] { TreeView1Change(); });
    platform::onClick(ui_->TreeView1->viewport(), this, [this] { TreeView1Click(); });
    connectGuarded(list, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
    connectGuarded(ui_->ScrollBar1, &QScrollBar::valueChanged, this,
                   [this] { ScrollBar1Change(); });
    platform::onClick(ui_->Panel7, this, [this] { Panel7Click(); });
    platform::onResize(ui_->Panel3, this, [this] { Panel3Resize(); });
}

TBook::~TBook() = default;

QTreeWidgetItem* TBook::selectedNode() const
{
    const QList<QTreeWidgetItem*> selected = ui_->TreeView1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TBook::selectNode(QTreeWidgetItem* node)
{
    for (QTreeWidgetItem* above = node->parent(); above; above = above->parent())
        above->setExpanded(true);
    ui_->TreeView1->setCurrentItem(node);
}

void TBook::readNode(QTreeWidgetItem* node)
{
    CurrentNodeId = nodeData(node).Id;
    ListSql = kItemQuery;
    ListParams = {CurrentNodeId};
}

int TBook::nodeCount() const
{
    int count = 0;
    for (int top = 0; top < ui_->TreeView1->topLevelItemCount(); ++top)
        count += 1 + countBelow(ui_->TreeView1->topLevelItem(top));
    return count;
}

void TBook::FormShow()
{
    // Both labels start with no width; LayoutItemPanel gives them their place.
    ui_->Label1->resize(0, ui_->Label1->height());
    ui_->Label2->resize(0, ui_->Label2->height());
    {
        // Signals are blocked so the load's own selection runs no change handler.
        const QSignalBlocker blocker(ui_->TreeView1);
        tree_->LoadBookTree();
    }
    // The first node that has items is opened at once.
    Image3Click();
    rescaleColumns();
}

void TBook::TreeView1Change()
{
    tree_->TreeView1Change();
}

void TBook::TreeView1Click()
{
    if (QTreeWidgetItem* node = selectedNode()) {
        readNode(node);
        CurrentItemIndex = 0;
        // A node with no items makes ShowBookItem return at its count, so the earlier text stays
        // on show while the layout reruns.
        ShowBookItem(0, ListSql);
        LayoutItemPanel();
    }
    // Focus goes to the bar so the arrow keys scroll the item.
    if (ui_->ScrollBar1->isVisible())
        ui_->ScrollBar1->setFocus();
}

void TBook::Image3Click()
{
    // One read lock covers every select of the walk.
    const WalkLock reading(*this);
    QTreeWidget* tree = ui_->TreeView1;
    if (tree->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* node = tree->topLevelItem(0);
    // The root itself is not tested.
    for (int steps = 0; steps < nodeCount(); ++steps) {
        node = nextInTree(tree, node);
        if (!node)
            return;
        selectNode(node);
        readNode(node);
        CurrentItemIndex = 0;
        ShowBookItem(0, ListSql);
        // The walk stops at the first node with at least one item. When no node has one, the last
        // node visited stays selected.
        if (RecordTotal > 0) {
            LayoutItemPanel();
            return;
        }
    }
}

void TBook::Image4Click()
{
    const WalkLock reading(*this);
    // Inside a node this steps back one item; for example, item 2 of 5 goes to item 1. From item 0
    // the walk moves to the previous node.
    if (CurrentItemIndex > 0 && CurrentItemIndex <= RecordTotal - 1) {
        --CurrentItemIndex;
        ShowBookItem(CurrentItemIndex, ListSql);
        LayoutItemPanel();
        return;
    }
    QTreeWidget* tree = ui_->TreeView1;
    QTreeWidgetItem* start = selectedNode();
    if (!start)
        return;
    QTreeWidgetItem* node = start;
    for (int steps = 0; steps < nodeCount(); ++steps) {
        // The count taken before selecting shows whether the selection loaded new children.
        const int before = nodeCount();
        QTreeWidgetItem* previous = previousInTree(tree, node);
        if (!previous) {
            systemMessage(QStringLiteral("已经是第一条记录了！"),
                          platform::MB_OK | platform::MB_ICONINFORMATION);
            return;
        }
        selectNode(previous);
        if (nodeCount() != before) {
            // Its children were just loaded: they come before it, so step again from the start.
            selectNode(start);
            node = start;
            continue;
        }
        node = previous;
        readNode(node);
        CountItems(ListSql);
        if (RecordTotal > 0) {
            // The previous node is entered at its last item; for example, 4 items give index 3.
            CurrentItemIndex = RecordTotal - 1;
            ShowBookItem(CurrentItemIndex, ListSql);
            selectNode(node);
            LayoutItemPanel();
            return;
        }
    }
}

void TBook::Image6Click()
{
    const WalkLock reading(*this);
    // For example, item 3 of 5 goes to item 4; from item 4 the walk goes on to the next node in
    // tree order.
    if (CurrentItemIndex + 1 < RecordTotal) {
        ++CurrentItemIndex;
        ShowBookItem(CurrentItemIndex, ListSql);
        LayoutItemPanel();
        return;
    }
    QTreeWidget* tree = ui_->TreeView1;
    QTreeWidgetItem* node = selectedNode();
    if (!node)
        return;
    for (int steps = 0; steps < nodeCount(); ++steps) {
        node = nextInTree(tree, node);
        if (!node) {
            systemMessage(QStringLiteral("已经是最后一条记录了！"),
                          platform::MB_OK | platform::MB_ICONINFORMATION);
            return;
        }
        selectNode(node);
        readNode(node);
        CurrentItemIndex = 0;
        ShowBookItem(0, ListSql);
        if (RecordTotal > 0) {
            selectNode(node);
            LayoutItemPanel();
            return;
        }
    }
}

void TBook::Image8Click()
{
    const WalkLock reading(*this);
    QTreeWidget* tree = ui_->TreeView1;
    if (tree->topLevelItemCount() > 0) {
        QTreeWidgetItem* last = nullptr;
        // The walk runs through the loaded tree to its last node in tree order; the root itself is
        // never a candidate.
        for (QTreeWidgetItem* node = nextInTree(tree, tree->topLevelItem(0)); node;
             node = nextInTree(tree, node))
            last = node;
        if (last) {
            CurrentNodeId = nodeData(last).Id;
            selectNode(last);
        }
    }
    ListSql = kItemQuery;
    ListParams = {CurrentNodeId};
    CountItems(ListSql);
    // A node with no items sets RecordTotal to 0, and ShowBookItem then returns at its own count.
    CurrentItemIndex = RecordTotal - 1;
    ShowBookItem(CurrentItemIndex, ListSql);
    LayoutItemPanel();
}

void TBook::CountItems(const QString& querySql)
{
    if (!connected())
        return;
    try {
        // The count runs on the same ListParams as the item query. A failing count keeps the old
        // RecordTotal.
        db::Query count(*Conn, paging::countStatement(querySql), ListParams);
        RecordTotal = count.next() ? count.text(0).toInt() : 0;
    } catch (const db::Error&) {
    }
}

void TBook::ShowBookItem(int index, const QString& querySql)
{
    if (!connected())
        return;
    try {
        // The items are recounted on each show, so RecordTotal always belongs to the node the
        // query names.
        CountItems(querySql);
        if (RecordTotal == 0)
            return;
        {
            const QSignalBlocker blocker(ui_->ListView1);
            ui_->ListView1->clear();
        }
        Attachments.clear();
        Links.clear();
        ui_->Image1->show();
        if (index >= 0 && index < RecordTotal) {
            QVariantList params = ListParams;
            // The offset binds last, after the node key from ListParams.
            params << index;
            db::Query row(*Conn, querySql + QStringLiteral(" limit 1 offset ?"), params);
            if (row.next()) {
                ui_->Label1->setText(row.text(QStringLiteral("标题")));
                QString text = row.text(QStringLiteral("内容"));
                const QString explanation = row.text(QStringLiteral("条文解释"));
                const QString rules = row.text(QStringLiteral("补充规定"));
                // The explanation and the supplementary rules are appended under their own
                // headings only when they are not empty.
                if (!explanation.isEmpty())
                    text += QStringLiteral("\n\n条文解释：\n    ") + explanation;
                if (!rules.isEmpty())
                    text += QStringLiteral("\n\n补充规定：\n    ") + rules;
                ui_->Label2->setText(text);
                // This fills Links and Attachments, from which the list rows below are built.
                LoadItemLinksAndAttachments(row.text(QStringLiteral("ID")));
            }
        }
    } catch (const db::Error&) {
        // After an error the list stays cleared and no rows are built.
        return;
    }

    QList<QTreeWidgetItem*> rows;
    const auto addRow = [&rows](const QString& name, const QString& content, const QString& kind,
                                readericons::Icon icon, const QString& key) {
        auto* item = new QTreeWidgetItem(QStringList{name, content, kind});
        item->setIcon(0, QIcon(readericons::iconPath(icon)));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setNodeData(item, key);
        rows << item;
        return item;
    };
    // Link rows come first, then attachments. A link whose target has no title, or whose kind is
    // unknown, gets no row.
    for (const TiaomuLink& link : Links) {
        const auto [title, text] = GetLinkedRecord(link.TargetId, link.LinkType);
        const linkkinds::Kind* kind = linkkinds::kindOf(link.LinkType);
        if (title.isEmpty() || !kind)
            continue;
        // The link type stored on the row is what ListView1DblClick uses to tell links from
        // attachments.
        addRow(title, text, kind->name, kind->icon, link.TargetId)
            ->setData(0, kLinkTypeRole, int(kind->type));
    }
    for (const StrUploadFile& attachment : Attachments)
        addRow(attachment.FileName, attachment.Description, QStringLiteral("附件"),
               readericons::attachmentIcon(attachment.FileName), attachment.StoredName);
    const QSignalBlocker blocker(ui_->ListView1);
    ui_->ListView1->addTopLevelItems(rows);
}

void TBook::LoadItemLinksAndAttachments(const QString& itemKey)
{
    ::LoadItemLinksAndAttachments(*Conn, itemKey, Links, Attachments);
}

std::pair<QString, QString> TBook::GetLinkedRecord(const QString& targetId, int linkType)
{
    // An empty pair comes back when there is no connection, the kind is unknown, the row is
    // missing or the read fails; the caller skips rows with an empty title.
    if (!connected())
        return {};
    const linkkinds::Kind* kind = linkkinds::kindOf(linkType);
    if (!kind)
        return {};
    try {
        db::Query row(
            *Conn,
            linkkinds::selectTargets(*kind, QStringLiteral("标题, 内容"), QStringLiteral("id = ?")),
            {targetId});
        if (row.next())
            return {row.text(0), row.text(1)};
    } catch (const db::Error&) {
    }
    return {};
}

void TBook::LayoutItemPanel()
{
    QWidget* panel = ui_->Panel7;
    // The content width is the area less both margins; for example, 800 − 80 − 80 = 640.
    const int width = ui_->Panel3->width() - ui_->Panel4->width() - ui_->Panel5->width();
    const int rows = ui_->ListView1->topLevelItemCount();
    const bool listed = rows > 0;

    int top = 0;
    // Each part is stacked below the one before it, so `top` ends as the total height of the item
    // panel.
    const auto place = [&top, width](QWidget* part, int height) {
        part->setGeometry(0, top, width, height);
        top += height;
    };
    // The title is at least 28 pixels tall and the text at least 19, or taller when the wrapped
    // text needs it.
    place(ui_->Label1, std::max(28, ui_->Label1->heightForWidth(width)));
    place(ui_->Panel10, 25);
    place(ui_->Label2, std::max(19, ui_->Label2->heightForWidth(width)));
    place(ui_->Panel8, listed ? 41 : 2);
    place(ui_->Panel11, listed ? 60 : 0);
    ui_->Label3->setVisible(listed);
    ui_->Panel12->setVisible(listed);
    ui_->Panel12->resize(width, ui_->Panel12->height());
    // The list gets one row height per row plus one for the header; for example, 3 rows give 120
    // pixels.
    place(ui_->Panel2, listed ? (rows + 1) * kRowHeight : 0);
    ui_->Panel2->setVisible(listed);
    // The item panel sits right of the left margin and below the top bar, with the stacked height.
    panel->setGeometry(ui_->Panel4->width(), ui_->Panel6->height(), width, top);
    if (listed)
        rescaleColumns();

    QScrollBar* bar = ui_->ScrollBar1;
    QWidget* last = ui_->Image8;
    // Panel4 spans the area between the two bars, which is the height the item panel shows at
    // once.
    const int visibleHeight = ui_->Panel4->height();
    if (panel->height() > visibleHeight) {
        // For example, a 1000-pixel panel in a 600-pixel view gives a range of 0 to 400.
        const int maximum = panel->height() - visibleHeight;
        bar->setPageStep(0);
        bar->setRange(0, maximum);
        // The thumb in proportion to the bar's track, as the system metrics give it.
        const QStyle* style = bar->style();
        const double thumb = style->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, bar);
        const double arrow = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
        // The bar spans the reading area's height, also while it is still hidden.
        const double track = ui_->Panel1->height() - 2 * arrow;
        // For example, with a minimum thumb of 20, a track of 466 and a maximum of 400, the page
        // step is 20 × 466 / 401 ≈ 23. It is capped at the maximum.
        const double page = thumb * track / (maximum - bar->minimum() + 1);
        bar->setPageStep(maximum < page ? maximum : int(page));
        bar->show();
        // While the bar shows, the last button moves right by the bar's width.
        last->move(ui_->Panel9->width() - last->width() + bar->width() - 30, last->y());
    } else {
        bar->hide();
        last->move(ui_->Panel9->width() - last->width() - 30, last->y());
    }
    // The other three buttons line up leftward from Image8, 2 pixels apart.
    ui_->Image6->move(last->x() - ui_->Image6->width() - 2, ui_->Image6->y());
    ui_->Image4->move(ui_->Image6->x() - ui_->Image4->width() - 2, ui_->Image4->y());
    ui_->Image3->move(ui_->Image4->x() - ui_->Image3->width() - 2, ui_->Image3->y());
    for (QWidget* button : {ui_->Image3, ui_->Image4, ui_->Image6, ui_->Image8})
        button->show();
    bar->setValue(0);
    // This is called directly because setValue(0) emits no change when the value is already 0.
    ScrollBar1Change();
}

void TBook::rescaleColumns()
{
    listlook::rescaleColumns(ui_->ListView1, {ui_->COL1, ui_->COL2, ui_->COL3},
                             listlook::ColumnLayout::AllColumns);
}

void TBook::ListView1DblClick()
{
    QTreeWidget* list = ui_->ListView1;
    QTreeWidgetItem* row = list->currentItem();
    if (!row)
        return;
    const QVariant linkType = row->data(0, kLinkTypeRole);
    const QString key = nodeData(row).Id;
    // The editor gets the caption both as its title and in its Label2, when it has one, and is
    // shown modally.
    const auto show = [this](TMyForm& editor, const QString& caption) {
        HandOverTo(editor);
        editor.setWindowTitle(caption);
        if (auto* title = editor.findChild<QLabel*>(QStringLiteral("Label2")))
            title->setText(caption);
        editor.ShowModal();
    };
    // A row with no link type is an attachment and is matched by its stored name.
    if (!linkType.isValid()) {
        const auto attachment =
            std::find_if(Attachments.cbegin(), Attachments.cend(),
                         [&key](const StrUploadFile& file) { return file.StoredName == key; });
        if (attachment == Attachments.cend())
            return;
        auto dialog = std::make_unique<TUpDownFile>();
        dialog->ServerAddress = SiteHost;
        dialog->FileName = attachment->FileName;
        dialog->StoredName = attachment->StoredName;
        dialog->ShowModal();
        return;
    }
    // Link types other than these three open nothing.
    switch (linkkinds::Type(linkType.toInt())) {
    case linkkinds::Term: {
        auto editor = std::make_unique<TEditMC>();
        editor->EditorMode = EditorMode::View;
        editor->TermId = key;
        show(*editor, QStringLiteral("查看名词"));
        break;
    }
    case linkkinds::Case: {
        auto editor = std::make_unique<TEditAL>();
        editor->EditorMode = EditorMode::View;
        editor->CaseId = key;
        show(*editor, QStringLiteral("查看事故案例"));
        break;
    }
    case linkkinds::Appendix: {
        auto editor = std::make_unique<TEditTMNR>();
        editor->EditorMode = EditorMode::View;
        editor->ItemId = key;
        show(*editor, QStringLiteral("查看附录"));
        break;
    }
    }
}

void TBook::Panel3Resize()
{
    QWidget* area = ui_->Panel3;
    const int width = area->width();
    const int height = area->height();
    ui_->Panel6->setGeometry(0, 0, width, kBarHeight);
    ui_->Panel9->setGeometry(0, height - kBarHeight, width, kBarHeight);
    // The middle height is clamped to 0 when the area is shorter than the two bars.
    const int middle = std::max(0, height - 2 * kBarHeight);
    ui_->Panel4->setGeometry(0, kBarHeight, kMarginWidth, middle);
    ui_->Panel5->setGeometry(width - kMarginWidth, kBarHeight, kMarginWidth, middle);
    // Before the first item the step buttons stay hidden.
    if (ui_->Image3->isVisibleTo(this))
        LayoutItemPanel();
}

void TBook::FormResize()
{
    if (ui_->Panel2->isVisibleTo(this))
        rescaleColumns();
}

void TBook::ScrollBar1Change()
{
    // The panel's top is the bar height less the scroll value; for example, a value of 150 with a
    // 33-pixel bar puts it at −117, so it passes under the top bar.
    ui_->Panel7->move(ui_->Panel7->x(), ui_->Panel6->height() - ui_->ScrollBar1->value());
}

void TBook::FormMouseWheel(int wheelDelta)
{
    const std::optional<int> position = ::FormMouseWheel(*ui_->ScrollBar1, wheelDelta);
    // No position from the wheel rule leaves the panel where it is.
    if (!position)
        return;
    ui_->Panel7->move(ui_->Panel7->x(), ui_->Panel6->height() - *position);
    ui_->Panel7->setFocus();
}

void TBook::Panel7Click()
{
    if (ui_->ScrollBar1->isVisible())
        ui_->ScrollBar1->setFocus();
}

void TBook::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    platform::guarded(this, [this, delta] { FormMouseWheel(delta); });
    // The event is accepted even when the guarded handler does not move the panel.
    event->accept();
}
