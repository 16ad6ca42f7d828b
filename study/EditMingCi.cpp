// The term editor window: the term and its explanation, saved in one statement.
#include "study/EditMingCi.h"

#include "ui_EditMingCi.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"

TEditMC::TEditMC(QWidget* parent) : StudyEditorFrame(parent), ui_(std::make_unique<Ui::TEditMC>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The window is fixed to this size and cannot be resized.
    setFixedSize(511, 428);
    setAttribute(Qt::WA_StyledBackground);
    // No attachment indicator is given, since a term has no attachments.
    setUpFrame({.save = ui_->Image1, .close = ui_->Image2});
}

TEditMC::~TEditMC() = default;

void TEditMC::showRecord(const db::Query& row)
{
    ui_->Edit2->setText(row.text(QStringLiteral("标题")));
    ui_->RichEdit1->setPlainText(row.text(QStringLiteral("内容")));
}

void TEditMC::lockInputs()
{
    ui_->Edit2->setReadOnly(true);
    ui_->RichEdit1->setReadOnly(true);
}

// Trailing whitespace is cut first, so a title or explanation of only spaces counts as empty and
// the save is refused.
bool TEditMC::readInputs()
{
    title_ = platform::trimTrailing(ui_->Edit2->text());
    content_ = platform::trimTrailing(ui_->RichEdit1->toPlainText());
    return !title_.isEmpty() && !content_.isEmpty();
}

// A term has no links or attachments, so one statement saves it: on add the key becomes ID,
// otherwise it selects the row.
int TEditMC::writeRecord(const QString& key, bool adding)
{
    if (adding)
        return Conn->execute(QStringLiteral("INSERT INTO 名词(ID, 标题,内容) VALUES(?,?,?)"),
                             {key, title_, content_});
    return Conn->execute(QStringLiteral("UPDATE 名词 set 标题 = ?, 内容 = ? where id = ?"),
                         {title_, content_, key});
}
