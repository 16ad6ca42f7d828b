// Settings window: shows the settings row and writes it back; the paper switch stays hidden and
// keeps its stored value.
#include "organisation/XiTongM.h"

#include "ui_XiTongM.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/MessageBox.h"
#include "shared/widgets/ModuleLook.h"
#include "shared/widgets/ShellTexts.h"

#include <QSignalBlocker>

#include <stdexcept>

namespace {

// The item index a stored switch chooses: no item for a number outside the list; a text that
// is no whole number is an error.
int itemIndexOf(const QComboBox* combo, const QString& stored)
{
    bool isNumber = false;
    const int index = stored.trimmed().toInt(&isNumber);
    if (!isNumber)
        throw std::invalid_argument("not a whole number");
    return index >= 0 && index < combo->count() ? index : -1;
}

} // namespace

TXiTongManager::TXiTongManager(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TXiTongManager>())
{
    ui_->setupUi(this);
    applyModuleLook(this, ui_->pabell, ui_->Panel1, ui_->Panelr, ui_->Label2);
    platform::onResize(ui_->Panel1, this, [this] { Panel1Resize(); });
    platform::allowDigitsOnly(ui_->Edit1);
    ui_->Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
    platform::connectGuarded(ui_->Image1, &platform::PictureButton::clicked, this,
                             [this] { SaveSettings(); });
}

TXiTongManager::~TXiTongManager() = default;

void TXiTongManager::Panel1Resize()
{
    ::CenterPanel(ui_->Panel1, ui_->Panel2, ui_->Image3, ui_->Label2);
}

void TXiTongManager::FormShow()
{
    if (!connected())
        return;
    try {
        db::Query settings(*Conn, QStringLiteral("select * from 系统"));
        if (!settings.next())
            return;
        rowLoaded_ = true;
        storedPaperSwitch_ = settings.value(QStringLiteral("试卷选一"));
        const QSignalBlocker paperBlocker(ui_->ComboBox1);
        const QSignalBlocker unitBlocker(ui_->ComboBox2);
        ui_->Edit1->setText(settings.text(QStringLiteral("显示行数")));
        ui_->ComboBox1->setCurrentIndex(
            itemIndexOf(ui_->ComboBox1, settings.text(QStringLiteral("试卷选一"))));
        ui_->ComboBox2->setCurrentIndex(
            itemIndexOf(ui_->ComboBox2, settings.text(QStringLiteral("单位分级"))));
    } catch (const std::exception&) {
        // The controls keep what was filled before the failure.
    }
}

void TXiTongManager::SaveSettings()
{
    const QString pageRows = platform::trimTrailing(ui_->Edit1->text());
    const QString paperSwitch = platform::trimTrailing(ui_->ComboBox1->currentText());
    const QString unitTreeMode = platform::trimTrailing(ui_->ComboBox2->currentText());
    // The hidden switch cannot be chosen by the user: without an item it keeps the stored value.
    const bool paperSwitchKnown = !paperSwitch.isEmpty() || rowLoaded_;
    if (pageRows.isEmpty() || unitTreeMode.isEmpty() || !paperSwitchKnown) {
        systemMessage(QStringLiteral("数据填写不正确，请检查！"),
                      platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    bool isNumber = false;
    const int rows = pageRows.toInt(&isNumber);
    if (!isNumber)
        throw std::invalid_argument(
            QStringLiteral("'%1' is not a valid integer value").arg(pageRows).toStdString());
    const QVariant paperValue = ui_->ComboBox1->currentIndex() >= 0
                                    ? QVariant(QString::number(ui_->ComboBox1->currentIndex()))
                                    : storedPaperSwitch_;
    const int changed =
        Conn->execute(QStringLiteral("update 系统 set 显示行数 = ?, 试卷选一 = ?, 单位分级 = ?"),
                      {rows, paperValue, QString::number(ui_->ComboBox2->currentIndex())});
    // The settings row went away after the window read it: nothing was written.
    if (changed == 0) {
        systemMessage(QStringLiteral("修改数据失败！"), platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    systemMessage(QStringLiteral("系统设置修改成功！"),
                  platform::MB_OK | platform::MB_ICONINFORMATION);
}
