// The catalogue tree of books and chapters on a window's TreeView1: the root with two levels on
// show, two more levels below a node when it is selected without loaded children. The catalogue
// editor, the content manager and the reader each hold one.
#pragma once

#include <QIcon>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class TMyForm;

class BookTree {
public:
    // Images of ImageList1: a chapter shows 0 and, while selected, 1; a book 2 and 3.
    enum Image { ClosedFolder = 0, OpenFolder = 1, ClosedBook = 2, OpenBook = 3 };
    static constexpr int kImageRole = Qt::UserRole + 1; // the node's unselected image

    // Works on `form`'s connection and sets `currentNodeId`, the window's CurrentNodeId.
    BookTree(TMyForm& form, QTreeWidget* tree, QString& currentNodeId);

    void LoadBookTree();
    void LoadTreeChildren(QTreeWidgetItem* node, const QString& key);
    void AddChildNodes(QTreeWidgetItem* node, const QString& key);
    // The selection-change handler: loads two levels below the selected node when it shows no
    // children, and makes it the current node.
    void TreeView1Change();
    // The key of the book holding the node: the node itself when it is of kind "3", else its
    // parent's book; empty when a node on the way up is missing, and on a cycle.
    QString FindBookOfNode(const QString& key) const;

    // A node with its caption, key and the images of `kind` (3 a book, anything else a chapter).
    QTreeWidgetItem* makeNode(const QString& caption, const QString& key, int kind) const;
    void setKind(QTreeWidgetItem* node, int kind) const;
    static int imageOf(const QTreeWidgetItem* node);

    QTreeWidget* tree() const { return tree_; }

private:
    bool connected() const;
    // Appends the shown children of `key` under `node`; returns them. A failing read keeps
    // the children read before it.
    QList<QTreeWidgetItem*> appendChildren(QTreeWidgetItem* node, const QString& key);

    TMyForm& form_;
    QTreeWidget* tree_;
    QString& currentNodeId_;
    QIcon chapterIcon_;
    QIcon bookIcon_;
};
