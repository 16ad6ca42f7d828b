// The book content manager window on the catalogue tree and the shared paged list.
#include "study/BookNRM.h"

#include "ui_BookNRM.h"
#include "ui_EditTM.h"

#include "platform/core/Text.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "shared/rules/PageArithmetic.h"
#include "shared/widgets/BookCombos.h"
#include "shared/widgets/NodeData.h"
#include "shared/widgets/PagedList.h"
#include "shared/widgets/WindowColours.h"
#include "study/BookTree.h"
#include "study/EditTM.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// Starting width of the tree pane; the list pane gets the rest of the window's width.
constexpr int kTreeWidth = 193;

} // namespace

TBookNRManager::TBookNRManager(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TBookNRManager>())
{
    ui_->setupUi(this);
    fillBackground(this, WindowColour::Client);
    // The tree holds a reference to CurrentNodeId, so a node chosen in the tree and the clicks
    // handled here share one value.
    tree_ = std::make_unique<BookTree>(*this, ui_->TreeView1, CurrentNodeId);
    ui_->Splitter1->setStyleSheet(QStringLiteral("QSplitter::handle { background: gray; }"));
    // With stretch factors 0 and 1, only the list pane grows or shrinks on a resize.
    ui_->Splitter1->setStretchFactor(0, 0);
    ui_->Splitter1->setStretchFactor(1, 1);
    ui_->Splitter1->setSizes({kTreeWidth, width() - kTreeWidth});
    ui_->TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ui_->ComboBox1->setCurrentIndex(-1);

    PagedList::Setup setup;
    setup.table = QStringLiteral("书本内容");
    setup.keyColumn = QStringLiteral("ID");
    setup.columns = {QStringLiteral("标题"), QStringLiteral("内容")};
    setup.columnWidths = {18, 150, 300};
    setup.searchSelect = QStringLiteral("select * from 书本内容");
    setup.searchOrder = QStringLiteral(" order by ID");
    setup.searchConditions = [this] {
        QList<PagedList::Condition> conditions;
        const QString title = platform::trimTrailing(ui_->Edit2->text());
        const QString content = platform::trimTrailing(ui_->Edit3->text());
        if (!title.isEmpty())
            conditions << PagedList::contains(QStringLiteral("标题"), title);
        if (!content.isEmpty())
            conditions << PagedList::contains(QStringLiteral("内容"), content);
        // A typed book that is not one of the combo's items adds nothing.
        const int chosen = chosenItem(ui_->ComboBox1);
        if (!platform::trimTrailing(ui_->ComboBox1->currentText()).isEmpty() && chosen >= 0 &&
            !BookIds.value(chosen).isEmpty())
            conditions << PagedList::equals(QStringLiteral("书本编号"), BookIds.value(chosen));
        return conditions;
    };
    setup.thing = QStringLiteral("条目");
    setup.createEditor = [](EditorMode mode, const QString& key) -> TMyForm* {
        auto* editor = new TEditTMNR;
        editor->EditorMode = mode;
        editor->ItemId = key;
        return editor;
    };
    // With loading on show turned off, ListFormShow leaves the list empty.
    setup.loadOnShow = false;
    setup.quietReads = true;
    setup.deleteIdleCursor = Qt::ForbiddenCursor;
    // Every resize lays the columns out, ticked rows or not; the page buttons follow the list
    // from the first timer tick on.
    setup.resize = PagedList::Resize::CheckColumn;
    setup.timerUpdatesButtons = true;

    // Starts from the controls found by name, then replaces the buttons whose names differ on this
    // form.
    PagedList::Controls controls = PagedList::namedControls(*this);
    controls.nextButton = ui_->Image6;
    controls.lastButton = ui_->Image8;
    controls.modifyButton = ui_->Image10;
    controls.deleteButton = ui_->Image2;
    controls.searchButton = ui_->Image9;
    controls.checkToggle = ui_->Image12;
    List_ = new PagedList(*this, controls, std::move(setup));

    using platform::connectGuarded;
    connectGuarded(ui_->Image1, &platform::PictureButton::clicked, this, [this] { Image1Click(); });
    connectGuarded(ui_->TreeView1, &QTreeWidget::itemSelectionChanged, this,
                   [this] { TreeView1Change(); });
    // Clicks on the tree's viewport go to TreeView1Click, while selection changes go to the tree
    // helper.
    platform::onClick(ui_->TreeView1->viewport(), this, [this] { TreeView1Click(); });
}

TBookNRManager::~TBookNRManager() = default;

void TBookNRManager::FormShow()
{
    ApplyRowHeight(ui_->ListView1);
    {
        // Blocking signals keeps the fill and the reset to index -1 from reaching the combo's
        // handlers, so the form opens with no book chosen.
        const QSignalBlocker blocker(ui_->ComboBox1);
        FillBookCombo(Conn, ui_->ComboBox1, BookIds);
        ui_->ComboBox1->setCurrentIndex(-1);
    }
    {
        // Blocked so that loading the tree does not fire itemSelectionChanged and run
        // TreeView1Change.
        const QSignalBlocker blocker(ui_->TreeView1);
        tree_->LoadBookTree();
    }
    // Nothing is listed until a node is clicked or a search is made.
    List_->ListFormShow();
}

void TBookNRManager::TreeView1Change()
{
    tree_->TreeView1Change();
}

void TBookNRManager::TreeView1Click()
{
    const QList<QTreeWidgetItem*> selected = ui_->TreeView1->selectedItems();
    // Add (Image1) and delete (Image2) are enabled only while a node is selected.
    ui_->Image1->setEnabled(!selected.isEmpty());
    ui_->Image2->setEnabled(!selected.isEmpty());
    if (selected.isEmpty())
        return;
    CurrentNodeId = nodeData(selected.first()).Id;
    // The query and its values are kept in ListSql and ListParams so that later KeepPage reloads,
    // such as the one after adding, repeat the same node's list.
    ListSql = QStringLiteral("select * from 书本内容 where 上级编号 = ? order by ID");
    ListParams = {CurrentNodeId};
    List_->LoadPage(paging::FirstPage, ListSql, ListParams);
}

void TBookNRManager::Image1Click()
{
    const QList<QTreeWidgetItem*> selected = ui_->TreeView1->selectedItems();
    if (selected.isEmpty()) {
        systemMessage(QStringLiteral("请选择需要添加的节点位置！"),
                      platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    // The editor gets the reduced context before its fields are set. Its book comes from the node
    // through the tree helper.
    auto editor = std::make_unique<TEditTMNR>();
    HandOverTo(*editor);
    const QString caption = QStringLiteral("添加条目");
    editor->setWindowTitle(caption);
    editor->ui().Label2->setText(caption);
    editor->EditorMode = EditorMode::Add;
    editor->NodeId = nodeData(selected.first()).Id;
    editor->BookId = tree_->FindBookOfNode(editor->NodeId);
    editor->ShowModal();
    // The editor is destroyed before the reload. The current page is then reloaded with the stored
    // query so that a new item can appear.
    editor.reset();
    List_->LoadPage(paging::KeepPage, ListSql, ListParams);
}
