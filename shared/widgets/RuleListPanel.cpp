// The rule list panel: rows, inputs, add, change, delete and totals.
#include "shared/widgets/RuleListPanel.h"

#include "ui_RuleListPanel.h"

#include "platform/core/Text.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/ItemViews.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Style.h"
#include "shared/rules/BookSources.h"
#include "shared/rules/Lookup.h"
#include "shared/widgets/BookCombos.h"
#include "shared/widgets/ListLook.h"
#include "shared/widgets/MyFormm.h"
#include "shared/widgets/ShellTexts.h"

#include <QSignalBlocker>

namespace {

// The position of each text is the question type code: ruleFromInputs stores ComboBox6's current
// index as QuestionType, and RuleListClick selects that index back, so reordering this list
// changes what stored rules mean.
const QStringList kTypeItems = {
    QStringLiteral("单选题"), QStringLiteral("多选题"), QStringLiteral("判断题"),
    QStringLiteral("改错题"), QStringLiteral("填空题"), QStringLiteral("名词解释"),
    QStringLiteral("简答题"), QStringLiteral("问答题"), QStringLiteral("案例分析题")};
// The same holds for difficulty: the index in this list is the stored Difficulty of a rule.
const QStringList kDifficultyItems = {QStringLiteral("简单"), QStringLiteral("一般"),
                                      QStringLiteral("困难")};

} // namespace

RuleListPanel::RuleListPanel(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::RuleListPanel>())
{
    ui_->setupUi(this);
    QTreeWidget* list = ui_->ListView1;
    // Column 0 is the tick column with an empty text; columns 1 to 6 hold book, speciality, type,
    // difficulty, points each and question count. These design widths are rescaled by
    // ColumnLayout.
    list->setColumnCount(7);
    for (int column = 0; const int width : {18, 150, 80, 70, 50, 50, 50})
        list->setColumnWidth(column++, width);
    platform::applySkin(list, platform::SkinStyle::DeepBlue);
    // The columns are fitted to the list's width.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui_->ComboBox6->addItems(kTypeItems);
    ui_->ComboBox5->addItems(kDifficultyItems);
    // Both combos start blank, so inputsFilled refuses an add until a type and a difficulty are
    // picked.
    ui_->ComboBox6->setCurrentIndex(-1);
    ui_->ComboBox5->setCurrentIndex(-1);
    // Points each (Edit3) and question count (Edit1) take at most three characters.
    for (QLineEdit* box : {ui_->Edit3, ui_->Edit1}) {
        box->setMaxLength(3);
        platform::allowDigitsOnly(box);
    }

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(ui_->Image1, &Button::clicked, this, [this] { AddRuleClick(); });
    connectGuarded(ui_->Image10, &Button::clicked, this, [this] { ChangeRuleClick(); });
    connectGuarded(ui_->Image2, &Button::clicked, this, [this] { DeleteRulesClick(); });
    connectGuarded(ui_->Image16, &Button::clicked, this, [this] { Image16Click(); });
    connectGuarded(ui_->ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    connectGuarded(list, &QTreeWidget::itemClicked, this, [this] { RuleListClick(); });
    // itemChanged fires for any cell, so only the tick column is acted on, and only when rows can
    // be ticked; loads and bulk changes block the list's signals so this runs for single user
    // clicks.
    connect(list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (column == 0 && !viewOnly_)
            platform::guarded(this, [this] { UpdateDeleteButton(); });
    });
}

RuleListPanel::~RuleListPanel() = default;

// Until this runs, form_ is null: book and speciality names come back empty and the combos are not
// filled. The totals label is renamed so that the owner window can find it under its own name.
void RuleListPanel::attach(TMyForm& form, const QString& totalsName)
{
    form_ = &form;
    ui_->Totals->setObjectName(totalsName);
    listlook::prepareList(ui_->ListView1, form);
}

QLabel* RuleListPanel::totalsLabel() const
{
    return ui_->Totals;
}

void RuleListPanel::setViewOnly(bool viewOnly)
{
    viewOnly_ = viewOnly;
    // The edits are made read-only rather than disabled, so their values stay readable; the tick
    // toggle Image16 stays enabled but its handler returns early.
    for (QWidget* input :
         std::initializer_list<QWidget*>{ui_->ComboBox2, ui_->ComboBox4, ui_->ComboBox5,
                                         ui_->ComboBox6, ui_->Image1, ui_->Image2, ui_->Image10})
        input->setEnabled(!viewOnly);
    ui_->Edit3->setReadOnly(viewOnly);
    ui_->Edit1->setReadOnly(viewOnly);
}

void RuleListPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ColumnLayout();
}

