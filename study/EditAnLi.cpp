// The case editor window: the case, its text and its attachment list, saved in one transaction.
#include "study/EditAnLi.h"
#include "shared/widgets/AttachmentDialog.h"

#include "ui_EditAnLi.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "shared/rules/Attachments.h"
#include "shared/rules/RecordId.h"
#include "shared/widgets/SaveReport.h"
#include "shared/widgets/ShellTexts.h"

TEditAL::TEditAL(QWidget* parent) : TMyForm(parent), ui_(std::make_unique<Ui::TEditAL>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_StyledBackground);
    ui_->Image5->hide();

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(ui_->Image1, &Button::clicked, this, [this] { Image1Click(); });
    connectGuarded(ui_->Image2, &Button::clicked, this, [this] { Image2Click(); });
    connectGuarded(ui_->Image4, &Button::clicked, this, [this] { Image4Click(); });
    platform::onResize(ui_->Panel1, this, [this] { Panel1Resize(); });
    platform::onResize(ui_->Panel2, this, [this] { Panel2Resize(); });
    platform::onResize(ui_->Panel3, this, [this] { Panel3Resize(); });
}

TEditAL::~TEditAL() = default;

void TEditAL::FormShow()
{
    if (!connected() || EditorMode == ::EditorMode::Add)
        return;
    // A failing read ends the showing; the boxes and the list keep what was read.
    try {
        db::Query row(*Conn, QStringLiteral("select * from 案例 where id = ?"), {CaseId});
        if (row.next()) {
            ui_->Edit2->setText(row.text(QStringLiteral("标题")));
            ui_->RichEdit1->setPlainText(row.text(QStringLiteral("内容")));
            LoadAttachments(*Conn, CaseId, Attachments);
        }
    } catch (const db::Error&) {
        return;
    }
    if (EditorMode == ::EditorMode::View) {
        ui_->Edit2->setReadOnly(true);
        ui_->RichEdit1->setReadOnly(true);
        ui_->Image4->setEnabled(!Attachments.isEmpty());
    }
    // Tells whether the case had attachments when the dialog opened.
    ui_->Image5->setVisible(!Attachments.isEmpty());
}

void TEditAL::Image1Click()
{
    if (!connected())
        return;
    if (EditorMode == ::EditorMode::View) {
        close();
        return;
    }
    const QString title = platform::trimTrailing(ui_->Edit2->text());
    const QString content = platform::trimTrailing(ui_->RichEdit1->toPlainText());
    if (title.isEmpty() || content.isEmpty()) {
        systemMessage(QStringLiteral("数据填写不正确，请检查！"),
                      platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    const bool adding = EditorMode == ::EditorMode::Add;
    const QString key = adding ? NewRecordId() : CaseId;
    const int written = SaveRecordWithAttachments(
        *Conn, key, adding,
        [&] {
            if (adding)
                return Conn->execute(
                    QStringLiteral("INSERT INTO 案例(ID, 标题,内容) VALUES(?,?,?)"),
                    {key, title, content});
            return Conn->execute(QStringLiteral("UPDATE 案例 set 标题 = ?, 内容 = ? where id = ?"),
                                 {title, content, key});
        },
        Attachments);
    reportSave(this, saveOperation(adding), written);
}

void TEditAL::Image2Click()
{
    close();
}

void TEditAL::Image4Click()
{
    OpenAttachmentDialog(*this, Attachments, EditorMode);
}

void TEditAL::Panel3Resize()
{
    QWidget* cell = ui_->Shape6;
    cell->resize(ui_->Panel3->width() - cell->x() - ui_->Shape1->x(), cell->height());
    ui_->Edit2->resize(cell->width() / 3 * 2, ui_->Edit2->height());
}

void TEditAL::Panel2Resize()
{
    QWidget* cell = ui_->Shape7;
    const int height = ui_->Panel2->height();
    cell->resize(ui_->Panel2->width() - cell->x() - ui_->Shape4->x(), height);
    ui_->Shape4->resize(ui_->Shape4->width(), height);
    ui_->RichEdit1->resize(cell->width() - 20, cell->height() - 20);
}

void TEditAL::Panel1Resize()
{
    QWidget* cell = ui_->Shape12;
    cell->resize(ui_->Panel1->width() - cell->x() - ui_->Shape11->x(), cell->height());
    QWidget* save = ui_->Image1;
    save->move(ui_->Panel1->width() / 2 - save->width() - 10, save->y());
    ui_->Image2->move(save->x() + save->width() + 20, ui_->Image2->y());
}
