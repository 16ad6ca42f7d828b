// The plan list: exam plans page by page with their makers, times and states, searched, added,
// modified, viewed and deleted (only the user's own plans unless the user is an administrator).
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

class PagedList;
namespace Ui {
class TjihuaManager;
}

class TjihuaManager : public TMyForm {
    Q_OBJECT
public:
    explicit TjihuaManager(QWidget* parent = nullptr);
    ~TjihuaManager() override;

    Ui::TjihuaManager& ui() const { return *ui_; }
    PagedList& List() const { return *List_; }

    void FormShow() override;
    void Image9Click(); // 查找
    void CheckDateRange();
    QString GetPersonName(const QString& personNo);

private:
    bool startAfterEnd() const;

    std::unique_ptr<Ui::TjihuaManager> ui_;
    PagedList* List_;
};
