// The unit import window: reading the workbook, ticking, and inserting the ticked units.
#include "organisation/impUnitM.h"

#include "ui_impUnitM.h"

#include "organisation/rules/UnitCodes.h"
#include "platform/core/Clock.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/WaitCursor.h"
#include "shared/widgets/ExcelSheet.h"

#include <QDate>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>

TimpUnit::TimpUnit(QWidget* parent) : ImportList(parent), ui_(std::make_unique<Ui::TimpUnit>())
{
    setObjectName(QStringLiteral("TimpUnit"));
    ui_->setupUi(this);
    // The list and buttons go to the shared import setup with two column widths: the tick column
    // and the name column that FormResize stretches. The import step is ImportUnits.
    setUpImport({ui_->ListView1, ui_->Panel2, ui_->Image1, ui_->Image2, ui_->Image13}, {18, 300},
                [this] { ImportUnits(); });
}

TimpUnit::~TimpUnit() = default;

void TimpUnit::FormShow()
{
    // The mapped rows are not kept, because ImportUnits reads each name back from the list's
    // column 1. value(0) gives an empty name for a row without a first cell.
    listWorkbookRows(1, [](const QStringList& row) { return QStringList{row.value(0)}; });
}

void TimpUnit::ImportUnits()
{
    if (!connected())
        return;
    platform::WaitCursor hourglass;
    QTreeWidget* list = ui_->ListView1;
    QList<QTreeWidgetItem*> inserted;
    bool complete = false;
    try {
        db::Transaction transaction(*Conn);
        db::Query children(*Conn,
                           QStringLiteral("select count(*) from 部门单位 where 上级单位编号 = ?"),
                           {ParentUnitNo});
        // Numbers continue after the children the parent already has. With 3 children, list row 0
        // gets number 4, which gives the parent code and "D4" unless that clashes.
        const int existing = children.next() ? children.text(0).toInt() : 0;
        QStringList branch = unitcodes::branchCodes(*Conn, ParentUnitNo);
        const QString today = platform::today().toString(QStringLiteral("yyyy-MM-dd"));
        try {
            complete = true;
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                QTreeWidgetItem* item = list->topLevelItem(row);
                if (item->checkState(0) != Qt::Checked)
                    continue;
                // The number follows the list row, ticked or not, so an unticked row leaves a gap:
                // with 2 children and rows 0 and 2 ticked, the numbers are 3 and 5.
                const QString code =
                    unitcodes::importedChildCode(ParentUnitNo, existing + row + 1, branch);
                if (code.isEmpty()) {
                    complete = false;
                    break;
                }
                Conn->execute(
                    QStringLiteral("INSERT INTO 部门单位(单位编号,单位名称,单位性质,单位类别,"
                                   "安全起始日期,上级单位编号) VALUES(?,?,0,'',?,?)"),
                    {code, item->text(1), today, ParentUnitNo});
                // Each new code joins the branch, so the next row cannot be given a code that
                // clashes with it.
                branch << code;
                inserted << item;
            }
        } catch (const db::Error&) {
            // The import ends at the failing row; the units before it are kept.
            complete = false;
        }
        // Reached also after the inner catch, so the units inserted before a failing row are
        // committed; a failure outside it clears the inserted list.
        transaction.commit();
    } catch (const db::Error&) {
        inserted.clear();
        complete = false;
    }

    finishImport(inserted, complete);
}

void TimpUnit::FormResize()
{
    QTreeWidget* list = ui_->ListView1;
    int width = list->width() - 20;
    if (list->verticalScrollBar()->isVisible())
        width -= list->verticalScrollBar()->width();
    list->setColumnWidth(1, std::max(0, width));
}
