// The person manager window: unit tree, person list by unit, search, editors, delete, import.
#include "organisation/renyuanManagr.h"

#include "ui_renyuanManagr.h"

#include "organisation/EditEmpM.h"
#include "organisation/impEmpM.h"
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/ItemViews.h"
#include "platform/widgets/Style.h"
#include "shared/rules/Lookup.h"
#include "shared/rules/PageArithmetic.h"
#include "shared/widgets/NodeData.h"
#include "shared/widgets/PagedList.h"
#include "shared/widgets/UnitTree.h"
#include "shared/widgets/WindowColours.h"

namespace {

// The combo's item when one is chosen and its text is not cleared or typed over.
int chosenItem(const QComboBox* combo, const QStringList& keys)
{
    // Gives -1 when nothing is chosen, when the index has no key, when the text is empty, or when
    // the text no longer equals the chosen item's text. Pick an item "A", type "Ab", and the
    // filter is dropped.
    const int item = combo->currentIndex();
    if (item < 0 || item >= keys.size() || combo->currentText().isEmpty() ||
        combo->currentText() != combo->itemText(item))
        return -1;
    return item;
}

} // namespace

TempManager::TempManager(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TempManager>())
{
    ui_->setupUi(this);
    fillBackground(this, WindowColour::Client);
    ui_->Splitter1->setStretchFactor(0, 0);
    ui_->Splitter1->setStretchFactor(1, 1);
    // The tree pane keeps 185 pixels and does not grow; the list pane takes the rest.
    ui_->Splitter1->setSizes({185, width() - 185});
    platform::applySkin(ui_->TreeView1, platform::SkinStyle::DeepBlue);
    platform::setSkinnedBackground(ui_->TreeView1, colourOf(WindowColour::Tree));
    platform::keepSelectionOnEmptyClick(ui_->TreeView1);

    PagedList::Setup setup;
    setup.table = QStringLiteral("人员");
    setup.keyColumn = QStringLiteral("人员编号");
    setup.cells = [this](const db::Query& row) { return cellsOf(row); };
    setup.columnWidths = {18, 50, 60, 40, 200, 150};
    setup.searchSelect = QStringLiteral("select * from 人员");
    setup.searchOrder = QStringLiteral(" order by 人员编号");
    // Trailing spaces are trimmed. Each filled field or valid combo choice adds one condition, and
    // an empty one adds none.
    setup.searchConditions = [this] {
        QList<PagedList::Condition> conditions;
        const QString workNo = platform::trimTrailing(ui_->Edit2->text());
        const QString name = platform::trimTrailing(ui_->Edit3->text());
        if (!workNo.isEmpty())
            conditions << PagedList::contains(QStringLiteral("工号"), workNo);
        if (!name.isEmpty())
            conditions << PagedList::contains(QStringLiteral("姓名"), name);
        // UnitCodes holds one code per ComboBox1 item; both are filled by BuildUnitTree in
        // prepareOnShow.
        const int unit = chosenItem(ui_->ComboBox1, UnitCodes);
        if (unit >= 0)
            conditions << PagedList::equals(QStringLiteral("所属单位"), UnitCodes[unit]);
        // A person holding the role among others.
        const int role = chosenItem(ui_->ComboBox2, RoleIds);
        if (role >= 0)
            conditions << PagedList::contains(QStringLiteral("角色"), RoleIds[role]);
        return conditions;
    };
    setup.thing = QStringLiteral("人员");
    // An add presets the tree's selected unit, which is an empty code when none is selected. Every
    // other mode opens the person with the list row's key.
    setup.createEditor = [this](EditorMode mode, const QString& key) -> TMyForm* {
        auto* editor = new TEditEmp;
        editor->EditorMode = mode;
        if (mode == EditorMode::Add)
            editor->PresetUnitNo = selectedUnitCode();
        else
            editor->PersonId = key;
        return editor;
    };
    // An add lists the unit it added to (the persons without a unit when none was selected); a
    // view lists the selected unit, and without one leaves the list as it is.
    setup.afterEditor = [this](EditorMode mode) {
        // listUnit only sets ListSql and ListParams, so a modify or delete keeps whatever list was
        // shown.
        if (mode == EditorMode::View && !hasSelectedUnit())
            return false;
        if (mode == EditorMode::Add || mode == EditorMode::View)
            listUnit(selectedUnitCode());
        return true;
    };
    // The list starts empty; its first load comes from a tree click or an import.
    setup.loadOnShow = false;
    setup.prepareOnShow = [this] {
        ::BuildUnitTree(*this, {ui_->TreeView1, ui_->ComboBox1, &UnitCodes, {}});
        FillRoleCombo();
    };

    // The named controls are taken, then next, last and search are pointed at their own buttons.
    PagedList::Controls controls = PagedList::namedControls(*this, {.editButtons = true});
    controls.nextButton = ui_->Image6;
    controls.lastButton = ui_->Image8;
    controls.searchButton = ui_->Image9;
    List_ = new PagedList(*this, controls, std::move(setup));

    // Until a unit is clicked there is no list: only 添加 is offered, as a tree click leaves it.
    for (QWidget* button : {ui_->Image10, ui_->Image2, ui_->Image3, ui_->Image4, ui_->Image6,
                            ui_->Image8, ui_->Image11})
        button->setEnabled(false);

    platform::connectGuarded(ui_->Image11, &platform::PictureButton::clicked, this,
                             [this] { Image11Click(); });
    platform::onClick(ui_->TreeView1->viewport(), this, [this] { TreeView1Click(); });
}

