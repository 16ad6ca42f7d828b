// The multiple-choice editor (type 1): the question text, the difficulty and options A to F with
// the correct ones ticked.
#pragma once

#include "questions/QuestionEditorFrame.h"

#include <memory>

namespace Ui {
class TEditDuoXT;
}

class TEditDuoXT : public TQuestionEditor {
    Q_OBJECT
public:
    explicit TEditDuoXT(QWidget* parent = nullptr);
    ~TEditDuoXT() override;

    Ui::TEditDuoXT& ui() const { return *ui_; }

    bool CheckAnswerFields();

protected:
    QString typeCode() const override;
    void showOwnColumns(const db::Query& row) override;
    void lockOwnInputs() override;
    bool answerCheck() override;
    std::optional<OwnValues> readOwnInputs() override;

private:
    std::unique_ptr<Ui::TEditDuoXT> ui_;
};
