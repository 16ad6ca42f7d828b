// The fill-in-the-blank editor window.
#include "questions/EditTKTM.h"

#include "ui_EditTKTM.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "questions/rules/QuestionAnswers.h"

namespace {

// This gives six blank boxes and six percentage boxes, paired by position: Edit1 with Edit11, up
// to Edit6 with Edit16.
TQuestionEditor::KeywordRows blankRows(const Ui::TEditTKT& ui)
{
    return {{ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6},
            {ui.Edit11, ui.Edit12, ui.Edit13, ui.Edit14, ui.Edit15, ui.Edit16}};
}

} // namespace

TEditTKT::TEditTKT(QWidget* parent) : TQuestionEditor(parent), ui_(std::make_unique<Ui::TEditTKT>())
{
    ui_->setupUi(this);
    setUpFrame({ui_->RichEdit1, ui_->ComboBox1, ui_->Image1, ui_->Image2, ui_->Image4, ui_->Image5,
                ui_->Image6});
    // The percentage boxes take digits only.
    for (QLineEdit* box : blankRows(*ui_).percentages)
        acceptDigitsOnly(box); // Edit12KeyPress
}

TEditTKT::~TEditTKT() = default;

QString TEditTKT::typeCode() const
{
    // The type code is stored as text.
    return QStringLiteral("4");
}

void TEditTKT::showOwnColumns(const db::Query& row)
{
    // There is no separate answer box; the rows hold all that is shown.
    showKeywordRows(blankRows(*ui_), row);
}

void TEditTKT::lockOwnInputs()
{
    lockKeywordRows(blankRows(*ui_));
}

bool TEditTKT::CheckAnswerFields()
{
    return checkKeywordRows(blankRows(*ui_));
}

bool TEditTKT::answerCheck()
{
    return CheckAnswerFields();
}

bool TEditTKT::percentageCheck()
{
    // The shares are summed and checked apart from the blanks themselves.
    return checkPercentageSum(blankRows(*ui_));
}

std::optional<TQuestionEditor::OwnValues> TEditTKT::readOwnInputs()
{
    QStringList blanks;
    // Each blank is trimmed at its end and the blanks are joined by joinBlanks into the answer
    // column, while the rows still save them as keyword columns.
    for (const QLineEdit* box : blankRows(*ui_).texts)
        blanks << platform::trimTrailing(box->text());
    return readKeywordRows(blankRows(*ui_), joinBlanks(blanks));
}
