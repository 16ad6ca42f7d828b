// The person editor: adds a person, changes one or shows one, with the person's unit, login
// name, name, sex, birth date, education, roles and password.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

namespace Ui {
class TEditEmp;
}

class TEditEmp : public TMyForm {
    Q_OBJECT
public:
    explicit TEditEmp(QWidget* parent = nullptr);
    ~TEditEmp() override;

    Ui::TEditEmp& ui() const { return *ui_; }

    void FormShow() override;
    void BuildUnitTree(); // the unit combo with its codes in PageKeys, PresetUnitNo chosen
    QString GetRoleNames(const QString& roleList);
    void Edit4Click();
    bool IsWorkNoFree(const QString& workNo);
    void SavePerson();
    void CloseClick();

    QString PresetUnitNo; // the unit of a new person
    QString PersonId;     // the 人员编号 modified or shown
    QString RoleIdList;   // the 角色 being edited
    ::EditorMode EditorMode = ::EditorMode::Add;

private:
    void LoadPerson();
    QString chosenUnitCode() const;

    std::unique_ptr<Ui::TEditEmp> ui_;
};
