// The accident case list: every case newest first, page by page, searched by title and content,
// with add, modify, view and delete of the ticked rows.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

class PagedList;
namespace Ui {
class TALManager;
}

class TALManager : public TMyForm {
    Q_OBJECT
public:
    explicit TALManager(QWidget* parent = nullptr);
    ~TALManager() override;

    Ui::TALManager& ui() const { return *ui_; }
    PagedList& List() const { return *List_; }

    void FormShow() override;

private:
    std::unique_ptr<Ui::TALManager> ui_;
    PagedList* List_;
};
