// The attachment dialog's window and handlers.
#include "shared/widgets/Upload.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Style.h"
#include "platform/widgets/WaitCursor.h"
#include "shared/widgets/ListLook.h"
#include "shared/widgets/NodeData.h"
#include "shared/widgets/ShellTexts.h"
#include "shared/widgets/UpDownFileM.h"
#include "ui_Upload.h"

#include <QHeaderView>
#include <QTimer>

TUploadFile::TUploadFile(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TUploadFile>())
{
    setObjectName(QStringLiteral("TUploadFile"));
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(586, 433);
    setAttribute(Qt::WA_StyledBackground);

    QTreeWidget* list = ui_->ListView1;
    platform::applySkin(list, platform::SkinStyle::DeepBlue);
    // listlook prepares the list before the fixed widths below are set, so those widths replace
    // whatever it set.
    listlook::prepareList(list, *this);
    list->header()->setMinimumSectionSize(1); // the check column is narrower than Qt's minimum
    // Column 0 holds the check box; columns 1 and 2 show the file name and the description.
    list->setColumnWidth(0, 18);
    list->setColumnWidth(1, 100);
    list->setColumnWidth(2, 200);

    // A 100 ms one-shot timer that FormShow starts. It lays the columns out again once the shown
    // window has settled its sizes.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);

    using platform::connectGuarded;
    using platform::PictureButton;
    connectGuarded(ui_->Image6, &PictureButton::clicked, this, [this] { Image6Click(); });
    connectGuarded(ui_->Image4, &PictureButton::clicked, this, [this] { Image4Click(); });
    connectGuarded(ui_->Image19, &PictureButton::clicked, this, [this] { Image19Click(); });
    connectGuarded(ui_->Image5, &PictureButton::clicked, this, [this] { Image5Click(); });
    connectGuarded(ui_->Image13, &PictureButton::clicked, this, [this] { Image13Click(); });
    connectGuarded(ui_->Image1, &PictureButton::clicked, this, [this] { Image1Click(); });
    connectGuarded(ui_->Image2, &PictureButton::clicked, this, [this] { Image2Click(); });
    connectGuarded(list, &QTreeWidget::itemClicked, this, [this] { ListView1Click(); });
    connectGuarded(list, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
    connectGuarded(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TUploadFile::~TUploadFile() = default;

void TUploadFile::FormShow()
{
    QTreeWidget* list = ui_->ListView1;
    ApplyRowHeight(list);
    // WorkingList is copied from Attachments on every show. Edits from an earlier show that ended
    // without OK are therefore dropped.
    WorkingList = Attachments;
    fillList();
    if (EditorMode == EditorMode::View) {
        // In View mode the browse, send, apply and remove buttons are hidden. The strip and the
        // list then move up to x 40, y 64, and the list takes a 506 x 300 area under the strip.
        for (QWidget* button :
             std::initializer_list<QWidget*>{ui_->Image6, ui_->Image4, ui_->Image19, ui_->Image5})
            button->hide();
        ui_->Memo1->setReadOnly(true);
        ui_->Edit2->setReadOnly(true);
        QFrame* strip = ui_->Panel9;
        strip->move(40, 64);
        list->setGeometry(40, 64 + strip->height(), 506, 300);
        // The strip is made as wide as the list so the two line up.
        strip->resize(list->width(), strip->height());
        setWindowTitle(QStringLiteral("查看附件"));
        ui_->Label2->setText(QStringLiteral("查看附件"));
    }
    layoutColumns();
    Timer1->start();
}

void TUploadFile::fillList()
{
    QTreeWidget* list = ui_->ListView1;
    // Rows are rebuilt from scratch: row i always shows WorkingList[i]. selectedRow and
    // Image5Click rely on this.
    list->clear();
    for (const StrUploadFile& attachment : std::as_const(WorkingList)) {
        auto* item =
            new QTreeWidgetItem(list, {QString(), attachment.FileName, attachment.Description});
        // Rows of view-only lists carry no check box.
        if (EditorMode != EditorMode::View)
            item->setCheckState(0, Qt::Unchecked);
        // Each row carries its attachment's StoredName.
        setNodeData(item, attachment.StoredName);
    }
    layoutColumns();
}

void TUploadFile::layoutColumns()
{
    listlook::rescaleColumns(ui_->ListView1, {ui_->COL1, ui_->COL2},
                             listlook::ColumnLayout::CheckColumn);
}

void TUploadFile::Timer1Timer()
{
    // Runs once per FormShow, since the timer is single-shot.
    layoutColumns();
    Timer1->stop();
}

int TUploadFile::selectedRow() const
{
    // Only the first selected item counts. Its row is rejected if it lies beyond WorkingList.
    const QList<QTreeWidgetItem*> selected = ui_->ListView1->selectedItems();
    if (selected.isEmpty())
        return -1;
    const int row = ui_->ListView1->indexOfTopLevelItem(selected.first());
    return row < WorkingList.size() ? row : -1;
}

void TUploadFile::Image6Click()
{
    // An empty path means the dialog was cancelled, and the edit keeps its text.
    const QString path = platform::getOpenFileName(this);
    if (!path.isEmpty())
        ui_->Edit2->setText(path);
}

void TUploadFile::ListView1Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // Loads the row's name and description into the editors, so Image19Click can write an edited
    // description back to it.
    ui_->Edit2->setText(WorkingList[row].FileName);
    ui_->Memo1->setPlainText(WorkingList[row].Description);
}

void TUploadFile::Image4Click()
{
    // The wait cursor stays on for the whole handler, including the result message.
    const platform::WaitCursor wait;
    const QString path = platform::trimTrailing(ui_->Edit2->text());
    // Only the base name of the path goes into the record; ".", ".." and "" are refused.
    const QString name = attachmentBaseName(path);
    QString key;
    try {
        if (!name.isEmpty())
            key = storeFile(path);
    } catch (const std::exception&) {
        // Reported below like any other failed copy.
    }
    if (key.isEmpty()) {
        systemMessage(QStringLiteral("文件") + path + QStringLiteral("发送失败！"),
                      platform::MB_ICONWARNING);
        return;
    }
    // The new entry holds the store key, the base name only, and the description trimmed at its
    // end. A failed send leaves WorkingList unchanged.
    WorkingList.append({key, name, platform::trimTrailing(ui_->Memo1->toPlainText())});
    systemMessage(QStringLiteral("文件") + path + QStringLiteral("发送成功！"),
                  platform::MB_ICONINFORMATION);
    fillList();
}

void TUploadFile::Image19Click()
{
    const int row = selectedRow();
    // Only WorkingList changes here. The row's shown description is updated the next time fillList
    // runs.
    if (row >= 0)
        WorkingList[row].Description = platform::trimTrailing(ui_->Memo1->toPlainText());
}

void TUploadFile::Image5Click()
{
    QTreeWidget* list = ui_->ListView1;
    // Rows are walked from last to first so that each removeAt does not shift rows still to be
    // checked. With rows 1 and 3 checked, row 3 is removed first, then row 1.
    for (int row = list->topLevelItemCount() - 1; row >= 0; --row)
        if (list->topLevelItem(row)->checkState(0) == Qt::Checked && row < WorkingList.size())
            WorkingList.removeAt(row);
    fillList();
}

void TUploadFile::ListView1DblClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The dialog lives on this handler's stack and is freed when the handler returns.
    TUpDownFile download;
    download.ServerAddress = SiteHost;
    download.FileName = WorkingList[row].FileName;
    download.StoredName = WorkingList[row].StoredName;
    download.ShowModal();
}

void TUploadFile::Image13Click()
{
    // View-only rows have no check boxes to invert.
    if (EditorMode != EditorMode::View)
        listlook::toggleChecks(ui_->ListView1);
}

void TUploadFile::Image1Click()
{
    // In View mode Attachments stays as it was handed in, even after OK.
    if (EditorMode != EditorMode::View)
        Attachments = WorkingList;
    close();
}

void TUploadFile::Image2Click()
{
    // Attachments is not touched. Files sent during this show stay in the store, because nothing
    // here deletes them.
    close();
}
