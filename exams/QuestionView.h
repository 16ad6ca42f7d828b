// The question view both exam windows share: one question at a time with the answer widgets of
// its type, the learner's answer kept in the question's record, the moves between questions,
// the attachments, the scrolling of the question panel and the answer card. It is the question
// panel of each window's form, whose properties name the window's controls by role.
#pragma once

#include "exams/AnswerCard.h"
#include "exams/rules/AnswerEncoding.h"
#include "shared/rules/AttachmentStore.h"
#include "shared/rules/ExamRecords.h"

#include <QFrame>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QTextEdit;
class TMyForm;

// The controls of the question view by role: the centre panel is the view's parent, the question
// panel the view itself; the form names the others in the view's properties of the same names
// (lists for the six of a kind).
struct QuestionViewControls {
    QWidget* Centre = nullptr;        // centre panel
    QWidget* Top = nullptr;           // its top part
    QWidget* Bottom = nullptr;        // its bottom part
    QWidget* Status = nullptr;        // status line
    QLabel* StatusLabel = nullptr;    // its label: title and countdown, or "无试题"
    QWidget* QuestionPanel = nullptr; // placed and scrolled by the view
    QLabel* Heading = nullptr;
    QLabel* Text = nullptr;
    QWidget* AttachmentBar = nullptr;
    QWidget* AttachmentButton = nullptr;
    QWidget* AnswerPanel = nullptr;
    std::array<QRadioButton*, answers::kOptionCount> Radios{};
    std::array<QCheckBox*, answers::kOptionCount> Checks{};
    std::array<QLineEdit*, answers::kOptionCount> Blanks{};
    std::array<QLabel*, answers::kOptionCount> BlankLabels{};
    QTextEdit* AnswerText = nullptr;
    QWidget* First = nullptr;
    QWidget* Previous = nullptr;
    QWidget* Next = nullptr;
    QWidget* Last = nullptr;
    QLineEdit* Number = nullptr; // question number box
    QWidget* Go = nullptr;
    QWidget* HandIn = nullptr;
    QScrollBar* ScrollBar = nullptr;
};

class QuestionView : public QFrame, public AnswerCardHost {
    Q_OBJECT
public:
    explicit QuestionView(QWidget* parent = nullptr);
    ~QuestionView() override;

    // Finds the controls the form names, then connects the moves, the go button, the attachment
    // button, the number box's key filter, the scroll bar and the window's wheel. The window
    // connects the hand-in and calls CentreResize once it has laid its centre panel out. A control
    // the form does not name, or names wrongly, throws std::logic_error.
    void attach(TMyForm& form, std::vector<ShiTi>& questions, int cardMode);

    std::vector<ShiTi>* QuestionList = nullptr; // the window's records
    int CurrentIndex = 0;
    AttachmentList Attachments;
    TAnswerCard* CardWindow = nullptr;
    int CardMode = 0;
    // Whether the question is being answered; outside it the resizes only hide the scroll bar.
    std::function<bool()> Answering;
    // Runs when ShowQuestion finds no question (the formal exam clears its exam flag there).
    std::function<void()> OnNoQuestion;
    // After the time-out: the answers, the moves, the go-to and the card's jump change nothing.
    bool Frozen = false;

    void ShowQuestion(int index);
    void ClearAnswerWidgets();
    void SaveCurrentAnswer();
    void FirstClick();
    void PreviousClick();
    void NextClick();
    void LastClick();
    void GoToClick();
    void JumpToQuestion(int index) override;
    void AttachmentClick();
    void CentreResize();
    void QuestionPanelResize();
    void ScrollBarScroll(int position);
    void MouseWheel(int delta);
    // Shows, hides or creates (200 x 150) the card; the window calls it only while its exam runs.
    void ToggleCard();
    // Hides the card for good (after the hand-in).
    void CloseCard();
    // Sets Frozen and disables the answer widgets.
    void Freeze();

    // The height of the answer text box for its text: 25 px a line, 117 px without a line.
    static int AnswerTextHeight(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void findControls();
    void placeAnswerPanel();
    void fitQuestionPanel();
    void updateScrollBar();
    void createCard(int height);
    void refreshCard();
    QList<QWidget*> buttonRow() const;
    void setAnswerWidgetsEnabled(bool enabled);

    TMyForm* form_ = nullptr;
    QuestionViewControls c_;
    // The blanks as typed, by question: moving back brings each text back into its own blank.
    std::vector<answers::Blanks> typedBlanks_;
};