TempManager::~TempManager() = default;

void TempManager::FormShow()
{
    List_->ListFormShow();
}

void TempManager::FillRoleCombo()
{
    // With the connection closed, the combo and RoleIds keep their old contents.
    if (!connected())
        return;
    // The combo is refilled without signals and RoleIds is kept in step, item for item. The combo
    // is left with no role chosen, so the search ignores the role until one is picked.
    const QSignalBlocker blocker(ui_->ComboBox2);
    ui_->ComboBox2->clear();
    RoleIds.clear();
    db::Query roles(*Conn, QStringLiteral("select * from 角色"));
    while (roles.next()) {
        ui_->ComboBox2->addItem(roles.text(QStringLiteral("角色名称")));
        RoleIds << roles.text(QStringLiteral("角色编号"));
    }
    ui_->ComboBox2->setCurrentIndex(-1);
}

bool TempManager::hasSelectedUnit() const
{
    return !ui_->TreeView1->selectedItems().isEmpty();
}

QString TempManager::selectedUnitCode() const
{
    const QList<QTreeWidgetItem*> selected = ui_->TreeView1->selectedItems();
    // The first selected item's node Id. With no selection it is an empty code, which lists the
    // persons whose 所属单位 is empty.
    return selected.isEmpty() ? QString() : nodeData(selected.first()).Id;
}

void TempManager::listUnit(const QString& code)
{
    // Exact match: persons of units below this one are not listed.
    ListSql = QStringLiteral("select * from 人员 where 所属单位 = ? order by 人员编号");
    ListParams = {code};
}

void TempManager::TreeView1Click()
{
    // Each click resets the buttons to add only. Import comes back only when a unit is selected,
    // and then the unit's first page loads.
    ui_->Image1->setEnabled(true);
    for (QWidget* button : {ui_->Image2, ui_->Image3, ui_->Image4, ui_->Image6, ui_->Image8,
                            ui_->Image10, ui_->Image11})
        button->setEnabled(false);
    if (!hasSelectedUnit())
        return;
    ui_->Image11->setEnabled(true);
    listUnit(selectedUnitCode());
    List_->LoadPage(paging::FirstPage, ListSql, ListParams);
}

QStringList TempManager::cellsOf(const db::Query& row)
{
    // 性别 1 shows 男 and any other value shows 女. The unit and role names are looked up once per
    // listed row.
    return {row.text(QStringLiteral("工号")), row.text(QStringLiteral("姓名")),
            row.integer(QStringLiteral("性别")) == 1 ? QStringLiteral("男") : QStringLiteral("女"),
            GetUnitName(row.text(QStringLiteral("所属单位"))),
            GetRoleNames(row.text(QStringLiteral("角色")))};
}

QString TempManager::GetUnitName(const QString& code)
{
    return LookupValue(Conn, QStringLiteral("select * from 部门单位 where 单位编号 = ?"), code,
                       QStringLiteral("单位名称"));
}

QString TempManager::GetRoleNames(const QString& roleList)
{
    return ::GetRoleNames(Conn, roleList);
}

void TempManager::Image11Click()
{
    if (!hasSelectedUnit())
        return;
    // A cancelled file choice gives an empty name and ends here.
    const QString workbook = platform::getOpenFileName(this, QString(), QStringLiteral("*.xls"));
    if (workbook.isEmpty())
        return;
    // The import window lives until this method returns, after its modal run; it is given this
    // window's connection.
    auto import = std::make_unique<TimpEmp>();
    import->ImportFile = workbook;
    import->Conn = Conn;
    import->TargetUnitNo = selectedUnitCode();
    import->ShowModal();
    // Only a reported change reloads. The list then shows the first page of the unit the persons
    // went into.
    if (import->ImportChanged == 1) {
        listUnit(import->TargetUnitNo);
        List_->LoadPage(paging::FirstPage, ListSql, ListParams);
    }
}
