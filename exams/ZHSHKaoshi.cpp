// The formal exam window: plan list, paper list, start, and the end of the exam.
#include "exams/ZHSHKaoshi.h"

#include "ui_ZHSHKaoshi.h"

#include "exams/QuestionView.h"
#include "exams/rules/ExamDraw.h"
#include "exams/rules/ExamOffer.h"
#include "exams/rules/Scoring.h"
#include "platform/core/Clock.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Style.h"
#include "shared/rules/ProcessState.h"
#include "shared/widgets/ListLook.h"
#include "shared/widgets/NodeData.h"

#include <QScrollBar>
#include <QTimer>

namespace {

// Texts for the start question, the hand-in confirmation and the store-failure notice.
const QString kExamCaption = QStringLiteral("正式考试");
const QString kStartQuestion = QStringLiteral("是否开始进行正式考试？");
const QString kHandInQuestion =
    QStringLiteral("试卷提交后，将不可以再进行本试卷的考试。是否提交试卷？");
const QString kStoreFailed = QStringLiteral("数据库连接失败，请稍后再次提交！");
// Also compared at startExam: a paper whose source column shows this text is loaded as a fixed
// paper, any other as a drawn one.
const QString kStoredPaperSource = QStringLiteral("试卷库");

// A list column's caption, shown on one of the COL labels, and its pixel width in the tree.
struct ListColumn {
    const char16_t* caption;
    int width;
};

const ListColumn kPlanColumns[] = {{u"计划标题", 200}, {u"| 开始时间", 120}, {u"| 结束时间", 120}};
const ListColumn kPaperColumns[] = {{u"试卷标题", 200},
                                    {u"| 来源", 100},
                                    {u"| 总分数", 80},
                                    {u"| 及格分数", 80},
                                    {u"| 考试时间(分)", 80}};

} // namespace

