// The plan editor window.
#include "papers/EditJihuaM.h"

#include "ui_EditJihuaM.h"

#include "papers/EditKaoshiEmpM.h"
#include "papers/rules/PlanPapers.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/ItemViews.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Style.h"
#include "shared/rules/PlanTimes.h"
#include "shared/widgets/ListLook.h"
#include "shared/widgets/SaveReport.h"
#include "shared/widgets/ShellTexts.h"
#include "ui_EditKaoshiEmpM.h"

#include <QSignalBlocker>
#include <QTimer>

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("HH:mm");

// Opens the exam-paper dialog on `paper` and returns whether it was confirmed.
bool editPaper(TMyForm& opener, const QString& caption, const QString& heading, EditorMode mode,
               shijuan& paper)
{
    // The dialog is a local, so ShowModal blocks until it closes. It works on the caller's paper
    // through GivenPaper, and only Confirmed 1 counts as confirmed.
    TEditKaoshiEmp dialog;
    opener.HandOverTo(dialog);
    dialog.setWindowTitle(caption);
    dialog.ui().Label2->setText(heading);
    dialog.EditorMode = mode;
    // An added paper starts with no paper number.
    dialog.GivenPaperNo = mode == EditorMode::Add ? QString() : paper.Info.PaperNo;
    dialog.GivenPaper = &paper;
    dialog.ShowModal();
    return dialog.Confirmed == 1;
}

} // namespace

TEditJihua::TEditJihua(QWidget* parent)
    : TMyForm(parent), Timer1(new QTimer(this)), ui_(std::make_unique<Ui::TEditJihua>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QTreeWidget* list = ui_->ListView1;
    listlook::prepareList(list, *this);
    list->setColumnCount(6);
    // Six widths, one for each column FillPaperList fills: tick, source, name, total score, pass
    // score and minutes.
    for (int column = 0; const int width : {18, 80, 300, 60, 60, 70})
        list->setColumnWidth(column++, width);
    platform::applySkin(list, platform::SkinStyle::DeepBlue);
    ui_->DateTimePicker1->setDate(platform::today());
    ui_->DateTimePicker3->setDate(platform::today());
    ui_->ComboBox2->setCurrentIndex(-1);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A one-shot run of Timer1Timer, started at the end of FormShow only for a modify or view,
    // rescales the columns 100 ms later.
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connectGuarded(ui_->Image4, &Button::clicked, this, [this] { Image4Click(); });
    connectGuarded(ui_->Image10, &Button::clicked, this, [this] { Image10Click(); });
    connectGuarded(ui_->Image5, &Button::clicked, this, [this] { Image5Click(); });
    connectGuarded(ui_->Image1, &Button::clicked, this, [this] { SavePlan(); });
    connectGuarded(ui_->Image2, &Button::clicked, this, [this] { Image2Click(); });
    connectGuarded(ui_->Image16, &Button::clicked, this, [this] { Image16Click(); });
    connectGuarded(list, &QTreeWidget::itemClicked, this, [this] { ListView1Click(); });
    connectGuarded(list, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
    // Only tick changes in column 0 update the delete button, and never in the view mode.
    // FillPaperList blocks this signal while it refills.
    connect(list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (column == 0 && EditorMode != EditorMode::View)
            platform::guarded(this, [this] { UpdateDeleteButton(); });
    });
}

TEditJihua::~TEditJihua() = default;

void TEditJihua::FormShow()
{
    // Row height is applied before the connection check, so the list gets it even when the
    // connection is closed.
    ApplyRowHeight(ui_->ListView1);
    if (!connected())
        return;
    // An add loads nothing: both date pickers reset to today and the list stays empty.
    if (EditorMode == EditorMode::Add) {
        ui_->DateTimePicker1->setDate(platform::today());
        ui_->DateTimePicker3->setDate(platform::today());
        FormResize();
        return;
    }
    // A modify or view reads the plan's fields and its papers from the database before the list is
    // filled.
    LoadPlan();
    Papers = planpapers::LoadPlanPapers(*Conn, PlanId);
    FillPaperList();
    if (!Papers.empty())
        UpdateDeleteButton();
    if (EditorMode == EditorMode::View) {
        ui_->RichEdit1->setReadOnly(true);
        ui_->Edit2->setReadOnly(true);
        for (QWidget* control : std::initializer_list<QWidget*>{
                 ui_->DateTimePicker1, ui_->DateTimePicker2, ui_->DateTimePicker3,
                 ui_->DateTimePicker4, ui_->ComboBox2, ui_->Image4, ui_->Image10, ui_->Image5})
            control->setEnabled(false);
        QTreeWidget* list = ui_->ListView1;
        // The view mode disables the add, change and delete buttons, and the list grows by the add
        // button's height plus 5.
        list->resize(list->width(), list->height() + ui_->Image4->height() + 5);
    }
    FormResize();
    Timer1->start();
}