void RuleListPanel::Prepare()
{
    // Image10 stays disabled until RuleListClick finds a selected row.
    if (form_)
        form_->ApplyRowHeight(ui_->ListView1);
    ColumnLayout();
    FillBookCombo();
    ui_->Image10->setEnabled(false);
}

void RuleListPanel::FillBookCombo()
{
    if (form_)
        ::FillBookCombo(form_->Conn, ui_->ComboBox2, BookIds, &BookCount);
    // Clearing the selection leaves no book chosen; ComboBox4 is only refilled once a book is
    // picked.
    const QSignalBlocker blocker(ui_->ComboBox2);
    ui_->ComboBox2->setCurrentIndex(-1);
}

void RuleListPanel::Load(const std::vector<ShiJuanGuize>& given)
{
    // Row i of the list and rule i of model_ must always match; both are cleared and filled
    // together, with signals blocked so adding rows does not run the tick handler.
    const QSignalBlocker blocker(ui_->ListView1);
    ui_->ListView1->clear();
    model_.clear();
    for (const ShiJuanGuize& rule : given) {
        const QStringList cells = {
            GetBookName(rule.BookId),         GetSpecialityName(rule.SpecialtyId),
            ruleTypeText(rule.QuestionType),  ruleDifficultyText(rule.Difficulty),
            QString::number(rule.PointsEach), QString::number(rule.QuestionCount)};
        // The row texts come from the stored type and difficulty codes, not from the combos.
        model_.append(rule, cells);
        appendRow(cells);
    }
}

void RuleListPanel::appendRow(const QStringList& cells)
{
    // The leading empty text puts the six cells into columns 1 to 6.
    auto* item = new QTreeWidgetItem(QStringList{QString()} + cells);
    platform::setTickable(item, !viewOnly_);
    ui_->ListView1->addTopLevelItem(item);
}

QString RuleListPanel::GetBookName(const QString& id) const
{
    return form_ ? ::GetBookName(form_->Conn, id) : QString();
}

QString RuleListPanel::GetSpecialityName(const QString& id) const
{
    return form_ ? ::GetSpecialityName(form_->Conn, id) : QString();
}

void RuleListPanel::ComboBox2Change()
{
    // After a book is picked, ComboBox4 and SpecIds are refilled for that book, so SpecIds stays
    // in the combo's order.
    BookComboChange(ui_->ComboBox2, [this](int position) {
        if (form_)
            FillSpecialityCombo(form_->Conn, BookIds.value(position), ui_->ComboBox4, SpecIds);
    });
}

int RuleListPanel::selectedRow() const
{
    const QList<QTreeWidgetItem*> selected = ui_->ListView1->selectedItems();
    // Only the first selected item counts; -1 when nothing is selected.
    return selected.isEmpty() ? -1 : ui_->ListView1->indexOfTopLevelItem(selected.first());
}

void RuleListPanel::RuleListClick()
{
    if (viewOnly_)
        return;
    const int row = selectedRow();
    if (row < 0)
        return;
    const ShiJuanGuize& rule = model_.rules().at(std::size_t(row));
    const qsizetype book = BookIds.indexOf(rule.BookId);
    // A book id missing from BookIds or beyond the combo leaves the book combo as it was.
    if (!rule.BookId.isEmpty() && book >= 0 && book < ui_->ComboBox2->count()) {
        {
            const QSignalBlocker blocker(ui_->ComboBox2);
            ui_->ComboBox2->setCurrentIndex(int(book));
        }
        // The speciality combo is refilled for this book before SpecIds is searched below, since
        // SpecIds only holds the specialities of the book last filled.
        if (form_)
            FillSpecialityCombo(form_->Conn, BookIds.value(book), ui_->ComboBox4, SpecIds);
    }
    const qsizetype speciality = SpecIds.indexOf(rule.SpecialtyId);
    if (!rule.SpecialtyId.isEmpty() && speciality >= 0 && speciality < ui_->ComboBox4->count())
        ui_->ComboBox4->setCurrentIndex(int(speciality));
    // Type and difficulty are stored as combo indexes, so they are selected directly.
    ui_->ComboBox6->setCurrentIndex(rule.QuestionType);
    ui_->ComboBox5->setCurrentIndex(rule.Difficulty);
    ui_->Edit3->setText(QString::number(rule.PointsEach));
    ui_->Edit1->setText(QString::number(rule.QuestionCount));
    ui_->Image10->setEnabled(selectedRow() >= 0);
    UpdateDeleteButton();
}

