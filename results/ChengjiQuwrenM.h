// The answered-paper review: the questions of one exam attempt with the standard answer, the
// learner's answer, the points and the score; single scores are changed, the pass state chosen,
// and the save confirms the attempt.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <QList>

#include <memory>

class QLabel;
class QTimer;
namespace Ui {
class TChengjiQuwren;
}

class TChengjiQuwren : public TMyForm {
    Q_OBJECT
public:
    explicit TChengjiQuwren(QWidget* parent = nullptr);
    ~TChengjiQuwren() override;

    Ui::TChengjiQuwren& ui() const { return *ui_; }

    void FormShow() override;
    void LoadAnswerSheet();
    // Writes every question's score, the total, the pass state and the confirmation in one
    // transaction. False, with nothing written, when no pass state is chosen.
    bool SaveReview();
    void ListView1DblClick();
    void Image1Click(); // save, then close
    void Image2Click(); // close without saving
    void FormResize() override;
    void Timer1Timer();

    QString HistoryId; // 成绩.历史ID of the attempt, 历史试卷.试卷编号 of its questions
    int PassState = 0; // 0 不及格, 1 及格: the pass entry chosen at opening; else none

private:
    void showTotal();

    std::unique_ptr<Ui::TChengjiQuwren> ui_;
    QList<QLabel*> captions_;
    QTimer* timer_;
};
