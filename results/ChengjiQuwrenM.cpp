// The answered-paper review dialog.
#include "results/ChengjiQuwrenM.h"

#include "ui_ChengjiQuwrenM.h"

#include "platform/core/db/Connection.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Style.h"
#include "results/YueJuanFenshu.h"
#include "results/rules/ResultRules.h"
#include "shared/widgets/ListLook.h"
#include "shared/widgets/NodeData.h"

#include <QTimer>
#include <QTreeWidget>

namespace {

// The enum values are the column indices, and ColumnCount, 6, is the number of columns.
enum Column { Position, Type, Answer, OwnAnswer, Points, Score, ColumnCount };

} // namespace

TChengjiQuwren::TChengjiQuwren(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TChengjiQuwren>()), timer_(new QTimer(this))
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    resize(816, 561);
    // The six caption labels line up with the six columns for rescaleColumns.
    captions_ = {ui_->COL1, ui_->COL2, ui_->COL3, ui_->COL4, ui_->COL5, ui_->COL6};
    QTreeWidget* list = ui_->ListView1;
    platform::applySkin(list, platform::SkinStyle::DeepBlue);
    listlook::prepareList(list, *this);
    list->setColumnCount(ColumnCount);
    const int widths[ColumnCount] = {40, 80, 200, 200, 50, 50};
    for (int column = 0; column < ColumnCount; ++column)
        list->setColumnWidth(column, widths[column]);
    // No pass state is shown until FormShow chooses one from PassState.
    ui_->ComboBox1->setCurrentIndex(-1);

    timer_->setObjectName(QStringLiteral("Timer1"));
    // This one-shot 100 ms timer rescales the columns once more after the show, when the list has
    // its final size.
    timer_->setInterval(100);
    timer_->setSingleShot(true);

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(ui_->Image1, &Button::clicked, this, [this] { Image1Click(); });
    connectGuarded(ui_->Image2, &Button::clicked, this, [this] { Image2Click(); });
    connectGuarded(list, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
    connectGuarded(timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    platform::onResize(list, this, [this] { FormResize(); });
}

TChengjiQuwren::~TChengjiQuwren() = default;

void TChengjiQuwren::FormShow()
{
    ApplyRowHeight(ui_->ListView1);
    LoadAnswerSheet();
    FormResize();
    // PassState 0 or 1 selects that entry. Any other value leaves none chosen, which SaveReview
    // then refuses.
    ui_->ComboBox1->setCurrentIndex(PassState == 0 || PassState == 1 ? PassState : -1);
    timer_->start();
}

void TChengjiQuwren::LoadAnswerSheet()
{
    QTreeWidget* list = ui_->ListView1;
    list->clear();
    // Without a connection the list stays empty and the total shows 0.
    if (connected()) {
        db::Query rows(*Conn, QStringLiteral("select * from 历史试卷 where 试卷编号 = ?"),
                       {HistoryId});
        QList<QTreeWidgetItem*> items;
        // Positions count from 0 in the order the rows come back, since the statement has no order
        // by.
        for (int position = 0; rows.next(); ++position) {
            auto* item = new QTreeWidgetItem(QStringList{
                QString::number(position),
                results::questionTypeText(rows.text(QStringLiteral("类型"))),
                rows.text(QStringLiteral("答案")), rows.text(QStringLiteral("自己答案")),
                rows.text(QStringLiteral("分数")), rows.text(QStringLiteral("得分"))});
            // The row ID is kept on the item so that SaveReview can update that 历史试卷 row.
            setNodeData(item, rows.text(QStringLiteral("ID")));
            items << item;
        }
        list->addTopLevelItems(items);
    }
    showTotal();
}

void TChengjiQuwren::showTotal()
{
    int total = 0;
    QTreeWidget* list = ui_->ListView1;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        total += list->topLevelItem(row)->text(Score).toInt();
    ui_->Label1->setText(QStringLiteral("总分为：") + QString::number(total));
}

void TChengjiQuwren::ListView1DblClick()
{
    const QList<QTreeWidgetItem*> selected = ui_->ListView1->selectedItems();
    if (!selected.isEmpty()) {
        QTreeWidgetItem* item = selected.first();
        // The dialog starts from the current score, and whatever ScoreValue holds after ShowModal
        // is written back.
        TYueJuanFenshuM dialog;
        dialog.ScoreValue = item->text(Score).toInt();
        dialog.ShowModal();
        item->setText(Score, QString::number(dialog.ScoreValue));
    }
    // The total is recomputed even when no row was selected.
    showTotal();
}

bool TChengjiQuwren::SaveReview()
{
    const int pass = ui_->ComboBox1->currentIndex();
    // Without a pass state the save is refused and the dialog stays open.
    if (pass < 0) {
        platform::messageBox(this, QStringLiteral("及格状态没有设置，请确认！"),
                             QStringLiteral("阅卷评分"),
                             platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    QTreeWidget* list = ui_->ListView1;
    // An empty list or a missing connection counts as saved, so the dialog closes without writing.
    if (list->topLevelItemCount() == 0 || !connected())
        return true;
    // The per-question updates and the 成绩 update share one transaction. If a statement throws,
    // commit is never reached.
    db::Transaction transaction(*Conn);
    int total = 0;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        const int score = item->text(Score).toInt();
        total += score;
        Conn->execute(QStringLiteral("update 历史试卷 set 得分 = ? where ID = ?"),
                      {score, nodeData(item).Id.toLongLong()});
    }
    // The stored total is the sum of the list's scores. The pass state is stored as "0" or "1",
    // and 成绩确认 is set to '1'.
    Conn->execute(QStringLiteral("update 成绩 set 得分 = ?, 及格状态 = ?, 成绩确认 = '1' "
                                 "where 历史ID = ?"),
                  {total, QString::number(pass), HistoryId});
    transaction.commit();
    return true;
}

void TChengjiQuwren::Image1Click()
{
    // A failing statement leaves through the handler guard with the dialog open.
    if (SaveReview())
        close();
}

void TChengjiQuwren::Image2Click()
{
    close();
}

void TChengjiQuwren::FormResize()
{
    listlook::rescaleColumns(ui_->ListView1, captions_, listlook::ColumnLayout::AllColumns);
}

void TChengjiQuwren::Timer1Timer()
{
    // The timer is one-shot, and stopping it here also ends it if the rescale came early.
    FormResize();
    timer_->stop();
}
