// The notice reader, the learner's first page: every published notice newest first, page by
// page, searched by title and dates, each opened read-only.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

class PagedList;
namespace Ui {
class TXuexiGongGao;
}

class TXuexiGongGao : public TMyForm {
    Q_OBJECT
public:
    explicit TXuexiGongGao(QWidget* parent = nullptr);
    ~TXuexiGongGao() override;

    Ui::TXuexiGongGao& ui() const { return *ui_; }
    PagedList& List() const { return *List_; }

    void FormShow() override;
    void Image9Click(); // search

private:
    std::unique_ptr<Ui::TXuexiGongGao> ui_;
    PagedList* List_;
};
