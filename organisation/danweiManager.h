// The unit manager: the organisation's unit tree with one unit's details, where administrators
// add units under a unit, change a unit, delete a unit with its branch and start the unit import.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

namespace Ui {
class TunitManager;
}

class TunitManager : public TMyForm {
    Q_OBJECT
public:
    explicit TunitManager(QWidget* parent = nullptr);
    ~TunitManager() override;

    Ui::TunitManager& ui() const { return *ui_; }

    void FormShow() override;
    void EnsureRootUnit();
    void BuildUnitTree();
    void TreeView1Click();
    void ShowUnitDetails(const QString& code);
    void Image1Click();
    void Image4Click();
    void SaveUnit();
    void Image2Click();
    void DeleteUnitSubtree(const QString& code);
    void Image6Click();
    void CenterPanel();

private:
    void setActionButtons(bool showing);
    void setEditable(bool segment, bool details);

    std::unique_ptr<Ui::TunitManager> ui_;
};
