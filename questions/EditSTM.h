// The editor of the keyword-graded types (3, 5, 6, 7, 8): the question text, the model answer, the
// difficulty and up to ten keywords, each with its share of the points as a whole percentage.
#pragma once

#include "questions/QuestionEditorFrame.h"

#include <memory>

namespace Ui {
class TEditST;
}

class TEditST : public TQuestionEditor {
    Q_OBJECT
public:
    explicit TEditST(QWidget* parent = nullptr);
    ~TEditST() override;

    Ui::TEditST& ui() const { return *ui_; }

    bool CheckAnswerFields();

protected:
    QString typeCode() const override;
    void showOwnColumns(const db::Query& row) override;
    void lockOwnInputs() override;
    bool answerCheck() override;
    bool percentageCheck() override;
    std::optional<OwnValues> readOwnInputs() override;

private:
    std::unique_ptr<Ui::TEditST> ui_;
};
