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

const QString kFirstReached = QStringLiteral("已经到了第一题！");
const QString kLastReached = QStringLiteral("已经到了最后一题！");

int bottomOf(const QWidget* widget)
{
    return widget->y() + widget->height();
}

void connectClick(QWidget* button, QWidget* owner, std::function<void()> handler)
{
    if (auto* picture = qobject_cast<platform::PictureButton*>(button))
        platform::connectGuarded(picture, &platform::PictureButton::clicked, owner, handler);
}

int labelHeight(QLabel* label)
{
    const int height = label->heightForWidth(label->width());
    return height > 0 ? height : label->sizeHint().height();
}

// The control within scope whose object name is `name`, of the kind the role needs.
template <typename Control>
Control* namedControl(const QWidget& scope, const QString& name, const char* role)
{
    auto* control = name.isEmpty() ? nullptr : scope.findChild<Control*>(name);
    if (!control)
        throw std::logic_error(std::string("question view: no control for ") + role);
    return control;
}

// The control that the view's property `role` names, looked up within scope.
template <typename Control>
Control* roleControl(const QWidget& view, const QWidget& scope, const char* role)
{
    return namedControl<Control>(scope, view.property(role).toString(), role);
}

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
    c_.Centre = parentWidget();
    c_.QuestionPanel = this;
    c_.Top = roleControl<QWidget>(*this, form, "Top");
    c_.Bottom = roleControl<QWidget>(*this, form, "Bottom");
    c_.Status = roleControl<QWidget>(*this, form, "Status");
    c_.StatusLabel = roleControl<QLabel>(*this, form, "StatusLabel");
    c_.ScrollBar = roleControl<QScrollBar>(*this, form, "ScrollBar");
    c_.Heading = roleControl<QLabel>(*this, *this, "Heading");
    c_.Text = roleControl<QLabel>(*this, *this, "Text");
    c_.AttachmentBar = roleControl<QWidget>(*this, *this, "AttachmentBar");
    c_.AttachmentButton = roleControl<QWidget>(*this, *this, "AttachmentButton");
    c_.AnswerPanel = roleControl<QWidget>(*this, *this, "AnswerPanel");
    roleControls(*this, "Radios", c_.Radios);
    roleControls(*this, "Checks", c_.Checks);
    roleControls(*this, "Blanks", c_.Blanks);
    roleControls(*this, "BlankLabels", c_.BlankLabels);
    c_.AnswerText = roleControl<QTextEdit>(*this, *this, "AnswerText");
    c_.First = roleControl<QWidget>(*this, *this, "First");
    c_.Previous = roleControl<QWidget>(*this, *this, "Previous");
    c_.Next = roleControl<QWidget>(*this, *this, "Next");
    c_.Last = roleControl<QWidget>(*this, *this, "Last");
    c_.Number = roleControl<QLineEdit>(*this, *this, "Number");
    c_.Go = roleControl<QWidget>(*this, *this, "Go");
    c_.HandIn = roleControl<QWidget>(*this, *this, "HandIn");
}

void QuestionView::attach(TMyForm& form, std::vector<ShiTi>& questions, int cardMode)
{
    form_ = &form;
    QuestionList = &questions;
    CardMode = cardMode;
    findControls();
    connectClick(c_.First, form_, [this] { FirstClick(); });
    connectClick(c_.Previous, form_, [this] { PreviousClick(); });
    connectClick(c_.Next, form_, [this] { NextClick(); });
    connectClick(c_.Last, form_, [this] { LastClick(); });
    connectClick(c_.Go, form_, [this] { GoToClick(); });
    connectClick(c_.AttachmentButton, form_, [this] { AttachmentClick(); });
    platform::connectGuarded(c_.ScrollBar, &QScrollBar::valueChanged, form_,
                             [this] { ScrollBarScroll(c_.ScrollBar->value()); });
    platform::allowDigitsOnly(c_.Number);
    form_->installEventFilter(this);
}

