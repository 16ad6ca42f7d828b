// The rule editor: the rules of a paper drawn at exam time (book, speciality, type, difficulty,
// points each, number of questions), edited on copies and handed back on OK.
#pragma once

#include "shared/rules/ExamRecords.h"
#include "shared/widgets/MyFormm.h"

#include <memory>
#include <vector>

class QTimer;
class RuleListPanel;
namespace Ui {
class TEditSuiJIshijuan;
}

class TEditSuiJIshijuan : public TMyForm {
    Q_OBJECT
public:
    explicit TEditSuiJIshijuan(QWidget* parent = nullptr);
    ~TEditSuiJIshijuan() override;

    Ui::TEditSuiJIshijuan& ui() const { return *ui_; }
    RuleListPanel& Rules() const;

    void FormShow() override;
    void Image4Click(); // OK: the working rules become GivenRules
    void Image5Click(); // close: GivenRules stays
    void Timer1Timer();

    ::EditorMode EditorMode = ::EditorMode::Add; // View shows only
    std::vector<ShiJuanGuize> GivenRules;        // the opener's rules; read back after closing
    QTimer* Timer1;

private:
    std::unique_ptr<Ui::TEditSuiJIshijuan> ui_;
};
