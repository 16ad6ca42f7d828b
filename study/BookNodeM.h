// The catalogue editor: the tree of books and chapters, where a node is added under the selected
// node, renamed or retyped, deleted, and moved among its siblings.
#pragma once

#include "shared/widgets/MyFormm.h"
#include "study/rules/NodeOrder.h"

#include <memory>

class BookTree;
class QTreeWidgetItem;
namespace Ui {
class TBookNode;
}

class TBookNode : public TMyForm {
    Q_OBJECT
public:
    explicit TBookNode(QWidget* parent = nullptr);
    ~TBookNode() override;

    Ui::TBookNode& ui() const { return *ui_; }
    BookTree& Tree() const { return *tree_; }

    void FormShow() override;
    void Panel2Resize();
    void TreeView1Change();
    void TreeView1Click();
    void Image1Click(); // add
    void Image4Click(); // modify
    void Image3Click(); // save
    void Image2Click(); // delete
    void Image6Click(); // to the first place
    void Image7Click(); // up
    void Image8Click(); // down
    void Image9Click(); // to the last place
    void ShowNode(const QString& key);
    void DeleteNode(const QString& key);

    QString CurrentNodeId;
    int NodeEditMode = 0; // 0 no edit, 1 modify, 2 add

private:
    QTreeWidgetItem* selectedNode() const;
    void startEdit(int mode);
    void setNodeButtons(bool on);
    void lockInputs();
    void MoveNode(nodeorder::Move move);
    void writeNumbers(const QList<nodeorder::Sibling>& changed);
    // Tree changes made here run the change handler only, not what a user's click does.
    void LoadBookTree();
    void selectNode(QTreeWidgetItem* node);

    std::unique_ptr<Ui::TBookNode> ui_;
    std::unique_ptr<BookTree> tree_;
    bool changingTree_ = false;
    bool pressing_ = false; // a left mouse press on the tree awaits its release
};
