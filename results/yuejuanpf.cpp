// The marking list window on the shared paged list.
#include "results/yuejuanpf.h"

#include "ui_yuejuanpf.h"

#include "platform/core/Clock.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "results/ChengjiQuwrenM.h"
#include "results/rules/ResultRules.h"
#include "shared/rules/Lookup.h"
#include "shared/rules/PageArithmetic.h"
#include "shared/widgets/ListLook.h"
#include "shared/widgets/NodeData.h"
#include "shared/widgets/PagedList.h"
#include "shared/widgets/WindowColours.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// The attempt's pass state, kept on its row.
constexpr int kPassStateRole = Qt::UserRole + 1;

// Gives every column of the chosen plan's attempts that are still unconfirmed ('0'). The row
// callbacks read 试卷ID, 结束时间, 人员ID, 得分 and 及格状态 from it.
const QString kUnconfirmedOfPlan =
    QStringLiteral("select * from 成绩 where 计划ID = ? and 成绩确认 = '0'");
// The finished plans newest first, each with whether it has an unconfirmed attempt.
const QString kPlanQuery = QStringLiteral(
    "select p.ID, p.标题, p.结束日期, p.结束时间, exists (select 1 from 成绩 c where c.计划ID = "
    "p.ID and c.成绩确认 = '0') as 未确认 from 计划 p where p.执行状态 = '2' order by p.ID desc");

} // namespace

