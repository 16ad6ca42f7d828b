// Showing a question, keeping its answer, moving between questions and scrolling the question
// panel, on whichever controls the exam window's form names.
#include "exams/QuestionView.h"
#include "shared/widgets/AttachmentDialog.h"

#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PictureButton.h"
#include "shared/rules/Attachments.h"
#include "shared/rules/ProcessState.h"
#include "shared/rules/QuestionTypes.h"
#include "shared/widgets/MyFormm.h"
#include "shared/widgets/WheelRule.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QWheelEvent>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Shown by moveTo when a move would go past the first or the last question; the move is then
// dropped.
const QString kFirstReached = QStringLiteral("已经到了第一题！");
const QString kLastReached = QStringLiteral("已经到了最后一题！");

// The y just below the widget in its parent's coordinates, used to stack the heading, the text,
// the attachment bar and the answer panel one under another.
int bottomOf(const QWidget* widget)
{
    return widget->y() + widget->height();
}

// Only a platform::PictureButton gets a click handler; a control of any other kind is accepted by
// findControls but stays silently unconnected.
void connectClick(QWidget* button, QWidget* owner, std::function<void()> handler)
{
    if (auto* picture = qobject_cast<platform::PictureButton*>(button))
        platform::connectGuarded(picture, &platform::PictureButton::clicked, owner, handler);
}

// Height the label needs at its current width for wrapped text; a non-positive heightForWidth
// answer falls back to the size hint's height.
int labelHeight(QLabel* label)
{
    const int height = label->heightForWidth(label->width());
    return height > 0 ? height : label->sizeHint().height();
}

// The control within scope whose object name is `name`, of the kind the role needs.
template <typename Control>
Control* namedControl(const QWidget& scope, const QString& name, const char* role)
{
    // An empty name is never searched for, so an unset or empty role property throws just like a
    // name that matches no control of this kind.
    auto* control = name.isEmpty() ? nullptr : scope.findChild<Control*>(name);
    if (!control)
        throw std::logic_error(std::string("question view: no control for ") + role);
    return control;
}

// The control that the view's property `role` names, looked up within scope.
template <typename Control>
Control* roleControl(const QWidget& view, const QWidget& scope, const char* role)
{
    // The property is read as a string; an unset property gives an empty string, which
    // namedControl turns into std::logic_error.
    return namedControl<Control>(scope, view.property(role).toString(), role);
}

// The list property must hold exactly Count names, e.g. kOptionCount names for "Radios", or it
// throws; each name is looked up only within the view itself.
template <typename Control, std::size_t Count>
void roleControls(const QWidget& view, const char* role, std::array<Control*, Count>& controls)
{
    const QStringList names = view.property(role).toStringList();
    if (names.size() != qsizetype(Count))
        throw std::logic_error(std::string("question view: wrong count for ") + role);
    for (std::size_t k = 0; k < Count; ++k)
        controls[k] = namedControl<Control>(view, names[qsizetype(k)], role);
}

} // namespace

QuestionView::QuestionView(QWidget* parent) : QFrame(parent) {}

QuestionView::~QuestionView() = default;

