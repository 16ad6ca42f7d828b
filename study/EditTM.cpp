// The book item editor window: the item, its links and its attachments, saved in one transaction.
#include "study/EditTM.h"
#include "shared/widgets/AttachmentDialog.h"

#include "ui_EditTM.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "shared/rules/Attachments.h"
#include "shared/rules/RecordId.h"
#include "shared/widgets/SaveReport.h"
#include "study/ItemLinks.h"
#include "study/TMLinkGL.h"

TEditTMNR::TEditTMNR(QWidget* parent) : TMyForm(parent), ui_(std::make_unique<Ui::TEditTMNR>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    setAttribute(Qt::WA_StyledBackground);
    ui_->Image8->hide();
    for (platform::PictureButton* button : {ui_->Image4, ui_->Image5, ui_->Image6, ui_->Image7})
        button->setCursors(Qt::PointingHandCursor, Qt::ForbiddenCursor);

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(ui_->Image1, &Button::clicked, this, [this] { Image1Click(); });
    connectGuarded(ui_->Image2, &Button::clicked, this, [this] { Image2Click(); });
    connectGuarded(ui_->Image4, &Button::clicked, this, [this] { Image4Click(); });
    connectGuarded(ui_->Image5, &Button::clicked, this, [this] { Image5Click(); });
    connectGuarded(ui_->Image6, &Button::clicked, this, [this] { Image6Click(); });
    connectGuarded(ui_->Image7, &Button::clicked, this, [this] { Image7Click(); });
}

TEditTMNR::~TEditTMNR() = default;

void TEditTMNR::FormShow()
{
    if (!connected())
        return;
    if (EditorMode == ::EditorMode::Add) {
        ui_->RadioButton1->setChecked(true);
        return;
    }
    // A failing read ends the loading; the inputs keep what was filled.
    try {
        db::Query row(*Conn, QStringLiteral("select * from 书本内容 where id = ?"), {ItemId});
        if (row.next()) {
            ui_->Edit2->setText(row.text(QStringLiteral("标题")));
            ui_->RichEdit1->setPlainText(row.text(QStringLiteral("内容")));
            ui_->RichEdit3->setPlainText(row.text(QStringLiteral("条文解释")));
            ui_->RichEdit2->setPlainText(row.text(QStringLiteral("补充规定")));
            if (row.text(QStringLiteral("类型")) == QLatin1String("0"))
                ui_->RadioButton2->setChecked(true);
            else
                ui_->RadioButton1->setChecked(true);
            NodeId = row.text(QStringLiteral("上级编号"));
            BookId = row.text(QStringLiteral("书本编号"));
            const QString key = row.text(QStringLiteral("ID"));
            for (const TiaomuLink& link : LoadItemLinks(*Conn, key)) {
                // Kinds other than 1, 2 and 3 are dropped.
                if (link.LinkType == 1)
                    TermLinks << link;
                else if (link.LinkType == 2)
                    CaseLinks << link;
                else if (link.LinkType == 3)
                    AppendixLinks << link;
            }
            LoadAttachments(*Conn, key, Attachments);
        }
    } catch (const db::Error&) {
        return;
    }
    if (EditorMode == ::EditorMode::View) {
        ui_->Edit2->setReadOnly(true);
        ui_->RichEdit1->setReadOnly(true);
        ui_->RichEdit2->setReadOnly(true);
        ui_->RichEdit3->setReadOnly(true);
        ui_->RadioButton1->setEnabled(false);
        ui_->RadioButton2->setEnabled(false);
        ui_->Image4->setEnabled(!Attachments.isEmpty());
        ui_->Image5->setEnabled(!TermLinks.isEmpty());
        ui_->Image7->setEnabled(!CaseLinks.isEmpty());
        ui_->Image6->setEnabled(!AppendixLinks.isEmpty());
    }
    // Tells whether the item had attachments when the dialog opened.
    ui_->Image8->setVisible(!Attachments.isEmpty());
}

void TEditTMNR::Image5Click()
{
    ChooseLinks(*this, 1, EditorMode, TermLinks);
}

void TEditTMNR::Image7Click()
{
    ChooseLinks(*this, 2, EditorMode, CaseLinks);
}

void TEditTMNR::Image6Click()
{
    ChooseLinks(*this, 3, EditorMode, AppendixLinks);
}

void TEditTMNR::Image4Click()
{
    OpenAttachmentDialog(*this, Attachments, EditorMode);
}

void TEditTMNR::Image1Click()
{
    if (!connected())
        return;
    if (EditorMode == ::EditorMode::View) {
        close();
        return;
    }
    const QString title = platform::trimTrailing(ui_->Edit2->text());
    const QString text = platform::trimTrailing(ui_->RichEdit1->toPlainText());
    const QString explanation = platform::trimTrailing(ui_->RichEdit3->toPlainText());
    const QString rules = platform::trimTrailing(ui_->RichEdit2->toPlainText());
    const QString kind = ui_->RadioButton1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (title.isEmpty() || text.isEmpty()) {
        systemMessage(QStringLiteral("数据填写不正确，请检查！"),
                      platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    const bool adding = EditorMode == ::EditorMode::Add;
    const QString key = adding ? NewRecordId() : ItemId;
    // The item, its links and its attachment rows are written whole or not at all.
    const auto writeItem = [&] {
        if (adding)
            return Conn->execute(
                QStringLiteral("INSERT INTO 书本内容(ID, 标题,内容,条文解释,补充规定,类型,上级编号,"
                               "书本编号) VALUES(?,?,?,?,?,?,?,?)"),
                {key, title, text, explanation, rules, kind, NodeId, BookId});
        return Conn->execute(
            QStringLiteral("UPDATE 书本内容 set 标题 = ?, 内容 = ?, 条文解释 = ?, 补充规定 = ?, "
                           "类型 = ?, 上级编号 = ? where id = ?"),
            {title, text, explanation, rules, kind, NodeId, key});
    };
    const auto writeLinks = [&] {
        if (!adding)
            Conn->execute(QStringLiteral("delete from 条目关联 where 条目编号 = ?"), {key});
        SaveItemLinks(*Conn, key, TermLinks, CaseLinks, AppendixLinks);
    };
    const int written =
        SaveRecordWithAttachments(*Conn, key, adding, writeItem, Attachments, writeLinks);
    reportSave(this, saveOperation(adding), written);
}

void TEditTMNR::Image2Click()
{
    close();
}
