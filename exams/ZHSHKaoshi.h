// The formal exam: the plans open to the learner now, the papers of a plan not yet taken, and
// after the confirmation the exam itself with its countdown, hand-in, scoring and stored result.
#pragma once

#include "exams/rules/Countdown.h"
#include "exams/rules/ExamResults.h"
#include "shared/rules/ExamRecords.h"
#include "shared/widgets/MyFormm.h"

#include <QDateTime>

#include <memory>
#include <vector>

class QTimer;
class QTreeWidgetItem;
class QuestionView;
namespace Ui {
class TKaoshi;
}

class TKaoshi : public TMyForm {
    Q_OBJECT
public:
    explicit TKaoshi(QWidget* parent = nullptr);
    ~TKaoshi() override;

    Ui::TKaoshi& ui() const { return *ui_; }
    QuestionView& view() const { return *view_; }

    int ExamStage = 0; // 0 not shown, 1 plan list, 2 paper list, 3 exam
    QDateTime StartTime;
    QDateTime EndTime;
    std::vector<ShiTi> QuestionList;
    int RemainingSeconds = 0; // 0 before the first tick, then the seconds left, -1 at time-out
    int ExamScore = 0;
    int PassScore = 0;
    QString PlanId;
    QString PaperNo;
    int ExamRunning = 0;
    QTimer* Timer1 = nullptr; // the countdown, 1000 ms
    QTimer* Timer2 = nullptr; // one layout 100 ms after showing

    void FormShow() override;
    void LoadPlanList();
    void ListView1DblClick();
    void LoadPaperList();
    // The questions of a stored paper by type; a database failure throws db::Error.
    void LoadFixedPaper(std::vector<ShiTi>& questions);
    // The questions drawn by the paper's rules, rule by rule; a failure throws db::Error.
    void LoadDrawnPaper(std::vector<ShiTi>& questions);
    void Image2Click();
    void Timer1Timer();
    int ScorePaper();
    // Writes 成绩 and every 历史试卷 row in one transaction; false when nothing was written.
    bool SaveResults();
    void JumpToQuestion(int index);
    void Label10DblClick();
    void FormResize() override;
    void Timer2Timer();
    void Panel3Resize();

    // Whether the attempt has been stored, or refused as stored already elsewhere.
    bool HandedIn() const { return handedIn_; }
    bool Refused() const { return refused_; }

private:
    void showPlanList();
    void startExam(QTreeWidgetItem* row);
    void handIn(bool timedOut);
    void finishExam();
    void refuseExam();
    void reportStoreFailure(bool timedOut);

    std::unique_ptr<Ui::TKaoshi> ui_;
    QuestionView* view_;
    ExamCountdown countdown_;
    QString paperTitle_;
    int examMinutes_ = 0;
    StoreOutcome lastOutcome_ = StoreOutcome::Failed;
    bool handedIn_ = false;
    bool refused_ = false;
    bool storing_ = false;
    bool failureShown_ = false;
    bool timeOutFailureShown_ = false;
};
