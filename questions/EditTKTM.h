// The fill-in-the-blank editor (type 4): the question text, the difficulty and up to six blanks,
// each with its share of the points as a whole percentage.
#pragma once

#include "questions/QuestionEditorFrame.h"

#include <memory>

namespace Ui {
class TEditTKT;
}

class TEditTKT : public TQuestionEditor {
    Q_OBJECT
public:
    explicit TEditTKT(QWidget* parent = nullptr);
    ~TEditTKT() override;

    Ui::TEditTKT& ui() const { return *ui_; }

    bool CheckAnswerFields();

protected:
    QString typeCode() const override;
    void showOwnColumns(const db::Query& row) override;
    void lockOwnInputs() override;
    bool answerCheck() override;
    bool percentageCheck() override;
    std::optional<OwnValues> readOwnInputs() override;

private:
    std::unique_ptr<Ui::TEditTKT> ui_;
};
