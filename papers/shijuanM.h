// The paper list: stored exam papers page by page, newest first, with the owner rule, the
// search by title, book, speciality and author, the paper editor and the checked delete.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

class PagedList;
namespace db {
class Query;
}
namespace Ui {
class Tshijuanmanager;
}

class Tshijuanmanager : public TMyForm {
    Q_OBJECT
public:
    explicit Tshijuanmanager(QWidget* parent = nullptr);
    ~Tshijuanmanager() override;

    Ui::Tshijuanmanager& ui() const { return *ui_; }
    PagedList& List() const { return *List_; }

    void FormShow() override;
    void Image9Click();     // the search
    void ComboBox1Change(); // BookComboChange
    bool IsOwnRecord(const QString& key);
    bool DeleteRecord(const QString& key);
    QString GetBookName(const QString& key);
    QString GetSpecialityName(const QString& key);
    QString GetPersonName(const QString& key);

    QStringList BookIds; // the 节点 ID of each book of ComboBox1
    QStringList SpecIds; // the 专业 ID of each speciality of ComboBox2

private:
    QStringList cellsOf(const db::Query& row);
    bool isAdministrator() const;

    std::unique_ptr<Ui::Tshijuanmanager> ui_;
    PagedList* List_;
};
