// The multiple-choice editor window.
#include "questions/EditDuoXTM.h"

#include "ui_EditDuoXTM.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "questions/rules/QuestionAnswers.h"

namespace {

// These are options A to F; index i pairs with column K<i> and with the tick box at the same
// index.
QList<QLineEdit*> optionBoxes(const Ui::TEditDuoXT& ui)
{
    return {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6};
}

// The tick boxes are in option order, so tick i marks option i as correct.
QList<QCheckBox*> correctMarks(const Ui::TEditDuoXT& ui)
{
    return {ui.CheckBox1, ui.CheckBox2, ui.CheckBox3, ui.CheckBox4, ui.CheckBox5, ui.CheckBox6};
}

// Holds one flag per tick box, in option order, used both to check and to build the answer.
QList<bool> marksOf(const Ui::TEditDuoXT& ui)
{
    QList<bool> marks;
    for (const QCheckBox* mark : correctMarks(ui))
        marks << mark->isChecked();
    return marks;
}

} // namespace

TEditDuoXT::TEditDuoXT(QWidget* parent)
    : TQuestionEditor(parent), ui_(std::make_unique<Ui::TEditDuoXT>())
{
    ui_->setupUi(this);
    // The frame gets the question text, difficulty combo and other shared widgets.
    setUpFrame({ui_->RichEdit1, ui_->ComboBox1, ui_->Image1, ui_->Image2, ui_->Image4, ui_->Image5,
                ui_->Image6});
}

TEditDuoXT::~TEditDuoXT() = default;

QString TEditDuoXT::typeCode() const
{
    // The type code is stored as text.
    return QStringLiteral("1");
}

void TEditDuoXT::showOwnColumns(const db::Query& row)
{
    const QList<QLineEdit*> boxes = optionBoxes(*ui_);
    for (int index = 0; index < boxes.size(); ++index)
        showStored(boxes[index], row.text(QStringLiteral("K%1").arg(index)));
    // Every tick is set from the stored marks, which clears the unmarked ones. multipleChoiceMarks
    // must give at least six entries.
    const QList<bool> marks = multipleChoiceMarks(row.text(QStringLiteral("答案")));
    const QList<QCheckBox*> ticks = correctMarks(*ui_);
    for (int index = 0; index < ticks.size(); ++index)
        ticks[index]->setChecked(marks[index]);
}

void TEditDuoXT::lockOwnInputs()
{
    for (QLineEdit* box : optionBoxes(*ui_))
        box->setReadOnly(true);
    for (QCheckBox* mark : correctMarks(*ui_))
        mark->setEnabled(false);
}

bool TEditDuoXT::CheckAnswerFields()
{
    // The untrimmed option texts and the ticks go to checkMultipleChoice.
    QStringList options;
    for (const QLineEdit* box : optionBoxes(*ui_))
        options << box->text();
    return checkMultipleChoice({options, marksOf(*ui_)});
}

bool TEditDuoXT::answerCheck()
{
    // The frame's check and the public CheckAnswerFields share one rule.
    return CheckAnswerFields();
}

std::optional<TQuestionEditor::OwnValues> TEditDuoXT::readOwnInputs()
{
    OwnValues own;
    const QList<QLineEdit*> boxes = optionBoxes(*ui_);
    // Columns K0 to K5 get the option texts trimmed at the end.
    for (int index = 0; index < boxes.size(); ++index) {
        own.columns << QStringLiteral("K%1").arg(index);
        own.values << platform::trimTrailing(boxes[index]->text());
    }
    // The answer string comes from the ticks through multipleChoiceAnswer.
    own.answer = multipleChoiceAnswer(marksOf(*ui_));
    return own;
}
