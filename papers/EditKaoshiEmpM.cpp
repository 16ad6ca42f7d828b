// The exam-paper dialog window.
#include "papers/EditKaoshiEmpM.h"

#include "ui_EditKaoshiEmpM.h"

#include "papers/EditSuijiShijuanM.h"
#include "papers/rules/PlanPapers.h"
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/ItemViews.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Style.h"
#include "shared/rules/RandomDraw.h"
#include "shared/rules/RecordId.h"
#include "shared/widgets/BookCombos.h"
#include "shared/widgets/ListLook.h"
#include "shared/widgets/NodeData.h"
#include "shared/widgets/ShellTexts.h"
#include "shared/widgets/UnitTree.h"

#include <QHeaderView>
#include <QSet>
#include <QSignalBlocker>

namespace {

// The columns come in the order person number, name and unit name, and the queries read them by
// position 0, 1 and 2. The text already has a where clause, so each caller adds its filters with "
// and".
const QString kPersonsWithUnits =
    QStringLiteral("select 人员.人员编号, 人员.姓名, 部门单位.单位名称 from 人员, 部门单位 "
                   "where 部门单位.单位编号 = 人员.所属单位");
// The unit itself and every unit whose code begins with its code; binds the code twice.
const QString kInBranch = QStringLiteral(" and substr(人员.所属单位, 1, length(?)) = ?");

// Both lists show this caption, and move copies it as it is. For example, name 张三 in unit 财务科
// gives "张三   [财务科]".
QString personCaption(const QString& name, const QString& unitName)
{
    return name + QStringLiteral("   [") + unitName + QStringLiteral("]");
}

// Used with like, so "张" becomes "%张%" and matches any name that contains it. An empty search box
// gives "%%", which matches every name.
QString addWildcards(const QString& text)
{
    return QStringLiteral("%") + text + QStringLiteral("%");
}

} // namespace

TEditKaoshiEmp::TEditKaoshiEmp(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TEditKaoshiEmp>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Both lists have one stretched column that holds the person caption, and the person id rides
    // in each row's node data.
    for (QTreeWidget* list : {ui_->ListView1, ui_->ListView2}) {
        listlook::prepareList(list, *this);
        list->setColumnCount(1);
        list->header()->setStretchLastSection(true);
    }
    platform::applySkin(ui_->ListView1, platform::SkinStyle::DeepBlue);
    for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4})
        platform::allowDigitsOnly(box);
    // The rule button stays hidden until ComboBox2Change finds a drawn paper.
    ui_->Image7->setVisible(false);

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    // activated fires only on a user's choice. When FormShow sets the source in code, it calls
    // ComboBox2Change itself.
    connectGuarded(ui_->ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    connectGuarded(ui_->ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connectGuarded(ui_->Image9, &Button::clicked, this, [this] { Image9Click(); });
    connectGuarded(ui_->Image4, &Button::clicked, this, [this] { Image4Click(); });
    connectGuarded(ui_->Image5, &Button::clicked, this, [this] { PickRandomPersons(); });
    connectGuarded(ui_->Image6, &Button::clicked, this, [this] { Image6Click(); });
    connectGuarded(ui_->Image7, &Button::clicked, this, [this] { Image7Click(); });
    connectGuarded(ui_->Image1, &Button::clicked, this, [this] { Image1Click(); });
    connectGuarded(ui_->Image2, &Button::clicked, this, [this] { Image2Click(); });
    connectGuarded(ui_->ListView1, &QTreeWidget::itemDoubleClicked, this,
                   [this] { ListView1DblClick(); });
    connectGuarded(ui_->ListView2, &QTreeWidget::itemDoubleClicked, this,
                   [this] { ListView2DblClick(); });
    connectGuarded(ui_->CheckBox3, &QCheckBox::clicked, this, [this] { CheckBox3Click(); });
    connectGuarded(ui_->CheckBox4, &QCheckBox::clicked, this, [this] { CheckBox4Click(); });
}

TEditKaoshiEmp::~TEditKaoshiEmp() = default;

void TEditKaoshiEmp::FormShow()
{
    const bool viewing = EditorMode == EditorMode::View;
    ApplyRowHeight(ui_->ListView1);
    ApplyRowHeight(ui_->ListView2);
    // A new paper starts as a stored paper (source item 0), with no persons and no values filled
    // in.
    if (EditorMode == EditorMode::Add) {
        BuildUnitTree(*this, {.combo = ui_->ComboBox1});
        FillPaperCombo();
        {
            const QSignalBlocker blocker(ui_->ComboBox2);
            ui_->ComboBox2->setCurrentIndex(0);
        }
        ComboBox2Change();
        return;
    }
    if (!GivenPaper)
        return;
    const JiHua& info = GivenPaper->Info;
    {
        const QSignalBlocker blocker(ui_->ComboBox2);
        // PaperSource 0 selects the stored item 0, and any other value selects the drawn item 1.
        ui_->ComboBox2->setCurrentIndex(info.PaperSource == 0 ? 0 : 1);
    }
    ComboBox2Change();
    // Only a drawn paper has an editable name. A stored paper is selected later by FillPaperCombo
    // through GivenPaperNo, which also keeps this typed text.
    if (ui_->ComboBox3->isEditable())
        ui_->ComboBox3->setEditText(info.PaperName);
    ui_->Edit2->setText(QString::number(info.TotalScore));
    ui_->Edit3->setText(QString::number(info.PassScore));
    ui_->Edit4->setText(QString::number(info.ExamMinutes));
    FillChosenList();
    if (viewing) {
        for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4})
            box->setReadOnly(true);
        for (QWidget* control :
             std::initializer_list<QWidget*>{ui_->ListView1, ui_->Image4, ui_->Image5, ui_->Image6,
                                             ui_->ComboBox1, ui_->ComboBox2, ui_->ComboBox3})
            control->setEnabled(false);
        // The lists take the room the hidden tick-all boxes leave. A box 20 px high makes each
        // list 22 px taller.
        const int growth = ui_->CheckBox3->height() + 2;
        for (QTreeWidget* list : {ui_->ListView1, ui_->ListView2})
            list->resize(list->width(), list->height() + growth);
        ui_->CheckBox3->hide();
        ui_->CheckBox4->hide();
    }
    // This runs after the view-mode lock, so the disabled combos still show their entries.
    BuildUnitTree(*this, {.combo = ui_->ComboBox1});
    FillPaperCombo();
}

