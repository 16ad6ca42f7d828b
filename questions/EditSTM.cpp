// The keyword-graded editor window.
#include "questions/EditSTM.h"

#include "ui_EditSTM.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"

namespace {

// This gives ten keyword boxes and ten percentage boxes, paired by position: Edit1 with Edit11, up
// to Edit10 with Edit20.
TQuestionEditor::KeywordRows keywordRows(const Ui::TEditST& ui)
{
    return {{ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6, ui.Edit7, ui.Edit8,
             ui.Edit9, ui.Edit10},
            {ui.Edit11, ui.Edit12, ui.Edit13, ui.Edit14, ui.Edit15, ui.Edit16, ui.Edit17, ui.Edit18,
             ui.Edit19, ui.Edit20}};
}

} // namespace

TEditST::TEditST(QWidget* parent) : TQuestionEditor(parent), ui_(std::make_unique<Ui::TEditST>())
{
    ui_->setupUi(this);
    setUpFrame({ui_->RichEdit1, ui_->ComboBox1, ui_->Image1, ui_->Image2, ui_->Image4, ui_->Image5,
                ui_->Image6});
    // The percentage boxes take digits only, so each share is a whole number.
    for (QLineEdit* box : keywordRows(*ui_).percentages)
        acceptDigitsOnly(box); // Edit11KeyPress
}

TEditST::~TEditST() = default;

// The one editor that stores the type of the list it was opened from.
QString TEditST::typeCode() const
{
    // The code is the number held in QuestionType, so one editor saves under whichever
    // keyword-graded type it was opened for.
    return QString::number(QuestionType);
}

void TEditST::showOwnColumns(const db::Query& row)
{
    // The keyword rows come from the K and p columns and the model answer from 答案.
    showKeywordRows(keywordRows(*ui_), row);
    ui_->RichEdit2->setPlainText(row.text(QStringLiteral("答案")));
}

void TEditST::lockOwnInputs()
{
    lockKeywordRows(keywordRows(*ui_));
    // Locking covers the keyword rows and the model answer.
    ui_->RichEdit2->setReadOnly(true);
}

bool TEditST::CheckAnswerFields()
{
    return checkKeywordRows(keywordRows(*ui_));
}

bool TEditST::answerCheck()
{
    return CheckAnswerFields();
}

bool TEditST::percentageCheck()
{
    // The percentages have their own check, apart from the keyword check in answerCheck.
    return checkPercentageSum(keywordRows(*ui_));
}

std::optional<TQuestionEditor::OwnValues> TEditST::readOwnInputs()
{
    // The stored answer is the model answer, trimmed at its end.
    return readKeywordRows(keywordRows(*ui_),
                           platform::trimTrailing(ui_->RichEdit2->toPlainText()));
}
