// The notice editor window: the notice and its attachment list, saved in one transaction.
#include "study/EditGongGaoM.h"
#include "shared/widgets/AttachmentDialog.h"

#include "ui_EditGongGaoM.h"

#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "shared/rules/Attachments.h"
#include "shared/rules/RecordId.h"
#include "shared/widgets/SaveReport.h"

#include <QLocale>

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// A stored date that is not "YYYY-MM-DD" leaves the picker as it is.
void showDate(QDateEdit* picker, const QString& stored)
{
    const QDate date = QDate::fromString(stored, kDateFormat);
    if (date.isValid())
        picker->setDate(date);
}

} // namespace

TEditGonggao::TEditGonggao(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TEditGonggao>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());
    setAttribute(Qt::WA_StyledBackground);
    ui_->Image5->hide();
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    for (QDateEdit* picker : {ui_->DateTimePicker1, ui_->DateTimePicker2}) {
        picker->setLocale(chinese);
        picker->setDisplayFormat(chinese.dateFormat(QLocale::LongFormat));
    }
    ui_->ComboBox1->setCurrentIndex(-1);
    ui_->Image4->setCursors(Qt::PointingHandCursor, Qt::ForbiddenCursor);

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(ui_->Image1, &Button::clicked, this, [this] { Image1Click(); });
    connectGuarded(ui_->Image2, &Button::clicked, this, [this] { Image2Click(); });
    connectGuarded(ui_->Image4, &Button::clicked, this, [this] { Image4Click(); });
}

TEditGonggao::~TEditGonggao() = default;

void TEditGonggao::FormShow()
{
    if (!connected())
        return;
    if (EditorMode == ::EditorMode::Add) {
        ui_->DateTimePicker1->setDate(platform::today());
        ui_->DateTimePicker2->setDate(platform::today());
        return;
    }
    // A failing read ends the loading; the inputs keep what was filled.
    try {
        db::Query row(*Conn, QStringLiteral("select * from 电子公告 where id = ?"), {NoticeId});
        if (row.next()) {
            ui_->Edit2->setText(row.text(QStringLiteral("标题")));
            showDate(ui_->DateTimePicker1, row.text(QStringLiteral("起始时间")));
            showDate(ui_->DateTimePicker2, row.text(QStringLiteral("结束时间")));
            ui_->ComboBox1->setCurrentIndex(
                row.text(QStringLiteral("发布状态")) == QStringLiteral("未发布") ? 0 : 1);
            ui_->RichEdit1->setPlainText(row.text(QStringLiteral("内容")));
            LoadAttachments(*Conn, NoticeId, Attachments);
        }
    } catch (const db::Error&) {
        return;
    }
    if (EditorMode == ::EditorMode::View) {
        ui_->Edit2->setReadOnly(true);
        ui_->RichEdit1->setReadOnly(true);
        ui_->DateTimePicker1->setEnabled(false);
        ui_->DateTimePicker2->setEnabled(false);
        ui_->ComboBox1->setEnabled(false);
        ui_->Image4->setEnabled(!Attachments.isEmpty());
    }
    // Tells whether the notice had attachments when the dialog opened.
    ui_->Image5->setVisible(!Attachments.isEmpty());
}

void TEditGonggao::Image1Click()
{
    if (!connected())
        return;
    if (EditorMode == ::EditorMode::View) {
        close();
        return;
    }
    const QString title = platform::trimTrailing(ui_->Edit2->text());
    const QString status = ui_->ComboBox1->currentIndex() < 0
                               ? QString()
                               : platform::trimTrailing(ui_->ComboBox1->currentText());
    const QString text = platform::trimTrailing(ui_->RichEdit1->toPlainText());
    if (title.isEmpty() || status.isEmpty() || text.isEmpty()) {
        systemMessage(QStringLiteral("数据填写不正确，请检查！"),
                      platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    const QString start = ui_->DateTimePicker1->date().toString(kDateFormat);
    const QString end = ui_->DateTimePicker2->date().toString(kDateFormat);
    const bool adding = EditorMode == ::EditorMode::Add;
    const QString key = adding ? NewRecordId() : NoticeId;
    const int written = SaveRecordWithAttachments(
        *Conn, key, adding,
        [&] {
            if (adding)
                return Conn->execute(
                    QStringLiteral(
                        "INSERT INTO 电子公告(ID, 标题,发布人,起始时间,结束时间,内容,发布状态) "
                        "VALUES(?,?,?,?,?,?,?)"),
                    {key, title, EmpNo, start, end, text, status});
            return Conn->execute(
                QStringLiteral(
                    "UPDATE 电子公告 set 标题 = ?, 起始时间 = ?, 结束时间 = ?, 内容 = ?, "
                    "发布状态 = ? where id = ?"),
                {title, start, end, text, status, key});
        },
        Attachments);
    reportSave(this, saveOperation(adding), written);
}

void TEditGonggao::Image2Click()
{
    close();
}

void TEditGonggao::Image4Click()
{
    OpenAttachmentDialog(*this, Attachments, EditorMode);
}