void QuestionView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (form_)
        platform::guarded(form_, [this] { QuestionPanelResize(); });
}

bool QuestionView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form_ && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        platform::guarded(form_, [this, delta] { MouseWheel(delta); });
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

int QuestionView::AnswerTextHeight(const QString& text)
{
    if (text.isEmpty())
        return 117;
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return 25 * int(lines.size());
}

QList<QWidget*> QuestionView::buttonRow() const
{
    return {c_.First, c_.HandIn, c_.Previous, c_.Next, c_.Go, c_.Last, c_.Number};
}

void QuestionView::ClearAnswerWidgets()
{
    for (QRadioButton* radio : c_.Radios) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
        radio->hide();
    }
    for (QCheckBox* check : c_.Checks) {
        check->setChecked(false);
        check->hide();
    }
    for (QWidget* widget : buttonRow())
        widget->hide();
    for (QLineEdit* blank : c_.Blanks) {
        blank->clear();
        blank->hide();
    }
    for (QLabel* label : c_.BlankLabels)
        label->hide();
    c_.AnswerText->clear();
    c_.AnswerText->hide();
    c_.Status->hide();
}

void QuestionView::placeAnswerPanel()
{
    int top = bottomOf(c_.Text);
    if (!Attachments.isEmpty()) {
        c_.AttachmentBar->setGeometry(c_.Text->x(), top, c_.Text->width(), 27);
        c_.AttachmentBar->show();
        top += 27;
    } else {
        c_.AttachmentBar->setGeometry(c_.Text->x(), top, c_.Text->width(), 0);
        c_.AttachmentBar->hide();
    }
    c_.AnswerPanel->setGeometry(c_.Text->x(), top, c_.Text->width(), c_.AnswerPanel->height());
}

void QuestionView::fitQuestionPanel()
{
    QWidget* panel = c_.QuestionPanel;
    const int width = c_.Status->width();
    c_.Heading->setGeometry(0, 0, width, c_.Heading->height());
    c_.Heading->resize(width, labelHeight(c_.Heading));
    c_.Text->setGeometry(0, bottomOf(c_.Heading), width, c_.Text->height());
    c_.Text->resize(width, labelHeight(c_.Text));
    placeAnswerPanel();
    int height = c_.Heading->height() + c_.Text->height() + c_.AnswerPanel->height();
    if (!Attachments.isEmpty())
        height += c_.AttachmentBar->height();
    panel->setGeometry(c_.Status->x(), panel->y(), width, height);
    updateScrollBar();
}

void QuestionView::updateScrollBar()
{
    QScrollBar* bar = c_.ScrollBar;
    const int space =
        c_.Centre->height() - c_.Top->height() - c_.Bottom->height() - c_.Status->height();
    const QSignalBlocker quiet(bar);
    if (space < c_.QuestionPanel->height()) {
        bar->setPageStep(0);
        const int maximum = c_.QuestionPanel->height() - space;
        bar->setRange(0, maximum);
        const int thumb = bar->style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, bar);
        const int arrow = bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
        const int page = thumb * (bar->height() - 2 * arrow) / (maximum + 1);
        bar->setPageStep(std::max(1, std::min(maximum, page)));
        bar->show();
    } else {
        bar->hide();
    }
    bar->setValue(0);
    c_.QuestionPanel->move(c_.QuestionPanel->x(), c_.Top->height() + c_.Status->height());
}

