// The person import: login name, name, sex and password from columns A to D of a workbook's
// first sheet, listed with tick boxes; each ticked row whose login name is free becomes a new
// person of the unit the manager had selected.
#pragma once

#include "organisation/ImportList.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace Ui {
class TimpEmp;
}

class TimpEmp : public ImportList {
    Q_OBJECT
public:
    explicit TimpEmp(QWidget* parent = nullptr);
    ~TimpEmp() override;

    // The unit the imported persons belong to.
    QString TargetUnitNo;

    Ui::TimpEmp& ui() const { return *ui_; }

    void FormShow() override;
    void ImportPersons(); // OK
    void FormResize() override;
    // True when no person has this login name; false also when the connection is closed or the
    // query fails.
    bool IsWorkNoFree(const QString& loginName);

private:
    std::unique_ptr<Ui::TimpEmp> ui_;
    QList<QStringList> rows_; // the four texts of each list row, by row index
};
