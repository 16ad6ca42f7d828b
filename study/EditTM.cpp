// The book item editor window: the item, its links and its attachments, saved in one transaction.
#include "study/EditTM.h"
#include "shared/widgets/AttachmentDialog.h"

#include "ui_EditTM.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/PictureButton.h"
#include "shared/rules/Attachments.h"
#include "study/TMLinkGL.h"
#include "study/rules/ItemLinks.h"

TEditTMNR::TEditTMNR(QWidget* parent)
    : StudyEditorFrame(parent), ui_(std::make_unique<Ui::TEditTMNR>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    setAttribute(Qt::WA_StyledBackground);
    // The four link and attachment buttons get the same pair of cursors.
    for (platform::PictureButton* button : {ui_->Image4, ui_->Image5, ui_->Image6, ui_->Image7})
        button->setCursors(Qt::PointingHandCursor, Qt::ForbiddenCursor);
    setUpFrame({.save = ui_->Image1, .close = ui_->Image2, .attachmentIndicator = ui_->Image8});

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(ui_->Image4, &Button::clicked, this, [this] { Image4Click(); });
    connectGuarded(ui_->Image5, &Button::clicked, this, [this] { Image5Click(); });
    connectGuarded(ui_->Image6, &Button::clicked, this, [this] { Image6Click(); });
    connectGuarded(ui_->Image7, &Button::clicked, this, [this] { Image7Click(); });
}

TEditTMNR::~TEditTMNR() = default;

void TEditTMNR::prepareAdd()
{
    // A new item starts with RadioButton1, which readInputs saves as 类型 "1".
    ui_->RadioButton1->setChecked(true);
}

void TEditTMNR::showRecord(const db::Query& row)
{
    ui_->Edit2->setText(row.text(QStringLiteral("标题")));
    ui_->RichEdit1->setPlainText(row.text(QStringLiteral("内容")));
    ui_->RichEdit3->setPlainText(row.text(QStringLiteral("条文解释")));
    ui_->RichEdit2->setPlainText(row.text(QStringLiteral("补充规定")));
    // Only the exact text "0" selects RadioButton2; any other value, empty included, selects
    // RadioButton1, so a later save writes it back as "1".
    if (row.text(QStringLiteral("类型")) == QLatin1String("0"))
        ui_->RadioButton2->setChecked(true);
    else
        ui_->RadioButton1->setChecked(true);
    // NodeId and BookId are kept from the row so an update writes the same 上级编号 back; BookId is
    // used only when inserting.
    NodeId = row.text(QStringLiteral("上级编号"));
    BookId = row.text(QStringLiteral("书本编号"));
    const QString key = row.text(QStringLiteral("ID"));
    // Links are split into three lists by their LinkType so each list can be chosen and saved on
    // its own.
    for (const TiaomuLink& link : LoadItemLinks(*Conn, key)) {
        // A number that is no kind is dropped.
        switch (link.LinkType) {
        case linkkinds::Term:
            TermLinks << link;
            break;
        case linkkinds::Case:
            CaseLinks << link;
            break;
        case linkkinds::Appendix:
            AppendixLinks << link;
            break;
        default:
            break;
        }
    }
    // Attachments are looked up by the row's ID column, the same key used for the links.
    LoadAttachments(*Conn, key, Attachments);
}

void TEditTMNR::lockInputs()
{
    ui_->Edit2->setReadOnly(true);
    ui_->RichEdit1->setReadOnly(true);
    ui_->RichEdit2->setReadOnly(true);
    ui_->RichEdit3->setReadOnly(true);
    ui_->RadioButton1->setEnabled(false);
    ui_->RadioButton2->setEnabled(false);
    // In a read-only view each button stays enabled only when its list has at least one entry.
    ui_->Image4->setEnabled(!Attachments.isEmpty());
    ui_->Image5->setEnabled(!TermLinks.isEmpty());
    ui_->Image7->setEnabled(!CaseLinks.isEmpty());
    ui_->Image6->setEnabled(!AppendixLinks.isEmpty());
}

void TEditTMNR::Image5Click()
{
    // chooseLinks works on TermLinks in place; the list is written only when the item is saved.
    chooseLinks(*this, linkkinds::Term, EditorMode, TermLinks);
}

void TEditTMNR::Image7Click()
{
    chooseLinks(*this, linkkinds::Case, EditorMode, CaseLinks);
}

void TEditTMNR::Image6Click()
{
    chooseLinks(*this, linkkinds::Appendix, EditorMode, AppendixLinks);
}

void TEditTMNR::Image4Click()
{
    OpenAttachmentDialog(*this, Attachments, EditorMode);
}

bool TEditTMNR::readInputs()
{
    title_ = platform::trimTrailing(ui_->Edit2->text());
    text_ = platform::trimTrailing(ui_->RichEdit1->toPlainText());
    explanation_ = platform::trimTrailing(ui_->RichEdit3->toPlainText());
    rules_ = platform::trimTrailing(ui_->RichEdit2->toPlainText());
    // RadioButton1 is stored as "1" and anything else as "0", the values showRecord reads back.
    kind_ = ui_->RadioButton1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // Only the title and the text are required; the explanation and the supplementary rules may be
    // empty.
    return !title_.isEmpty() && !text_.isEmpty();
}

int TEditTMNR::writeRecord(const QString& key, bool adding)
{
    if (adding)
        return Conn->execute(
            QStringLiteral("INSERT INTO 书本内容(ID, 标题,内容,条文解释,补充规定,类型,上级编号,"
                           "书本编号) VALUES(?,?,?,?,?,?,?,?)"),
            {key, title_, text_, explanation_, rules_, kind_, NodeId, BookId});
    // The update leaves 书本编号 as it is, so an item never moves to another book.
    return Conn->execute(
        QStringLiteral("UPDATE 书本内容 set 标题 = ?, 内容 = ?, 条文解释 = ?, 补充规定 = ?, "
                       "类型 = ?, 上级编号 = ? where id = ?"),
        {title_, text_, explanation_, rules_, kind_, NodeId, key});
}

void TEditTMNR::writeMore(const QString& key, bool adding)
{
    // An update first drops every link row of the item and then inserts the three lists again, so
    // links removed in the editor disappear. A new item has no rows to drop.
    if (!adding)
        Conn->execute(QStringLiteral("delete from 条目关联 where 条目编号 = ?"), {key});
    saveItemLinks(*Conn, key, TermLinks, CaseLinks, AppendixLinks);
}