TKaoshi::TKaoshi(QWidget* parent) : TMyForm(parent), ui_(std::make_unique<Ui::TKaoshi>())
{
    ui_->setupUi(this);
    listlook::prepareList(ui_->ListView1, *this);
    platform::applySkin(ui_->ListView1, platform::SkinStyle::DeepBlue);

    // The view is the form's Panel6; attach throws if the form's properties name a control
    // wrongly.
    view_ = ui_->Panel6;
    view_->attach(*this, QuestionList, 2);
    // Outside stage 3 (plan or paper list) the view's resize handlers only hide the scroll bar.
    view_->Answering = [this] { return ExamStage == 3; };
    view_->OnNoQuestion = [] { ExamInProgress = 0; };

    // Timer1 ticks the countdown once a second; Timer2 fires once, 100 ms after showing, to lay
    // the columns out again.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // A coarse timer may fire early, and an early tick would show a second too many.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    Timer2->setSingleShot(true);
    platform::connectGuarded(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    platform::connectGuarded(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    platform::connectGuarded(ui_->ListView1, &QTreeWidget::itemDoubleClicked, this,
                             [this] { ListView1DblClick(); });
    platform::connectGuarded(ui_->Image2, &platform::PictureButton::clicked, this,
                             [this] { Image2Click(); });
    // Double-clicking the title toggles the answer card; see Label10DblClick.
    platform::onDoubleClick(ui_->Label10, this, [this] { Label10DblClick(); });
    platform::onResize(ui_->Panel3, this, [this] { Panel3Resize(); });
}

TKaoshi::~TKaoshi() = default;

// ---- Plans and papers ----

void TKaoshi::FormShow()
{
    // The row height is applied before the plan list fills the tree.
    ApplyRowHeight(ui_->ListView1);
    showPlanList();
    // Lays the columns out once more after the form has its shown size.
    Timer2->start();
}

void TKaoshi::showPlanList()
{
    // Stage 1 is the plan list, 2 the paper list, 3 the running exam; startExam also comes back
    // here when a plan can no longer be taken.
    ExamStage = 1;
    ui_->Label2->setText(QStringLiteral("选择考试计划"));
    QTreeWidget* list = ui_->ListView1;
    list->clear();
    list->setColumnCount(3);
    const QList<QLabel*> captions{ui_->COL1, ui_->COL2, ui_->COL3, ui_->COL4, ui_->COL5};
    for (int column = 0; column < 3; ++column) {
        list->setColumnWidth(column, kPlanColumns[column].width);
        captions[column]->setText(QString::fromUtf16(kPlanColumns[column].caption));
    }
    // Plans use three columns, so the last two caption labels are hidden; the paper list shows
    // them again.
    ui_->COL4->hide();
    ui_->COL5->hide();
    LoadPlanList();
    ui_->ScrollBar1->hide();
    FormResize();
}

void TKaoshi::LoadPlanList()
{
    // Without a connection the list is left as it is; showPlanList has already cleared it.
    if (!connected())
        return;
    ui_->ListView1->clear();
    std::vector<OfferedPlan> plans;
    try {
        // Any exception from the query leaves the list empty without a message.
        plans = offeredPlans(*Conn, EmpNo, platform::now());
    } catch (const std::exception&) {
        return;
    }
    for (const OfferedPlan& plan : plans) {
        auto* row = new QTreeWidgetItem(ui_->ListView1, {plan.title, plan.start, plan.end});
        // The plan id kept on the row is what the double-click reads back as PlanId.
        setNodeData(row, plan.id);
    }
}

void TKaoshi::LoadPaperList()
{
    if (!connected())
        return;
    ui_->ListView1->clear();
    std::vector<OfferedPaper> papers;
    try {
        papers = offeredPapers(*Conn, PlanId, EmpNo);
    } catch (const std::exception&) {
        return;
    }
    for (const OfferedPaper& paper : papers) {
        auto* row = new QTreeWidgetItem(
            ui_->ListView1,
            {paper.Name,
             paper.source == QLatin1String("0") ? kStoredPaperSource : QStringLiteral("试题库"),
             QString::number(paper.TotalScore), QString::number(paper.PassScore),
             QString::number(paper.ExamMinutes)});
        setNodeData(row, paper.PaperNo);
    }
}

void TKaoshi::ListView1DblClick()
{
    QTreeWidgetItem* row = ui_->ListView1->currentItem();
    // A double-click acts only on a current row that is also selected.
    if (!row || !row->isSelected())
        return;
    if (ExamStage == 1) {
        PlanId = nodeData(row).Id;
        QTreeWidget* list = ui_->ListView1;
        list->clear();
        list->setColumnCount(5);
        const QList<QLabel*> captions{ui_->COL1, ui_->COL2, ui_->COL3, ui_->COL4, ui_->COL5};
        for (int column = 0; column < 5; ++column) {
            list->setColumnWidth(column, kPaperColumns[column].width);
            captions[column]->setText(QString::fromUtf16(kPaperColumns[column].caption));
            captions[column]->show();
        }
        ExamStage = 2;
        FormResize();
        LoadPaperList();
        ui_->Label2->setText(QStringLiteral("选择考试试卷"));
        // The new paper list starts with nothing selected, so the next double-click must land on a
        // paper.
        list->setCurrentItem(nullptr);
        list->clearSelection();
        return;
    }
    if (ExamStage != 2)
        return;
    // Stage 3 never gets here; in stage 2 an exam starts only on an explicit yes.
    if (platform::messageBox(this, kStartQuestion, kExamCaption,
                             platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    startExam(row);
}

void TKaoshi::LoadFixedPaper(std::vector<ShiTi>& questions)
{
    if (!connected())
        return;
    // Columns: 0 type, 1 content, 2 to 11 the options K0 to K9, 12 to 21 P0 to P9, 22 the answer,
    // 23 the points, 24 the question id; e.g. K3 is column 5 and P3 column 15.
    db::Query query(
        *Conn,
        QStringLiteral("select 试题.类型, 试题.内容, K0, K1, K2, K3, K4, K5, K6, K7, K8, K9, "
                       "P0, P1, P2, P3, P4, P5, P6, P7, P8, P9, 试题.答案, 试卷内容.分数, "
                       "试卷内容.试题ID from 试卷内容, 试题 where 试卷内容.试题ID = 试题.ID and "
                       "试卷内容.试卷ID = ? order by 试题.类型, 试卷内容.ID"),
        {PaperNo});
    // Questions come grouped by type and are appended, so the caller passes an empty list.
    while (query.next()) {
        ShiTi question;
        question.QuestionType = query.text(0).toInt();
        question.Content = query.text(1);
        for (int k = 0; k < 10; ++k) {
            question.K[std::size_t(k)] = query.text(2 + k);
            question.P[std::size_t(k)] = query.text(12 + k);
        }
        question.Answer = query.text(22);
        question.Points = query.text(23).toInt();
        question.QuestionId = query.text(24);
        questions.push_back(question);
    }
}

void TKaoshi::LoadDrawnPaper(std::vector<ShiTi>& questions)
{
    if (!connected())
        return;
    struct Rule {
        QString book, speciality, type, difficulty;
        int wanted, points;
    };
    // All rules are read and the query closed before any draw uses the connection again.
    std::vector<Rule> rules;
    {
        db::Query query(*Conn,
                        QStringLiteral("select 书本, 专业, 题型, 难度, 题量, 分数 from 试卷规则 "
                                       "where 试卷编号 = ? order by rowid"),
                        {PaperNo});
        while (query.next())
            rules.push_back({query.text(0), query.text(1), query.text(2), query.text(3),
                             query.text(4).toInt(), query.text(5).toInt()});
    }
    // Rules are drawn in stored order, each with its own count and points per question.
    for (const Rule& rule : rules)
        DrawRandomQuestions(Conn, questions, rule.book, rule.speciality, rule.type, rule.difficulty,
                            rule.wanted, rule.points);
}

void TKaoshi::startExam(QTreeWidgetItem* row)
{
    const QString paperNo = nodeData(row).Id;
    // The window or the paper may have gone since the list was filled.
    if (!connected() || !planStillOpen(*Conn, PlanId, platform::now()) ||
        !NotYetTaken(*Conn, PlanId, paperNo, EmpNo)) {
        showPlanList();
        return;
    }
    ExamInProgress = 1;
    PaperNo = paperNo;
    // Loading into a local list leaves QuestionList untouched if a load throws.
    std::vector<ShiTi> questions;
    try {
        if (row->text(1) == kStoredPaperSource)
            LoadFixedPaper(questions);
        else
            LoadDrawnPaper(questions);
    } catch (...) {
        // A failed load clears the exam flag and passes the exception on.
        ExamInProgress = 0;
        throw;
    }

    ExamStage = 3;
    ui_->ListView1->hide();
    ui_->Panel6->show();
    ui_->Panel10->hide();
    // Panel4 shrinks by the height of the hidden Panel10.
    ui_->Panel4->resize(ui_->Panel4->width(), ui_->Panel4->height() - ui_->Panel10->height());
    ui_->Label2->setText(QStringLiteral("考试中......"));
    // Pass score, title and minutes come from the paper row's columns 3, 0 and 4.
    PassScore = row->text(3).toInt();
    paperTitle_ = row->text(0);
    examMinutes_ = row->text(4).toInt();
    QuestionList = std::move(questions);
    // The centre panel is laid out before the first question is shown.
    Panel3Resize();

    view_->CurrentIndex = 0;
    view_->ShowQuestion(0);
    ui_->Label10->setText(paperTitle_);
    if (!QuestionList.empty()) {
        // Without a clock reading the countdown is started by the first tick that gets one.
        if (const std::optional<qint64> reading = platform::monotonicNanoseconds())
            countdown_.start(*reading, examMinutes_);
        Timer1->start();
        ExamRunning = 1;
    } else {
        // An empty paper starts no timer and leaves ExamRunning unset, so hand-in and the card
        // stay unavailable.
        ui_->Label10->setText(QStringLiteral("无试题"));
        ExamInProgress = 0;
    }
    StartTime = platform::now();
}

// ---- Countdown and hand-in ----

void TKaoshi::Image2Click()
{
    // Hand-in applies only to a running attempt that is not yet stored or refused.
    if (ExamRunning != 1 || handedIn_ || refused_)
        return;
    // Saved before the question so the answer on screen counts.
    view_->SaveCurrentAnswer();
    if (platform::messageBox(this, kHandInQuestion, kExamCaption,
                             platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    // The time-out may have handed the attempt in while the question was open.
    if (handedIn_ || refused_)
        return;
    // After the time-out, Timer1Timer has already recorded the end time, so it is kept.
    if (!view_->Frozen)
        EndTime = platform::now();
    handIn(false);
}

void TKaoshi::Timer1Timer()
{
    // The timer stops itself once the attempt is no longer running.
    if (ExamRunning != 1 || handedIn_ || refused_) {
        Timer1->stop();
        return;
    }
    const std::optional<qint64> reading = platform::monotonicNanoseconds();
    // A tick without a clock reading is skipped.
    if (!reading)
        return;
    if (!countdown_.started())
        countdown_.start(*reading, examMinutes_);
    // RemainingSeconds set to -1 marks the time-out; later ticks go straight to handIn(true),
    // retrying a failed store every second.
    if (RemainingSeconds != -1) {
        const qint64 left = countdown_.secondsLeft(*reading);
        // E.g. at 1 second left the label still counts; the next tick finds 0, saves, freezes and
        // records the end time once.
        if (left > 0) {
            RemainingSeconds = int(left);
            ui_->Label10->setText(paperTitle_ + countdownText(left));
            return;
        }
        RemainingSeconds = -1;
        view_->SaveCurrentAnswer();
        view_->Freeze();
        EndTime = platform::now();
    }
    handIn(true);
}

int TKaoshi::ScorePaper()
{
    // ExamScore is kept for the stored attempt and the final label.
    ExamScore = ::ScorePaper(QuestionList);
    return ExamScore;
}

bool TKaoshi::SaveResults()
{
    if (!connected()) {
        // No connection counts as a failure that can be retried, not as a refusal.
        lastOutcome_ = StoreOutcome::Failed;
        return false;
    }
    const ExamAttempt attempt{PlanId, PaperNo, EmpNo, StartTime, EndTime, ExamScore, PassScore};
    lastOutcome_ = storeAttempt(*Conn, attempt, QuestionList);
    return lastOutcome_ == StoreOutcome::Stored;
}

void TKaoshi::handIn(bool timedOut)
{
    // A tick that comes while a failure box of this hand-in is open may retry; nothing nests.
    if (ExamRunning != 1 || handedIn_ || refused_ || storing_)
        return;
    // storing_ blocks the re-entry described above only while the store itself runs.
    storing_ = true;
    // Scored first, since the stored attempt carries ExamScore.
    ScorePaper();
    const bool stored = SaveResults();
    storing_ = false;
    // Stored ends the exam, Refused ends it without a result, and anything else leaves it running
    // for another attempt.
    if (stored)
        finishExam();
    else if (lastOutcome_ == StoreOutcome::Refused)
        refuseExam();
    else
        reportStoreFailure(timedOut);
}

void TKaoshi::reportStoreFailure(bool timedOut)
{
    // The time-out retries every second: its failure is told once, then the retries go on quietly.
    if (failureShown_ || (timedOut && timeOutFailureShown_))
        return;
    // A manual hand-in's failure is shown each time; a time-out's failure only on its first
    // occurrence.
    timeOutFailureShown_ = timeOutFailureShown_ || timedOut;
    // Set while the modal box is open, so a nested call from a tick returns at once.
    failureShown_ = true;
    platform::messageBox(this, kStoreFailed, QStringLiteral("系统提示"), platform::MB_OK);
    failureShown_ = false;
}

void TKaoshi::refuseExam()
{
    // Refusal ends the attempt for good: no timer, no answers, no card and no hand-in button.
    refused_ = true;
    Timer1->stop();
    view_->Freeze();
    view_->CloseCard();
    ui_->Image2->hide();
    ExamRunning = 0;
    ExamInProgress = 0;
    // The notice is skipped if a failure box of this hand-in is still open.
    if (!failureShown_)
        platform::messageBox(this, kStoreFailed, QStringLiteral("系统提示"), platform::MB_OK);
}

void TKaoshi::finishExam()
{
    handedIn_ = true;
    Timer1->stop();
    view_->ClearAnswerWidgets();
    ui_->Panel8->show();
    ui_->Label3->hide();
    ui_->Label1->hide();
    ui_->Label2->setText(QStringLiteral("本次考试完毕"));
    ui_->Label10->setText(QStringLiteral("本次考试得分为：%1分").arg(ExamScore));
    ui_->Panel9->hide();
    // A disabled title no longer toggles the card on double-click.
    ui_->Label10->setEnabled(false);
    ExamInProgress = 0;
    view_->CloseCard();
    // With ExamRunning 0, neither the hand-in button nor a late tick does anything more.
    ExamRunning = 0;
}

// ---- Answer card and layout ----

void TKaoshi::JumpToQuestion(int index)
{
    // The card calls this as its host; the view applies the frozen and range checks.
    view_->JumpToQuestion(index);
}

void TKaoshi::Label10DblClick()
{
    if (ui_->Label10->isEnabled() && ExamRunning == 1)
        view_->ToggleCard();
}

void TKaoshi::FormResize()
{
    // The paper list's labels follow its own columns too.
    if (ExamStage > 2)
        return;
    const QList<QLabel*> captions{ui_->COL1, ui_->COL2, ui_->COL3, ui_->COL4, ui_->COL5};
    // Only as many caption labels as the list has columns are passed: three for plans, five for
    // papers.
    listlook::rescaleColumns(ui_->ListView1, captions.mid(0, ui_->ListView1->columnCount()),
                             listlook::ColumnLayout::AllColumns);
}

void TKaoshi::Timer2Timer()
{
    FormResize();
}

void TKaoshi::Panel3Resize()
{
    QWidget* centre = ui_->Panel3;
    const int width = centre->width();
    const int height = centre->height();
    QWidget* top = ui_->Panel4;
    top->setGeometry(0, 0, width, top->height());
    ui_->Panel10->setGeometry(0, top->height() - ui_->Panel10->height(), width,
                              ui_->Panel10->height());
    // The image stretches to 8 px short of the width, and Image11 sits 4 px from the right edge.
    ui_->Image10->resize(std::max(0, width - 8), ui_->Image10->height());
    ui_->Image11->move(std::max(0, width - 4), 0);
    ui_->Panel8->setGeometry(0, top->height(), width, 41);
    // A 44 px bar at the bottom, with the list filling the space between the top part and that
    // bar.
    ui_->Panel5->setGeometry(0, height - 44, width, 44);
    ui_->ListView1->setGeometry(0, top->height(), width, std::max(0, height - top->height() - 44));
    ui_->Panel6->setGeometry(0, ui_->Panel6->y(), width, ui_->Panel6->height());
    ui_->ScrollBar1->setGeometry(0, 0, ui_->ScrollBar1->width(), ui_->Panel2->height());
    // Raised so the top part, the score bar and the bottom bar stay above the list and the
    // question view.
    ui_->Panel4->raise();
    ui_->Panel8->raise();
    ui_->Panel5->raise();
    // The view's layout runs last, once the panels it measures have their new sizes.
    view_->CentreResize();
}