void TEditJihua::LoadPlan()
{
    planpapers::PlanRecord plan;
    try {
        if (!planpapers::readPlan(*Conn, PlanId, plan))
            return;
    } catch (const db::Error&) {
        return;
    }
    // A stored value that does not read leaves its controls as they are (a start or an end that
    // does not read: its date and time pickers); the rest still loads.
    ui_->Edit2->setText(plan.title);
    if (const auto start = plantimes::readPlanTime(plan.startDate, plan.startTime)) {
        ui_->DateTimePicker1->setDate(start->date());
        ui_->DateTimePicker2->setTime(start->time());
    }
    if (const auto end = plantimes::readPlanTime(plan.endDate, plan.endTime)) {
        ui_->DateTimePicker3->setDate(end->date());
        ui_->DateTimePicker4->setTime(end->time());
    }
    bool isNumber = false;
    const int state = plan.state.toInt(&isNumber);
    // The stored state is the combo index that SavePlan writes. A text that is not a number, or
    // one out of range, leaves the combo as it is.
    if (isNumber && state >= 0 && state < ui_->ComboBox2->count())
        ui_->ComboBox2->setCurrentIndex(state);
    ui_->RichEdit1->setPlainText(plan.description);
}

void TEditJihua::FillPaperList()
{
    QTreeWidget* list = ui_->ListView1;
    // Signals are blocked so that clearing and adding items does not fire itemChanged and its
    // delete-button update for each item.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const shijuan& paper : Papers) {
        const JiHua& info = paper.Info;
        auto* item = new QTreeWidgetItem(QStringList{
            QString(), info.PaperSource == 0 ? QStringLiteral("试卷库") : QStringLiteral("试题库"),
            info.PaperName, QString::number(info.TotalScore), QString::number(info.PassScore),
            QString::number(info.ExamMinutes)});
        // Rows can be ticked only outside the view mode.
        platform::setTickable(item, EditorMode != EditorMode::View);
        list->addTopLevelItem(item);
    }
}

void TEditJihua::UpdateDeleteButton()
{
    // Enabled while any row is ticked; with none, it is disabled and the columns are rescaled.
    if (listlook::anyChecked(ui_->ListView1)) {
        ui_->Image5->setEnabled(true);
        return;
    }
    ui_->Image5->setEnabled(false);
    FormResize();
}

int TEditJihua::selectedRow() const
{
    const QList<QTreeWidgetItem*> selected = ui_->ListView1->selectedItems();
    // The row of the first selected item, or -1 with none.
    return selected.isEmpty() ? -1 : ui_->ListView1->indexOfTopLevelItem(selected.first());
}

void TEditJihua::Image4Click()
{
    shijuan paper;
    // A new paper starts with no persons.
    paper.Info.PersonCount = 0;
    if (editPaper(*this, QStringLiteral("添加试卷"), QStringLiteral("考试人员"), EditorMode::Add,
                  paper)) {
        // A paper whose number is already listed is not added twice; the list is refilled either
        // way.
        const bool listed = std::any_of(Papers.begin(), Papers.end(), [&](const shijuan& other) {
            return other.Info.PaperNo == paper.Info.PaperNo;
        });
        if (!listed)
            Papers.push_back(std::move(paper));
    }
    FillPaperList();
    UpdateDeleteButton();
}

void TEditJihua::Image10Click()
{
    const int row = selectedRow();
    // A selected row without a paper only refreshes the delete button.
    if (row < 0 || row >= int(Papers.size())) {
        UpdateDeleteButton();
        return;
    }
    // A copy of the row taken before the dialog, put back when the changed paper repeats another
    // row's number.
    const shijuan before = Papers[std::size_t(row)];
    shijuan& paper = Papers[std::size_t(row)];
    if (editPaper(*this, QStringLiteral("修改试卷"), QStringLiteral("考试人员"), EditorMode::Modify,
                  paper)) {
        // A stored paper the plan already has elsewhere is passed over, as an add of it is.
        for (int other = 0; other < int(Papers.size()); ++other) {
            if (other != row && Papers[std::size_t(other)].Info.PaperNo == paper.Info.PaperNo) {
                paper = before;
                break;
            }
        }
    }
    FillPaperList();
    UpdateDeleteButton();
}

