// The marking list: for one finished exam plan at a time, the attempts whose results are not
// confirmed yet; the marker reviews one attempt or confirms every result of the plan at once.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

class PagedList;
namespace Ui {
class Tyuejuanpingfen;
}

class Tyuejuanpingfen : public TMyForm {
    Q_OBJECT
public:
    explicit Tyuejuanpingfen(QWidget* parent = nullptr);
    ~Tyuejuanpingfen() override;

    Ui::Tyuejuanpingfen& ui() const { return *ui_; }
    PagedList& List() const { return *List_; }

    void FormShow() override;
    // Fills ComboBox2 with the finished plans (执行状态 "2") that have ended and have an
    // unconfirmed attempt, newest first, their keys in PageKeys index for index.
    void FillPlanCombo();
    void ComboBox2Change();
    void Image1Click();       // confirms every result of the chosen plan
    void ListView1DblClick(); // the review of the selected attempt

private:
    void listPlan(int entry);

    std::unique_ptr<Ui::Tyuejuanpingfen> ui_;
    PagedList* List_;
};
