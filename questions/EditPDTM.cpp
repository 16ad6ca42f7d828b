// The true/false editor window.
#include "questions/EditPDTM.h"

#include "ui_EditPDTM.h"

#include "platform/core/db/Connection.h"
#include "questions/rules/QuestionAnswers.h"

TEditPDT::TEditPDT(QWidget* parent) : TQuestionEditor(parent), ui_(std::make_unique<Ui::TEditPDT>())
{
    ui_->setupUi(this);
    // The frame takes the shared question widgets; this type has no option columns of its own.
    setUpFrame({ui_->RichEdit1, ui_->ComboBox1, ui_->Image1, ui_->Image2, ui_->Image4, ui_->Image5,
                ui_->Image6});
}

TEditPDT::~TEditPDT() = default;

QString TEditPDT::typeCode() const
{
    return QStringLiteral("2");
}

void TEditPDT::showOwnColumns(const db::Query& row)
{
    const QString answer = row.text(QStringLiteral("答案"));
    // A stored "1" checks RadioButton1 and "0" checks RadioButton2; any other value leaves both as
    // they were.
    if (answer == QLatin1String("1"))
        ui_->RadioButton1->setChecked(true);
    else if (answer == QLatin1String("0"))
        ui_->RadioButton2->setChecked(true);
}

void TEditPDT::lockOwnInputs()
{
    ui_->RadioButton1->setEnabled(false);
    ui_->RadioButton2->setEnabled(false);
}

bool TEditPDT::answerCheck()
{
    // The check passes once either button is chosen.
    return ui_->RadioButton1->isChecked() || ui_->RadioButton2->isChecked();
}

std::optional<TQuestionEditor::OwnValues> TEditPDT::readOwnInputs()
{
    // Only the answer is saved; there are no K or p columns for this type.
    OwnValues own;
    own.answer = truthAnswer(ui_->RadioButton1->isChecked(), ui_->RadioButton2->isChecked());
    return own;
}
