// The notice manager: every notice (an administrator) or the user's own, page by page, searched
// by title, publisher, status and dates, with add, modify, view and delete of the ticked rows.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

class PagedList;
namespace Ui {
class TManager;
}

class TManager : public TMyForm {
    Q_OBJECT
public:
    explicit TManager(QWidget* parent = nullptr);
    ~TManager() override;

    Ui::TManager& ui() const { return *ui_; }
    PagedList& List() const { return *List_; }

    void FormShow() override;
    void Image9Click(); // search
    void CheckDateRange();

private:
    std::unique_ptr<Ui::TManager> ui_;
    PagedList* List_;
};
