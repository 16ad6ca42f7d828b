// The score statistics: for the finished plans inside a date range, per paper and unit, the
// expected and actual examinees, the pass rate and the average score, exported to a workbook.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

class QTimer;
namespace Ui {
class TtongjiManager;
}

class TtongjiManager : public TMyForm {
    Q_OBJECT
public:
    explicit TtongjiManager(QWidget* parent = nullptr);
    ~TtongjiManager() override;

    Ui::TtongjiManager& ui() const { return *ui_; }

    void FormShow() override;
    void Image9Click();  // the run
    void Image11Click(); // the Excel export of the rows
    void FormResize() override;
    void Timer1Timer();

private:
    std::unique_ptr<Ui::TtongjiManager> ui_;
    QTimer* Timer1;
};
