// The mock exam: the learner composes a paper from rules, answers the questions drawn for it,
// hands in, reads the score and may export the answered paper. Nothing is stored.
#pragma once

#include "shared/rules/ExamRecords.h"
#include "shared/widgets/MyFormm.h"

#include <memory>
#include <vector>

class QTimer;
class QuestionView;
class RuleListPanel;
namespace Ui {
class TMoNiKaoshiST;
}

class TMoNiKaoshiST : public TMyForm {
    Q_OBJECT
public:
    explicit TMoNiKaoshiST(QWidget* parent = nullptr);
    ~TMoNiKaoshiST() override;

    Ui::TMoNiKaoshiST& ui() const { return *ui_; }
    QuestionView& view() const { return *view_; }
    RuleListPanel& rules() const;

    std::vector<ShiTi> QuestionList;
    int ExamScore = 0;
    int ExamRunning = 0;
    QTimer* Timer2 = nullptr; // one layout 100 ms after showing

    void FormShow() override;
    void FormResize() override;
    void Timer2Timer();
    void Image4Click();
    // Draws the paper rule by rule; a database failure ends the draw with what it has.
    void DrawMockPaper();
    void JumpToQuestion(int index);
    void Label10DblClick();
    void Image11Click();
    int ScorePaper();
    void Image13Click();
    void Panel4Resize();
    void Panel8Resize();

    // The line under the title of the exported paper.
    static QString ExportHeaderLine(const QString& unitName, const QString& empName, int score);

private:
    std::unique_ptr<Ui::TMoNiKaoshiST> ui_;
    QuestionView* view_;
};
