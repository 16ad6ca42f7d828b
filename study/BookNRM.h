// The book content manager: the catalogue tree beside a paged list of the items a node holds or
// a search finds, with add under the selected node, modify, view and delete of the ticked rows.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <QStringList>
#include <memory>

class BookTree;
class PagedList;
namespace Ui {
class TBookNRManager;
}

class TBookNRManager : public TMyForm {
    Q_OBJECT
public:
    explicit TBookNRManager(QWidget* parent = nullptr);
    ~TBookNRManager() override;

    Ui::TBookNRManager& ui() const { return *ui_; }
    PagedList& List() const { return *List_; }
    BookTree& Tree() const { return *tree_; }

    void FormShow() override;
    void TreeView1Change();
    void TreeView1Click();
    void Image1Click(); // add

    QString CurrentNodeId;
    QStringList BookIds; // the keys of ComboBox1's books by position

private:
    std::unique_ptr<Ui::TBookNRManager> ui_;
    std::unique_ptr<BookTree> tree_;
    PagedList* List_;
};
