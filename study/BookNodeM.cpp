// The catalogue editor window: its tree, the editing panel and the moves.
#include "study/BookNodeM.h"

#include "ui_BookNodeM.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "shared/rules/RecordId.h"
#include "shared/widgets/ModuleLook.h"
#include "shared/widgets/NodeData.h"
#include "shared/widgets/ShellTexts.h"
#include "study/BookTree.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {

const QString kRootId = QStringLiteral("1");

void showError(TMyForm* owner, const QString& text)
{
    owner->systemMessage(text, platform::MB_OK | platform::MB_ICONERROR);
}

// Keeps `pressing` true from a left press on the watched widget to the next release.
class PressWatch : public QObject {
public:
    PressWatch(QWidget* watched, bool& pressing) : QObject(watched), pressing_(pressing)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            pressing_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        else if (event->type() == QEvent::MouseButtonRelease)
            pressing_ = false;
        return QObject::eventFilter(watched, event);
    }

private:
    bool& pressing_;
};

} // namespace

TBookNode::TBookNode(QWidget* parent) : TMyForm(parent), ui_(std::make_unique<Ui::TBookNode>())
{
    ui_->setupUi(this);
    // The helper writes CurrentNodeId through this reference whenever its selection-change handler
    // makes a node current. The window owns both the helper and the field.
    tree_ = std::make_unique<BookTree>(*this, ui_->TreeView1, CurrentNodeId);
    ui_->Splitter1->setStretchFactor(0, 0);
    ui_->Splitter1->setStretchFactor(1, 1);
    // The tree pane starts 185 pixels wide. With stretch factors 0 and 1, only the right-hand pane
    // grows or shrinks when the window resizes.
    ui_->Splitter1->setSizes({185, width() - 185});
    ui_->TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(ui_->Image1, &Button::clicked, this, [this] { Image1Click(); });
    connectGuarded(ui_->Image4, &Button::clicked, this, [this] { Image4Click(); });
    connectGuarded(ui_->Image3, &Button::clicked, this, [this] { Image3Click(); });
    connectGuarded(ui_->Image2, &Button::clicked, this, [this] { Image2Click(); });
    connectGuarded(ui_->Image6, &Button::clicked, this, [this] { Image6Click(); });
    connectGuarded(ui_->Image7, &Button::clicked, this, [this] { Image7Click(); });
    connectGuarded(ui_->Image8, &Button::clicked, this, [this] { Image8Click(); });
    connectGuarded(ui_->Image9, &Button::clicked, this, [this] { Image9Click(); });
    // A selection the user makes by keyboard acts as a click does, so the edits and moves work
    // on the node the user sees selected. A selection made by a mouse press is left to the
    // click its release makes, so that a click reads the node once.
    connectGuarded(ui_->TreeView1, &QTreeWidget::itemSelectionChanged, this, [this] {
        // The change handler runs on every selection change, so a leaf's children are loaded
        // before a click reads the node.
        TreeView1Change();
        // changingTree_ is true while this window reloads or selects nodes itself. pressing_ is
        // true while a left mouse press awaits its release. An arrow key leaves both false, so the
        // click path runs at once; a mouse press defers it to the viewport click its release
        // makes.
        if (!changingTree_ && !pressing_)
            TreeView1Click();
    });
    platform::onClick(ui_->TreeView1->viewport(), this, [this] { TreeView1Click(); });
    // Parented to the viewport, so the filter is deleted with it and no pointer needs keeping.
    new PressWatch(ui_->TreeView1->viewport(), pressing_);
    platform::onResize(ui_->Panel2, this, [this] { Panel2Resize(); });
}

TBookNode::~TBookNode() = default;

void TBookNode::FormShow()
{
    LoadBookTree();
}

void TBookNode::Panel2Resize()
{
    CenterPanel(ui_->Panel2, ui_->Panel6, ui_->Image5, ui_->Label6);
}

void TBookNode::LoadBookTree()
{
    // The rollback restores the old value on every exit, including a throw, so the reload's own
    // selection changes never run the click path.
    const QScopedValueRollback changing(changingTree_, true);
    tree_->LoadBookTree();
}

