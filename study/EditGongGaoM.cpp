// The notice editor window: the notice and its attachment list, saved in one transaction.
#include "study/EditGongGaoM.h"
#include "shared/widgets/AttachmentDialog.h"

#include "ui_EditGongGaoM.h"

#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/PictureButton.h"
#include "shared/rules/Attachments.h"

namespace {

// One format serves both reading stored dates and writing them in writeRecord, so a saved date
// shows again unchanged.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// A stored date that is not "YYYY-MM-DD" leaves the picker as it is.
void showDate(QDateEdit* picker, const QString& stored)
{
    // fromString needs an exact match of the whole text, so a stored value with a time part or no
    // zero padding is invalid too.
    const QDate date = QDate::fromString(stored, kDateFormat);
    if (date.isValid())
        picker->setDate(date);
}

} // namespace

TEditGonggao::TEditGonggao(QWidget* parent)
    : StudyEditorFrame(parent), ui_(std::make_unique<Ui::TEditGonggao>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The window is locked to its designer size and cannot be resized.
    setFixedSize(size());
    setAttribute(Qt::WA_StyledBackground);
    platform::showChineseLongDates({ui_->DateTimePicker1, ui_->DateTimePicker2});
    // No status is chosen at first; readInputs turns index -1 into an empty status and refuses to
    // save until one is picked.
    ui_->ComboBox1->setCurrentIndex(-1);
    ui_->Image4->setCursors(Qt::PointingHandCursor, Qt::ForbiddenCursor);
    setUpFrame({.save = ui_->Image1, .close = ui_->Image2, .attachmentIndicator = ui_->Image5});
    platform::connectGuarded(ui_->Image4, &platform::PictureButton::clicked, this,
                             [this] { Image4Click(); });
}

TEditGonggao::~TEditGonggao() = default;

void TEditGonggao::prepareAdd()
{
    // A new notice starts with both its start and its end date set to today.
    ui_->DateTimePicker1->setDate(platform::today());
    ui_->DateTimePicker2->setDate(platform::today());
}

void TEditGonggao::showRecord(const db::Query& row)
{
    ui_->Edit2->setText(row.text(QStringLiteral("标题")));
    showDate(ui_->DateTimePicker1, row.text(QStringLiteral("起始时间")));
    showDate(ui_->DateTimePicker2, row.text(QStringLiteral("结束时间")));
    // Only the exact text "未发布" selects index 0; any other stored value, empty included, selects
    // index 1.
    ui_->ComboBox1->setCurrentIndex(
        row.text(QStringLiteral("发布状态")) == QStringLiteral("未发布") ? 0 : 1);
    ui_->RichEdit1->setPlainText(row.text(QStringLiteral("内容")));
    LoadAttachments(*Conn, NoticeId, Attachments);
}

void TEditGonggao::lockInputs()
{
    ui_->Edit2->setReadOnly(true);
    ui_->RichEdit1->setReadOnly(true);
    ui_->DateTimePicker1->setEnabled(false);
    ui_->DateTimePicker2->setEnabled(false);
    ui_->ComboBox1->setEnabled(false);
    // In a read-only view the attachment button stays enabled only when the notice has
    // attachments.
    ui_->Image4->setEnabled(!Attachments.isEmpty());
}

bool TEditGonggao::readInputs()
{
    title_ = platform::trimTrailing(ui_->Edit2->text());
    // Index -1 gives an empty status, which fails the check below, so no notice is saved without a
    // status.
    status_ = ui_->ComboBox1->currentIndex() < 0
                  ? QString()
                  : platform::trimTrailing(ui_->ComboBox1->currentText());
    text_ = platform::trimTrailing(ui_->RichEdit1->toPlainText());
    return !title_.isEmpty() && !status_.isEmpty() && !text_.isEmpty();
}

int TEditGonggao::writeRecord(const QString& key, bool adding)
{
    // Both dates are written in kDateFormat so that showDate can parse them back.
    const QString start = ui_->DateTimePicker1->date().toString(kDateFormat);
    const QString end = ui_->DateTimePicker2->date().toString(kDateFormat);
    // Only an insert writes EmpNo as 发布人; the update leaves 发布人 untouched, so the first publisher
    // is kept.
    if (adding)
        return Conn->execute(
            QStringLiteral("INSERT INTO 电子公告(ID, 标题,发布人,起始时间,结束时间,内容,发布状态) "
                           "VALUES(?,?,?,?,?,?,?)"),
            {key, title_, EmpNo, start, end, text_, status_});
    return Conn->execute(
        QStringLiteral("UPDATE 电子公告 set 标题 = ?, 起始时间 = ?, 结束时间 = ?, 内容 = ?, "
                       "发布状态 = ? where id = ?"),
        {title_, start, end, text_, status_, key});
}

void TEditGonggao::Image4Click()
{
    // The dialog works on Attachments in place, and EditorMode decides what it allows; the list is
    // saved with the notice.
    OpenAttachmentDialog(*this, Attachments, EditorMode);
}
