// The unit import: the names in column A of a workbook's first sheet, listed with tick boxes;
// each ticked name becomes a new unit under the unit the manager had selected.
#pragma once

#include "organisation/ImportList.h"

#include <memory>

namespace Ui {
class TimpUnit;
}

class TimpUnit : public ImportList {
    Q_OBJECT
public:
    explicit TimpUnit(QWidget* parent = nullptr);
    ~TimpUnit() override;

    // The unit the imported units are inserted under.
    QString ParentUnitNo;

    Ui::TimpUnit& ui() const { return *ui_; }

    void FormShow() override;
    void ImportUnits(); // OK
    void FormResize() override;

private:
    std::unique_ptr<Ui::TimpUnit> ui_;
};