Tyuejuanpingfen::Tyuejuanpingfen(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::Tyuejuanpingfen>())
{
    ui_->setupUi(this);
    fillBackground(this, WindowColour::Client);
    ui_->ComboBox2->setCurrentIndex(-1);

    PagedList::Setup setup;
    setup.quietReads = true;
    setup.keyColumn = QStringLiteral("历史ID");
    setup.checkColumn = false;
    setup.keysInPageKeys = false;
    // Each row does one lookup to turn the paper ID into a name and one to turn the person ID into
    // a name.
    setup.cells = [this](const db::Query& row) {
        return QStringList{GetPaperName(Conn, row.text(QStringLiteral("试卷ID"))),
                           row.text(QStringLiteral("结束时间")),
                           GetPersonName(Conn, row.text(QStringLiteral("人员ID"))),
                           row.text(QStringLiteral("得分"))};
    };
    setup.rowData = [](QTreeWidgetItem& item, const db::Query& row) {
        // -1 is stored when the pass-state text gives no choice. ListView1DblClick hands this
        // value to the review as PassState.
        const std::optional<int> pass = results::passChoice(row.text(QStringLiteral("及格状态")));
        item.setData(0, kPassStateRole, pass.value_or(-1));
    };
    setup.columnWidths = {200, 150, 150, 50};
    setup.buttons = PagedList::Buttons::RelayoutAlways;
    setup.resize = PagedList::Resize::AllColumns;
    // The paged list does not load anything on show. prepareOnShow fills the plan combo and lists
    // the first plan itself.
    setup.loadOnShow = false;
    setup.prepareOnShow = [this] {
        FillPlanCombo();
        {
            const QSignalBlocker blocker(ui_->ListView1);
            ui_->ListView1->clear();
        }
        // When no plan is offered, the list stays empty and the combo stays without a choice.
        if (ui_->ComboBox2->count() > 0) {
            {
                const QSignalBlocker blocker(ui_->ComboBox2);
                ui_->ComboBox2->setCurrentIndex(0);
            }
            // listPlan is called directly, because the index is set while the combo's signals are
            // blocked.
            listPlan(0);
        }
    };

    List_ = new PagedList(*this, PagedList::namedControls(*this, {.sideMargins = true}),
                          std::move(setup));

    using platform::connectGuarded;
    // activated fires only for choices the user makes, not for setCurrentIndex, so a choice set by
    // the code does not reload the list twice.
    connectGuarded(ui_->ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    connectGuarded(ui_->Image1, &platform::PictureButton::clicked, this, [this] { Image1Click(); });
    connectGuarded(ui_->ListView1, &QTreeWidget::itemDoubleClicked, this,
                   [this] { ListView1DblClick(); });
}

Tyuejuanpingfen::~Tyuejuanpingfen() = default;

void Tyuejuanpingfen::FormShow()
{
    ApplyRowHeight(ui_->ListView1);
    List_->ListFormShow();
}

void Tyuejuanpingfen::FillPlanCombo()
{
    // Without a connection the combo keeps its previous entries.
    if (!connected())
        return;
    QComboBox* combo = ui_->ComboBox2;
    const QSignalBlocker blocker(combo);
    combo->clear();
    struct Plan {
        QString id, title;
    };
    QList<Plan> offered;
    // planCount counts every finished plan that was read. The offered plans are only the ones that
    // passed the test below.
    int planCount = 0;
    const QDateTime now = platform::now();
    {
        db::Query query(*Conn, kPlanQuery);
        while (query.next()) {
            ++planCount;
            // A plan is offered only if it has an unconfirmed attempt and its end date and time
            // have passed by now.
            if (query.integer(QStringLiteral("未确认")) == 1 &&
                results::planHasEnded(query.text(QStringLiteral("结束日期")),
                                      query.text(QStringLiteral("结束时间")), now))
                offered << Plan{query.text(QStringLiteral("ID")),
                                query.text(QStringLiteral("标题"))};
        }
    }
    // With no finished plans, the combo is left cleared and nothing is offered.
    if (planCount == 0)
        return;
    // One key slot per finished plan; the offered plans' keys index for index.
    PageKeys = QStringList(planCount, QString());
    PageKeyCount = planCount;
    for (const Plan& plan : offered) {
        // combo->count() before addItem is the index the new entry receives; for example, the
        // third offered plan's key goes into PageKeys[2]. Slots past the offered plans stay empty.
        PageKeys[combo->count()] = plan.id;
        combo->addItem(plan.title);
    }
    combo->setCurrentIndex(-1);
}

void Tyuejuanpingfen::listPlan(int entry)
{
    // ListSql and ListParams are kept so that Image1Click and the double-click reload the same
    // plan from its first page.
    ListSql = kUnconfirmedOfPlan;
    // For an out-of-range entry, PageKeys.value gives an empty text.
    ListParams = {PageKeys.value(entry)};
    List_->LoadPage(paging::FirstPage, ListSql, ListParams);
}

void Tyuejuanpingfen::ComboBox2Change()
{
    const int entry = ui_->ComboBox2->currentIndex();
    if (entry >= 0)
        listPlan(entry);
}

void Tyuejuanpingfen::Image1Click()
{
    const int entry = ui_->ComboBox2->currentIndex();
    if (entry < 0) {
        systemMessage(QStringLiteral("请选择需要确认成绩的考试计划！"),
                      platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    // Every attempt of the plan is set to '1'. The reload then lists nothing, since the query
    // selects only '0'. The plan stays in the combo until FillPlanCombo runs again.
    Conn->execute(QStringLiteral("UPDATE 成绩 set 成绩确认 = '1' where 计划ID = ?"),
                  {PageKeys.value(entry)});
    List_->LoadPage(paging::FirstPage, ListSql, ListParams);
}

void Tyuejuanpingfen::ListView1DblClick()
{
    const QList<QTreeWidgetItem*> selected = ui_->ListView1->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first selected row is reviewed.
    const QTreeWidgetItem* item = selected.first();
    TChengjiQuwren review;
    HandOverTo(review);
    review.PassState = item->data(0, kPassStateRole).toInt();
    review.HistoryId = nodeData(item).Id;
    review.ShowModal();
    // The list is reloaded from the first page whatever happened in the review.
    List_->LoadPage(paging::FirstPage, ListSql, ListParams);
}
