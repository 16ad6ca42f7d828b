// The own scores window on the shared paged list.
#include "results/GerenChengjiM.h"

#include "ui_GerenChengjiM.h"

#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "results/AnsweredPaperExport.h"
#include "results/rules/ResultRules.h"
#include "shared/rules/Lookup.h"
#include "shared/widgets/NodeData.h"
#include "shared/widgets/PagedList.h"
#include "shared/widgets/WindowColours.h"

#include <QTreeWidget>

namespace {

} // namespace

// Builds a paged list keyed by the 历史ID column, so each row carries the answered paper that
// ListView1DblClick hands to the Word export.
TGerenChengjiManager::TGerenChengjiManager(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TGerenChengjiManager>())
{
    ui_->setupUi(this);
    fillBackground(this, WindowColour::Client);

    PagedList::Setup setup;
    setup.quietReads = true;
    setup.keyColumn = QStringLiteral("历史ID");
    setup.checkColumn = false;
    setup.keysInPageKeys = false;
    setup.cells = [this](const db::Query& row) { return cellsOf(row); };
    // Six widths for the six cells cellsOf returns: plan title, paper name, end time, duration,
    // score and pass text.
    setup.columnWidths = {150, 150, 140, 80, 50, 80};
    setup.buttons = PagedList::Buttons::PageButtonsOnly;
    setup.resize = PagedList::Resize::AllColumns;
    // Every page, also after a jump, lists the learner's confirmed results only.
    setup.goToResetsList = true;

    PagedList::Controls controls = PagedList::namedControls(*this, {.sideMargins = true});
    // Image1 is handed in as the list's modify button; its own click runs the same export as a
    // double-click.
    controls.modifyButton = ui_->Image1;
    List_ = new PagedList(*this, controls, std::move(setup));

    using platform::connectGuarded;
    connectGuarded(ui_->Image1, &platform::PictureButton::clicked, this, [this] { Image1Click(); });
    connectGuarded(ui_->ListView1, &QTreeWidget::itemDoubleClicked, this,
                   [this] { ListView1DblClick(); });
}

TGerenChengjiManager::~TGerenChengjiManager() = default;

void TGerenChengjiManager::FormShow()
{
    // The learner is known once the context is handed in.
    List_->setup().defaultList = {
        QStringLiteral("select * from 成绩 where 人员ID = ? and 成绩确认 = '1' order by id desc"),
        {EmpNo}};
    // ListFormShow runs only after the default list is set above, so the first page already uses
    // this learner's query.
    ApplyRowHeight(ui_->ListView1);
    List_->ListFormShow();
}

QStringList TGerenChengjiManager::cellsOf(const db::Query& row)
{
    // Each row costs two lookups on Conn, one for the plan title and one for the paper name; the
    // pass state "1" shows as 及格, anything else as 不及格.
    return {GetPlanTitle(Conn, row.text(QStringLiteral("计划ID"))),
            GetPaperName(Conn, row.text(QStringLiteral("试卷ID"))),
            row.text(QStringLiteral("结束时间")),
            results::durationText(row.text(QStringLiteral("开始时间")),
                                  row.text(QStringLiteral("结束时间"))),
            row.text(QStringLiteral("得分")),
            results::passText(row.text(QStringLiteral("及格状态")))};
}

void TGerenChengjiManager::ListView1DblClick()
{
    const QList<QTreeWidgetItem*> selected = ui_->ListView1->selectedItems();
    // With no row selected nothing happens; with several selected, only the first is exported.
    if (selected.isEmpty())
        return;
    const QTreeWidgetItem* row = selected.first();
    // Columns: 试卷标题 1, 成绩 4.
    ExportAnsweredPaper(this, Conn, nodeData(row).Id, row->text(1),
                        ownScoresHeader(UnitName, EmpName, row->text(4)));
}

void TGerenChengjiManager::Image1Click()
{
    // Delegates, so the same empty-selection rule applies to the button.
    ListView1DblClick();
}
