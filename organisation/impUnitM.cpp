// The unit import window: reading the workbook, ticking, and inserting the ticked units.
#include "organisation/impUnitM.h"

#include "ui_impUnitM.h"

#include "organisation/UnitCodes.h"
#include "platform/HandlerGuard.h"
#include "platform/ModalWindow.h"
#include "platform/Style.h"
#include "platform/db/Connection.h"
#include "shell/ExcelSheet.h"
#include "shell/ListLook.h"

#include <QDate>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>

TimpUnit::TimpUnit(QWidget* parent) : TMyForm(parent), ui_(std::make_unique<Ui::TimpUnit>())
{
    setObjectName(QStringLiteral("TimpUnit"));
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog);
    setAttribute(Qt::WA_StyledBackground);
    resize(696, 480);

    QTreeWidget* list = ui_->ListView1;
    platform::applySkin(list, platform::SkinStyle::DeepBlue);
    listlook::prepareList(list, *this);
    list->setColumnWidth(0, 18);
    list->setColumnWidth(1, 300);

    using platform::connectGuarded;
    using platform::PictureButton;
    connectGuarded(ui_->Image1, &PictureButton::clicked, this, [this] { ImportUnits(); });
    connectGuarded(ui_->Image2, &PictureButton::clicked, this, [this] { Image2Click(); });
    connectGuarded(ui_->Image13, &PictureButton::clicked, this, [this] { Image13Click(); });
    ui_->Panel2->installEventFilter(this);
}

TimpUnit::~TimpUnit() = default;

void TimpUnit::ShowModal()
{
    platform::showModal(this);
}

bool TimpUnit::connected() const
{
    return Conn && Conn->isOpen();
}

void TimpUnit::showEvent(QShowEvent* event)
{
    TMyForm::showEvent(event);
    if (!event->spontaneous())
        platform::guarded(this, [this] { FormShow(); });
}

void TimpUnit::resizeEvent(QResizeEvent* event)
{
    TMyForm::resizeEvent(event);
    FormResize();
}

bool TimpUnit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->Panel2 && event->type() == QEvent::Resize)
        Panel2Resize();
    return TMyForm::eventFilter(watched, event);
}

void TimpUnit::FormShow()
{
    FormResize();
    QTreeWidget* list = ui_->ListView1;
    list->clear();
    for (const QStringList& row : ReadExcelSheet(this, ImportFile, 1)) {
        auto* item = new QTreeWidgetItem(list, {QString(), row.value(0)});
        item->setCheckState(0, Qt::Unchecked);
    }
}

void TimpUnit::ImportUnits()
{
    if (!connected())
        return;
    WaitCursor hourglass;
    QTreeWidget* list = ui_->ListView1;
    QList<QTreeWidgetItem*> inserted;
    bool complete = false;
    try {
        db::Transaction transaction(*Conn);
        db::Query children(*Conn,
                           QStringLiteral("select count(*) from 部门单位 where 上级单位编号 = ?"),
                           {ParentUnitNo});
        const int existing = children.next() ? children.text(0).toInt() : 0;
        QStringList branch = unitcodes::branchCodes(*Conn, ParentUnitNo);
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        try {
            complete = true;
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                QTreeWidgetItem* item = list->topLevelItem(row);
                if (item->checkState(0) != Qt::Checked)
                    continue;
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
                branch << code;
                inserted << item;
            }
        } catch (const db::Error&) {
            // The import ends at the failing row; the units before it are kept.
            complete = false;
        }
        transaction.commit();
    } catch (const db::Error&) {
        inserted.clear();
        complete = false;
    }

    for (QTreeWidgetItem* item : std::as_const(inserted))
        item->setCheckState(0, Qt::Unchecked);
    if (!inserted.isEmpty()) {
        unitsInserted_ = true;
        ImportChanged = 1;
    }
    if (complete) {
        ImportChanged = 1;
        close();
    }
}

void TimpUnit::Image2Click()
{
    ImportChanged = unitsInserted_ ? 1 : 0;
    close();
}

void TimpUnit::Image13Click()
{
    listlook::toggleChecks(ui_->ListView1);
}

void TimpUnit::FormResize()
{
    QTreeWidget* list = ui_->ListView1;
    int width = list->width() - 20;
    if (list->verticalScrollBar()->isVisible())
        width -= list->verticalScrollBar()->width();
    list->setColumnWidth(1, std::max(0, width));
}

void TimpUnit::Panel2Resize()
{
    QWidget* ok = ui_->Image1;
    QWidget* cancel = ui_->Image2;
    ok->move(ui_->Panel2->width() / 2 - ok->width() - 10, ok->y());
    cancel->move(ok->x() + ok->width() + 20, cancel->y());
}
