// The catalogue tree routines; each level is one query, and a failing read keeps what was read.
#include "study/BookTree.h"

#include "platform/core/db/Connection.h"
#include "shared/widgets/MyFormm.h"
#include "shared/widgets/NodeData.h"

#include <QSet>
#include <QTreeWidget>

namespace {

// The kind value of a book. setKind draws every other kind as a chapter.
constexpr int kBook = 3;

QIcon nodeIcon(const QString& closed, const QString& open)
{
    QIcon icon;
    // The closed picture is shown normally and the open one in the Selected mode, so a selected
    // node looks open.
    icon.addFile(closed, {}, QIcon::Normal);
    icon.addFile(open, {}, QIcon::Selected);
    return icon;
}

} // namespace

BookTree::BookTree(TMyForm& form, QTreeWidget* tree, QString& currentNodeId)
    : form_(form), tree_(tree), currentNodeId_(currentNodeId),
      chapterIcon_(nodeIcon(QStringLiteral(":/pictures/folderclosed.png"),
                            QStringLiteral(":/pictures/folderopen.png"))),
      bookIcon_(nodeIcon(QStringLiteral(":/pictures/bookclosed.png"),
                         QStringLiteral(":/pictures/bookopen.png")))
{
    // Icons are drawn at 16 × 16 pixels.
    tree_->setIconSize({16, 16});
}

bool BookTree::connected() const
{
    // This needs both a connection object and an open connection.
    return form_.Conn && form_.Conn->isOpen();
}

QTreeWidgetItem* BookTree::makeNode(const QString& caption, const QString& key, int kind) const
{
    auto* node = new QTreeWidgetItem(QStringList{caption});
    setNodeData(node, key);
    setKind(node, kind);
    return node;
}

void BookTree::setKind(QTreeWidgetItem* node, int kind) const
{
    const bool book = kind == kBook;
    // The closed image index stored here is what imageOf reads back.
    node->setData(0, kImageRole, book ? ClosedBook : ClosedFolder);
    node->setIcon(0, book ? bookIcon_ : chapterIcon_);
}

int BookTree::imageOf(const QTreeWidgetItem* node)
{
    return node->data(0, kImageRole).toInt();
}

void BookTree::LoadBookTree()
{
    if (!connected())
        return;
    // The tree is cleared before the root is read, so a missing root or a failing read leaves it
    // empty.
    tree_->clear();
    const db::ReadTransaction reading(*form_.Conn);
    QTreeWidgetItem* root = nullptr;
    try {
        // Only the row with key '1' and kind '3' can become the root.
        db::Query rows(*form_.Conn,
                       QStringLiteral("select * from 节点 where ID = '1' and 类型 = '3' "
                                      "order by 序号"));
        if (rows.next())
            root = makeNode(rows.text(QStringLiteral("名称")), rows.text(QStringLiteral("ID")),
                            rows.integer(QStringLiteral("类型")));
    } catch (const db::Error&) {
    }
    if (!root)
        return;
    // Built whole before it enters the tree: one insertion instead of one per node.
    LoadTreeChildren(root, nodeData(root).Id);
    tree_->addTopLevelItem(root);
    root->setExpanded(true);
}

QList<QTreeWidgetItem*> BookTree::appendChildren(QTreeWidgetItem* node, const QString& key)
{
    QList<QTreeWidgetItem*> children;
    try {
        // Equal positions in key order, as the moves take them. Columns by index: a level of a
        // large catalogue is thousands of rows.
        db::Query rows(*form_.Conn,
                       QStringLiteral("select ID, 名称, 类型 from 节点 where 上级编号 = ? and "
                                      "(类型 = '3' or 类型 = '2') order by 序号, ID"),
                       {key});
        // Columns are read by their place in the select: 0 is the key, 1 the name and 2 the kind.
        // Only kinds 3 and 2 are shown.
        while (rows.next())
            children << makeNode(rows.text(1), rows.text(0), rows.text(2).toInt());
    } catch (const db::Error&) {
    }
    // Items read before a failing row are still added.
    node->addChildren(children);
    return children;
}

void BookTree::LoadTreeChildren(QTreeWidgetItem* node, const QString& key)
{
    if (!connected())
        return;
    const db::ReadTransaction reading(*form_.Conn);
    // A single read transaction covers the query for this node and the query for each of its
    // children.
    for (QTreeWidgetItem* child : appendChildren(node, key))
        AddChildNodes(child, nodeData(child).Id);
}

void BookTree::AddChildNodes(QTreeWidgetItem* node, const QString& key)
{
    if (connected())
        appendChildren(node, key);
}

void BookTree::TreeView1Change()
{
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* node = selected.first();
    // A node whose children are already loaded changes nothing, not even the current node id.
    // Selecting a leaf loads its children and grandchildren.
    if (node->childCount() > 0)
        return;
    currentNodeId_ = nodeData(node).Id;
    LoadTreeChildren(node, currentNodeId_);
}

QString BookTree::FindBookOfNode(const QString& key) const
{
    if (!form_.Conn)
        return {};
    QSet<QString> visited;
    QString current = key;
    try {
        // The visited set stops a cycle. If A's parent is B and B's parent is A, the walk returns
        // empty once it comes back to A.
        while (!visited.contains(current)) {
            visited.insert(current);
            db::Query row(*form_.Conn, QStringLiteral("select * from 节点 where ID = ?"),
                          {current});
            if (!row.next())
                return {};
            if (row.text(QStringLiteral("类型")) == QLatin1String("3"))
                return current;
            // The walk climbs to the parent's key. A key with no row, such as the empty one, ends
            // the walk empty at the next query.
            current = row.text(QStringLiteral("上级编号"));
        }
    } catch (const db::Error&) {
    }
    return {};
}