void QuestionView::findControls()
{
    // The centre panel's parts, the status line and the scroll bar lie outside the view.
    const QWidget& form = *form_;
    c_.centre = parentWidget();
    c_.questionPanel = this;
    c_.top = roleControl<QWidget>(*this, form, "Top");
    c_.bottom = roleControl<QWidget>(*this, form, "Bottom");
    c_.status = roleControl<QWidget>(*this, form, "Status");
    c_.statusLabel = roleControl<QLabel>(*this, form, "StatusLabel");
    c_.scrollBar = roleControl<QScrollBar>(*this, form, "ScrollBar");
    // From here on every lookup is scoped to the view, unlike the five above, which search the
    // whole form.
    c_.heading = roleControl<QLabel>(*this, *this, "Heading");
    c_.text = roleControl<QLabel>(*this, *this, "Text");
    c_.attachmentBar = roleControl<QWidget>(*this, *this, "AttachmentBar");
    c_.attachmentButton = roleControl<QWidget>(*this, *this, "AttachmentButton");
    c_.answerPanel = roleControl<QWidget>(*this, *this, "AnswerPanel");
    roleControls(*this, "Radios", c_.radios);
    roleControls(*this, "Checks", c_.checks);
    roleControls(*this, "Blanks", c_.blanks);
    roleControls(*this, "BlankLabels", c_.blankLabels);
    c_.answerText = roleControl<QTextEdit>(*this, *this, "AnswerText");
    c_.first = roleControl<QWidget>(*this, *this, "First");
    c_.previous = roleControl<QWidget>(*this, *this, "Previous");
    c_.next = roleControl<QWidget>(*this, *this, "Next");
    c_.last = roleControl<QWidget>(*this, *this, "Last");
    c_.number = roleControl<QLineEdit>(*this, *this, "Number");
    c_.go = roleControl<QWidget>(*this, *this, "Go");
    c_.handIn = roleControl<QWidget>(*this, *this, "HandIn");
}

void QuestionView::attach(TMyForm& form, std::vector<ShiTi>& questions, int cardMode)
{
    form_ = &form;
    QuestionList = &questions;
    CardMode = cardMode;
    // findControls dereferences form_, so form_ must be set first; a missing control throws here,
    // before any handler is connected.
    findControls();
    connectClick(c_.first, form_, [this] { FirstClick(); });
    connectClick(c_.previous, form_, [this] { PreviousClick(); });
    connectClick(c_.next, form_, [this] { NextClick(); });
    connectClick(c_.last, form_, [this] { LastClick(); });
    connectClick(c_.go, form_, [this] { GoToClick(); });
    connectClick(c_.attachmentButton, form_, [this] { AttachmentClick(); });
    platform::connectGuarded(c_.scrollBar, &QScrollBar::valueChanged, form_,
                             [this] { ScrollBarScroll(c_.scrollBar->value()); });
    platform::allowDigitsOnly(c_.number);
    // Lets the window take the wheel for the question panel; see eventFilter.
    form_->installEventFilter(this);
}

void QuestionView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Before attach sets form_, e.g. while the form's setupUi sizes the view, resizes do no
    // layout.
    if (form_)
        platform::guarded(form_, [this] { QuestionPanelResize(); });
}

