// The answer card's rows and its jump.
#include "exams/AnswerCard.h"

#include "ui_AnswerCard.h"

#include "platform/widgets/HandlerGuard.h"

TAnswerCard::TAnswerCard(QWidget* owner) : QWidget(owner), ui_(std::make_unique<Ui::TAnswerCard>())
{
    ui_->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    // The number and points columns get a fixed width of 38; the answer column keeps its default
    // width.
    ui_->ListView1->setColumnWidth(0, 38);
    ui_->ListView1->setColumnWidth(1, 38);
    platform::connectGuarded(ui_->ListView1, &QTreeWidget::itemDoubleClicked, this,
                             [this] { ListView1DblClick(); });
    // The close box only hides the card, so the exam window can show it again later.
    platform::connectGuarded(ui_->CloseBox, &platform::PictureButton::clicked, this,
                             [this] { hide(); });
}

TAnswerCard::~TAnswerCard() = default;

// Worked example: for a type 2 question an own answer of "1" shows 正确 and "0" shows 错误, while
// anything else, including an empty answer, shows nothing. Other types show the stored answer
// unchanged.
QString TAnswerCard::AnswerText(const ShiTi& question)
{
    if (question.QuestionType != 2)
        return question.OwnAnswer;
    if (question.OwnAnswer == QLatin1String("1"))
        return QStringLiteral("正确");
    if (question.OwnAnswer == QLatin1String("0"))
        return QStringLiteral("错误");
    return {};
}

void TAnswerCard::FillAnswerCard()
{
    ui_->ListView1->clear();
    // With no question list bound, the card stays empty.
    if (!Questions)
        return;
    for (std::size_t index = 0; index < Questions->size(); ++index) {
        const ShiTi& question = (*Questions)[index];
        auto* row = new QTreeWidgetItem(ui_->ListView1);
        // Rows are numbered from 1, and points get a trailing apostrophe, so a 5-point question
        // shows "5'".
        row->setText(0, QString::number(index + 1));
        row->setText(1, QString::number(question.Points) + QLatin1Char('\''));
        row->setText(2, AnswerText(question));
    }
}

void TAnswerCard::ListView1DblClick()
{
    QTreeWidgetItem* row = ui_->ListView1->currentItem();
    if (!row || !row->isSelected() || !ExamForm)
        return;
    // The row's top-level index equals its question index, because FillAnswerCard adds one row per
    // question in list order.
    const int index = ui_->ListView1->indexOfTopLevelItem(row);
    if (index < 0)
        return;
    if (CardMode == 1 || CardMode == 2)
        ExamForm->JumpToQuestion(index);
}

void TAnswerCard::PlaceInExamForm(int height)
{
    QWidget* examForm = parentWidget();
    // The card is a fixed 200 wide, so placing it at the owner's width minus 200 puts it flush
    // with the right edge; a 1,024-wide window places it at x 824. Without an owner, the card is
    // shown but not moved.
    resize(200, height);
    show();
    raise();
    if (examForm)
        move(examForm->width() - 200, 0);
}
