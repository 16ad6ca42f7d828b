// Password change: the old password is checked against the stored hash, the new one is stored
// as its hash.
#include "organisation/EditPassM.h"

#include "ui_EditPassM.h"

#include "platform/core/PasswordHash.h"
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PasswordChar.h"
#include "shared/widgets/ModuleLook.h"
#include "shared/widgets/ShellTexts.h"

TEditPass::TEditPass(QWidget* parent) : TMyForm(parent), ui_(std::make_unique<Ui::TEditPass>())
{
    ui_->setupUi(this);
    for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit3})
        platform::setPasswordChar(box, QLatin1Char('*'));
    applyModuleLook(this, ui_->pabell, ui_->Panel1, ui_->Panelr, ui_->Label2);
    // The panel is centred again on every resize of Panel1.
    platform::onResize(ui_->Panel1, this, [this] { Panel1Resize(); });
    platform::connectGuarded(ui_->Image1, &platform::PictureButton::clicked, this,
                             [this] { ChangePassword(); });
}

TEditPass::~TEditPass() = default;

void TEditPass::Panel1Resize()
{
    ::CenterPanel(ui_->Panel1, ui_->Panel2, ui_->Image3, ui_->Label2);
}

bool TEditPass::CheckOldPassword(const QString& oldPassword)
{
    // No connection counts as a wrong old password.
    if (!connected())
        return false;
    // Any exception from the query counts as a mismatch, so the user sees the old-password
    // warning.
    try {
        db::Query person(*Conn, QStringLiteral("select 密码 from 人员 where 人员编号 = ?"),
                         {EmpNo});
        // Succeeds when the hash in any returned row verifies against the typed password.
        while (person.next()) {
            if (platform::verifyPassword(person.text(QStringLiteral("密码")), oldPassword))
                return true;
        }
    } catch (const std::exception&) {
    }
    return false;
}

void TEditPass::ChangePassword()
{
    const QString oldPassword = platform::trimTrailing(ui_->Edit1->text());
    const QString newPassword = platform::trimTrailing(ui_->Edit2->text());
    const QString confirmation = platform::trimTrailing(ui_->Edit3->text());
    // The two new passwords are compared before any query runs.
    if (newPassword != confirmation) {
        systemMessage(QStringLiteral("两次填写的新密码不符合，请检查！"),
                      platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    if (!CheckOldPassword(oldPassword)) {
        systemMessage(QStringLiteral("原密码填写不正确，请检查！"),
                      platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    // Reached only after CheckOldPassword succeeded, and that returns false without a connection.
    const int changed = Conn->execute(QStringLiteral("update 人员 set 密码 = ? where 人员编号 = ?"),
                                      {platform::hashPassword(newPassword), EmpNo});
    // The person's row went away after the old password was checked: nothing was written.
    if (changed == 0) {
        systemMessage(QStringLiteral("修改数据失败！"), platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    // The window stays open after the success message.
    systemMessage(QStringLiteral("密码修改成功，请用新密码登陆！"),
                  platform::MB_OK | platform::MB_ICONINFORMATION);
}
