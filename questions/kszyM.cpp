// The exam speciality window.
#include "questions/kszyM.h"

#include "ui_kszyM.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Style.h"
#include "shared/rules/BookSources.h"
#include "shared/widgets/BookCombos.h"
#include "shared/widgets/ListLook.h"
#include "shared/widgets/ShellTexts.h"
#include "shared/widgets/WindowColours.h"

#include <QSignalBlocker>
#include <QTimer>

namespace {

int selectedRow(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // -1 stands for no selection; otherwise it is the row of the first selected top-level item.
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

} // namespace

TkszyManager::TkszyManager(QWidget* parent)
    : TMyForm(parent), Timer1(new QTimer(this)), ui_(std::make_unique<Ui::TkszyManager>())
{
    ui_->setupUi(this);
    fillBackground(this, WindowColour::Client);
    QTreeWidget* list = ui_->ListView1;
    listlook::prepareList(list, *this);
    list->setColumnCount(3);
    // The counter in the init-statement walks the columns 0, 1, 2: the check box gets 18, the book
    // 300 and the speciality 100.
    for (int column = 0; const int width : {18, 300, 100})
        list->setColumnWidth(column++, width);
    platform::applySkin(list, platform::SkinStyle::DeepBlue);
    // Until the first click on the list or the toggle, rename and delete show the default cursor.
    ui_->Image19->setCursors(Qt::ArrowCursor, Qt::ForbiddenCursor);
    ui_->Image2->setCursors(Qt::ArrowCursor, Qt::ForbiddenCursor);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One shot, a tenth of a second after FormShow, runs FormResize again.
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    platform::connectGuarded(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    using Button = platform::PictureButton;
    platform::connectGuarded(ui_->Image1, &Button::clicked, this, [this] { Image1Click(); });
    platform::connectGuarded(ui_->Image19, &Button::clicked, this, [this] { Image19Click(); });
    platform::connectGuarded(ui_->Image2, &Button::clicked, this, [this] { Image2Click(); });
    platform::connectGuarded(ui_->Image13, &Button::clicked, this, [this] { Image13Click(); });
    platform::connectGuarded(ui_->ComboBox1, &QComboBox::activated, this,
                             [this] { ComboBox1Change(); });
    // The user's selection and checks; fills run with the list's signals blocked.
    platform::connectGuarded(list, &QTreeWidget::itemSelectionChanged, this,
                             [this] { ListView1Click(); });
    // itemChanged comes for any column; only a change in the check column counts as a click, and
    // fills block it by blocking the list's signals.
    connect(list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (column == 0)
            platform::guarded(this, [this] { ListView1Click(); });
    });
}

TkszyManager::~TkszyManager() = default;

void TkszyManager::FormShow()
{
    ApplyRowHeight(ui_->ListView1);
    ::FillBookCombo(Conn, ui_->ComboBox1, BookIds, &BookCount);
    // The first book's specialities are loaded directly. Setting the combo with its signals
    // blocked runs no change handler and no second load.
    if (ui_->ComboBox1->count() > 0) {
        LoadSpecialityList(0);
        const QSignalBlocker blocker(ui_->ComboBox1);
        ui_->ComboBox1->setCurrentIndex(0);
    }
    FormResize();
    Timer1->start();
}

void TkszyManager::ComboBox1Change()
{
    BookComboChange(ui_->ComboBox1, [this](int position) { LoadSpecialityList(position); });
}

void TkszyManager::LoadSpecialityList(int position)
{
    if (!connected())
        return;
    QTreeWidget* list = ui_->ListView1;
    const QSignalBlocker blocker(list);
    list->clear();
    // Every row repeats the book's name in column 1.
    const QString bookName = ui_->ComboBox1->itemText(position);
    PageKeys.clear();
    // PageKeys grows row by row with the list, so row n's speciality key is PageKeys[n].
    forEachSpeciality(Conn, BookIds.value(position), [&](const QString& key, const QString& name) {
        auto* item = new QTreeWidgetItem(QStringList{QString(), bookName, name});
        // Rows can be selected and checked, but not edited in place.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setTextAlignment(2, Qt::AlignCenter);
        list->addTopLevelItem(item);
        PageKeys << key;
    });
    PageKeyCount = int(PageKeys.size());
}

void TkszyManager::Image1Click()
{
    if (!connected())
        return;
    const QString name = platform::trimTrailing(ui_->Edit2->text());
    const QString bookKey = BookIds.value(ui_->ComboBox1->currentIndex());
    // With no book chosen the position is -1, and value() gives an empty key.
    if (bookKey.isEmpty()) {
        systemMessage(QStringLiteral("专业所属书本不能为空，请填写！"), platform::MB_ICONWARNING);
        return;
    }
    if (name.isEmpty()) {
        systemMessage(QStringLiteral("专业名称不能为空，请填写！"), platform::MB_ICONWARNING);
        return;
    }
    Conn->execute(QStringLiteral("insert into 专业 (书本编号, 名称) values (?, ?)"),
                  {bookKey, name});
    systemMessage(QStringLiteral("专业添加成功！"), platform::MB_ICONINFORMATION);
    // The list is reloaded only while the combo holds books.
    if (ui_->ComboBox1->count() > 0)
        LoadSpecialityList(ui_->ComboBox1->currentIndex());
    UpdateDeleteButton();
}

void TkszyManager::Image19Click()
{
    if (!connected())
        return;
    // The rename applies to the selected row, whose name ListView1Click copied into Edit2 for
    // editing.
    const int row = selectedRow(ui_->ListView1);
    if (row >= 0) {
        const QString name = platform::trimTrailing(ui_->Edit2->text());
        if (name.isEmpty()) {
            systemMessage(QStringLiteral("专业名称不能为空，请填写！"), platform::MB_ICONWARNING);
            return;
        }
        const int changed = Conn->execute(QStringLiteral("update 专业 set 名称 = ? where ID = ?"),
                                          {name, PageKeys.value(row).toLongLong()});
        // A speciality deleted meanwhile is not renamed, and is not reported so.
        if (changed > 0)
            systemMessage(QStringLiteral("专业修改成功！"), platform::MB_ICONINFORMATION);
        else
            systemMessage(QStringLiteral("专业修改失败！"), platform::MB_ICONERROR);
        if (ui_->ComboBox1->count() > 0)
            LoadSpecialityList(ui_->ComboBox1->currentIndex());
    }
    UpdateDeleteButton();
}

void TkszyManager::Image2Click()
{
    if (platform::messageBox(this, QStringLiteral("是否删除指定的数据？"),
                             QStringLiteral("删除数据"),
                             platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES) {
        QTreeWidget* list = ui_->ListView1;
        QStringList checked;
        // The keys of the checked rows are gathered before deleting, since each reload rebuilds
        // the rows and PageKeys.
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
                checked << PageKeys.value(row);
        }
        for (const QString& key : checked)
            DeleteRecord(key);
        if (ui_->ComboBox1->count() > 0)
            LoadSpecialityList(ui_->ComboBox1->currentIndex());
    }
    UpdateDeleteButton();
}

bool TkszyManager::DeleteRecord(const QString& key)
{
    if (!connected())
        return false;
    // This is true only when a row was deleted.
    return Conn->execute(QStringLiteral("delete from 专业 where ID = ?"), {key.toLongLong()}) > 0;
}

void TkszyManager::ListView1Click()
{
    // The first click on the list switches rename and delete to the hand cursor.
    useHandCursors();
    const int row = selectedRow(ui_->ListView1);
    ui_->Image19->setEnabled(row >= 0);
    // Edit2 takes the selected speciality's name from column 2, or is emptied when nothing is
    // selected.
    ui_->Edit2->setText(row >= 0 ? ui_->ListView1->topLevelItem(row)->text(2) : QString());
    UpdateDeleteButton();
}

void TkszyManager::UpdateDeleteButton()
{
    // Delete is enabled while at least one row is checked; otherwise the columns are also
    // rescaled.
    if (listlook::anyChecked(ui_->ListView1)) {
        ui_->Image2->setEnabled(true);
        return;
    }
    ui_->Image2->setEnabled(false);
    FormResize();
}

void TkszyManager::Image13Click()
{
    useHandCursors();
    {
        const QSignalBlocker blocker(ui_->ListView1);
        // With signals blocked, toggling every check does not run ListView1Click once per row; a
        // single update follows.
        listlook::toggleChecks(ui_->ListView1);
    }
    UpdateDeleteButton();
}

void TkszyManager::useHandCursors()
{
    ui_->Image19->setCursors(Qt::PointingHandCursor, Qt::ForbiddenCursor);
    ui_->Image2->setCursors(Qt::PointingHandCursor, Qt::ForbiddenCursor);
}

void TkszyManager::FormResize()
{
    listlook::rescaleColumns(ui_->ListView1, {ui_->COL1, ui_->COL2},
                             listlook::ColumnLayout::CheckColumn);
}

void TkszyManager::Timer1Timer()
{
    FormResize();
    Timer1->stop();
}