void QuestionView::ShowQuestion(int index)
{
    if (index < 0 || index >= int(QuestionList->size())) {
        c_.Text->clear();
        c_.Heading->clear();
        c_.StatusLabel->setText(QStringLiteral("无试题"));
        if (OnNoQuestion)
            OnNoQuestion();
        c_.Number->hide();
        c_.Go->hide();
        c_.Status->show();
        return;
    }
    if (typedBlanks_.size() != QuestionList->size())
        typedBlanks_.resize(QuestionList->size());
    const ShiTi& question = (*QuestionList)[std::size_t(index)];
    c_.Heading->setText(QStringLiteral("共%1题    %2 [%3]分")
                            .arg(QuestionList->size())
                            .arg(questionTypeName(question.QuestionType))
                            .arg(question.Points));
    c_.Text->setText(QStringLiteral("\n\n第%1题:    %2").arg(index + 1).arg(question.Content));

    Attachments.clear();
    if (DatabaseConnected && form_->connected())
        LoadAttachments(*form_->Conn, question.QuestionId, Attachments);
    fitQuestionPanel();

    ClearAnswerWidgets();
    c_.Status->show();
    int bottom = 0;
    const int panelWidth = c_.AnswerPanel->width();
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
            if (option.isEmpty())
                continue;
            QAbstractButton* button = question.QuestionType == 0
                                          ? static_cast<QAbstractButton*>(c_.Radios[std::size_t(k)])
                                          : c_.Checks[std::size_t(k)];
            button->setText(option);
            button->setChecked(question.QuestionType == 0 ? chosen == k : marks[std::size_t(k)]);
            showAt(button, panelWidth - button->x());
        }
        break;
    }
    case 2: {
        const int chosen = answers::trueFalseIndex(own);
        c_.Radios[0]->setText(QStringLiteral("正确"));
        c_.Radios[1]->setText(QStringLiteral("错误"));
        for (int k = 0; k < 2; ++k) {
            c_.Radios[std::size_t(k)]->setChecked(chosen == k);
            showAt(c_.Radios[std::size_t(k)], panelWidth - c_.Radios[std::size_t(k)]->x());
        }
        break;
    }
    case 4: {
        answers::Blanks parts = answers::fillInParts(own);
        const answers::Blanks& typed = typedBlanks_[std::size_t(index)];
        if (!own.isEmpty() && answers::encodeFillIn(typed) == own)
            parts = typed;
        for (int k = 0; k < answers::kOptionCount; ++k) {
            QLineEdit* blank = c_.Blanks[std::size_t(k)];
            blank->setText(parts[std::size_t(k)]);
            if (question.K[std::size_t(k)].isEmpty())
                continue;
            showAt(blank, panelWidth - 2 * blank->x());
            c_.BlankLabels[std::size_t(k)]->show();
        }
        break;
    }
    case 3:
    case 5:
    case 6:
    case 7:
    case 8: {
        QTextEdit* box = c_.AnswerText;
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
    c_.Number->setFocus();
    setAnswerWidgetsEnabled(!Frozen);

    placeAnswerPanel();
    c_.AnswerPanel->resize(c_.AnswerPanel->width(), bottomOf(c_.HandIn) + 10);
    fitQuestionPanel();
}

void QuestionView::setAnswerWidgetsEnabled(bool enabled)
{
    for (QRadioButton* radio : c_.Radios)
        radio->setEnabled(enabled);
    for (QCheckBox* check : c_.Checks)
        check->setEnabled(enabled);
    for (QLineEdit* blank : c_.Blanks)
        blank->setReadOnly(!enabled);
    c_.AnswerText->setReadOnly(!enabled);
}

void QuestionView::Freeze()
{
    Frozen = true;
    setAnswerWidgetsEnabled(false);
}

