// The rule list of a paper drawn by rules with its inputs and buttons: the rule editor and the
// mock exam place it in their windows and work on its rules. Rules are added, changed and
// deleted in memory; the owner window decides when the totals line and the delete button are
// first set, and whether the list is only shown.
#pragma once

#include "shared/rules/ExamRecords.h"
#include "shared/rules/RuleRows.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class TMyForm;
namespace Ui {
class RuleListPanel;
}

class RuleListPanel : public QWidget {
    Q_OBJECT
public:
    explicit RuleListPanel(QWidget* parent = nullptr);
    ~RuleListPanel() override;

    Ui::RuleListPanel& ui() const { return *ui_; }

    // The window whose context (Conn) the lookups and fills use, and the object name of the
    // totals label in that window (Label2 in the rule editor, Label22 in the mock exam).
    void attach(TMyForm& form, const QString& totalsName);
    QLabel* totalsLabel() const;

    // View only: no check boxes, every input and button locked, clicks change nothing.
    void setViewOnly(bool viewOnly);
    bool viewOnly() const { return viewOnly_; }

    // The window's show steps: row height and check boxes, FillBookCombo, then the rules handed
    // in as rows (their stored type texts) with their copies in WorkingRules.
    void Prepare();
    void FillBookCombo();
    void Load(const std::vector<ShiJuanGuize>& given);

    const std::vector<ShiJuanGuize>& WorkingRules() const { return model_.rules(); }
    const RuleListModel& model() const { return model_; }

    void ComboBox2Change();
    void RuleListClick();    // ListView1Click
    void AddRuleClick();     // Image1Click
    void ChangeRuleClick();  // Image10Click
    void DeleteRulesClick(); // Image2Click
    void Image16Click();     // inverts every tick
    void UpdateDeleteButton();
    void ShowRuleTotals();
    void ColumnLayout();

    QString GetBookName(const QString& id) const;
    QString GetSpecialityName(const QString& id) const;

    QStringList BookIds;
    int BookCount = 0;
    QStringList SpecIds;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool inputsFilled();
    ShiJuanGuize ruleFromInputs() const;
    QStringList cellsFromInputs(const ShiJuanGuize& rule) const;
    void appendRow(const QStringList& cells);
    int selectedRow() const;

    std::unique_ptr<Ui::RuleListPanel> ui_;
    TMyForm* form_ = nullptr;
    RuleListModel model_;
    bool viewOnly_ = false;
};
