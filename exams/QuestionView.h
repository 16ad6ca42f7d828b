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
    QWidget* centre = nullptr;        // centre panel
    QWidget* top = nullptr;           // its top part
    QWidget* bottom = nullptr;        // its bottom part
    QWidget* status = nullptr;        // status line
    QLabel* statusLabel = nullptr;    // its label: title and countdown, or "无试题"
    QWidget* questionPanel = nullptr; // placed and scrolled by the view
    QLabel* heading = nullptr;
    QLabel* text = nullptr;
    QWidget* attachmentBar = nullptr;
    QWidget* attachmentButton = nullptr;
    QWidget* answerPanel = nullptr;
    std::array<QRadioButton*, answers::kOptionCount> radios{};
    std::array<QCheckBox*, answers::kOptionCount> checks{};
    std::array<QLineEdit*, answers::kOptionCount> blanks{};
    std::array<QLabel*, answers::kOptionCount> blankLabels{};
    QTextEdit* answerText = nullptr;
    QWidget* first = nullptr;
    QWidget* previous = nullptr;
    QWidget* next = nullptr;
    QWidget* last = nullptr;
    QLineEdit* number = nullptr; // question number box
    QWidget* go = nullptr;
    QWidget* handIn = nullptr;
    QScrollBar* scrollBar = nullptr;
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
    // Saves the answer and shows the question at target, unless the view is frozen or the current
    // question already stands at the end the move goes to (forward: the last), which is then told.
    void moveTo(int target, bool forward);

    TMyForm* form_ = nullptr;
    QuestionViewControls c_;
    // The blanks as typed, by question: moving back brings each text back into its own blank.
    std::vector<answers::Blanks> typedBlanks_;
};
