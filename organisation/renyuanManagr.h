// The person manager: the unit tree selects a unit whose persons are listed page by page; a
// search finds persons across the units; persons are added, changed, shown, deleted and imported.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

class PagedList;
namespace db {
class Query;
}
namespace Ui {
class TempManager;
}

class TempManager : public TMyForm {
    Q_OBJECT
public:
    explicit TempManager(QWidget* parent = nullptr);
    ~TempManager() override;

    Ui::TempManager& ui() const { return *ui_; }
    PagedList& List() const { return *List_; }

    void FormShow() override;
    void FillRoleCombo();
    void TreeView1Click();
    QString GetUnitName(const QString& code);
    QString GetRoleNames(const QString& roleList);
    void Image11Click(); // 导入

    QStringList UnitCodes; // the 单位编号 of each item of ComboBox1
    QStringList RoleIds;   // the 角色编号 of each item of ComboBox2

private:
    QString selectedUnitCode() const;
    bool hasSelectedUnit() const;
    void listUnit(const QString& code); // ListSql := the persons of exactly that unit
    QStringList cellsOf(const db::Query& row);

    std::unique_ptr<Ui::TempManager> ui_;
    PagedList* List_;
};
