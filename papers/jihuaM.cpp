// The plan list window on the shared paged list.
#include "papers/jihuaM.h"

#include "ui_jihuaM.h"

#include "papers/EditJihuaM.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "shared/rules/Lookup.h"
#include "shared/rules/OwnRecord.h"
#include "shared/rules/Permissions.h"
#include "shared/widgets/PagedList.h"
#include "shared/widgets/ShellTexts.h"
#include "shared/widgets/WindowColours.h"

#include <QSignalBlocker>

namespace {

// Plans are owned through their 制订人 column. The list's own-record check and its delete both pass
// this pair, so ownership is judged by comparing 制订人 with EmpNo.
const OwnedTable kPlanOwner{QStringLiteral("计划"), QStringLiteral("制订人")};
// Dates are bound in this form so that, compared as text, they order as dates. Both the start and
// the end conditions of the search use it.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Maps a stored 执行状态 code to its text. Only a single digit 0, 1 or 2 is translated, so "1" shows
// 执行中, while "3", "01" or an empty state shows as stored.
QString stateText(const QString& state)
{
    static const QStringList texts = {QStringLiteral("未执行"), QStringLiteral("执行中"),
                                      QStringLiteral("已执行")};
    bool isNumber = false;
    const int code = state.toInt(&isNumber);
    return isNumber && state.size() == 1 && code >= 0 && code < 3 ? texts[code] : state;
}

} // namespace

TjihuaManager::TjihuaManager(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TjihuaManager>())
{
    ui_->setupUi(this);
    fillBackground(this, WindowColour::Client);

    PagedList::Setup setup;
    setup.quietReads = true;
    setup.table = QStringLiteral("计划");
    setup.keyColumn = QStringLiteral("ID");
    // The five cells of a row. The maker appears by name, looked up through the connection for
    // each row, and each start and each end joins its date and time with a space.
    setup.cells = [this](const db::Query& row) {
        return QStringList{row.text(QStringLiteral("标题")),
                           GetPersonName(row.text(QStringLiteral("制订人"))),
                           row.text(QStringLiteral("开始日期")) + QLatin1Char(' ') +
                               row.text(QStringLiteral("开始时间")),
                           row.text(QStringLiteral("结束日期")) + QLatin1Char(' ') +
                               row.text(QStringLiteral("结束时间")),
                           stateText(row.text(QStringLiteral("执行状态")))};
    };
    setup.columnWidths = {18, 280, 100, 100, 100, 80};
    setup.defaultList = {QStringLiteral("select * from 计划 order by id desc"), {}};
    setup.searchSelect = QStringLiteral("select * from 计划");
    setup.searchOrder = QStringLiteral(" order by id desc");
    setup.searchConditions = [this] {
        QList<PagedList::Condition> conditions;
        const QString title = platform::trimTrailing(ui_->Edit2->text());
        const QString maker = platform::trimTrailing(ui_->Edit3->text());
        const QString state = platform::trimTrailing(ui_->ComboBox1->currentText());
        if (!title.isEmpty())
            conditions << PagedList::contains(QStringLiteral("标题"), title);
        if (!maker.isEmpty())
            conditions << PagedList::personNameContains(QStringLiteral("制订人"), maker);
        // Item 0 of ComboBox1 adds no condition. Item k stands for stored state k-1, so index 2
        // searches 执行状态 = "1", which stateText shows as 执行中.
        if (!state.isEmpty() && ui_->ComboBox1->currentIndex() > 0)
            conditions << PagedList::equals(QStringLiteral("执行状态"),
                                            QString::number(ui_->ComboBox1->currentIndex() - 1));
        // Both date bounds are part of every search. A plan appears only when it starts on or
        // after the first picker's date and ends on or before the second's.
        conditions << PagedList::Condition{QStringLiteral("开始日期 >= ?"),
                                           {ui_->DateTimePicker1->date().toString(kDateFormat)}};
        conditions << PagedList::Condition{QStringLiteral("结束日期 <= ?"),
                                           {ui_->DateTimePicker2->date().toString(kDateFormat)}};
        return conditions;
    };
    setup.isOwnRecord = [this](const QString& key) {
        return IsOwnRecord(Conn, kPlanOwner, key, EmpNo);
    };
    // RoleNames is read at each delete, so the administrator flag passed to deleteOwnedRecord
    // follows the roles held at that moment.
    setup.deleteRecord = [this](const QString& key) {
        return deleteOwnedRecord(Conn, kPlanOwner, key, EmpNo,
                                 permissions::isSystemAdministrator(RoleNames));
    };
    setup.thing = QStringLiteral("计划");
    setup.createEditor = [](EditorMode mode, const QString& key) -> TMyForm* {
        auto* editor = new TEditJihua;
        editor->EditorMode = mode;
        editor->PlanId = key;
        return editor;
    };
    setup.deleteIdleCursor = Qt::ForbiddenCursor;

    List_ = new PagedList(
        *this, PagedList::namedControls(*this, {.editButtons = true, .sideMargins = true}),
        std::move(setup));

    using platform::connectGuarded;
    connectGuarded(ui_->Image9, &platform::PictureButton::clicked, this, [this] { Image9Click(); });
    connectGuarded(ui_->DateTimePicker2, &QDateEdit::dateChanged, this,
                   [this] { CheckDateRange(); });
}

TjihuaManager::~TjihuaManager() = default;

void TjihuaManager::FormShow()
{
    // The own list is set here rather than in the constructor, so it binds the EmpNo held when the
    // window is shown.
    List_->setup().ownList = {
        QStringLiteral("select * from 计划 where 制订人 = ? order by id desc"), {EmpNo}};
    List_->ListFormShow();
    // The blockers keep the reset of both pickers to today from emitting dateChanged, so
    // CheckDateRange does not run while the dates are in between.
    const QSignalBlocker start(ui_->DateTimePicker1);
    const QSignalBlocker end(ui_->DateTimePicker2);
    ui_->DateTimePicker1->setDate(platform::today());
    ui_->DateTimePicker2->setDate(platform::today());
}

QString TjihuaManager::GetPersonName(const QString& personNo)
{
    return ::GetPersonName(Conn, personNo);
}

bool TjihuaManager::startAfterEnd() const
{
    return ui_->DateTimePicker1->date() > ui_->DateTimePicker2->date();
}

void TjihuaManager::Image9Click()
{
    // Checked again here because only a change of the end picker runs CheckDateRange. A start
    // moved past the end is caught only when searching.
    if (startAfterEnd()) {
        systemMessage(QStringLiteral("开始时间不能大于结束时间，请再次输入！"),
                      platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    List_->SearchClick();
}

void TjihuaManager::CheckDateRange()
{
    if (!startAfterEnd())
        return;
    systemMessage(QStringLiteral("开始时间不能大于结束时间，请再次输入！"),
                  platform::MB_OK | platform::MB_ICONERROR);
    // Pulls the start back to the end date, so a start later than a newly chosen end becomes equal
    // to it and startAfterEnd is false afterwards. The blocker keeps the start picker's own
    // signals quiet while this happens.
    const QSignalBlocker blocker(ui_->DateTimePicker1);
    ui_->DateTimePicker1->setDate(ui_->DateTimePicker2->date());
}
