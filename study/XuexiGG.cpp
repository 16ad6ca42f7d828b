// The notice reader window on the shared paged list.
#include "study/XuexiGG.h"

#include "ui_XuexiGG.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/HandlerGuard.h"
#include "shared/widgets/PagedList.h"
#include "shared/widgets/WindowColours.h"
#include "study/NoticeList.h"

TXuexiGongGao::TXuexiGongGao(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TXuexiGongGao>())
{
    ui_->setupUi(this);
    fillBackground(this, WindowColour::Client);
    platform::showChineseLongDates({ui_->DateTimePicker1, ui_->DateTimePicker2});

    // This one bound value is used by both the default list and every search, so both limit the
    // list to 已发布 notices.
    const QVariantList published{QStringLiteral("已发布")};
    PagedList::Setup setup;
    setup.quietReads = true;
    setup.table = QStringLiteral("电子公告");
    setup.keyColumn = QStringLiteral("ID");
    // There is no tick column, so the widths list has five entries, one per cell, against six in
    // the manager.
    setup.checkColumn = false;
    setup.cells = [this](const db::Query& row) { return noticelist::cells(Conn, row); };
    setup.columnWidths = {200, 100, 80, 80, 80};
    setup.defaultList = {
        QStringLiteral("select * from 电子公告 where 发布状态 = ? order by id desc"), published};
    setup.searchSelect = QStringLiteral("select * from 电子公告");
    setup.searchOrder = QStringLiteral(" order by id desc");
    // `published` is captured by value, so the lambda keeps its own copy after the constructor
    // returns.
    setup.searchConditions = [this, published] {
        QList<PagedList::Condition> conditions;
        const QString title = platform::trimTrailing(ui_->Edit2->text());
        if (!title.isEmpty())
            conditions << PagedList::contains(QStringLiteral("标题"), title);
        // The date conditions are added on every search, with or without a title.
        conditions << PagedList::Condition{QStringLiteral("起始时间 >= ?"),
                                           {noticelist::dateText(ui_->DateTimePicker1)}};
        conditions << PagedList::Condition{QStringLiteral("结束时间 <= ?"),
                                           {noticelist::dateText(ui_->DateTimePicker2)}};
        // The published condition is appended to every search, whatever the boxes hold.
        conditions << PagedList::Condition{QStringLiteral("发布状态 = ?"), published};
        return conditions;
    };
    setup.thing = QStringLiteral("公告");
    // The reader uses the manager's editor factory, but sets no isOwnRecord or deleteRecord.
    setup.createEditor = noticelist::createEditor;
    setup.buttons = PagedList::Buttons::RelayoutAlways;
    setup.resize = PagedList::Resize::AllColumns;
    setup.goToResetsList = true;
    setup.prepareOnShow = [this] {
        noticelist::setToday(ui_->DateTimePicker1, ui_->DateTimePicker2);
    };

    // Only side margins are requested from namedControls here, without the edit buttons the
    // manager asks for.
    List_ = new PagedList(*this, PagedList::namedControls(*this, {.sideMargins = true}),
                          std::move(setup));

    platform::connectGuarded(ui_->Image9, &platform::PictureButton::clicked, this,
                             [this] { Image9Click(); });
}

TXuexiGongGao::~TXuexiGongGao() = default;

void TXuexiGongGao::FormShow()
{
    ApplyRowHeight(ui_->ListView1);
    List_->ListFormShow();
}

void TXuexiGongGao::Image9Click()
{
    // The reader has no dateChanged handler, so a reversed range is caught only here, before the
    // search.
    if (!noticelist::rangeInOrder(*this, ui_->DateTimePicker1, ui_->DateTimePicker2))
        return;
    List_->SearchClick();
}
