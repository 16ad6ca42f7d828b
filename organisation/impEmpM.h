// The person import: login name, name, sex and password from columns A to D of a workbook's
// first sheet, listed with tick boxes; each ticked row whose login name is free becomes a new
// person of the unit the manager had selected.
#pragma once

#include "shell/MyFormm.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace Ui {
class TimpEmp;
}

class TimpEmp : public TMyForm {
    Q_OBJECT
public:
    explicit TimpEmp(QWidget* parent = nullptr);
    ~TimpEmp() override;

    // The opener sets ImportFile, Conn and TargetUnitNo, calls ShowModal and then reads
    // ImportChanged.
    void ShowModal();

    QString ImportFile;
    // 1 once the ticked rows have all been handled, and from the first inserted person on; 0 when
    // the window is cancelled before any person was inserted.
    int ImportChanged = 0;
    QString TargetUnitNo;

    Ui::TimpEmp& ui() const { return *ui_; }

    void FormShow();
    void ImportPersons(); // OK
    void Image2Click();   // cancel
    void Image13Click();  // invert every tick
    void FormResize();
    void Panel2Resize();
    // True when no person has this login name; false also when the connection is closed or the
    // query fails.
    bool IsWorkNoFree(const QString& loginName);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool connected() const;

    std::unique_ptr<Ui::TimpEmp> ui_;
    QList<QStringList> rows_; // the four texts of each list row, by row index
    bool personsInserted_ = false;
};
