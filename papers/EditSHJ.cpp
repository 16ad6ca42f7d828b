// The paper editor window.
#include "papers/EditSHJ.h"

#include "ui_EditFenshuM.h"
#include "ui_EditSHJ.h"

#include "papers/EditFenshuM.h"
#include "papers/PaperExport.h"
#include "papers/Pickers.h"
#include "papers/ViewShiJuanM.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/MessageBox.h"
#include "shared/rules/QuestionDraw.h"
#include "shared/rules/RecordId.h"
#include "shared/widgets/BookCombos.h"
#include "shared/widgets/ListLook.h"
#include "shared/widgets/NodeData.h"
#include "shared/widgets/SaveReport.h"
#include "shared/widgets/ShellTexts.h"
#include "shared/widgets/WindowColours.h"

#include <QTimer>

namespace {

// The refusal is shared by readHeader and PickQuestionsByCondition.
const QString kRefusal = QStringLiteral("数据填写不正确，请检查！");
// Column 0 holds only the tick. Columns 1 to 11 hold the PaperRow cells, and 分数 is the last of
// them.
constexpr int kPointsColumn = 11;

// Whole number in a box; none for an empty box or other text.
std::optional<int> numberIn(const QLineEdit* box)
{
    bool ok = false;
    // Surrounding blanks are ignored. " 5 " gives 5, while "" or "5a" gives none.
    const int value = box->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

TEditShijuan::TEditShijuan(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TEditShijuan>()), timer_(new QTimer(this))
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    fillBackground(this, WindowColour::White);

    QTreeWidget* list = ui_->ListView1;
    listlook::prepareList(list, *this);
    // Check column, 题型 and 内容, then 答案 and A to G sharing equally what those and 分数
    // leave of the list's design width, then 分数.
    const int shared = (list->width() - (18 + 50 + 240 + 40)) / 8;
    // With a design width of 700, shared is (700 − 348) / 8 = 44. The twelve widths are then 18,
    // 50, 240, eight columns of 44, and 40.
    QList<int> widths = {18, 50, 240};
    widths << QList<int>(8, shared) << 40;
    for (int column = 0; column < widths.size(); ++column)
        list->setColumnWidth(column, widths[column]);
    // The count and points boxes are totals, written only by UpdatePaperTotals.
    ui_->Edit4->setReadOnly(true);
    ui_->Edit5->setReadOnly(true);
    // The type and difficulty conditions start unchosen. Left that way, PickQuestionsByCondition
    // sends their index as "-1".
    for (QComboBox* combo : {ui_->ComboBox5, ui_->ComboBox6})
        combo->setCurrentIndex(-1);
    for (QLineEdit* box : {ui_->Edit3, ui_->Edit1, ui_->Edit4, ui_->Edit5})
        platform::allowDigitsOnly(box);
    // FormShow starts this one-shot timer, so the columns are laid out again 100 ms after an
    // existing paper is shown.
    timer_->setSingleShot(true);
    timer_->setInterval(100);

    using Button = platform::PictureButton;
    // The helper binds each picture button's click to a member handler through connectGuarded.
    const auto onClick = [this](Button* button, void (TEditShijuan::*handler)()) {
        platform::connectGuarded(button, &Button::clicked, this,
                                 [this, handler] { (this->*handler)(); });
    };
    onClick(ui_->Image4, &TEditShijuan::PickQuestionsByCondition);
    onClick(ui_->Image5, &TEditShijuan::Image5Click);
    onClick(ui_->Image10, &TEditShijuan::Image10Click);
    onClick(ui_->Image6, &TEditShijuan::Image6Click);
    onClick(ui_->Image8, &TEditShijuan::Image8Click);
    onClick(ui_->Image7, &TEditShijuan::Image7Click);
    onClick(ui_->Image9, &TEditShijuan::Image9Click);
    onClick(ui_->Image1, &TEditShijuan::Image1Click);
    onClick(ui_->Image2, &TEditShijuan::Image2Click);
    onClick(ui_->Image16, &TEditShijuan::Image16Click);
    platform::connectGuarded(ui_->ComboBox1, &QComboBox::activated, this,
                             [this] { ComboBox1Change(); });
    platform::connectGuarded(ui_->ComboBox2, &QComboBox::activated, this,
                             [this] { ComboBox2Change(); });
    platform::connectGuarded(list, &QTreeWidget::itemSelectionChanged, this,
                             [this] { ListView1Click(); });
    connect(list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        // itemChanged fires for any cell. Only a tick change in column 0 can change whether the
        // delete button applies.
        if (column == 0)
            platform::guarded(this, [this] { UpdateDeleteButton(); });
    });
    platform::connectGuarded(list, &QTreeWidget::itemDoubleClicked, this,
                             [this] { ListView1DblClick(); });
    platform::connectGuarded(timer_, &QTimer::timeout, this, [this] { LayoutQuestionColumns(); });
}