void TEditKaoshiEmp::ComboBox2Change()
{
    // Any source other than item 0 counts as drawn. A drawn paper gets a free-text name of up to
    // 200 characters and the rule button.
    const bool drawn = ui_->ComboBox2->currentIndex() != 0;
    QComboBox* name = ui_->ComboBox3;
    const QSignalBlocker blocker(name);
    if (drawn && !name->isEditable()) {
        name->setEditable(true);
        name->lineEdit()->setMaxLength(200);
    } else if (!drawn && name->isEditable()) {
        // A typed name chooses no stored paper: the user picks one.
        name->setEditable(false);
        name->setCurrentIndex(-1);
    }
    ui_->Image7->setVisible(drawn);
}

void TEditKaoshiEmp::FillPaperCombo()
{
    if (!connected())
        return;
    QComboBox* name = ui_->ComboBox3;
    const QSignalBlocker blocker(name);
    // clear() wipes the edit text, so a drawn paper's typed name is saved here and put back at the
    // end.
    const QString typed = name->isEditable() ? name->currentText() : QString();
    name->clear();
    PaperIds.clear();
    int chosen = -1;
    try {
        db::Query papers(*Conn, QStringLiteral("select * from 试卷"));
        while (papers.next()) {
            const QString id = papers.text(QStringLiteral("ID"));
            // chosen becomes the combo index of the given paper's row. If the paper is not found
            // it stays -1 and nothing is selected.
            if (!GivenPaperNo.isEmpty() && id == GivenPaperNo)
                chosen = int(PaperIds.size());
            name->addItem(papers.text(QStringLiteral("名称")));
            // PaperIds grows in step with the combo items, so item i's key is PaperIds[i].
            PaperIds << id;
        }
    } catch (const db::Error&) {
    }
    // If the query fails, the papers read before the error stay in the list and in this count.
    PageKeyCount = int(PaperIds.size());
    // A drawn paper shows its typed name with no stored paper selected.
    if (name->isEditable()) {
        name->setCurrentIndex(-1);
        name->setEditText(typed);
    } else {
        name->setCurrentIndex(chosen);
    }
}

QString TEditKaoshiEmp::GetPersonLabel(const QString& id)
{
    // An empty caption comes back when there is no connection, no matching person, or a query
    // error. The row still keeps its id.
    if (!connected())
        return {};
    try {
        db::Query row(*Conn, kPersonsWithUnits + QStringLiteral(" and 人员.人员编号 = ?"), {id});
        if (row.next())
            return personCaption(row.text(1), row.text(2));
    } catch (const db::Error&) {
    }
    return {};
}

QTreeWidgetItem* TEditKaoshiEmp::personRow(const QString& caption, const QString& id) const
{
    auto* item = new QTreeWidgetItem(QStringList{caption});
    // In view mode the rows get no tick box, so the move buttons have nothing to act on.
    platform::setTickable(item, EditorMode != EditorMode::View);
    setNodeData(item, id);
    return item;
}

