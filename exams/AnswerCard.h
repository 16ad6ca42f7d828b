// The answer card "答题卡" that both exam windows keep while a paper is answered: one row per
// question with its number, its points and the answer stored so far; a double-click on a row
// brings that question up in the exam window that made the card.
#pragma once

#include "shared/rules/ExamRecords.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace Ui {
class TAnswerCard;
}

// What the card calls back: the exam window's jump to a question.
class AnswerCardHost {
public:
    virtual void JumpToQuestion(int index) = 0;

protected:
    ~AnswerCardHost() = default;
};

class TAnswerCard : public QWidget {
    Q_OBJECT
public:
    // The card lies inside `owner`, the exam window, which releases it.
    explicit TAnswerCard(QWidget* owner);
    ~TAnswerCard() override;

    Ui::TAnswerCard& ui() const { return *ui_; }

    const std::vector<ShiTi>* Questions = nullptr; // the exam window's list; not owned
    AnswerCardHost* ExamForm = nullptr;
    int CardMode = 0; // 1 mock exam, 2 formal exam; any other value makes the jump do nothing

    void FillAnswerCard();
    void ListView1DblClick();

    // Places the card in the top right-hand corner of its exam window at the given height.
    void PlaceInExamForm(int height);

    // The text the 答案 column shows for a question.
    static QString AnswerText(const ShiTi& question);

private:
    std::unique_ptr<Ui::TAnswerCard> ui_;
};
