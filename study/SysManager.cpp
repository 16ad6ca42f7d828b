// The notice manager window on the shared paged list.
#include "study/SysManager.h"

#include "ui_SysManager.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/HandlerGuard.h"
#include "shared/rules/OwnRecord.h"
#include "shared/rules/Permissions.h"
#include "shared/widgets/PagedList.h"
#include "shared/widgets/WindowColours.h"
#include "study/NoticeList.h"

namespace {

// The own-record test and the owned delete both use this one pair, so they always check the same
// table and owner column.
const OwnedTable kNoticeOwner{QStringLiteral("电子公告"), QStringLiteral("发布人")};

} // namespace

TManager::TManager(QWidget* parent) : TMyForm(parent), ui_(std::make_unique<Ui::TManager>())
{
    ui_->setupUi(this);
    fillBackground(this, WindowColour::Client);
    // Index -1 leaves the status box blank, so its trimmed text is empty and a search adds no
    // status condition until a status is chosen.
    ui_->ComboBox1->setCurrentIndex(-1);
    platform::showChineseLongDates({ui_->DateTimePicker1, ui_->DateTimePicker2});

    PagedList::Setup setup;
    setup.quietReads = true;
    setup.table = QStringLiteral("电子公告");
    setup.keyColumn = QStringLiteral("ID");
    // Conn is read each time a row's cells are built, not when the lambda is made. The reader
    // builds its cells through the same helper.
    setup.cells = [this](const db::Query& row) { return noticelist::cells(Conn, row); };
    // There are six widths: the tick column, then one for each of the five cells.
    setup.columnWidths = {18, 200, 100, 80, 80, 80};
    setup.defaultList = {QStringLiteral("select * from 电子公告 order by id desc"), {}};
    setup.searchSelect = QStringLiteral("select * from 电子公告");
    setup.searchOrder = QStringLiteral(" order by id desc");
    setup.searchConditions = [this] {
        QList<PagedList::Condition> conditions;
        const QString title = platform::trimTrailing(ui_->Edit2->text());
        const QString name = platform::trimTrailing(ui_->Edit3->text());
        const QString status = platform::trimTrailing(ui_->ComboBox1->currentText());
        if (!title.isEmpty())
            conditions << PagedList::contains(QStringLiteral("标题"), title);
        if (!name.isEmpty())
            conditions << PagedList::personNameContains(QStringLiteral("发布人"), name);
        if (!status.isEmpty())
            conditions << PagedList::equals(QStringLiteral("发布状态"), status);
        // The two date conditions are always added, unlike the title, publisher and status
        // filters, which appear only when filled.
        conditions << PagedList::Condition{QStringLiteral("起始时间 >= ?"),
                                           {noticelist::dateText(ui_->DateTimePicker1)}};
        conditions << PagedList::Condition{QStringLiteral("结束时间 <= ?"),
                                           {noticelist::dateText(ui_->DateTimePicker2)}};
        return conditions;
    };
    setup.isOwnRecord = [this](const QString& key) {
        return IsOwnRecord(Conn, kNoticeOwner, key, EmpNo);
    };
    // The owner rule also stands in the delete statement itself.
    setup.deleteRecord = [this](const QString& key) {
        // The employee number and whether RoleNames include the system administrator are read at
        // each delete, not at construction.
        return deleteOwnedRecord(Conn, kNoticeOwner, key, EmpNo,
                                 permissions::isSystemAdministrator(RoleNames));
    };
    setup.thing = QStringLiteral("公告");
    setup.createEditor = noticelist::createEditor;
    setup.deleteIdleCursor = Qt::ForbiddenCursor;
    // Both pickers return to today with their signals blocked, so this reset does not run
    // CheckDateRange.
    setup.prepareOnShow = [this] {
        noticelist::setToday(ui_->DateTimePicker1, ui_->DateTimePicker2);
    };

    // Here the edit buttons are requested from namedControls, which the reader leaves out.
    List_ = new PagedList(
        *this, PagedList::namedControls(*this, {.editButtons = true, .sideMargins = true}),
        std::move(setup));

    platform::connectGuarded(ui_->Image9, &platform::PictureButton::clicked, this,
                             [this] { Image9Click(); });
    // Only the end picker is watched. Moving the end before the start pulls the start back to it,
    // but a start moved past the end is caught only by the search.
    platform::connectGuarded(ui_->DateTimePicker2, &QDateEdit::dateChanged, this,
                             [this] { CheckDateRange(); });
}

TManager::~TManager() = default;

void TManager::FormShow()
{
    ApplyRowHeight(ui_->ListView1);
    // The own list is rebuilt on every show, so it binds the EmpNo current at that moment as the
    // 发布人 value. It is set before ListFormShow runs.
    List_->setup().ownList = {
        QStringLiteral("select * from 电子公告 where 发布人 = ? order by id desc"), {EmpNo}};
    List_->ListFormShow();
}

void TManager::Image9Click()
{
    // A reversed range shows the error and searches nothing.
    if (!noticelist::rangeInOrder(*this, ui_->DateTimePicker1, ui_->DateTimePicker2))
        return;
    List_->SearchClick();
}

void TManager::CheckDateRange()
{
    // The error message is shown first and the start moves afterwards. The setDate on
    // DateTimePicker1 triggers no second check because only DateTimePicker2 is connected.
    if (noticelist::rangeInOrder(*this, ui_->DateTimePicker1, ui_->DateTimePicker2))
        return;
    // The start moves to the end just chosen.
    ui_->DateTimePicker1->setDate(ui_->DateTimePicker2->date());
}
