// The book reader: the catalogue tree beside one book item at a time with its explanation, its
// supplementary rules and the list of its links and attachments; four buttons step through the
// items of the whole catalogue in tree order.
#pragma once

#include "shared/rules/AttachmentStore.h"
#include "shared/widgets/MyFormm.h"
#include "study/rules/TiaomuLink.h"

#include <memory>

class BookTree;
class QTreeWidgetItem;
namespace Ui {
class TBook;
}

class TBook : public TMyForm {
    Q_OBJECT
public:
    explicit TBook(QWidget* parent = nullptr);
    ~TBook() override;

    Ui::TBook& ui() const { return *ui_; }
    BookTree& Tree() const { return *tree_; }

    void FormShow() override;
    void TreeView1Change();
    void TreeView1Click();
    void Image3Click(); // first item
    void Image4Click(); // previous item
    void Image6Click(); // next item
    void Image8Click(); // last item
    void ListView1DblClick();
    void Panel3Resize();
    void FormResize() override;
    void ScrollBar1Change();
    void FormMouseWheel(int wheelDelta);
    void Panel7Click();

    void ShowBookItem(int index, const QString& querySql);
    void LoadItemLinksAndAttachments(const QString& itemKey);
    // The title and text of a link's target; both empty when there is none.
    std::pair<QString, QString> GetLinkedRecord(const QString& targetId, int linkType);
    void CountItems(const QString& querySql);
    void LayoutItemPanel();

    QString CurrentNodeId;
    int CurrentItemIndex = 0;
    AttachmentList Attachments; // of the item on screen
    LinkList Links;             // of the item on screen

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    QTreeWidgetItem* selectedNode() const;
    void selectNode(QTreeWidgetItem* node);
    void readNode(QTreeWidgetItem* node); // CurrentNodeId and ListSql of the node
    int nodeCount() const;
    void rescaleColumns();

    std::unique_ptr<Ui::TBook> ui_;
    std::unique_ptr<BookTree> tree_;
};