bool RuleListPanel::inputsFilled()
{
    // Every combo and edit must be non-blank once trailing spaces are cut; the first blank one
    // shows the warning and stops the check, while a text such as "0" passes.
    for (const QString& text : {ui_->ComboBox2->currentText(), ui_->ComboBox4->currentText(),
                                ui_->ComboBox5->currentText(), ui_->ComboBox6->currentText(),
                                ui_->Edit3->text(), ui_->Edit1->text()}) {
        if (platform::trimTrailing(text).isEmpty()) {
            systemMessage(this, QStringLiteral("数据填写不正确，请检查！"),
                          platform::MB_OK | platform::MB_ICONWARNING);
            return false;
        }
    }
    return true;
}

ShiJuanGuize RuleListPanel::ruleFromInputs() const
{
    ShiJuanGuize rule;
    // QStringList::value gives an empty id when the index is -1 or out of range.
    rule.BookId = BookIds.value(ui_->ComboBox2->currentIndex());
    rule.SpecialtyId = SpecIds.value(ui_->ComboBox4->currentIndex());
    rule.QuestionType = ui_->ComboBox6->currentIndex();
    rule.Difficulty = ui_->ComboBox5->currentIndex();
    // toInt gives 0 for text that is not a number.
    rule.PointsEach = ui_->Edit3->text().toInt();
    rule.QuestionCount = ui_->Edit1->text().toInt();
    return rule;
}

QStringList RuleListPanel::cellsFromInputs(const ShiJuanGuize& rule) const
{
    // Unlike Load, the type and difficulty texts are taken from the combos as shown.
    return {GetBookName(rule.BookId),
            GetSpecialityName(rule.SpecialtyId),
            platform::trimTrailing(ui_->ComboBox6->currentText()),
            platform::trimTrailing(ui_->ComboBox5->currentText()),
            platform::trimTrailing(ui_->Edit3->text()),
            platform::trimTrailing(ui_->Edit1->text())};
}

void RuleListPanel::AddRuleClick()
{
    if (inputsFilled()) {
        const ShiJuanGuize rule = ruleFromInputs();
        const QStringList cells = cellsFromInputs(rule);
        model_.append(rule, cells);
        const QSignalBlocker blocker(ui_->ListView1);
        appendRow(cells);
    }
    // Totals and column layout are refreshed even when the inputs were refused.
    ShowRuleTotals();
}

void RuleListPanel::ChangeRuleClick()
{
    const int row = selectedRow();
    // With no row selected nothing changes, and the totals are not refreshed.
    if (row < 0)
        return;
    if (inputsFilled()) {
        const ShiJuanGuize rule = ruleFromInputs();
        const QStringList cells = cellsFromInputs(rule);
        model_.replace(row, rule, cells);
        const QSignalBlocker blocker(ui_->ListView1);
        QTreeWidgetItem* item = ui_->ListView1->topLevelItem(row);
        // Cells go to columns 1 to 6; the tick in column 0 is kept.
        for (int column = 0; column < cells.size(); ++column)
            item->setText(column + 1, cells[column]);
    }
    ShowRuleTotals();
}

void RuleListPanel::DeleteRulesClick()
{
    if (platform::messageBox(this, QStringLiteral("是否删除指定的数据？"),
                             QStringLiteral("删除数据"),
                             platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES) {
        QTreeWidget* list = ui_->ListView1;
        const QSignalBlocker blocker(list);
        // Walking from the last row down keeps the indexes of rows not yet visited valid; model_
        // loses the same index, so list and model stay aligned.
        for (int row = list->topLevelItemCount() - 1; row >= 0; --row) {
            if (list->topLevelItem(row)->checkState(0) == Qt::Checked) {
                delete list->takeTopLevelItem(row);
                model_.remove(row);
            }
        }
    }
    ShowRuleTotals();
}

void RuleListPanel::Image16Click()
{
    if (viewOnly_)
        return;
    {
        const QSignalBlocker blocker(ui_->ListView1);
        // Signals are blocked while every tick is inverted, so the delete button is set once
        // afterwards instead of once per row.
        listlook::toggleChecks(ui_->ListView1);
    }
    UpdateDeleteButton();
}

void RuleListPanel::UpdateDeleteButton()
{
    // Deleting is offered only when the list is editable and at least one row is ticked.
    ui_->Image2->setEnabled(!viewOnly_ && listlook::anyChecked(ui_->ListView1));
}

void RuleListPanel::ShowRuleTotals()
{
    // The totals come from model_, not from the row texts.
    ui_->Totals->setText(ruleTotalsText(model_.questionTotal(), model_.pointTotal()));
    ColumnLayout();
}

void RuleListPanel::ColumnLayout()
{
    // Captions COL1 to COL6 follow the six data columns, while column 0 keeps its width as the
    // tick column.
    listlook::rescaleColumns(ui_->ListView1,
                             {ui_->COL1, ui_->COL2, ui_->COL3, ui_->COL4, ui_->COL5, ui_->COL6},
                             listlook::ColumnLayout::CheckColumn);
}
