// The single-choice editor window.
#include "questions/EditDanxuan.h"

#include "ui_EditDanxuan.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "questions/rules/QuestionAnswers.h"

namespace {

// These are options A to F in order; index i pairs with column K<i> and with the mark at the same
// index.
QList<QLineEdit*> optionBoxes(const Ui::TEditDXT& ui)
{
    return {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6};
}

// The radio buttons are in the same order as optionBoxes, so mark i belongs to option i.
QList<QRadioButton*> correctMarks(const Ui::TEditDXT& ui)
{
    return {ui.RadioButton1, ui.RadioButton2, ui.RadioButton3,
            ui.RadioButton4, ui.RadioButton5, ui.RadioButton6};
}

// Holds one flag per radio button, in option order, for the check and the saved answer.
QList<bool> marksOf(const Ui::TEditDXT& ui)
{
    QList<bool> marks;
    for (const QRadioButton* mark : correctMarks(ui))
        marks << mark->isChecked();
    return marks;
}

} // namespace

TEditDXT::TEditDXT(QWidget* parent) : TQuestionEditor(parent), ui_(std::make_unique<Ui::TEditDXT>())
{
    ui_->setupUi(this);
    // The frame takes the shared widgets: the question text, the difficulty combo and the other
    // form widgets.
    setUpFrame({ui_->RichEdit1, ui_->ComboBox1, ui_->Image1, ui_->Image2, ui_->Image4, ui_->Image5,
                ui_->Image6});
}

TEditDXT::~TEditDXT() = default;

QString TEditDXT::typeCode() const
{
    // The type code is stored as text in the question row.
    return QStringLiteral("0");
}

void TEditDXT::showOwnColumns(const db::Query& row)
{
    const QList<QLineEdit*> boxes = optionBoxes(*ui_);
    for (int index = 0; index < boxes.size(); ++index)
        showStored(boxes[index], row.text(QStringLiteral("K%1").arg(index)));
    // Only marked buttons are set and unmarked ones are left alone. The loop reads six entries, so
    // singleChoiceMarks must give at least six.
    const QList<bool> marks = singleChoiceMarks(row.text(QStringLiteral("答案")));
    const QList<QRadioButton*> buttons = correctMarks(*ui_);
    for (int index = 0; index < buttons.size(); ++index) {
        if (marks[index])
            buttons[index]->setChecked(true);
    }
}

void TEditDXT::lockOwnInputs()
{
    for (QLineEdit* box : optionBoxes(*ui_))
        box->setReadOnly(true);
    for (QRadioButton* mark : correctMarks(*ui_))
        mark->setEnabled(false);
}

bool TEditDXT::CheckAnswerFields()
{
    // The raw option texts go to checkSingleChoice, which decides whether the options and marks
    // make a valid question.
    QStringList options;
    for (const QLineEdit* box : optionBoxes(*ui_))
        options << box->text();
    return checkSingleChoice({options, marksOf(*ui_)});
}

bool TEditDXT::answerCheck()
{
    // The frame's check uses the same rule as the public CheckAnswerFields.
    return CheckAnswerFields();
}

std::optional<TQuestionEditor::OwnValues> TEditDXT::readOwnInputs()
{
    OwnValues own;
    const QList<QLineEdit*> boxes = optionBoxes(*ui_);
    // This pairs columns K0 to K5 with the option texts, each trimmed at its end.
    for (int index = 0; index < boxes.size(); ++index) {
        own.columns << QStringLiteral("K%1").arg(index);
        own.values << platform::trimTrailing(boxes[index]->text());
    }
    // The stored answer is built from the marks alone.
    own.answer = singleChoiceAnswer(marksOf(*ui_));
    return own;
}
