// The unit manager window: tree, details editor, add, modify, save, branch delete, import.
#include "organisation/danweiManager.h"

#include "ui_danweiManager.h"

#include "organisation/impUnitM.h"
#include "organisation/rules/UnitCodes.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/ItemViews.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Style.h"
#include "shared/widgets/ModuleLook.h"
#include "shared/widgets/NodeData.h"
#include "shared/widgets/ShellTexts.h"
#include "shared/widgets/UnitTree.h"

namespace {

// The same format writes 安全起始日期 and parses it back in ShowUnitDetails, so a stored text in any
// other shape is not shown.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

TunitManager::TunitManager(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TunitManager>())
{
    ui_->setupUi(this);
    // The tree pane starts 185 pixels wide and keeps that width when the window grows, while the
    // details side takes the rest.
    ui_->Splitter1->setStretchFactor(0, 0);
    ui_->Splitter1->setStretchFactor(1, 1);
    ui_->Splitter1->setSizes({185, width() - 185});
    platform::applySkin(ui_->TreeView1, platform::SkinStyle::DeepBlue);
    platform::keepSelectionOnEmptyClick(ui_->TreeView1);
    platform::showChineseLongDates({ui_->DateTimePicker1});
    // The picker starts at today, and ShowUnitDetails replaces that only when the stored date
    // parses.
    ui_->DateTimePicker1->setDate(platform::today());

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(ui_->Image1, &Button::clicked, this, [this] { Image1Click(); });
    connectGuarded(ui_->Image4, &Button::clicked, this, [this] { Image4Click(); });
    // Image3 is save, and it is enabled only while adding or modifying.
    connectGuarded(ui_->Image3, &Button::clicked, this, [this] { SaveUnit(); });
    connectGuarded(ui_->Image2, &Button::clicked, this, [this] { Image2Click(); });
    connectGuarded(ui_->Image6, &Button::clicked, this, [this] { Image6Click(); });
    // Clicks on the viewport are caught so that clicks on empty tree space reach TreeView1Click
    // too.
    platform::onClick(ui_->TreeView1->viewport(), this, [this] { TreeView1Click(); });
    platform::onResize(ui_->Panel6, this, [this] { CenterPanel(); });
}

TunitManager::~TunitManager() = default;

void TunitManager::FormShow()
{
    // The root is seeded before the tree is built, so a new database shows a top unit.
    EnsureRootUnit();
    BuildUnitTree();
}

void TunitManager::EnsureRootUnit()
{
    // An empty code would begin every code and so hold the whole table as its branch.
    if (!connected() || RootUnitNo.isEmpty())
        return;
    db::Query units(*Conn, QStringLiteral("select count(*) from 部门单位"));
    // Only an empty table gets the root. Any existing row, even without a top unit, skips the
    // insert.
    if (units.next() && units.text(0).toInt() > 0)
        return;
    // The root's 单位性质 and 安全起始日期 are stored as empty texts, which ShowUnitDetails passes over.
    Conn->execute(
        QStringLiteral("INSERT INTO 部门单位(单位编号,单位名称,上级单位编号,单位类别,单位性质,"
                       "安全起始日期) VALUES(?,?,?,'','','')"),
        {RootUnitNo, RootUnitName, unitcodes::kTopParentCode});
}

void TunitManager::BuildUnitTree()
{
    ::BuildUnitTree(*this, {ui_->TreeView1, nullptr, nullptr, {}});
}

void TunitManager::setActionButtons(bool showing)
{
    // Selection mode (true) enables add, modify, delete and import and disables save, and editing
    // mode does the reverse, so save is reachable only after add or modify.
    for (QWidget* button : {ui_->Image1, ui_->Image4, ui_->Image2, ui_->Image6})
        button->setEnabled(showing);
    ui_->Image3->setEnabled(!showing);
}

void TunitManager::setEditable(bool segment, bool details)
{
    // segment unlocks the code segment and details unlocks the name and category. The kind choices
    // and date are enabled when either one is.
    ui_->Edit2->setReadOnly(!segment);
    ui_->Edit3->setReadOnly(!details);
    ui_->Edit4->setReadOnly(!details);
    for (QWidget* choice :
         {static_cast<QWidget*>(ui_->RadioButton1), static_cast<QWidget*>(ui_->RadioButton2),
          static_cast<QWidget*>(ui_->RadioButton3), static_cast<QWidget*>(ui_->DateTimePicker1)})
        choice->setEnabled(segment || details);
}

void TunitManager::TreeView1Click()
{
    const QList<QTreeWidgetItem*> selected = ui_->TreeView1->selectedItems();
    if (selected.isEmpty()) {
        // With nothing selected every button is disabled, save included.
        for (QWidget* button : {ui_->Image1, ui_->Image4, ui_->Image2, ui_->Image3, ui_->Image6})
            button->setEnabled(false);
        return;
    }
    setActionButtons(true);
    QTreeWidgetItem* node = selected.first();
    ui_->Edit3->setText(node->text(0));
    const QString code = nodeData(node).Id;
    // Only the first top-level item counts as the top. Example: the code "0102" below it shows
    // "01" in Edit1 and "02" in Edit2.
    const auto parts = unitcodes::splitCode(code, node == ui_->TreeView1->topLevelItem(0));
    ui_->Edit1->setText(parts.parentPart);
    ui_->Edit2->setText(parts.segment);
    ShowUnitDetails(code);
    // Everything stays read-only until add or modify is pressed.
    setEditable(false, false);
}

void TunitManager::ShowUnitDetails(const QString& code)
{
    if (!connected())
        return;
    db::Query unit(*Conn,
                   QStringLiteral("select * from 部门单位 where 单位编号 = ? order by 单位编号"),
                   {code});
    if (!unit.next())
        return;
    ui_->Edit4->setText(unit.text(QStringLiteral("单位类别")));
    // A kind or date that cannot be read (the top unit is seeded with empty texts) changes nothing.
    const QString kind = unit.text(QStringLiteral("单位性质"));
    // Kinds 0, 1 and 2 match what SaveUnit writes, and any other text leaves the radio buttons as
    // they were.
    if (kind == QLatin1String("0"))
        ui_->RadioButton1->setChecked(true);
    else if (kind == QLatin1String("1"))
        ui_->RadioButton2->setChecked(true);
    else if (kind == QLatin1String("2"))
        ui_->RadioButton3->setChecked(true);
    const QDate date = QDate::fromString(unit.text(QStringLiteral("安全起始日期")), kDateFormat);
    if (date.isValid())
        ui_->DateTimePicker1->setDate(date);
}

void TunitManager::Image1Click()
{
    // Add turns the selected unit into the parent by joining its parts into Edit1. Example: "01"
    // plus "02" becomes "0102", and typing "05" later saves "010205".
    ui_->Edit1->setText(platform::trimTrailing(ui_->Edit1->text()) +
                        platform::trimTrailing(ui_->Edit2->text()));
    for (QLineEdit* box : {ui_->Edit2, ui_->Edit3, ui_->Edit4})
        box->clear();
    setEditable(true, true);
    setActionButtons(false);
}

void TunitManager::Image4Click()
{
    // Modify keeps the segment read-only, and that is how SaveUnit tells modify from add.
    setEditable(false, true);
    setActionButtons(false);
}

void TunitManager::SaveUnit()
{
    // RadioButton2 is checked before RadioButton3, so with neither checked the kind is 0.
    const int kind = ui_->RadioButton2->isChecked() ? 1 : ui_->RadioButton3->isChecked() ? 2 : 0;
    // Whether this is an add is read from Edit2's read-only state, which Image1Click and
    // Image4Click set.
    const bool adding = !ui_->Edit2->isReadOnly();
    const QString parentPart = platform::trimTrailing(ui_->Edit1->text());
    const QString segment = platform::trimTrailing(ui_->Edit2->text());
    const QString name = platform::trimTrailing(ui_->Edit3->text());
    const QString category = platform::trimTrailing(ui_->Edit4->text());
    const QString date = ui_->DateTimePicker1->date().toString(kDateFormat);

    // A modify whose parent part equals RootUnitNo skips the segment check. This lets the top unit
    // be saved, since it shows its whole code with an empty segment.
    const bool topModify = !adding && parentPart == RootUnitNo;
    if (!topModify && !unitcodes::isValidSegment(segment)) {
        systemMessage(QStringLiteral("单位编码必须为两位数据或字母组成，请重新填写！"),
                      platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    if (name.isEmpty()) {
        systemMessage(QStringLiteral("重要信息填写不完整，请检查！"),
                      platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    if (!connected())
        return;

    // For the top unit the segment is empty, so the code is its whole code and the update finds
    // its row.
    const QString code = unitcodes::childCode(parentPart, segment);
    try {
        int written = 0;
        if (adding) {
            // Refused also when the code would begin, or be begun by, a code outside its branch.
            if (unitcodes::clashes(code, parentPart, unitcodes::branchCodes(*Conn, parentPart))) {
                systemMessage(QStringLiteral("该单位编码已经存在，请重新填写！"),
                              platform::MB_OK | platform::MB_ICONERROR);
                return;
            }
            // The parent part is also stored as 上级单位编号, so the new unit hangs under the selected
            // one.
            written = Conn->execute(
                QStringLiteral("INSERT INTO 部门单位(单位编号,单位名称,单位性质,单位类别,"
                               "安全起始日期,上级单位编号) VALUES(?,?,?,?,?,?)"),
                {code, name, kind, category, date, parentPart});
        } else {
            written =
                Conn->execute(QStringLiteral("UPDATE 部门单位 set 单位名称 = ?, 单位性质 = ?, "
                                             "单位类别 = ?, 安全起始日期 = ? where 单位编号 = ?"),
                              {name, kind, category, date, code});
        }
        // No row written, for example because the modified unit no longer exists, counts as a
        // failure and the tree is not rebuilt.
        if (written == 0) {
            systemMessage(QStringLiteral("数据保存失败！"),
                          platform::MB_OK | platform::MB_ICONERROR);
            return;
        }
    } catch (const db::Error&) {
        systemMessage(QStringLiteral("数据保存失败！"), platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    systemMessage(QStringLiteral("数据保存成功！"), platform::MB_OK | platform::MB_ICONWARNING);
    // The tree is rebuilt so that the new or renamed unit appears.
    BuildUnitTree();
}

void TunitManager::Image2Click()
{
    const QList<QTreeWidgetItem*> selected = ui_->TreeView1->selectedItems();
    if (selected.isEmpty())
        return;
    // The question comes before the top check, so answering yes on the first top-level item still
    // deletes nothing.
    if (platform::messageBox(this, QStringLiteral("是否删除指定的数据？"),
                             QStringLiteral("删除数据"),
                             platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    QTreeWidgetItem* node = selected.first();
    if (node == ui_->TreeView1->topLevelItem(0))
        return;
    // Deletes the unit and its branch, and then the tree is rebuilt whatever the outcome.
    DeleteUnitSubtree(nodeData(node).Id);
    BuildUnitTree();
}

void TunitManager::DeleteUnitSubtree(const QString& code)
{
    if (!connected() || code.isEmpty())
        return;
    try {
        // Both deletes share one transaction, which is committed only after the second one.
        db::Transaction transaction(*Conn);
        const int deleted =
            Conn->execute(QStringLiteral("delete from 部门单位 where 单位编号 = ?"), {code});
        // If the unit itself is gone, the method returns before the branch delete and without
        // committing.
        if (deleted == 0) {
            systemMessage(QStringLiteral("数据删除失败！"),
                          platform::MB_OK | platform::MB_ICONERROR);
            return;
        }
        // The condition is given the unit's code three times.
        Conn->execute(QStringLiteral("delete from 部门单位 where ") +
                          unitcodes::kBelowCodeCondition,
                      {code, code, code});
        transaction.commit();
    } catch (const db::Error&) {
        systemMessage(QStringLiteral("数据删除失败！"), platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    systemMessage(QStringLiteral("数据删除成功！"), platform::MB_OK | platform::MB_ICONQUESTION);
}

void TunitManager::Image6Click()
{
    const QList<QTreeWidgetItem*> selected = ui_->TreeView1->selectedItems();
    if (selected.isEmpty())
        return;
    // Imported units go under the selected unit's code.
    const QString parentCode = nodeData(selected.first()).Id;
    const QString workbook = platform::getOpenFileName(this, QString(), QStringLiteral("*.xls"));
    // A cancelled file dialog gives an empty name and nothing is opened.
    if (workbook.isEmpty())
        return;
    // The import window lives until this method returns, after ImportChanged has been read.
    auto import = std::make_unique<TimpUnit>();
    import->ImportFile = workbook;
    import->Conn = Conn;
    import->ParentUnitNo = parentCode;
    import->ShowModal();
    // Only an outcome of 1 rebuilds the tree, and a cancel before any insert leaves it as it is.
    if (import->ImportChanged == 1)
        BuildUnitTree();
}

void TunitManager::CenterPanel()
{
    ::CenterPanel(ui_->Panel6, ui_->Panel3, ui_->Image5, ui_->Label6);
}