TEditShijuan::~TEditShijuan() = default;

void TEditShijuan::FormResize()
{
    LayoutQuestionColumns();
}

void TEditShijuan::FormShow()
{
    ApplyRowHeight(ui_->ListView1);
    ui_->Image10->setEnabled(false);
    UpdateDeleteButton();
    if (!connected())
        return;
    if (EditorMode == ::EditorMode::Add) {
        // A paper that does not yet exist has nothing to save a copy of, so 另存 is hidden.
        ui_->Image9->hide();
        fillBookLists();
        ui_->DateTimePicker1->setDate(platform::today());
        LayoutQuestionColumns();
        return;
    }
    try {
        db::Query paper(*Conn, QStringLiteral("select * from 试卷 where ID = ?"), {PaperId});
        if (paper.next()) {
            ui_->Edit2->setText(paper.text(QStringLiteral("名称")));
            // The book and speciality keys are kept so that fillBookLists and
            // fillPaperSpecialities can select them.
            PaperBookId = paper.text(QStringLiteral("书本ID"));
            PaperSpecialityId = paper.text(QStringLiteral("专业ID"));
            const QDate date =
                QDate::fromString(paper.text(QStringLiteral("日期")), QStringLiteral("yyyy-MM-dd"));
            // A missing or malformed date falls back to today.
            ui_->DateTimePicker1->setDate(date.isValid() ? date : platform::today());
        }
    } catch (const db::Error&) {
        // The header stays empty.
    }
    // The lock comes before the combos are filled, so the paper's book and speciality still show
    // in the disabled combos.
    if (EditorMode == ::EditorMode::View)
        enterViewMode();
    fillBookLists();
    FillQuestionList(PaperId);
    timer_->start();
}

void TEditShijuan::enterViewMode()
{
    for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4, ui_->Edit5})
        box->setReadOnly(true);
    const QList<QWidget*> inputs = {ui_->ComboBox1,      ui_->ComboBox2, ui_->ComboBox3,
                                    ui_->ComboBox4,      ui_->ComboBox5, ui_->ComboBox6,
                                    ui_->DateTimePicker1};
    for (QWidget* input : inputs)
        input->setEnabled(false);
    for (QWidget* button : {ui_->Image9, ui_->Image5, ui_->Image10, ui_->Image6, ui_->Image4})
        button->hide();
    // The list moves up over the condition area.
    const QRect frame = ui_->Shape9->geometry();
    // The list starts just under Panel11 and ends 5 px above the totals. With a frame top of 100,
    // a panel 30 high and Edit4 at y 500, the list runs from 130 and is 365 high.
    const int top = frame.top() + ui_->Panel11->height();
    ui_->Panel11->setGeometry(frame.left(), frame.top(), frame.width(), ui_->Panel11->height());
    ui_->ListView1->setGeometry(frame.left(), top, frame.width(), ui_->Edit4->y() - 5 - top);
    ui_->Panel11->raise();
    ui_->ListView1->raise();
    ui_->Label6->setText(QStringLiteral("试题列表"));
    LayoutQuestionColumns();
}

void TEditShijuan::fillBookLists()
{
    // chosen is the position of the paper's book. It is -1 for a new paper or an unknown book, and
    // then no specialities are read.
    const int chosen = FillBookCombo(Conn, ui_->ComboBox1, BookIds, &BookCount,
                                     {.twin = ui_->ComboBox2, .chosenKey = PaperBookId});
    // The condition book starts unchosen, and so do its specialities.
    ui_->ComboBox2->setCurrentIndex(-1);
    ui_->ComboBox1->setCurrentIndex(chosen);
    if (chosen >= 0)
        fillPaperSpecialities(chosen);
}

void TEditShijuan::fillPaperSpecialities(int position)
{
    try {
        FillSpecialityCombo(Conn, BookIds.value(position), ui_->ComboBox3, SpecIds);
    } catch (const db::Error&) {
        // The specialities read before the error stay.
    }
    // indexOf gives -1 when the paper's speciality is not among those read, which leaves nothing
    // selected.
    ui_->ComboBox3->setCurrentIndex(int(SpecIds.indexOf(PaperSpecialityId)));
}

