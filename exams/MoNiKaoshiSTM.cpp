// The mock exam window: the rule face, the draw, the answering, the hand-in and the export.
#include "exams/MoNiKaoshiSTM.h"

#include "ui_MoNiKaoshiSTM.h"

#include "exams/QuestionView.h"
#include "exams/rules/ExamDraw.h"
#include "exams/rules/Scoring.h"
#include "platform/core/ExportFolder.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "shared/rules/PaperDocument.h"
#include "shared/widgets/RuleListPanel.h"
#include "shared/widgets/WordExport.h"

#include <QTimer>

namespace {

const QString kCaption = QStringLiteral("模拟考试");
const QString kExportFile = QStringLiteral("tmp.doc");
// Both side panels are fixed at this width once the exam starts.
constexpr int kSidePanelWidth = 150;

// Setting equal minimum and maximum widths pins the panel to that width in any layout.
void setPanelWidth(QWidget* panel, int width)
{
    panel->setMinimumWidth(width);
    panel->setMaximumWidth(width);
}

} // namespace

TMoNiKaoshiST::TMoNiKaoshiST(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TMoNiKaoshiST>())
{
    ui_->setupUi(this);
    ui_->Rules->attach(*this, QStringLiteral("Label22"));

    view_ = ui_->Panel7;
    view_->attach(*this, QuestionList, 1);
    // The mock exam has no stage: its panels lay the question out in every state.
    view_->Answering = [] { return true; };

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    Timer2->setSingleShot(true);
    using Button = platform::PictureButton;
    platform::connectGuarded(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    platform::connectGuarded(ui_->Image4, &Button::clicked, this, [this] { Image4Click(); });
    platform::connectGuarded(ui_->Image11, &Button::clicked, this, [this] { Image11Click(); });
    platform::connectGuarded(ui_->Image13, &Button::clicked, this, [this] { Image13Click(); });
    platform::onDoubleClick(ui_->Label10, this, [this] { Label10DblClick(); });
    platform::onResize(ui_->Panel4, this, [this] { Panel4Resize(); });
    platform::onResize(ui_->Panel8, this, [this] { Panel8Resize(); });
}

TMoNiKaoshiST::~TMoNiKaoshiST() = default;

RuleListPanel& TMoNiKaoshiST::rules() const
{
    return *ui_->Rules;
}

// ---- Rule face ----

void TMoNiKaoshiST::FormShow()
{
    ui_->Rules->Prepare();
    ui_->Rules->Load({});
    Timer2->start();
}

void TMoNiKaoshiST::FormResize()
{
    QWidget* panel = ui_->Panel1;
    // Centres the rule panel 16 below the top and clamps x at 0. For example, a 1,000-wide form
    // with a 600-wide panel gives x = 200, and a form narrower than the panel gives 0.
    panel->move(std::max(0, (width() - panel->width()) / 2), 16);
    panel->raise();
    ui_->Rules->ColumnLayout();
}

void TMoNiKaoshiST::Timer2Timer()
{
    FormResize();
    Timer2->stop();
}

// ---- Start and draw ----

void TMoNiKaoshiST::Image4Click()
{
    // With no working rules, nothing is drawn and the exam face never opens.
    if (ui_->Rules->WorkingRules().empty()) {
        platform::messageBox(this, QStringLiteral("没有设置出题规则，请先设置！"), kCaption,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    if (platform::messageBox(this, QStringLiteral("是否开始进行考试？"), kCaption,
                             platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    // This switches from the rule face to the exam face: the rule panel is hidden, the side panels
    // are narrowed and the centre panel is shown.
    ui_->Panel1->hide();
    setPanelWidth(ui_->Panel2, kSidePanelWidth);
    setPanelWidth(ui_->Panel3, kSidePanelWidth);
    ui_->Panel4->show();
    ui_->Label2->setText(QStringLiteral("考试中......"));
    // The paper is drawn before the layout runs and before question 0 is shown, so the view lays
    // out the drawn questions.
    DrawMockPaper();
    Panel4Resize();
    view_->CurrentIndex = 0;
    view_->ShowQuestion(0);
    ui_->Label10->setText(kCaption);
    ui_->Label10->show();
    // ExamRunning becomes 1 only when the paper holds questions. An empty draw shows "无试题" and
    // leaves ExamRunning unchanged, so hand-in and the card toggle, which both require ExamRunning
    // == 1, stay inactive.
    if (!QuestionList.empty()) {
        ExamRunning = 1;
    } else {
        ui_->Label10->setText(QStringLiteral("无试题"));
        ui_->Panel6->show();
    }
}

void TMoNiKaoshiST::DrawMockPaper()
{
    // Without a connection nothing is drawn, and the empty-paper branch in Image4Click follows.
    if (!connected())
        return;
    try {
        // Questions are drawn once per working rule, with the question type and difficulty passed
        // as text.
        for (const ShiJuanGuize& rule : ui_->Rules->WorkingRules())
            DrawRandomQuestions(Conn, QuestionList, rule.BookId, rule.SpecialtyId,
                                QString::number(rule.QuestionType),
                                QString::number(rule.Difficulty), rule.QuestionCount,
                                rule.PointsEach);
    } catch (const db::Error&) {
        // The paper keeps the questions drawn before the failure.
    }
}

// ---- Answer card and hand-in ----

void TMoNiKaoshiST::JumpToQuestion(int index)
{
    // The answer card's jump is passed straight to the question view.
    view_->JumpToQuestion(index);
}

void TMoNiKaoshiST::Label10DblClick()
{
    // After hand-in, Label10 is disabled and ExamRunning is 0, so the card can no longer be
    // opened.
    if (ui_->Label10->isEnabled() && ExamRunning == 1)
        view_->ToggleCard();
}

void TMoNiKaoshiST::Image11Click()
{
    if (ExamRunning != 1)
        return;
    // The current answer is saved before the question is asked, so it is kept even when the user
    // answers no.
    view_->SaveCurrentAnswer();
    if (platform::messageBox(this, QStringLiteral("是否提交试卷？"), kCaption,
                             platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    view_->ClearAnswerWidgets();
    ui_->Panel6->show();
    ui_->Label4->hide();
    ui_->Label3->hide();
    // Scoring has to happen before Label10 is set, because that text shows ExamScore.
    ScorePaper();
    ui_->Label2->setText(QStringLiteral("本次考试完毕"));
    ui_->Label10->setText(QStringLiteral("本次考试得分为：%1分").arg(ExamScore));
    ui_->Label10->setCursor(Qt::ArrowCursor);
    Panel8Resize();
    ui_->Image13->show();
    ui_->Panel10->hide();
    ui_->Label10->setEnabled(false);
    view_->CloseCard();
    // Resetting ExamRunning makes any further hand-in click return at once.
    ExamRunning = 0;
}

int TMoNiKaoshiST::ScorePaper()
{
    // The global qualifier calls the free scoring function; the member of the same name would
    // otherwise hide it. The result is kept in ExamScore for the label and the export header.
    ExamScore = ::ScorePaper(QuestionList);
    return ExamScore;
}

// ---- Export ----

QString TMoNiKaoshiST::ExportHeaderLine(const QString& unitName, const QString& empName, int score)
{
    // For example, unit "A", name "B" and score 85 give "单位：A     姓名：B     成绩：85", with five
    // spaces before each later field.
    return QStringLiteral("单位：") + unitName + QStringLiteral("     姓名：") + empName +
           QStringLiteral("     成绩：") + QString::number(score);
}

void TMoNiKaoshiST::Image13Click()
{
    const QString path = platform::exportFilePath(kExportFile);
    // When no export path is available, only a warning is shown and nothing is written.
    if (path.isEmpty()) {
        platform::messageBox(this,
                             QStringLiteral("文件") + kExportFile + QStringLiteral("保存失败！"),
                             QStringLiteral("警告"), platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    // The export works on its own copies; the exam's records stay as they are.
    const std::vector<ShiTi> answered = QuestionList;
    WordExportJob job;
    job.owner = this;
    job.fixedPath = path;
    job.title = kCaption;
    job.headerLine = ExportHeaderLine(UnitName, EmpName, ExamScore);
    // The callback holds a reference to a local copy, so it is valid only while Image13Click is
    // running.
    job.writeContent = [&answered](office::Document& document) {
        writeAnsweredQuestions(document, answered);
    };
    exportWordDocument(job);
}

// ---- Layout of the exam face ----

void TMoNiKaoshiST::Panel4Resize()
{
    QWidget* centre = ui_->Panel4;
    const int width = centre->width();
    const int height = centre->height();
    // Panel5 is placed at the top, Panel6 directly below it and Panel9 at the bottom, with
    // Panel9's y clamped at 0 when the centre is shorter than it.
    ui_->Panel5->setGeometry(0, 0, width, ui_->Panel5->height());
    ui_->Panel6->setGeometry(0, ui_->Panel5->height(), width, ui_->Panel6->height());
    ui_->Panel9->setGeometry(0, std::max(0, height - ui_->Panel9->height()), width,
                             ui_->Panel9->height());
    ui_->ScrollBar1->setGeometry(0, 0, ui_->ScrollBar1->width(), ui_->Panel3->height());
    // Raising the three panels keeps them above the question view, which CentreResize then lays
    // out.
    ui_->Panel5->raise();
    ui_->Panel6->raise();
    ui_->Panel9->raise();
    view_->CentreResize();
}

void TMoNiKaoshiST::Panel8Resize()
{
    // Centres the export button across Panel8; this also runs at hand-in, when the button first
    // appears.
    ui_->Image13->move((ui_->Panel8->width() - ui_->Image13->width()) / 2, 0);
}
