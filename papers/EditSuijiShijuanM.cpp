// The rule editor window.
#include "papers/EditSuijiShijuanM.h"

#include "ui_EditSuijiShijuanM.h"

#include "platform/widgets/HandlerGuard.h"
#include "shared/widgets/RuleListPanel.h"

#include <QTimer>

TEditSuiJIshijuan::TEditSuiJIshijuan(QWidget* parent)
    : TMyForm(parent), Timer1(new QTimer(this)), ui_(std::make_unique<Ui::TEditSuiJIshijuan>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The rule panel is bound to this form and to Label2 here, before FormShow loads any rules
    // into it.
    ui_->Rules->attach(*this, QStringLiteral("Label2"));

    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Single-shot at 100 ms: FormShow arms it, so the delete button is updated once the loaded
    // rules are in place.
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    platform::connectGuarded(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    using Button = platform::PictureButton;
    platform::connectGuarded(ui_->Image4, &Button::clicked, this, [this] { Image4Click(); });
    platform::connectGuarded(ui_->Image5, &Button::clicked, this, [this] { Image5Click(); });
}

TEditSuiJIshijuan::~TEditSuiJIshijuan() = default;

RuleListPanel& TEditSuiJIshijuan::Rules() const
{
    return *ui_->Rules;
}

void TEditSuiJIshijuan::FormShow()
{
    RuleListPanel& rules = *ui_->Rules;
    rules.setViewOnly(EditorMode == EditorMode::View);
    rules.Prepare();
    // The panel works on copies. GivenRules is replaced only in Image4Click, so closing any other
    // way leaves it as it was given.
    rules.Load(GivenRules);
    rules.ShowRuleTotals();
    Timer1->start();
}

void TEditSuiJIshijuan::Image4Click()
{
    // In View mode the rules are never written back, not even on OK.
    if (EditorMode != EditorMode::View)
        GivenRules = ui_->Rules->WorkingRules();
    close();
}

void TEditSuiJIshijuan::Image5Click()
{
    close();
}

void TEditSuiJIshijuan::Timer1Timer()
{
    ui_->Rules->UpdateDeleteButton();
    Timer1->stop();
}