bool QuestionView::eventFilter(QObject* watched, QEvent* event)
{
    // Only wheel events sent to the form itself are taken, and each is consumed by returning true,
    // whether or not the scroll bar is showing.
    if (watched == form_ && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        platform::guarded(form_, [this, delta] { MouseWheel(delta); });
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

int QuestionView::AnswerTextHeight(const QString& text)
{
    // A trailing newline adds no line: "a\nb\n" splits into ["a","b",""], drops the empty last
    // part and gives 2 lines, 50 px; "a" gives 25 px.
    if (text.isEmpty())
        return 117;
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return 25 * int(lines.size());
}

QList<QWidget*> QuestionView::buttonRow() const
{
    // The navigation row, hand-in and number box included; ClearAnswerWidgets hides it and
    // ShowQuestion moves it as one row under the answers.
    return {c_.first, c_.handIn, c_.previous, c_.next, c_.go, c_.last, c_.number};
}

void QuestionView::ClearAnswerWidgets()
{
    for (QRadioButton* radio : c_.radios) {
        // An auto-exclusive radio that is checked ignores setChecked(false), so exclusivity is
        // lifted for the uncheck and then restored.
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
        radio->hide();
    }
    for (QCheckBox* check : c_.checks) {
        check->setChecked(false);
        check->hide();
    }
    for (QWidget* widget : buttonRow())
        widget->hide();
    for (QLineEdit* blank : c_.blanks) {
        blank->clear();
        blank->hide();
    }
    for (QLabel* label : c_.blankLabels)
        label->hide();
    c_.answerText->clear();
    c_.answerText->hide();
    c_.status->hide();
}

void QuestionView::placeAnswerPanel()
{
    int top = bottomOf(c_.text);
    if (!Attachments.isEmpty()) {
        // A 27 px strip under the question text appears only when the question has attachments,
        // and the answer panel starts below it.
        c_.attachmentBar->setGeometry(c_.text->x(), top, c_.text->width(), 27);
        c_.attachmentBar->show();
        top += 27;
    } else {
        // Without attachments the bar gets zero height, so the answer panel sits right under the
        // text.
        c_.attachmentBar->setGeometry(c_.text->x(), top, c_.text->width(), 0);
        c_.attachmentBar->hide();
    }
    // The answer panel keeps its own height here; ShowQuestion and the resize handlers set that
    // height.
    c_.answerPanel->setGeometry(c_.text->x(), top, c_.text->width(), c_.answerPanel->height());
}

void QuestionView::fitQuestionPanel()
{
    QWidget* panel = c_.questionPanel;
    const int width = c_.status->width();
    // The width is set before labelHeight measures, so each label's wrapped height is taken at the
    // new width.
    c_.heading->setGeometry(0, 0, width, c_.heading->height());
    c_.heading->resize(width, labelHeight(c_.heading));
    c_.text->setGeometry(0, bottomOf(c_.heading), width, c_.text->height());
    c_.text->resize(width, labelHeight(c_.text));
    placeAnswerPanel();
    // The panel is exactly as tall as its stacked parts; the 27 px bar counts only when
    // attachments make it visible.
    int height = c_.heading->height() + c_.text->height() + c_.answerPanel->height();
    if (!Attachments.isEmpty())
        height += c_.attachmentBar->height();
    panel->setGeometry(c_.status->x(), panel->y(), width, height);
    updateScrollBar();
}

void QuestionView::updateScrollBar()
{
    QScrollBar* bar = c_.scrollBar;
    // The height left in the centre panel for the question panel once the top part, the bottom
    // part and the status line are taken.
    const int space =
        c_.centre->height() - c_.top->height() - c_.bottom->height() - c_.status->height();
    // setRange and setValue would emit valueChanged and move the panel through ScrollBarScroll;
    // the move is done explicitly at the end instead.
    const QSignalBlocker quiet(bar);
    if (space < c_.questionPanel->height()) {
        bar->setPageStep(0);
        // The range is the overflow, e.g. a 700 px panel in 300 px of space scrolls 0 to 400
        // pixels.
        const int maximum = c_.questionPanel->height() - space;
        bar->setRange(0, maximum);
        const int thumb = bar->style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, bar);
        const int arrow = bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
        // With, say, a 20 px minimum thumb, a 300 px bar and 16 px arrows, page = 20 * 268 / 401 =
        // 13, then kept between 1 and the maximum.
        const int page = thumb * (bar->height() - 2 * arrow) / (maximum + 1);
        bar->setPageStep(std::max(1, std::min(maximum, page)));
        bar->show();
    } else {
        bar->hide();
    }
    // Every layout starts back at the top of the question.
    bar->setValue(0);
    // The same place ScrollBarScroll gives for position 0: just under the top part and the status
    // line.
    c_.questionPanel->move(c_.questionPanel->x(), c_.top->height() + c_.status->height());
}

void QuestionView::ShowQuestion(int index)
{
    // An out-of-range index, e.g. on an empty paper, clears the question, runs OnNoQuestion and
    // leaves CurrentIndex as the caller set it.
    if (index < 0 || index >= int(QuestionList->size())) {
        c_.text->clear();
        c_.heading->clear();
        c_.statusLabel->setText(QStringLiteral("无试题"));
        if (OnNoQuestion)
            OnNoQuestion();
        c_.number->hide();
        c_.go->hide();
        c_.status->show();
        return;
    }
    // Keeps one typed-blanks entry per question, because the window may replace the whole question
    // list between calls.
    if (typedBlanks_.size() != QuestionList->size())
        typedBlanks_.resize(QuestionList->size());
    const ShiTi& question = (*QuestionList)[std::size_t(index)];
    c_.heading->setText(QStringLiteral("共%1题    %2 [%3]分")
                            .arg(QuestionList->size())
                            .arg(questionTypeName(question.QuestionType))
                            .arg(question.Points));
    c_.text->setText(QStringLiteral("\n\n第%1题:    %2").arg(index + 1).arg(question.Content));

    Attachments.clear();
    // Attachments are reloaded for each shown question only while both the database flag and the
    // form's connection allow it; otherwise the list stays empty and the bar hidden.
    if (DatabaseConnected && form_->connected())
        LoadAttachments(*form_->Conn, question.QuestionId, Attachments);
    // This first fit sets the answer panel's width to the text's width, which panelWidth reads
    // just below.
    fitQuestionPanel();

    ClearAnswerWidgets();
    c_.status->show();
    int bottom = 0;
    const int panelWidth = c_.answerPanel->width();
    // bottom tracks the lowest edge of the answer widgets shown; if none is shown it stays 0 and
    // the button row lands at y 20.
    const auto showAt = [&bottom](QWidget* widget, int width) {
        widget->resize(width, widget->height());
        widget->show();
        bottom = std::max(bottom, bottomOf(widget));
    };
    const QString& own = question.OwnAnswer;
    switch (question.QuestionType) {
    case 0:
    case 1: {
        const int chosen = answers::singleChoiceIndex(own);
        const answers::Marks marks = answers::multipleChoiceMarks(own);
        for (int k = 0; k < answers::kOptionCount; ++k) {
            const QString& option = question.K[std::size_t(k)];
            // Options with empty text get no button, so a question with four options shows four.
            if (option.isEmpty())
                continue;
            // Single choice uses the radios and multiple choice the check boxes, both fed from the
            // same decoded answer.
            QAbstractButton* button = question.QuestionType == 0
                                          ? static_cast<QAbstractButton*>(c_.radios[std::size_t(k)])
                                          : c_.checks[std::size_t(k)];
            button->setText(option);
            button->setChecked(question.QuestionType == 0 ? chosen == k : marks[std::size_t(k)]);
            showAt(button, panelWidth - button->x());
        }
        break;
    }
    case 2: {
        const int chosen = answers::trueFalseIndex(own);
        // True or false reuses the first two radios with fixed captions.
        c_.radios[0]->setText(QStringLiteral("正确"));
        c_.radios[1]->setText(QStringLiteral("错误"));
        for (int k = 0; k < 2; ++k) {
            c_.radios[std::size_t(k)]->setChecked(chosen == k);
            showAt(c_.radios[std::size_t(k)], panelWidth - c_.radios[std::size_t(k)]->x());
        }
        break;
    }
    case 4: {
        answers::Blanks parts = answers::fillInParts(own);
        const answers::Blanks& typed = typedBlanks_[std::size_t(index)];
        // The blanks as last typed win only while their encoding still equals the stored answer,
        // so a stored answer changed in any other way is shown decoded.
        if (!own.isEmpty() && answers::encodeFillIn(typed) == own)
            parts = typed;
        for (int k = 0; k < answers::kOptionCount; ++k) {
            QLineEdit* blank = c_.blanks[std::size_t(k)];
            blank->setText(parts[std::size_t(k)]);
            if (question.K[std::size_t(k)].isEmpty())
                continue;
            // Every blank gets its text, but only those whose option text is non-empty are shown,
            // with a margin equal to its x on both sides.
            showAt(blank, panelWidth - 2 * blank->x());
            c_.blankLabels[std::size_t(k)]->show();
        }
        break;
    }
    case 3:
    case 5:
    case 6:
    case 7:
    case 8: {
        QTextEdit* box = c_.answerText;
        // An unanswered type 3 question starts with its own content in the box, so saving it
        // unchanged stores that text as the answer.
        box->setPlainText(own.isEmpty() && question.QuestionType == 3 ? question.Content : own);
        box->resize(panelWidth - 2 * box->x(), AnswerTextHeight(box->toPlainText()));
        box->show();
        bottom = std::max(bottom, bottomOf(box));
        break;
    }
    default:
        break;
    }
    for (QWidget* widget : buttonRow()) {
        widget->move(widget->x(), bottom + 20);
        widget->show();
    }
    c_.number->setFocus();
    // After the time-out, redrawing a question keeps its widgets locked.
    setAnswerWidgetsEnabled(!Frozen);

    placeAnswerPanel();
    // The answer panel now ends 10 px below the button row, and the second fit resizes the
    // question panel and the scroll bar to match.
    c_.answerPanel->resize(c_.answerPanel->width(), bottomOf(c_.handIn) + 10);
    fitQuestionPanel();
}

void QuestionView::setAnswerWidgetsEnabled(bool enabled)
{
    for (QRadioButton* radio : c_.radios)
        radio->setEnabled(enabled);
    for (QCheckBox* check : c_.checks)
        check->setEnabled(enabled);
    // Text fields become read-only rather than disabled, while radios and check boxes are
    // disabled.
    for (QLineEdit* blank : c_.blanks)
        blank->setReadOnly(!enabled);
    c_.answerText->setReadOnly(!enabled);
}

void QuestionView::Freeze()
{
    Frozen = true;
    setAnswerWidgetsEnabled(false);
}

void QuestionView::SaveCurrentAnswer()
{
    // Once frozen, the answers saved at the time-out are never overwritten; an index outside the
    // list saves nothing.
    if (Frozen || CurrentIndex < 0 || CurrentIndex >= int(QuestionList->size()))
        return;
    ShiTi& question = (*QuestionList)[std::size_t(CurrentIndex)];
    // Cleared first, so a question type not handled below is left with an empty answer.
    question.OwnAnswer.clear();
    answers::Marks marks{};
    switch (question.QuestionType) {
    case 0:
        for (int k = 0; k < answers::kOptionCount; ++k)
            marks[std::size_t(k)] = c_.radios[std::size_t(k)]->isChecked();
        question.OwnAnswer = answers::encodeSingleChoice(marks);
        break;
    case 1:
        for (int k = 0; k < answers::kOptionCount; ++k)
            marks[std::size_t(k)] = c_.checks[std::size_t(k)]->isChecked();
        question.OwnAnswer = answers::encodeMultipleChoice(marks);
        break;
    case 2:
        question.OwnAnswer =
            answers::encodeTrueFalse(c_.radios[0]->isChecked(), c_.radios[1]->isChecked());
        break;
    case 4: {
        if (typedBlanks_.size() != QuestionList->size())
            typedBlanks_.resize(QuestionList->size());
        // The raw blanks are kept per question so ShowQuestion can put each back into its own
        // blank.
        answers::Blanks& typed = typedBlanks_[std::size_t(CurrentIndex)];
        for (int k = 0; k < answers::kOptionCount; ++k)
            typed[std::size_t(k)] = c_.blanks[std::size_t(k)]->text();
        question.OwnAnswer = answers::encodeFillIn(typed);
        break;
    }
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
        question.OwnAnswer = answers::encodeText(c_.answerText->toPlainText());
        break;
    default:
        break;
    }
    // Every save refreshes the card; with no card yet, the first save creates one 200 px high.
    refreshCard();
}

void QuestionView::refreshCard()
{
    if (CardWindow)
        CardWindow->FillAnswerCard();
    else
        createCard(200);
}

void QuestionView::createCard(int height)
{
    auto* card = new TAnswerCard(form_);
    card->PlaceInExamForm(height);
    // The card reads the window's own list through this pointer, so it must be set before
    // FillAnswerCard runs.
    card->Questions = QuestionList;
    card->FillAnswerCard();
    // Lets the card call back into this view's JumpToQuestion.
    card->ExamForm = this;
    card->CardMode = CardMode;
    CardWindow = card;
}

void QuestionView::ToggleCard()
{
    if (!CardWindow) {
        createCard(150);
        return;
    }
    CardWindow->setVisible(!CardWindow->isVisible());
    // The card is raised only when it has just become visible.
    if (CardWindow->isVisible())
        CardWindow->raise();
}

void QuestionView::CloseCard()
{
    // The card is only hidden, not destroyed; CardWindow stays set, so a later save refills the
    // hidden card rather than creating one.
    if (CardWindow)
        CardWindow->hide();
}

void QuestionView::FirstClick()
{
    // First is treated as a backward move: at index 0 it warns instead of reloading the same
    // question.
    moveTo(0, false);
}

void QuestionView::PreviousClick()
{
    moveTo(CurrentIndex - 1, false);
}

void QuestionView::NextClick()
{
    // With 5 questions at index 4, 4 + 1 >= 5 and the "last" warning shows; at index 3 the move
    // goes to 4.
    moveTo(CurrentIndex + 1, true);
}

void QuestionView::LastClick()
{
    // Last from index 2 of 5 goes to 4; from index 4 it warns like Next.
    moveTo(int(QuestionList->size()) - 1, true);
}

void QuestionView::moveTo(int target, bool forward)
{
    if (Frozen)
        return;
    // The end is judged from the current question, not from the target.
    const bool atEnd = forward ? CurrentIndex + 1 >= int(QuestionList->size()) : CurrentIndex <= 0;
    if (atEnd) {
        form_->systemMessage(forward ? kLastReached : kFirstReached,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    // SaveCurrentAnswer writes to CurrentIndex, so it must run before the index changes.
    SaveCurrentAnswer();
    CurrentIndex = target;
    ShowQuestion(CurrentIndex);
}

void QuestionView::GoToClick()
{
    if (Frozen)
        return;
    // The current answer is saved even when the typed number turns out to be invalid or out of
    // range.
    SaveCurrentAnswer();
    const QString text = c_.number->text();
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    // Any non-integer text, an empty box included, throws std::runtime_error carrying the message.
    if (!isNumber)
        throw std::runtime_error(
            QStringLiteral("'%1' 不是有效的整数值").arg(text).toUtf8().toStdString());
    // Numbers are 1-based: with 10 questions "10" shows index 9, while "11" or "0" keeps the
    // current question without redrawing it.
    if (number >= 1 && number <= int(QuestionList->size())) {
        CurrentIndex = number - 1;
        ShowQuestion(CurrentIndex);
    }
}

void QuestionView::JumpToQuestion(int index)
{
    if (Frozen)
        return;
    SaveCurrentAnswer();
    // An index outside the list only saves the current answer.
    if (index >= 0 && index < int(QuestionList->size())) {
        CurrentIndex = index;
        ShowQuestion(CurrentIndex);
    }
}

void QuestionView::AttachmentClick()
{
    // Shows the attachments loaded by the last ShowQuestion, in view mode.
    OpenAttachmentDialog(*form_, Attachments, ::EditorMode::View);
}

void QuestionView::CentreResize()
{
    // An unset Answering counts as not answering.
    if (!Answering || !Answering()) {
        c_.scrollBar->hide();
        return;
    }
    if (CurrentIndex < 0 || CurrentIndex >= int(QuestionList->size()))
        return;
    // The answer panel takes the status line's width and ends 10 px below the button row, then the
    // question panel is refitted.
    c_.answerPanel->setGeometry(c_.text->x(), c_.answerPanel->y(), c_.status->width(),
                                bottomOf(c_.first) + 10);
    fitQuestionPanel();
}

void QuestionView::QuestionPanelResize()
{
    if (!Answering || !Answering()) {
        c_.scrollBar->hide();
        return;
    }
    placeAnswerPanel();
    // The question panel is not refitted here, so the resize that fitQuestionPanel causes ends at
    // this point and does not recurse.
    c_.answerPanel->resize(c_.answerPanel->width(), bottomOf(c_.handIn) + 10);
}

void QuestionView::ScrollBarScroll(int position)
{
    // Each unit of scroll lifts the panel one pixel: with a 40 px top part and a 30 px status
    // line, position 100 puts it at y -30.
    c_.questionPanel->move(c_.questionPanel->x(),
                           c_.top->height() + c_.status->height() - position);
}

void QuestionView::MouseWheel(int delta)
{
    // Only a position that FormMouseWheel returns moves the panel.
    if (const std::optional<int> position = FormMouseWheel(*c_.scrollBar, delta))
        ScrollBarScroll(*position);
}
