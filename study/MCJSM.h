// The glossary term list: every term newest first, page by page, searched by title and content,
// with add, modify, view and delete of the ticked rows.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

class PagedList;
namespace Ui {
class TMCJSManager;
}

class TMCJSManager : public TMyForm {
    Q_OBJECT
public:
    explicit TMCJSManager(QWidget* parent = nullptr);
    ~TMCJSManager() override;

    Ui::TMCJSManager& ui() const { return *ui_; }
    PagedList& List() const { return *List_; }

    void FormShow() override;

private:
    std::unique_ptr<Ui::TMCJSManager> ui_;
    PagedList* List_;
};
