// The single-choice editor (type 0): the question text, the difficulty and options A to F with
// the one correct option marked by a radio button.
#pragma once

#include "questions/QuestionEditorFrame.h"

#include <memory>

namespace Ui {
class TEditDXT;
}

class TEditDXT : public TQuestionEditor {
    Q_OBJECT
public:
    explicit TEditDXT(QWidget* parent = nullptr);
    ~TEditDXT() override;

    Ui::TEditDXT& ui() const { return *ui_; }

    bool CheckAnswerFields();

protected:
    QString typeCode() const override;
    void showOwnColumns(const db::Query& row) override;
    void lockOwnInputs() override;
    bool answerCheck() override;
    std::optional<OwnValues> readOwnInputs() override;

private:
    std::unique_ptr<Ui::TEditDXT> ui_;
};
