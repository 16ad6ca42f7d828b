// The statistics window: the unit combo, the range, the run through the counting unit and the
// workbook export of the rows shown.
#include "results/tongjiM.h"

#include "ui_tongjiM.h"

#include "platform/core/Clock.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Style.h"
#include "platform/widgets/WaitCursor.h"
#include "results/ListExport.h"
#include "results/rules/ScoreStatistics.h"
#include "shared/widgets/ListLook.h"
#include "shared/widgets/UnitTree.h"
#include "shared/widgets/WindowColours.h"

#include <QDateEdit>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Initial widths and alignments of the nine columns.
const QList<int> kColumnWidths = {150, 100, 100, 80, 100, 65, 65, 50, 50};
// Alignments by column, in the order of StatisticsRow::cells(): the plan title, end text, paper
// and unit are left-aligned, the start text is centred, and the four figures (expected, sat, rate,
// average) are right-aligned. Each alignment gets Qt::AlignVCenter added when a row is built.
const QList<Qt::Alignment> kColumnAlignments = {Qt::AlignLeft,  Qt::AlignHCenter, Qt::AlignLeft,
                                                Qt::AlignLeft,  Qt::AlignLeft,    Qt::AlignRight,
                                                Qt::AlignRight, Qt::AlignRight,   Qt::AlignRight};

} // namespace

TtongjiManager::TtongjiManager(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TtongjiManager>()), Timer1(new QTimer(this))
{
    ui_->setupUi(this);
    fillBackground(this, WindowColour::Client);
    platform::showChineseLongDates({ui_->DateTimePicker1, ui_->DateTimePicker2});
    // With no unit chosen, Image9Click fails its chosen >= 0 check, so a run only clears the list
    // until a unit is picked.
    ui_->ComboBox1->setCurrentIndex(-1);

    QTreeWidget* list = ui_->ListView1;
    platform::applySkin(list, platform::SkinStyle::DeepBlue);
    listlook::prepareList(list, *this);
    // The list has nine columns, taken from kColumnWidths, one for each cell of
    // StatisticsRow::cells().
    list->setColumnCount(int(kColumnWidths.size()));
    for (int column = 0; column < kColumnWidths.size(); ++column)
        list->setColumnWidth(column, kColumnWidths[column]);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A single shot of 100 ms: FormShow starts it, and Timer1Timer rescales the columns once more
    // after the first FormResize.
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(ui_->Image9, &Button::clicked, this, [this] { Image9Click(); });
    connectGuarded(ui_->Image11, &Button::clicked, this, [this] { Image11Click(); });
    connectGuarded(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TtongjiManager::~TtongjiManager() = default;

void TtongjiManager::FormShow()
{
    ApplyRowHeight(ui_->ListView1);
    // Image9Click reads the unit code from PageKeys at the combo's index, so the combo entries and
    // PageKeys must stay index for index.
    try {
        ::BuildUnitTree(*this, {nullptr, ui_->ComboBox1, nullptr, {}});
    } catch (const db::Error&) {
        // The combo keeps the units added so far.
    }
    // Both pickers start at today, so a first run covers only plans that start and end today.
    const QDate today = platform::today();
    ui_->DateTimePicker1->setDate(today);
    ui_->DateTimePicker2->setDate(today);
    FormResize();
    Timer1->start();
}

void TtongjiManager::Image9Click()
{
    // The cursor is held in an optional so it can be dropped before the error message and before
    // the final resize.
    std::optional<platform::WaitCursor> hourglass(std::in_place);
    const QDate firstDate = ui_->DateTimePicker1->date();
    const QDate lastDate = ui_->DateTimePicker2->date();
    // A reversed range leaves the earlier rows in the list, because the list is cleared only after
    // this check.
    if (firstDate > lastDate) {
        hourglass.reset();
        systemMessage(QStringLiteral("开始时间不能大于结束时间，请再次输入！"),
                      platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    QTreeWidget* list = ui_->ListView1;
    // The list is cleared before the checks below, so a missing connection or no chosen unit
    // leaves it empty.
    list->clear();
    const int chosen = ui_->ComboBox1->currentIndex();
    // The bounds check keeps PageKeys.at from failing when the combo has more entries than
    // PageKeys has keys.
    if (connected() && chosen >= 0 && chosen < PageKeys.size()) {
        statistics::StatisticsRequest request;
        request.firstDate = firstDate;
        request.lastDate = lastDate;
        request.unitCode = PageKeys.at(chosen);
        QString unitName = ui_->ComboBox1->currentText();
        // Trailing blanks are removed from the shown name; for example "Sales  " becomes "Sales".
        while (!unitName.isEmpty() && unitName.back().isSpace())
            unitName.chop(1);
        request.unitName = unitName;
        request.withSubunits = ui_->CheckBox1->isChecked();
        const QList<statistics::StatisticsRow> rows = statistics::countStatistics(*Conn, request);
        // The items are built first and then added in one addTopLevelItems call.
        QList<QTreeWidgetItem*> items;
        items.reserve(rows.size());
        for (const statistics::StatisticsRow& row : rows) {
            auto* item = new QTreeWidgetItem(row.cells());
            for (int column = 0; column < kColumnAlignments.size(); ++column)
                item->setTextAlignment(column, kColumnAlignments[column] | Qt::AlignVCenter);
            items.append(item);
        }
        list->addTopLevelItems(items);
    }
    hourglass.reset();
    // The columns are rescaled after every run, including a run that leaves the list empty.
    FormResize();
}

void TtongjiManager::Image11Click()
{
    // Only the rows currently in the list are exported, so the export shows the result of the last
    // run.
    ExportListToExcel(this, *ui_->ListView1);
}

void TtongjiManager::FormResize()
{
    // COL1 to COL9 pair with the list's nine columns in order.
    listlook::rescaleColumns(ui_->ListView1,
                             {ui_->COL1, ui_->COL2, ui_->COL3, ui_->COL4, ui_->COL5, ui_->COL6,
                              ui_->COL7, ui_->COL8, ui_->COL9},
                             listlook::ColumnLayout::AllColumns);
}

void TtongjiManager::Timer1Timer()
{
    FormResize();
    Timer1->stop();
}
