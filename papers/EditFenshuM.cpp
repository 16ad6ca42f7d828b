// The points dialog.
#include "papers/EditFenshuM.h"

#include "ui_EditFenshuM.h"

#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/ModalWindow.h"
#include "shared/widgets/ShellTexts.h"

TEditFenshu::TEditFenshu(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TEditFenshu>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    platform::allowDigitsOnly(ui_->Edit1);
    platform::connectGuarded(ui_->Image1, &platform::PictureButton::clicked, this,
                             [this] { Image1Click(); });
}

TEditFenshu::~TEditFenshu() = default;

void TEditFenshu::ShowModal()
{
    // FormShow runs first so that Edit1 shows Points when the dialog opens.
    FormShow();
    platform::showModal(this);
}

void TEditFenshu::FormShow()
{
    ui_->Edit1->setText(QString::number(Points));
}

void TEditFenshu::Image1Click()
{
    bool number = false;
    // Fails on an empty text or a value outside the int range; the dialog then stays open and
    // Points keeps its value.
    const int points = ui_->Edit1->text().trimmed().toInt(&number);
    if (!number) {
        systemMessage(this, QStringLiteral("'%1' 不是有效的整数值").arg(ui_->Edit1->text()),
                      platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    // Points changes only here, on a valid number; closing the window any other way leaves the
    // opener's value.
    Points = points;
    close();
}