void TEditShijuan::ComboBox1Change()
{
    BookComboChange(ui_->ComboBox1, [this](int position) { fillPaperSpecialities(position); });
}

void TEditShijuan::ComboBox2Change()
{
    // The condition book fills only the condition specialities, and they start unchosen.
    BookComboChange(ui_->ComboBox2, [this](int position) {
        try {
            FillSpecialityCombo(Conn, BookIds.value(position), ui_->ComboBox4, ConditionSpecIds);
        } catch (const db::Error&) {
            // The specialities read before the error stay.
        }
        ui_->ComboBox4->setCurrentIndex(-1);
    });
}

QTreeWidgetItem* TEditShijuan::itemOf(const PaperRow& row) const
{
    auto* item = new QTreeWidgetItem;
    // View-mode rows have no tick box. Editable rows start unticked, which fires itemChanged
    // unless the list's signals are blocked.
    if (EditorMode == ::EditorMode::View) {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    setRow(item, row);
    return item;
}

void TEditShijuan::setRow(QTreeWidgetItem* item, const PaperRow& row) const
{
    const QStringList cells = row.cells();
    // Column 0 is blank. The cells fill columns 1 to 11, and the question id goes into node data.
    item->setText(0, QString());
    for (int k = 0; k < cells.size(); ++k)
        item->setText(k + 1, cells[k]);
    setNodeData(item, row.QuestionId);
}

// Rows reads back the same columns setRow writes, so any points edited in the list are carried
// into saving, totals and preview.
std::vector<PaperRow> TEditShijuan::Rows() const
{
    std::vector<PaperRow> rows;
    QTreeWidget* list = ui_->ListView1;
    for (int index = 0; index < list->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* item = list->topLevelItem(index);
        QStringList cells;
        for (int k = 1; k <= kPointsColumn; ++k)
            cells << item->text(k);
        rows.push_back(PaperRow::fromCells(nodeData(item).Id, cells));
    }
    return rows;
}

void TEditShijuan::SetRows(const std::vector<PaperRow>& rows)
{
    // With signals blocked, adding ticked rows does not call UpdateDeleteButton once per row.
    const QSignalBlocker blocker(ui_->ListView1);
    ui_->ListView1->clear();
    for (const PaperRow& row : rows)
        ui_->ListView1->addTopLevelItem(itemOf(row));
}

void TEditShijuan::FillQuestionList(const QString& paperId)
{
    if (!connected())
        return;
    {
        const QSignalBlocker blocker(ui_->ListView1);
        ui_->ListView1->clear();
    }
    std::vector<PaperRow> rows;
    try {
        // After a read error the list stays empty, and RecordTotal and the totals are left as they
        // were.
        rows = loadPaperRows(*Conn, paperId);
    } catch (const db::Error&) {
        return;
    }
    RecordTotal = int(rows.size());
    // An empty paper also leaves the totals and the delete button as they were.
    if (rows.empty())
        return;
    SetRows(rows);
    UpdateDeleteButton();
    UpdatePaperTotals();
}

void TEditShijuan::UpdatePaperTotals()
{
    // The totals are recomputed from the whole list on every call.
    const PaperTotals totals = totalsOf(Rows());
    ui_->Edit4->setText(QString::number(totals.Count));
    ui_->Edit5->setText(QString::number(totals.Points));
}

void TEditShijuan::UpdateDeleteButton()
{
    ui_->Image6->setEnabled(listlook::anyChecked(ui_->ListView1));
}

void TEditShijuan::LayoutQuestionColumns()
{
    listlook::rescaleColumns(ui_->ListView1,
                             {ui_->COL1, ui_->COL2, ui_->COL3, ui_->COL4, ui_->COL5, ui_->COL6,
                              ui_->COL7, ui_->COL8, ui_->COL9, ui_->COL10, ui_->COL11},
                             listlook::ColumnLayout::CheckColumn);
}

void TEditShijuan::ListView1Click()
{
    // The replace button works on the first selected row, so it is enabled only while something is
    // selected.
    ui_->Image10->setEnabled(!ui_->ListView1->selectedItems().isEmpty());
    UpdateDeleteButton();
}

void TEditShijuan::Image16Click()
{
    if (EditorMode != ::EditorMode::View) {
        // Signals are blocked during the toggle, and the button state is updated once afterwards.
        const QSignalBlocker blocker(ui_->ListView1);
        listlook::toggleChecks(ui_->ListView1);
    }
    UpdateDeleteButton();
}

void TEditShijuan::ListView1DblClick()
{
    const QList<QTreeWidgetItem*> selected = ui_->ListView1->selectedItems();
    if (!selected.isEmpty()) {
        QTreeWidgetItem* item = selected.first();
        TEditFenshu dialog;
        Ui::TEditFenshu& points = dialog.ui();
        // The dialog shows 内容 and 答案 from columns 2 and 3 and the options A to G from columns 4 to
        // 10. Only the points come back, and only outside view mode.
        points.Memo1->setPlainText(item->text(2));
        points.Memo2->setPlainText(item->text(3));
        const QList<QLineEdit*> options = {points.Edita, points.Editb, points.Editc, points.Editd,
                                           points.Edite, points.Editf, points.Editg};
        for (int k = 0; k < options.size(); ++k)
            options[k]->setText(item->text(4 + k));
        dialog.Points = item->text(kPointsColumn).trimmed().toInt();
        dialog.ShowModal();
        if (EditorMode != ::EditorMode::View)
            item->setText(kPointsColumn, QString::number(dialog.Points));
    }
    // The totals are refreshed even when nothing was selected.
    UpdatePaperTotals();
}

void TEditShijuan::Image6Click()
{
    if (platform::messageBox(this, QStringLiteral("是否删除指定的数据？"),
                             QStringLiteral("删除数据"),
                             platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    QTreeWidget* list = ui_->ListView1;
    {
        const QSignalBlocker blocker(list);
        // Ticked rows are deleted from the end backwards, so the indices still to be visited stay
        // valid.
        for (int index = list->topLevelItemCount() - 1; index >= 0; --index) {
            if (list->topLevelItem(index)->checkState(0) == Qt::Checked)
                delete list->takeTopLevelItem(index);
        }
    }
    UpdateDeleteButton();
    UpdatePaperTotals();
}

bool TEditShijuan::readHeader(PaperHeader& header)
{
    header.Name = platform::trimTrailing(ui_->Edit2->text());
    header.date = ui_->DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    const int book = ui_->ComboBox1->currentIndex();
    const int speciality = ui_->ComboBox3->currentIndex();
    header.BookId = BookIds.value(book);
    header.specialityId = SpecIds.value(speciality);
    // A name, a book and a speciality are all needed, and every row's points must pass
    // isSavablePoints. A single refusal covers any of these failures.
    bool savable =
        !header.Name.isEmpty() && !header.BookId.isEmpty() && !header.specialityId.isEmpty();
    for (const PaperRow& row : Rows())
        savable = savable && isSavablePoints(row.Points);
    if (!savable)
        systemMessage(kRefusal, platform::MB_OK | platform::MB_ICONWARNING);
    return savable;
}

void TEditShijuan::Image1Click()
{
    SavePaper();
}

void TEditShijuan::SavePaper()
{
    if (!connected())
        return;
    if (EditorMode == ::EditorMode::View) {
        close();
        return;
    }
    // A new paper goes through the same path as 另存 and gets a fresh id.
    if (EditorMode == ::EditorMode::Add) {
        saveAsNew(QStringLiteral("添加"));
        return;
    }
    PaperHeader header;
    if (!readHeader(header))
        return;
    const QString operation = QStringLiteral("修改");
    bool written = false;
    try {
        // A database error counts as not written and is reported the same way as a false result.
        written = updatePaper(*Conn, PaperId, header, EmpNo, Rows());
    } catch (const db::Error&) {
        written = false;
    }
    reportSave(this, operation, written ? 1 : 0);
}

void TEditShijuan::saveAsNew(const QString& operation)
{
    PaperHeader header;
    if (!readHeader(header))
        return;
    bool written = false;
    try {
        // Each call writes under a new id. 另存 on an existing paper therefore adds a copy, and
        // PaperId still names the original.
        insertPaper(*Conn, NewRecordId(), header, EmpNo, Rows());
        written = true;
    } catch (const db::Error&) {
        written = false;
    }
    reportSave(this, operation, written ? 1 : 0);
}

void TEditShijuan::Image9Click()
{
    if (!connected())
        return;
    saveAsNew(QStringLiteral("另存"));
}

void TEditShijuan::Image2Click()
{
    close();
}

void TEditShijuan::PickQuestionsByCondition()
{
    if (!connected())
        return;
    const int book = chosenItem(ui_->ComboBox2);
    const int speciality = chosenItem(ui_->ComboBox4);
    const QString bookKey = book >= 0 ? BookIds.value(book) : QString();
    const QString specialityKey = speciality >= 0 ? ConditionSpecIds.value(speciality) : QString();
    const QString type = QString::number(ui_->ComboBox6->currentIndex());
    const QString difficulty = QString::number(ui_->ComboBox5->currentIndex());
    // If either box is empty or not a whole number, the click does nothing. If both are numbers
    // but one is below 1, or no book or speciality is chosen, the refusal is shown. For example,
    // "" returns silently, while "0" is refused.
    const std::optional<int> points = numberIn(ui_->Edit3);
    const std::optional<int> wanted = numberIn(ui_->Edit1);
    if (!points || !wanted)
        return;
    if (bookKey.isEmpty() || specialityKey.isEmpty() || *wanted < 1 || *points < 1) {
        systemMessage(kRefusal, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    std::vector<DrawnQuestion> drawn;
    try {
        // The draw uses the speciality, type, difficulty and count. The book key is only checked
        // for presence. Each drawn question gets the points from Edit3.
        drawn = drawQuestions(*Conn, {specialityKey, type, difficulty, *wanted});
    } catch (const db::Error&) {
        return;
    }
    if (drawn.empty())
        return; // the totals stay as they were
    {
        const QSignalBlocker blocker(ui_->ListView1);
        for (const DrawnQuestion& question : drawn)
            ui_->ListView1->addTopLevelItem(itemOf(rowOfDrawn(question, *points)));
    }
    LayoutQuestionColumns();
    UpdatePaperTotals();
}

int TEditShijuan::selectedTypeIndex() const
{
    const QList<QTreeWidgetItem*> selected = ui_->ListView1->selectedItems();
    if (selected.isEmpty())
        return 0;
    // The type of the first selected row, read from column 1. An unknown type (negative) or no
    // selection gives 0.
    return std::max(0, paperTypeIndex(selected.first()->text(1)));
}

void TEditShijuan::Image5Click()
{
    TAddSHT picker;
    picker.QuestionType = selectedTypeIndex();
    HandOverTo(picker);
    picker.ShowModal();
    if (!picker.ChosenIds.isEmpty()) {
        // ChosenIds is a comma-separated list. Each id adds one row with PointsEach, and an id
        // that reads no row is skipped.
        for (const QString& id : picker.ChosenIds.split(QLatin1Char(',')))
            AppendQuestionRow(id, picker.PointsEach);
    }
    LayoutQuestionColumns();
    UpdatePaperTotals();
}

void TEditShijuan::AppendQuestionRow(const QString& id, int points)
{
    if (!connected())
        return;
    std::optional<PaperRow> row;
    try {
        row = readQuestionRow(*Conn, id, points);
    } catch (const db::Error&) {
        return;
    }
    if (!row)
        return;
    const QSignalBlocker blocker(ui_->ListView1);
    ui_->ListView1->addTopLevelItem(itemOf(*row));
}

void TEditShijuan::Image10Click()
{
    const QList<QTreeWidgetItem*> selected = ui_->ListView1->selectedItems();
    if (!connected() || selected.isEmpty())
        return;
    QTreeWidgetItem* item = selected.first();
    TTiHhuanST picker;
    picker.QuestionType = selectedTypeIndex();
    HandOverTo(picker);
    // The picker starts with the row's current points.
    picker.PointsEach = item->text(kPointsColumn).trimmed().toInt();
    picker.ShowModal();
    if (!picker.ChosenIds.isEmpty()) {
        std::optional<PaperRow> row;
        try {
            // ChosenIds is read as a single id here. The selected row is rewritten in place,
            // keeping its tick and position.
            row = readQuestionRow(*Conn, picker.ChosenIds, picker.PointsEach);
        } catch (const db::Error&) {
            return;
        }
        if (!row)
            return;
        const QSignalBlocker blocker(ui_->ListView1);
        setRow(item, *row);
    }
    LayoutQuestionColumns();
    UpdatePaperTotals();
}

void TEditShijuan::Image8Click()
{
    std::vector<PaperRow> rows = Rows();
    if (rows.empty())
        return;
    // The preview works on a copy of the rows, which replaces the list only when previewPaper
    // returns true.
    if (previewPaper(*this, ui_->Edit2->text(), EditorMode, rows, {}))
        SetRows(rows);
    LayoutQuestionColumns();
    UpdatePaperTotals();
}

void TEditShijuan::Image7Click()
{
    // ExportPaperToWord: reads the rows, the name and 导出答案; the editor stays as it is.
    ExportPaperToWord(this, ui_->Edit2->text(), Rows(), ui_->CheckBox1->isChecked());
}
