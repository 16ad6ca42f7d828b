// The score list window on the shared paged list.
#include "results/chengjiM.h"

#include "ui_chengjiM.h"

#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "results/AnsweredPaperExport.h"
#include "results/ListExport.h"
#include "results/rules/ResultRules.h"
#include "shared/rules/Lookup.h"
#include "shared/rules/PageArithmetic.h"
#include "shared/widgets/BookCombos.h"
#include "shared/widgets/NodeData.h"
#include "shared/widgets/PagedList.h"
#include "shared/widgets/UnitTree.h"
#include "shared/widgets/WindowColours.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

} // namespace

TchengjiManager::TchengjiManager(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TchengjiManager>())
{
    ui_->setupUi(this);
    fillBackground(this, WindowColour::Client);
    platform::showChineseLongDates({ui_->DateTimePicker1, ui_->DateTimePicker2});
    // No unit entry is chosen at start, so Image9Click adds no unit filter until one is picked.
    ui_->ComboBox1->setCurrentIndex(-1);
    // Index -1 gives pass ≤ 0 in Image9Click, so no pass filter applies.
    ui_->ComboBox2->setCurrentIndex(-1);

    PagedList::Setup setup;
    setup.quietReads = true;
    setup.keyColumn = QStringLiteral("历史ID");
    setup.checkColumn = false;
    setup.keysInPageKeys = false;
    setup.cells = [this](const db::Query& row) { return cellsOf(row); };
    setup.columnWidths = {150, 100, 60, 150, 140, 80, 50, 80};
    const results::ListQuery confirmed = results::confirmedResults();
    setup.defaultList = {confirmed.sql, confirmed.params};
    setup.buttons = PagedList::Buttons::RelayoutAlways;
    setup.resize = PagedList::Resize::AllColumns;
    // The first page is loaded by prepareOnShow instead, after the unit tree has been built.
    setup.loadOnShow = false;
    setup.prepareOnShow = [this] {
        ::BuildUnitTree(*this, {nullptr, ui_->ComboBox1, nullptr, {}});
        List_->LoadPage(paging::FirstPage, ListSql, ListParams);
        // Both pickers start on today, so a search with unchanged dates finds only results ending
        // today.
        const QDate today = platform::today();
        ui_->DateTimePicker1->setDate(today);
        ui_->DateTimePicker2->setDate(today);
    };

    List_ = new PagedList(*this, PagedList::namedControls(*this, {.sideMargins = true}),
                          std::move(setup));

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(ui_->Image9, &Button::clicked, this, [this] { Image9Click(); });
    connectGuarded(ui_->Image11, &Button::clicked, this, [this] { Image11Click(); });
    connectGuarded(ui_->ListView1, &QTreeWidget::itemDoubleClicked, this,
                   [this] { ListView1DblClick(); });
}

TchengjiManager::~TchengjiManager() = default;

void TchengjiManager::FormShow()
{
    ApplyRowHeight(ui_->ListView1);
    List_->ListFormShow();
}

QStringList TchengjiManager::cellsOf(const db::Query& row)
{
    // Each row costs four lookups, and 人员ID feeds both the person's name and unit; the eight cells
    // match the eight widths above.
    const QString person = row.text(QStringLiteral("人员ID"));
    return {GetPlanTitle(Conn, row.text(QStringLiteral("计划ID"))),
            GetPaperName(Conn, row.text(QStringLiteral("试卷ID"))),
            GetPersonName(Conn, person),
            GetPersonUnitName(Conn, person),
            row.text(QStringLiteral("结束时间")),
            results::durationText(row.text(QStringLiteral("开始时间")),
                                  row.text(QStringLiteral("结束时间"))),
            row.text(QStringLiteral("得分")),
            results::passText(row.text(QStringLiteral("及格状态")))};
}

void TchengjiManager::Image9Click()
{
    // Only a start after the end is refused; equal dates search one whole day.
    if (ui_->DateTimePicker1->date() > ui_->DateTimePicker2->date()) {
        systemMessage(QStringLiteral("开始时间不能大于结束时间，请再次输入！"),
                      platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    results::ScoreSearch search;
    // Only trailing blanks are cut; leading blanks stay part of the LIKE pattern.
    search.planText = platform::trimTrailing(ui_->Edit2->text());
    search.personText = platform::trimTrailing(ui_->Edit3->text());
    const int unit = chosenItem(ui_->ComboBox1);
    // The unit code is taken from PageKeys at the chosen index only when the box shows text and an
    // entry is chosen; otherwise units are not filtered.
    if (!platform::trimTrailing(ui_->ComboBox1->currentText()).isEmpty() && unit >= 0)
        search.unitCode = PageKeys.value(unit);
    search.firstDate = ui_->DateTimePicker1->date();
    search.lastDate = ui_->DateTimePicker2->date();
    const int pass = ui_->ComboBox2->currentIndex();
    // Entry 0 means any state; entry 1 searches "0" and entry 2 searches "1".
    if (pass > 0)
        search.passState = QString::number(pass - 1);
    const results::ListQuery query = results::scoreSearchQuery(search);
    // Kept on the form so later pages and the Excel export use this same search.
    ListSql = query.sql;
    ListParams = query.params;
    // With PageIndex at 0, KeepPage loads the search results from the first page.
    PageIndex = 0;
    List_->LoadPage(paging::KeepPage, ListSql, ListParams);
}

void TchengjiManager::Image11Click()
{
    // Passes the query, not the rows, so every record of the current search is exported, not just
    // this page.
    ExportListToExcel(this, ui_->ListView1->topLevelItemCount(), Conn, ListSql, ListParams);
}

void TchengjiManager::ListView1DblClick()
{
    const QList<QTreeWidgetItem*> selected = ui_->ListView1->selectedItems();
    if (selected.isEmpty())
        return;
    const QTreeWidgetItem* row = selected.first();
    // Columns: 试卷标题 1, 人员 2, 所属部门 3, 成绩 6.
    ExportAnsweredPaper(this, Conn, nodeData(row).Id, row->text(1),
                        scoreListHeader(row->text(3), row->text(2), row->text(6)));
}
