// The case editor window: the case, its text and its attachment list, saved in one transaction.
#include "study/EditAnLi.h"
#include "shared/widgets/AttachmentDialog.h"

#include "ui_EditAnLi.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/PictureButton.h"
#include "shared/rules/Attachments.h"

TEditAL::TEditAL(QWidget* parent) : StudyEditorFrame(parent), ui_(std::make_unique<Ui::TEditAL>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_StyledBackground);
    // The save and close buttons and the attachment indicator are handed to the shared editor
    // frame, so only the attachment button Image4 is wired here.
    setUpFrame({.save = ui_->Image1, .close = ui_->Image2, .attachmentIndicator = ui_->Image5});

    platform::connectGuarded(ui_->Image4, &platform::PictureButton::clicked, this,
                             [this] { Image4Click(); });
    platform::onResize(ui_->Panel1, this, [this] { Panel1Resize(); });
    platform::onResize(ui_->Panel2, this, [this] { Panel2Resize(); });
    platform::onResize(ui_->Panel3, this, [this] { Panel3Resize(); });
}

TEditAL::~TEditAL() = default;

void TEditAL::showRecord(const db::Query& row)
{
    ui_->Edit2->setText(row.text(QStringLiteral("标题")));
    ui_->RichEdit1->setPlainText(row.text(QStringLiteral("内容")));
    // Attachments are looked up by CaseId, not by a column of row; lockInputs decides from this
    // list whether Image4 stays usable, so the list must be filled before that.
    LoadAttachments(*Conn, CaseId, Attachments);
}

void TEditAL::lockInputs()
{
    ui_->Edit2->setReadOnly(true);
    ui_->RichEdit1->setReadOnly(true);
    // In a read-only view the attachment button stays enabled only when there is at least one
    // attachment to open.
    ui_->Image4->setEnabled(!Attachments.isEmpty());
}

bool TEditAL::readInputs()
{
    // Only trailing whitespace is cut, so a title of "abc  " is saved as "abc" and a title of only
    // spaces becomes empty, which makes readInputs refuse the save.
    title_ = platform::trimTrailing(ui_->Edit2->text());
    content_ = platform::trimTrailing(ui_->RichEdit1->toPlainText());
    return !title_.isEmpty() && !content_.isEmpty();
}

// On add the key becomes the new row's ID; otherwise it selects the row to update. Either way the
// result is whatever Conn->execute returns.
int TEditAL::writeRecord(const QString& key, bool adding)
{
    if (adding)
        return Conn->execute(QStringLiteral("INSERT INTO 案例(ID, 标题,内容) VALUES(?,?,?)"),
                             {key, title_, content_});
    return Conn->execute(QStringLiteral("UPDATE 案例 set 标题 = ?, 内容 = ? where id = ?"),
                         {title_, content_, key});
}

void TEditAL::Image4Click()
{
    OpenAttachmentDialog(*this, Attachments, EditorMode);
}

void TEditAL::Panel3Resize()
{
    QWidget* cell = ui_->Shape6;
    // Shape6 is stretched so its right margin equals Shape1's left offset: Panel3 width 600,
    // Shape6 x 80 and Shape1 x 10 give 510. Edit2 then takes 510 / 3 * 2 = 340, dividing before
    // multiplying.
    cell->resize(ui_->Panel3->width() - cell->x() - ui_->Shape1->x(), cell->height());
    ui_->Edit2->resize(cell->width() / 3 * 2, ui_->Edit2->height());
}

void TEditAL::Panel2Resize()
{
    QWidget* cell = ui_->Shape7;
    const int height = ui_->Panel2->height();
    // Same right-margin rule as Panel3, and Shape4 also follows the panel height; RichEdit1 stays
    // 20 pixels smaller than its cell each way.
    cell->resize(ui_->Panel2->width() - cell->x() - ui_->Shape4->x(), height);
    ui_->Shape4->resize(ui_->Shape4->width(), height);
    ui_->RichEdit1->resize(cell->width() - 20, cell->height() - 20);
}

void TEditAL::Panel1Resize()
{
    QWidget* cell = ui_->Shape12;
    cell->resize(ui_->Panel1->width() - cell->x() - ui_->Shape11->x(), cell->height());
    QWidget* save = ui_->Image1;
    // The save button ends 10 pixels left of the panel centre and the close button starts 20
    // pixels after it, so the pair straddles the centre. Width 400 with a 60-pixel save button
    // puts save at 130 and close at 210.
    save->move(ui_->Panel1->width() / 2 - save->width() - 10, save->y());
    ui_->Image2->move(save->x() + save->width() + 20, ui_->Image2->y());
}
