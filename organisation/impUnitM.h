// The unit import: the names in column A of a workbook's first sheet, listed with tick boxes;
// each ticked name becomes a new unit under the unit the manager had selected.
#pragma once

#include "shell/MyFormm.h"

#include <memory>

namespace Ui {
class TimpUnit;
}

class TimpUnit : public TMyForm {
    Q_OBJECT
public:
    explicit TimpUnit(QWidget* parent = nullptr);
    ~TimpUnit() override;

    // The opener sets ImportFile, Conn and ParentUnitNo, calls ShowModal and then reads
    // ImportChanged.
    void ShowModal();

    QString ImportFile;
    // 1 once the ticked rows have all been imported, and from the first inserted unit on; 0 when
    // the window is cancelled before any unit was inserted.
    int ImportChanged = 0;
    QString ParentUnitNo;

    Ui::TimpUnit& ui() const { return *ui_; }

    void FormShow();
    void ImportUnits();  // OK
    void Image2Click();  // cancel
    void Image13Click(); // invert every tick
    void FormResize();
    void Panel2Resize();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool connected() const;

    std::unique_ptr<Ui::TimpUnit> ui_;
    bool unitsInserted_ = false;
};
