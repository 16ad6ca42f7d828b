// The open and save dialog's window and handlers.
#include "shared/widgets/UpDownFileM.h"

#include "platform/core/ShellOpen.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ModalWindow.h"
#include "platform/widgets/Style.h"
#include "platform/widgets/WaitCursor.h"
#include "shared/rules/AttachmentStore.h"
#include "shared/widgets/ShellTexts.h"
#include "ui_UpDownFileM.h"

#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

// The dialog is a fixed-size window. Its three buttons call their handlers through connectGuarded.
TUpDownFile::TUpDownFile(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TUpDownFile>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(343, 178);
    platform::applySkin(ui_->suiForm1, platform::SkinStyle::DeepBlue);
    platform::applySkin(ui_->suiGroupBox1, platform::SkinStyle::MacOS);
    ui_->Image1->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(32, 32));

    using platform::connectGuarded;
    connectGuarded(ui_->Button1, &QPushButton::clicked, this, [this] { suitempButton1Click(); });
    connectGuarded(ui_->Button2, &QPushButton::clicked, this, [this] { suitempButton2Click(); });
    connectGuarded(ui_->Button3, &QPushButton::clicked, this, [this] { suitempButton3Click(); });
}

TUpDownFile::~TUpDownFile() = default;

void TUpDownFile::ShowModal()
{
    platform::showModal(this);
}

void TUpDownFile::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only shows triggered by the program refill the label. Shows that come from the window
    // system, such as restoring a minimised window, are spontaneous and skip FormShow.
    if (!event->spontaneous())
        platform::guarded(this, [this] { FormShow(); });
}

void TUpDownFile::FormShow()
{
    // The label is built from ServerAddress and FileName, so the opener must set both before
    // ShowModal.
    ui_->Label2->setText(QStringLiteral("http://") + ServerAddress + QStringLiteral("/upload/") +
                         FileName);
}

void TUpDownFile::suitempButton1Click()
{
    // A fresh copy in the private temporary folder; nothing is opened when it cannot be made.
    const QString copy = privateCopy(StoredName, FileName);
    if (!copy.isEmpty()) {
        FileName = copy;
        platform::openWithShell(copy);
    }
    // The dialog closes whether or not the copy was opened.
    close();
}

void TUpDownFile::suitempButton2Click()
{
    // The save dialog asks before an existing file is chosen, so the copy may replace it.
    const QString chosen = platform::getSaveFileName(this, QString(), attachmentBaseName(FileName));
    if (!chosen.isEmpty()) {
        // FileName takes the chosen path even if the copy then fails.
        FileName = chosen;
        bool copied = false;
        {
            // The wait cursor's scope ends before the file is opened or the failure message is
            // shown, so the normal cursor is back by then.
            const platform::WaitCursor wait;
            copied = copyStoredFile(StoredName, chosen);
        }
        if (copied)
            platform::openWithShell(chosen);
        else
            systemMessage(this, QStringLiteral("文件") + chosen + QStringLiteral("保存失败！"),
                          platform::MB_ICONWARNING);
    }
    // Closes after a save, after a failed save and after a cancelled dialog alike.
    close();
}

void TUpDownFile::suitempButton3Click()
{
    close();
}
