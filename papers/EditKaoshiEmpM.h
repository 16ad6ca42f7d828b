// The exam-paper dialog: one paper of a plan, stored or drawn by rules, with its scores, time,
// rules and the persons who take it (from the unit tree, by name, at random, or everybody).
// It edits the record it is handed; the plan editor saves it with the plan.
#pragma once

#include "shared/rules/ExamRecords.h"
#include "shared/widgets/MyFormm.h"

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
namespace Ui {
class TEditKaoshiEmp;
}

class TEditKaoshiEmp : public TMyForm {
    Q_OBJECT
public:
    explicit TEditKaoshiEmp(QWidget* parent = nullptr);
    ~TEditKaoshiEmp() override;

    Ui::TEditKaoshiEmp& ui() const { return *ui_; }

    void FormShow() override;
    void ComboBox2Change(); // paper source
    void ComboBox1Change(); // unit: its persons, or its branch's
    void Image9Click();     // search by name
    void Image4Click();     // ticked candidates over
    void Image6Click();     // ticked chosen persons back
    void ListView1DblClick();
    void ListView2DblClick();
    void CheckBox3Click();
    void CheckBox4Click();
    void PickRandomPersons(); // Image5Click
    void Image7Click();       // the rule editor
    void Image1Click();       // OK
    void Image2Click();       // close
    void FillPaperCombo();
    void FillChosenList();
    QString GetPersonLabel(const QString& id);

    ::EditorMode EditorMode = ::EditorMode::Add;
    QString GivenPaperNo;
    shijuan* GivenPaper = nullptr; // the opener's record
    int Confirmed = 0;
    QStringList PaperIds; // 试卷.ID by item of ComboBox3

private:
    // Fills the candidates from a query of persons with their unit names.
    void fillCandidates(const QString& sql, const QVariantList& params);
    // Moves a person's row to the other list as a new row, unticked.
    void move(QTreeWidget* from, QTreeWidgetItem* item, QTreeWidget* to);
    void moveTicked(QTreeWidget* from, QTreeWidget* to);
    // A person's row of either list, with its tick box unless the window only shows.
    QTreeWidgetItem* personRow(const QString& caption, const QString& id) const;

    std::unique_ptr<Ui::TEditKaoshiEmp> ui_;
};
