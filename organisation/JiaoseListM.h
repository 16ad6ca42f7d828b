// The role picker: every role with the modules it grants; the person editor takes the names and
// numbers of the ticked roles from it after OK.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

class QTimer;
namespace Ui {
class TJiaoseList;
}

class TJiaoseList : public TMyForm {
    Q_OBJECT
public:
    explicit TJiaoseList(QWidget* parent = nullptr);
    ~TJiaoseList() override;

    Ui::TJiaoseList& ui() const { return *ui_; }

    void FormShow() override;
    void LoadRoleList();
    QString ModuleNamesOf(const QString& permissions);
    void Image1Click(); // OK
    void Image2Click(); // cancel
    void FormResize() override;
    void Timer1Timer();

    // The ticked roles' 角色名称 and 角色编号, each joined by "," in list order; written by OK.
    QString PickedRoleNames;
    QString PickedRoleIds;
    bool Confirmed = false; // closed by OK, so the picked texts are the user's choice

private:
    std::unique_ptr<Ui::TJiaoseList> ui_;
    QTimer* Timer1;
};
