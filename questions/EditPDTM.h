// The true/false editor (type 2): a statement, the difficulty and whether it is true (正确) or
// false (错误).
#pragma once

#include "questions/QuestionEditorFrame.h"

#include <memory>

namespace Ui {
class TEditPDT;
}

class TEditPDT : public TQuestionEditor {
    Q_OBJECT
public:
    explicit TEditPDT(QWidget* parent = nullptr);
    ~TEditPDT() override;

    Ui::TEditPDT& ui() const { return *ui_; }

protected:
    QString typeCode() const override;
    void showOwnColumns(const db::Query& row) override;
    void lockOwnInputs() override;
    bool answerCheck() override;
    std::optional<OwnValues> readOwnInputs() override;

private:
    std::unique_ptr<Ui::TEditPDT> ui_;
};
