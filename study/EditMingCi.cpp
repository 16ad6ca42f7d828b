// The term editor window: the term and its explanation, saved in one statement.
#include "study/EditMingCi.h"

#include "ui_EditMingCi.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "shared/rules/RecordId.h"
#include "shared/widgets/SaveReport.h"
#include "shared/widgets/ShellTexts.h"

TEditMC::TEditMC(QWidget* parent) : TMyForm(parent), ui_(std::make_unique<Ui::TEditMC>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(511, 428);
    setAttribute(Qt::WA_StyledBackground);

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(ui_->Image1, &Button::clicked, this, [this] { Image1Click(); });
    connectGuarded(ui_->Image2, &Button::clicked, this, [this] { Image2Click(); });
}

TEditMC::~TEditMC() = default;

void TEditMC::FormShow()
{
    if (!connected() || EditorMode == ::EditorMode::Add)
        return;
    // A failing read ends the showing; the boxes keep what was filled.
    try {
        db::Query row(*Conn, QStringLiteral("select * from 名词 where id = ?"), {TermId});
        if (row.next()) {
            ui_->Edit2->setText(row.text(QStringLiteral("标题")));
            ui_->RichEdit1->setPlainText(row.text(QStringLiteral("内容")));
        }
    } catch (const db::Error&) {
        return;
    }
    if (EditorMode == ::EditorMode::View) {
        ui_->Edit2->setReadOnly(true);
        ui_->RichEdit1->setReadOnly(true);
    }
}

void TEditMC::Image1Click()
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
    int written = 0;
    try {
        if (adding)
            written = Conn->execute(QStringLiteral("INSERT INTO 名词(ID, 标题,内容) VALUES(?,?,?)"),
                                    {NewRecordId(), title, content});
        else
            written =
                Conn->execute(QStringLiteral("UPDATE 名词 set 标题 = ?, 内容 = ? where id = ?"),
                              {title, content, TermId});
    } catch (const db::Error&) {
        written = 0;
    }
    // A term deleted meanwhile changes no row: the modify failed.
    reportSave(this, saveOperation(adding), written);
}

void TEditMC::Image2Click()
{
    close();
}