void QuestionView::SaveCurrentAnswer()
{
    if (Frozen || CurrentIndex < 0 || CurrentIndex >= int(QuestionList->size()))
        return;
    ShiTi& question = (*QuestionList)[std::size_t(CurrentIndex)];
    question.OwnAnswer.clear();
    answers::Marks marks{};
    switch (question.QuestionType) {
    case 0:
        for (int k = 0; k < answers::kOptionCount; ++k)
            marks[std::size_t(k)] = c_.Radios[std::size_t(k)]->isChecked();
        question.OwnAnswer = answers::encodeSingleChoice(marks);
        break;
    case 1:
        for (int k = 0; k < answers::kOptionCount; ++k)
            marks[std::size_t(k)] = c_.Checks[std::size_t(k)]->isChecked();
        question.OwnAnswer = answers::encodeMultipleChoice(marks);
        break;
    case 2:
        question.OwnAnswer =
            answers::encodeTrueFalse(c_.Radios[0]->isChecked(), c_.Radios[1]->isChecked());
        break;
    case 4: {
        if (typedBlanks_.size() != QuestionList->size())
            typedBlanks_.resize(QuestionList->size());
        answers::Blanks& typed = typedBlanks_[std::size_t(CurrentIndex)];
        for (int k = 0; k < answers::kOptionCount; ++k)
            typed[std::size_t(k)] = c_.Blanks[std::size_t(k)]->text();
        question.OwnAnswer = answers::encodeFillIn(typed);
        break;
    }
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
        question.OwnAnswer = answers::encodeText(c_.AnswerText->toPlainText());
        break;
    default:
        break;
    }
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
    card->Questions = QuestionList;
    card->FillAnswerCard();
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
    if (CardWindow->isVisible())
        CardWindow->raise();
}

void QuestionView::CloseCard()
{
    if (CardWindow)
        CardWindow->hide();
}

void QuestionView::FirstClick()
{
    if (Frozen)
        return;
    if (CurrentIndex <= 0) {
        form_->systemMessage(kFirstReached, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    SaveCurrentAnswer();
    CurrentIndex = 0;
    ShowQuestion(CurrentIndex);
}

void QuestionView::PreviousClick()
{
    if (Frozen)
        return;
    if (CurrentIndex <= 0) {
        form_->systemMessage(kFirstReached, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    SaveCurrentAnswer();
    --CurrentIndex;
    ShowQuestion(CurrentIndex);
}

void QuestionView::NextClick()
{
    if (Frozen)
        return;
    if (CurrentIndex + 1 >= int(QuestionList->size())) {
        form_->systemMessage(kLastReached, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    SaveCurrentAnswer();
    ++CurrentIndex;
    ShowQuestion(CurrentIndex);
}

void QuestionView::LastClick()
{
    if (Frozen)
        return;
    if (CurrentIndex + 1 >= int(QuestionList->size())) {
        form_->systemMessage(kLastReached, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    SaveCurrentAnswer();
    CurrentIndex = int(QuestionList->size()) - 1;
    ShowQuestion(CurrentIndex);
}

void QuestionView::GoToClick()
{
    if (Frozen)
        return;
    SaveCurrentAnswer();
    const QString text = c_.Number->text();
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (!isNumber)
        throw std::runtime_error(
            QStringLiteral("'%1' 不是有效的整数值").arg(text).toUtf8().toStdString());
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
    if (index >= 0 && index < int(QuestionList->size())) {
        CurrentIndex = index;
        ShowQuestion(CurrentIndex);
    }
}

void QuestionView::AttachmentClick()
{
    OpenAttachmentDialog(*form_, Attachments, ::EditorMode::View);
}

void QuestionView::CentreResize()
{
    if (!Answering || !Answering()) {
        c_.ScrollBar->hide();
        return;
    }
    if (CurrentIndex < 0 || CurrentIndex >= int(QuestionList->size()))
        return;
    c_.AnswerPanel->setGeometry(c_.Text->x(), c_.AnswerPanel->y(), c_.Status->width(),
                                bottomOf(c_.First) + 10);
    fitQuestionPanel();
}

void QuestionView::QuestionPanelResize()
{
    if (!Answering || !Answering()) {
        c_.ScrollBar->hide();
        return;
    }
    placeAnswerPanel();
    c_.AnswerPanel->resize(c_.AnswerPanel->width(), bottomOf(c_.HandIn) + 10);
}

void QuestionView::ScrollBarScroll(int position)
{
    c_.QuestionPanel->move(c_.QuestionPanel->x(),
                           c_.Top->height() + c_.Status->height() - position);
}

void QuestionView::MouseWheel(int delta)
{
    if (const std::optional<int> position = FormMouseWheel(*c_.ScrollBar, delta))
        ScrollBarScroll(*position);
}
