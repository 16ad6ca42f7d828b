// The role picker window: the role list with its module names, ticks, OK and cancel.
#include "organisation/JiaoseListM.h"

#include "ui_JiaoseListM.h"

#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/Style.h"
#include "shared/rules/Lookup.h"
#include "shared/widgets/ListLook.h"

#include <QTimer>

// Timer1 is parented to the window, so it goes away with it.
TJiaoseList::TJiaoseList(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TJiaoseList>()), Timer1(new QTimer(this))
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont listFont(QStringLiteral("宋体"));
    listFont.setPixelSize(12);
    ui_->ListView1->setFont(listFont);
    platform::applySkin(ui_->ListView1, platform::SkinStyle::DeepBlue);
    listlook::prepareList(ui_->ListView1, *this);
    // These are only starting widths, because FormResize and the timer rescale the columns through
    // listlook::rescaleColumns.
    ui_->ListView1->setColumnWidth(0, 100);
    ui_->ListView1->setColumnWidth(1, 250);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    // It fires once, 100 ms after FormShow starts it, so the columns are rescaled a second time
    // shortly after the window is shown.
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this,
            [this] { platform::guarded(this, [this] { Timer1Timer(); }); });
    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(ui_->Image1, &Button::clicked, this, [this] { Image1Click(); });
    connectGuarded(ui_->Image2, &Button::clicked, this, [this] { Image2Click(); });
}

TJiaoseList::~TJiaoseList() = default;

// The order is row height, then rows, then column layout, and finally the delayed second layout.
void TJiaoseList::FormShow()
{
    ApplyRowHeight(ui_->ListView1);
    LoadRoleList();
    FormResize();
    Timer1->start();
}

void TJiaoseList::LoadRoleList()
{
    // Without a connection the list is left as it was, not even cleared.
    if (!connected())
        return;
    QTreeWidget* list = ui_->ListView1;
    list->clear();
    // A database error ends the loading; the rows listed until then can still be picked.
    try {
        db::Query roles(*Conn, QStringLiteral("select * from 角色 order by 角色编号"));
        // PageKeys runs parallel to the list, so entry i is the 角色编号 of top-level item i, and
        // Image1Click depends on that. It is cleared together with the counters so that a reload
        // does not append to old keys.
        PageKeys.clear();
        PageKeyCount = 0;
        RecordTotal = 0;
        while (roles.next()) {
            auto* item = new QTreeWidgetItem({roles.text(QStringLiteral("角色名称")),
                                              ModuleNamesOf(roles.text(QStringLiteral("权限")))});
            // Only these flags are set, so rows can be ticked and selected but not edited in
            // place.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            list->addTopLevelItem(item);
            PageKeys << roles.text(QStringLiteral("角色编号"));
            ++PageKeyCount;
            ++RecordTotal;
        }
    } catch (const db::Error&) {
    }
}

QString TJiaoseList::ModuleNamesOf(const QString& permissions)
{
    // Forwards to the shared lookup with this window's connection.
    return ::ModuleNamesOf(Conn, permissions);
}

void TJiaoseList::Image1Click()
{
    QStringList names;
    QStringList ids;
    QTreeWidget* list = ui_->ListView1;
    // The loop is bounded by both sizes, so if the list and PageKeys differ in length the extra
    // rows are skipped instead of indexing past PageKeys.
    for (int row = 0; row < list->topLevelItemCount() && row < PageKeys.size(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        if (item->checkState(0) != Qt::Checked)
            continue;
        names << item->text(0);
        ids << PageKeys[row];
    }
    // Example: ticking 管理员 (01) and 审核 (03) gives "管理员,审核" and "01,03". With nothing ticked both
    // are empty, yet Confirmed still becomes true.
    PickedRoleNames = names.join(QLatin1Char(','));
    PickedRoleIds = ids.join(QLatin1Char(','));
    Confirmed = true;
    close();
}

void TJiaoseList::Image2Click()
{
    // Cancel leaves Confirmed false and the picked texts untouched.
    close();
}

void TJiaoseList::FormResize()
{
    listlook::rescaleColumns(ui_->ListView1, {ui_->COL1, ui_->COL2},
                             listlook::ColumnLayout::AllColumns);
}

void TJiaoseList::Timer1Timer()
{
    FormResize();
    // The timer is single shot already, and stopping it again just keeps it idle until the next
    // FormShow.
    Timer1->stop();
}
