// The score dialog: a digits-only box and OK.
#include "results/YueJuanFenshu.h"

#include "ui_YueJuanFenshu.h"

#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/ModalWindow.h"
#include "results/rules/ResultRules.h"

TYueJuanFenshuM::TYueJuanFenshuM(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TYueJuanFenshuM>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(143, 40);
    // Typed and pasted text alike: digits only.
    platform::allowDigitsOnly(ui_->Edit1);
    platform::connectGuarded(ui_->Image1, &platform::PictureButton::clicked, this,
                             [this] { Image1Click(); });
}

TYueJuanFenshuM::~TYueJuanFenshuM() = default;

void TYueJuanFenshuM::ShowModal()
{
    platform::showModal(this);
}

void TYueJuanFenshuM::Image1Click()
{
    // typedScore rejects an empty box and numbers beyond an int; the dialog then stays open and
    // ScoreValue keeps what the caller handed in.
    const std::optional<int> score = results::typedScore(ui_->Edit1->text());
    if (!score)
        return;
    ScoreValue = *score;
    // The score is stored before close, so the caller reads it once ShowModal returns.
    close();
}