void TBookNode::selectNode(QTreeWidgetItem* node)
{
    const QScopedValueRollback changing(changingTree_, true);
    // Every ancestor is expanded so the current item is a visible row; scrollToItem then brings
    // that row into view.
    for (QTreeWidgetItem* above = node->parent(); above; above = above->parent())
        above->setExpanded(true);
    ui_->TreeView1->setCurrentItem(node);
    ui_->TreeView1->scrollToItem(node);
}

QTreeWidgetItem* TBookNode::selectedNode() const
{
    const QList<QTreeWidgetItem*> selected = ui_->TreeView1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TBookNode::TreeView1Change()
{
    tree_->TreeView1Change();
}

void TBookNode::setNodeButtons(bool on)
{
    // Add, modify and delete follow whether a node is selected. Save stays off until startEdit
    // turns it on.
    for (QWidget* button : {ui_->Image1, ui_->Image4, ui_->Image2})
        button->setEnabled(on);
    ui_->Image3->setEnabled(false);
}

void TBookNode::lockInputs()
{
    ui_->Edit1->setReadOnly(true);
    ui_->RadioButton1->setEnabled(false);
    ui_->RadioButton2->setEnabled(false);
}

void TBookNode::TreeView1Click()
{
    QTreeWidgetItem* node = selectedNode();
    // With nothing selected only the buttons go off; CurrentNodeId keeps its last value.
    if (!node) {
        setNodeButtons(false);
        return;
    }
    setNodeButtons(true);
    // CurrentNodeId is the key that modify writes to, and it is set only here, after an add, and
    // after a delete.
    CurrentNodeId = nodeData(node).Id;
    ShowNode(CurrentNodeId);
    // The panel shows the node read-only until add or modify unlocks it.
    lockInputs();
}

void TBookNode::ShowNode(const QString& key)
{
    if (!connected())
        return;
    try {
        db::Query row(*Conn, QStringLiteral("select * from 节点 where ID = ?"), {key});
        // A missing row or a failing read leaves the previous name and kind in the panel.
        if (!row.next())
            return;
        ui_->Edit1->setText(row.text(QStringLiteral("名称")));
        const int kind = row.integer(QStringLiteral("类型"));
        // Kind 3 checks the first radio button and kind 2 the second. Any other kind leaves both
        // buttons as they were.
        if (kind == 3)
            ui_->RadioButton1->setChecked(true);
        else if (kind == 2)
            ui_->RadioButton2->setChecked(true);
    } catch (const db::Error&) {
        // Reading is quiet: what was shown stays.
    }
}

void TBookNode::startEdit(int mode)
{
    ui_->Edit1->setReadOnly(false);
    // Mode 2 (add) starts from an empty name; mode 1 (modify) keeps the shown name for editing.
    if (mode == 2)
        ui_->Edit1->clear();
    ui_->RadioButton1->setEnabled(true);
    ui_->RadioButton2->setEnabled(true);
    // While an edit is open, save is the only node button enabled, so no second add, modify or
    // delete starts midway.
    for (QWidget* button : {ui_->Image1, ui_->Image2, ui_->Image4})
        button->setEnabled(false);
    ui_->Image3->setEnabled(true);
    NodeEditMode = mode;
}

void TBookNode::Image1Click()
{
    startEdit(2);
}

void TBookNode::Image4Click()
{
    startEdit(1);
}

void TBookNode::Image3Click()
{
    // The kind is 3 or 2 from the radio buttons, or 0 when neither is checked, which the next
    // check refuses.
    const int kind = ui_->RadioButton1->isChecked() ? 3 : ui_->RadioButton2->isChecked() ? 2 : 0;
    // Only trailing whitespace is trimmed, so a name of spaces alone becomes empty and is refused.
    const QString name = platform::trimTrailing(ui_->Edit1->text());
    if (name.isEmpty() || kind == 0) {
        showError(this, QStringLiteral("重要信息填写不完整，请检查！"));
        return;
    }
    // Save pressed with no edit open returns quietly and leaves the inputs as they are.
    if (!connected() || (NodeEditMode != 1 && NodeEditMode != 2))
        return;

    const QString kindText = QString::number(kind);
    QTreeWidgetItem* node = selectedNode();
    bool saved = false;
    try {
        if (NodeEditMode == 1) {
            // A node deleted meanwhile changes no row: nothing was saved.
            saved = Conn->execute(QStringLiteral("UPDATE 节点 set 名称 = ?, 类型 = ? where ID = ?"),
                                  {name, kindText, CurrentNodeId}) > 0;
            // The selected item's caption and icons change only when a row was updated, so the
            // tree matches the table.
            if (saved && node) {
                node->setText(0, name);
                tree_->setKind(node, kind);
            }
        } else if (node) {
            const QString parentKey = nodeData(node).Id;
            const QString key = NewRecordId();
            db::Transaction transaction(*Conn);
            db::Query siblings(
                *Conn, QStringLiteral("select count(*) as dcount from 节点 where 上级编号 = ?"),
                {parentKey});
            // The new node goes last among its siblings. For example, a parent with 4 children
            // gives the new node position 5, so it sorts after them under the order by position,
            // then key.
            const int position =
                siblings.next() ? siblings.integer(QStringLiteral("dcount")) + 1 : 1;
            saved = Conn->execute(QStringLiteral("INSERT INTO 节点(ID,名称,类型,上级编号,序号) "
                                                 "VALUES(?,?,?,?,?)"),
                                  {key, name, kindText, parentKey, position}) > 0;
            // The count and the insert run under one transaction, which is committed only after
            // both statements have run.
            transaction.commit();
            if (saved) {
                // The new item gets the icons a reload would give it. selectNode runs with
                // changingTree_ set, so the click path does not reread the panel, and
                // CurrentNodeId is set here by hand instead.
                QTreeWidgetItem* added = tree_->makeNode(name, key, kind);
                node->addChild(added);
                selectNode(added);
                CurrentNodeId = key;
            }
        }
    } catch (const db::Error&) {
        // Any database error in either mode is reported as a failed save.
        saved = false;
    }
    if (saved)
        systemMessage(QStringLiteral("数据保存成功！"), platform::MB_OK | platform::MB_ICONWARNING);
    else
        showError(this, QStringLiteral("数据保存失败！"));

    // Whatever the outcome, the edit closes: the buttons follow the selection, save goes off and
    // the inputs lock.
    NodeEditMode = 0;
    setNodeButtons(selectedNode() != nullptr);
    lockInputs();
}

void TBookNode::Image2Click()
{
    if (platform::messageBox(this, QStringLiteral("是否删除指定的数据？"),
                             QStringLiteral("删除数据"),
                             platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    QTreeWidgetItem* node = selectedNode();
    // The first top-level item is the catalogue root and is never deleted.
    if (!node || node == ui_->TreeView1->topLevelItem(0))
        return;
    // The node before it in depth-first order, as far as the tree has loaded it.
    QTreeWidgetItem* parent = node->parent();
    // For example, deleting P's third child C, when P's second child B has the children B1 and B2
    // and B2 is a leaf, selects B2. Deleting P's first child selects P itself.
    QTreeWidgetItem* before = parent;
    if (const int index = parent ? parent->indexOfChild(node) : -1; index > 0) {
        before = parent->child(index - 1);
        while (before->childCount() > 0)
            before = before->child(before->childCount() - 1);
    }
    // Only a parentless node other than the root leaves `before` null; such a node is left alone.
    if (!before)
        return;

    // DeleteNode shows its own success or failure box.
    DeleteNode(nodeData(node).Id);
    {
        const QScopedValueRollback changing(changingTree_, true);
        // With the tree's signals blocked, destroying the selected item runs no selection handler
        // on the half-changed tree.
        const QSignalBlocker blocker(ui_->TreeView1);
        delete node;
    }
    // With changingTree_ set, only the change handler runs here, so CurrentNodeId is set by hand.
    selectNode(before);
    CurrentNodeId = nodeData(before).Id;
}

void TBookNode::DeleteNode(const QString& key)
{
    if (!connected())
        return;
    bool deleted = false;
    try {
        // This is true only when a row was removed, so a key that is already gone is reported as a
        // failure.
        deleted = Conn->execute(QStringLiteral("delete from 节点 where ID = ?"), {key}) > 0;
    } catch (const db::Error&) {
    }
    if (deleted)
        systemMessage(QStringLiteral("数据删除成功！"),
                      platform::MB_OK | platform::MB_ICONQUESTION);
    else
        showError(this, QStringLiteral("数据删除失败！"));
}

void TBookNode::Image6Click()
{
    MoveNode(nodeorder::Move::First);
}

void TBookNode::Image7Click()
{
    MoveNode(nodeorder::Move::Up);
}

void TBookNode::Image8Click()
{
    MoveNode(nodeorder::Move::Down);
}

void TBookNode::Image9Click()
{
    MoveNode(nodeorder::Move::Last);
}

void TBookNode::writeNumbers(const QList<nodeorder::Sibling>& changed)
{
    // A few hundred rows a statement (three values a row stay under SQLite's 999): a move to the
    // first place rewrites every sibling.
    constexpr int kRowsPerStatement = 300;
    // For example, 650 changed siblings go out as three statements of 300, 300 and 50 rows.
    for (qsizetype first = 0; first < changed.size(); first += kRowsPerStatement) {
        const QList<nodeorder::Sibling> rows = changed.mid(first, kRowsPerStatement);
        // One CASE statement sets each listed key to its new number. The IN list keeps the
        // statement from touching rows that are not listed, which a CASE with no ELSE would
        // otherwise set to NULL.
        QString sql = QStringLiteral("update 节点 set 序号 = case ID");
        QVariantList values;
        for (const nodeorder::Sibling& row : rows) {
            sql += QStringLiteral(" when ? then ?");
            // The values bind in placeholder order: the when/then pairs first, then the same keys
            // again for the IN list. That makes three values for each row.
            values << row.id << row.number;
        }
        QStringList keys;
        for (const nodeorder::Sibling& row : rows) {
            keys << QStringLiteral("?");
            values << row.id;
        }
        sql +=
            QStringLiteral(" end where ID in (") + keys.join(QLatin1Char(',')) + QLatin1Char(')');
        // A thrown db::Error leaves writeNumbers and MoveNode before the commit.
        Conn->execute(sql, values);
    }
}

void TBookNode::MoveNode(nodeorder::Move move)
{
    QTreeWidgetItem* node = selectedNode();
    // The root is compared by CurrentNodeId, not by the selected item.
    if (!connected() || CurrentNodeId == kRootId || !node)
        return;
    QTreeWidgetItem* parent = node->parent();
    // A parentless item has no siblings to reorder: first and last only reload the tree, and up
    // and down do nothing.
    if (!parent) {
        if (move == nodeorder::Move::First || move == nodeorder::Move::Last)
            LoadBookTree();
        return;
    }

    // One transaction: a failing statement leaves every position as it was.
    db::Transaction transaction(*Conn);
    QList<nodeorder::Sibling> siblings;
    {
        // Siblings are read in the order the tree shows them, by position and then key, so each
        // row index means the same sibling to nodeorder::moved.
        db::Query rows(*Conn,
                       QStringLiteral("select * from 节点 where 上级编号 = ? order by 序号, ID"),
                       {nodeData(parent).Id});
        while (rows.next())
            siblings.append(
                {rows.text(QStringLiteral("ID")), rows.integer(QStringLiteral("序号"))});
    }
    const std::optional<QList<int>> numbers = nodeorder::moved(siblings, CurrentNodeId, move);
    // An empty result ends the move without writing anything.
    if (!numbers)
        return;
    QList<nodeorder::Sibling> changed;
    // Only the siblings whose number changes are written.
    for (int row = 0; row < siblings.size(); ++row) {
        if ((*numbers)[row] != siblings[row].number)
            changed.append({siblings[row].id, (*numbers)[row]});
    }
    writeNumbers(changed);
    transaction.commit();
    // The reload shows the new order, and changingTree_ keeps it off the click path.
    LoadBookTree();
}
