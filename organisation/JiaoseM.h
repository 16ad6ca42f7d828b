// The role list: every role with the modules it grants, page by page, with search, add, modify,
// view and delete.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

class PagedList;
namespace Ui {
class TJiaoseManager;
}

class TJiaoseManager : public TMyForm {
    Q_OBJECT
public:
    explicit TJiaoseManager(QWidget* parent = nullptr);
    ~TJiaoseManager() override;

    Ui::TJiaoseManager& ui() const { return *ui_; }
    PagedList& List() const { return *List_; }

    void FormShow() override;
    QString ModuleNamesOf(const QString& permissions);

private:
    std::unique_ptr<Ui::TJiaoseManager> ui_;
    PagedList* List_;
};