void TEditKaoshiEmp::FillChosenList()
{
    ui_->ListView2->clear();
    if (!GivenPaper)
        return;
    const JiHua& info = GivenPaper->Info;
    // PersonCount above 0 lists the stored ids, -1 means everybody takes the paper (CheckBox2),
    // and 0 leaves the chosen list empty.
    if (info.PersonCount > 0) {
        for (const QString& id : info.PersonIds)
            ui_->ListView2->addTopLevelItem(personRow(GetPersonLabel(id), id));
    } else if (info.PersonCount == -1) {
        ui_->CheckBox2->setChecked(true);
    }
}

void TEditKaoshiEmp::fillCandidates(const QString& sql, const QVariantList& params)
{
    if (!connected())
        return;
    // People already chosen are left out of the candidates, so no person shows in both lists.
    QSet<QString> chosen;
    for (int row = 0; row < ui_->ListView2->topLevelItemCount(); ++row)
        chosen.insert(nodeData(ui_->ListView2->topLevelItem(row)).Id);
    QTreeWidget* list = ui_->ListView1;
    // Painting is paused while the list is rebuilt, and the rows are added in a single call. After
    // a query error, the rows read so far are still added.
    list->setUpdatesEnabled(false);
    list->clear();
    QList<QTreeWidgetItem*> rows;
    try {
        db::Query persons(*Conn, sql, params);
        while (persons.next()) {
            const QString id = persons.text(0);
            if (chosen.contains(id))
                continue;
            rows << personRow(personCaption(persons.text(1), persons.text(2)), id);
        }
    } catch (const db::Error&) {
    }
    list->addTopLevelItems(rows);
    list->setUpdatesEnabled(true);
}

void TEditKaoshiEmp::ComboBox1Change()
{
    const int unit = ui_->ComboBox1->currentIndex();
    if (unit < 0)
        return;
    // For a ticked CheckBox1, the code is bound twice. Code "01" then matches units "01" and
    // "0102", because substr of the first two characters is "01".
    const QString code = PageKeys.value(unit);
    if (ui_->CheckBox1->isChecked())
        fillCandidates(kPersonsWithUnits + kInBranch, {code, code});
    else
        fillCandidates(kPersonsWithUnits + QStringLiteral(" and 人员.所属单位 = ?"), {code});
}

void TEditKaoshiEmp::Image9Click()
{
    const QString name = platform::trimTrailing(ui_->Edit5->text());
    const QString byName = kPersonsWithUnits + QStringLiteral(" and 人员.姓名 like ?");
    const int unit = ui_->ComboBox1->currentIndex();
    // Here unit item 0, like no choice at all, searches by name across every unit.
    // ComboBox1Change, by contrast, filters on item 0 too.
    if (unit > 0) {
        const QString code = PageKeys.value(unit);
        if (ui_->CheckBox1->isChecked())
            fillCandidates(byName + kInBranch, {addWildcards(name), code, code});
        else
            fillCandidates(byName + QStringLiteral(" and 人员.所属单位 = ?"),
                           {addWildcards(name), code});
    } else {
        fillCandidates(byName, {addWildcards(name)});
    }
}

void TEditKaoshiEmp::move(QTreeWidget* from, QTreeWidgetItem* item, QTreeWidget* to)
{
    // A fresh row is built instead of moving the item. Its tick resets and its tick box follows
    // the mode. The old item is then taken out and deleted.
    to->addTopLevelItem(personRow(item->text(0), nodeData(item).Id));
    delete from->takeTopLevelItem(from->indexOfTopLevelItem(item));
}

void TEditKaoshiEmp::moveTicked(QTreeWidget* from, QTreeWidget* to)
{
    // The loop walks from the end, so taking a row out does not shift the rows still to be
    // visited.
    for (int row = from->topLevelItemCount() - 1; row >= 0; --row) {
        QTreeWidgetItem* item = from->topLevelItem(row);
        if (item->checkState(0) == Qt::Checked)
            move(from, item, to);
    }
}

void TEditKaoshiEmp::Image4Click()
{
    moveTicked(ui_->ListView1, ui_->ListView2);
}

void TEditKaoshiEmp::Image6Click()
{
    moveTicked(ui_->ListView2, ui_->ListView1);
}

void TEditKaoshiEmp::ListView1DblClick()
{
    if (QTreeWidgetItem* item = ui_->ListView1->currentItem())
        move(ui_->ListView1, item, ui_->ListView2);
}