void TEditJihua::ListView1DblClick()
{
    const int row = selectedRow();
    if (row < 0 || row >= int(Papers.size()))
        return;
    // Opened in the view mode; whether it is confirmed does not matter here.
    editPaper(*this, QStringLiteral("查看试卷"), QStringLiteral("查看试卷"), EditorMode::View,
              Papers[std::size_t(row)]);
}

void TEditJihua::Image5Click()
{
    if (platform::messageBox(this, QStringLiteral("是否删除指定的数据？"),
                             QStringLiteral("删除数据"),
                             platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES) {
        QTreeWidget* list = ui_->ListView1;
        // Runs backwards so that erasing a paper does not shift the rows still to be checked. With
        // rows 1 and 3 ticked, row 3 goes first, then row 1.
        for (int row = list->topLevelItemCount() - 1; row >= 0; --row) {
            if (row < int(Papers.size()) && list->topLevelItem(row)->checkState(0) == Qt::Checked) {
                // The paper is deleted from the plan in the database at once, before any save.
                // Papers loses it even when that delete fails.
                DeletePlanPaper(Papers[std::size_t(row)].Info.PaperNo);
                Papers.erase(Papers.begin() + row);
            }
        }
        FillPaperList();
    }
    UpdateDeleteButton();
}

void TEditJihua::DeletePlanPaper(const QString& paperNo)
{
    if (!connected())
        return;
    // A database error is swallowed, and the caller goes on as if the delete had worked.
    try {
        planpapers::DeletePlanPaper(*Conn, PlanId, paperNo);
    } catch (const db::Error&) {
    }
}

void TEditJihua::SavePlan()
{
    if (!connected())
        return;
    // In the view mode the save button only closes the window.
    if (EditorMode == EditorMode::View) {
        close();
        return;
    }
    planpapers::PlanRecord plan;
    plan.id = PlanId;
    plan.title = platform::trimTrailing(ui_->Edit2->text());
    const QString stateText = platform::trimTrailing(ui_->ComboBox2->currentText());
    plan.description = platform::trimTrailing(ui_->RichEdit1->toPlainText());
    plan.startDate = ui_->DateTimePicker1->date().toString(kDateFormat);
    plan.endDate = ui_->DateTimePicker3->date().toString(kDateFormat);
    plan.startTime = ui_->DateTimePicker2->time().toString(kTimeFormat);
    plan.endTime = ui_->DateTimePicker4->time().toString(kTimeFormat);
    // A title and a chosen state are required. A typed state text with no item chosen is refused
    // too.
    if (plan.title.isEmpty() || stateText.isEmpty() || ui_->ComboBox2->currentIndex() < 0) {
        systemMessage(QStringLiteral("数据填写不正确，请检查！"),
                      platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    // The state is stored as the combo index, the number LoadPlan reads back.
    plan.state = QString::number(ui_->ComboBox2->currentIndex());
    plan.maker = EmpNo;
    const bool adding = EditorMode == EditorMode::Add;
    const bool written = planpapers::SavePlan(*Conn, adding, plan, Papers);
    // PlanId takes the id from the written record only on success, so a failed save leaves it as
    // it was.
    if (written)
        PlanId = plan.id;
    // The report gets 1 for a written plan and 0 otherwise.
    reportSave(this, saveOperation(adding), written ? 1 : 0);
}

void TEditJihua::Image2Click()
{
    close();
}

void TEditJihua::ListView1Click()
{
    if (EditorMode == EditorMode::View)
        return;
    // Changing a paper needs a selected row.
    ui_->Image10->setEnabled(selectedRow() >= 0);
    UpdateDeleteButton();
}

void TEditJihua::Image16Click()
{
    if (EditorMode == EditorMode::View)
        return;
    {
        // Signals are blocked while all ticks toggle, so the delete button is updated once
        // afterwards instead of once per row.
        const QSignalBlocker blocker(ui_->ListView1);
        listlook::toggleChecks(ui_->ListView1);
    }
    UpdateDeleteButton();
}

void TEditJihua::FormResize()
{
    listlook::rescaleColumns(ui_->ListView1,
                             {ui_->COL1, ui_->COL2, ui_->COL3, ui_->COL4, ui_->COL5},
                             listlook::ColumnLayout::CheckColumn);
}

void TEditJihua::Timer1Timer()
{
    FormResize();
    Timer1->stop();
}