void TEditKaoshiEmp::ListView2DblClick()
{
    if (QTreeWidgetItem* item = ui_->ListView2->currentItem())
        move(ui_->ListView2, item, ui_->ListView1);
}

void TEditKaoshiEmp::CheckBox3Click()
{
    // Every candidate's tick follows the box. CheckBox4Click does the same for the chosen list.
    const Qt::CheckState state = ui_->CheckBox3->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int row = 0; row < ui_->ListView1->topLevelItemCount(); ++row)
        ui_->ListView1->topLevelItem(row)->setCheckState(0, state);
}

void TEditKaoshiEmp::CheckBox4Click()
{
    const Qt::CheckState state = ui_->CheckBox4->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int row = 0; row < ui_->ListView2->topLevelItemCount(); ++row)
        ui_->ListView2->topLevelItem(row)->setCheckState(0, state);
}

void TEditKaoshiEmp::PickRandomPersons()
{
    const QString wanted = platform::trimTrailing(ui_->Edit1->text());
    if (wanted.isEmpty())
        return;
    QTreeWidget* candidates = ui_->ListView1;
    // The candidates are captured before any move, so the indices from pickCandidates point into
    // the list as it was. A count that is not a number gives toInt() 0.
    QList<QTreeWidgetItem*> items;
    for (int row = 0; row < candidates->topLevelItemCount(); ++row)
        items << candidates->topLevelItem(row);
    for (const int index : pickCandidates(int(items.size()), wanted.toInt(), programRandom()))
        move(candidates, items[index], ui_->ListView2);
}

void TEditKaoshiEmp::Image7Click()
{
    if (!connected() || !GivenPaper)
        return;
    // An existing drawn paper reads its rules from the database once, and only while none are held
    // in memory.
    if (ui_->ComboBox2->currentIndex() == 1 && EditorMode != EditorMode::Add &&
        GivenPaper->Rules.empty())
        planpapers::LoadPaperRules(*Conn, GivenPaperNo, *GivenPaper);
    TEditSuiJIshijuan rules;
    HandOverTo(rules);
    rules.EditorMode = EditorMode;
    // The rule editor works on a copy. Whatever it holds when it closes is copied back into the
    // record.
    rules.GivenRules = GivenPaper->Rules;
    rules.ShowModal();
    GivenPaper->Rules = rules.GivenRules;
}

void TEditKaoshiEmp::Image1Click()
{
    // View mode only closes, and the record is left untouched.
    if (EditorMode == EditorMode::View) {
        close();
        return;
    }
    // The source, the name, the two scores and the minutes must each have text left after trimming
    // trailing space.
    for (const QString& text : {ui_->ComboBox2->currentText(), ui_->ComboBox3->currentText(),
                                ui_->Edit2->text(), ui_->Edit3->text(), ui_->Edit4->text()}) {
        if (platform::trimTrailing(text).isEmpty()) {
            systemMessage(QStringLiteral("数据填写不正确，请检查！"),
                          platform::MB_OK | platform::MB_ICONWARNING);
            return;
        }
    }
    if (!GivenPaper)
        return;
    JiHua& info = GivenPaper->Info;
    const int source = ui_->ComboBox2->currentIndex();
    const bool drawn = source == 1;
    // A plan never names one paper and serves another: a stored paper is always the one chosen,
    // and a drawn paper keeps its key only while it stays drawn.
    if (!drawn)
        GivenPaperNo = PaperIds.value(ui_->ComboBox3->currentIndex());
    else if (GivenPaperNo.isEmpty() || info.PaperSource != 1)
        GivenPaperNo = NewRecordId();
    // The source index is stored as it is, and FormShow maps it back the same way.
    info.PaperSource = source;
    info.PaperNo = GivenPaperNo;
    info.PaperName = platform::trimTrailing(ui_->ComboBox3->currentText());
    info.TotalScore = ui_->Edit2->text().toInt();
    info.PassScore = ui_->Edit3->text().toInt();
    info.ExamMinutes = ui_->Edit4->text().toInt();
    info.PersonIds.clear();
    if (ui_->CheckBox2->isChecked()) {
        // -1 stands for everybody, and the chosen list is then ignored.
        info.PersonCount = -1;
    } else {
        for (int row = 0; row < ui_->ListView2->topLevelItemCount(); ++row)
            info.PersonIds << nodeData(ui_->ListView2->topLevelItem(row)).Id;
        info.PersonCount = int(info.PersonIds.size());
    }
    // Confirmed 1 tells the opener to keep the edited record. The close button sets 0.
    Confirmed = 1;
    close();
}

void TEditKaoshiEmp::Image2Click()
{
    Confirmed = 0;
    close();
}
