// The load and save skeleton of the study editors.
#include "study/StudyEditorFrame.h"

#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PictureButton.h"
#include "shared/rules/Attachments.h"
#include "shared/rules/RecordId.h"
#include "shared/widgets/SaveReport.h"

StudyEditorFrame::StudyEditorFrame(QWidget* parent) : TMyForm(parent) {}

StudyEditorFrame::~StudyEditorFrame() = default;

void StudyEditorFrame::setUpFrame(const FrameControls& controls)
{
    controls_ = controls;
    if (controls_.attachmentIndicator)
        controls_.attachmentIndicator->hide();
    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(controls_.save, &Button::clicked, this, [this] { Image1Click(); });
    connectGuarded(controls_.close, &Button::clicked, this, [this] { Image2Click(); });
}

void StudyEditorFrame::FormShow()
{
    if (!connected())
        return;
    if (EditorMode == ::EditorMode::Add) {
        prepareAdd();
        return;
    }
    // A failing read ends the showing; the inputs keep what was filled.
    try {
        db::Query row(*Conn,
                      QStringLiteral("select * from ") + recordTable() +
                          QStringLiteral(" where id = ?"),
                      {recordKey()});
        if (row.next())
            showRecord(row);
    } catch (const db::Error&) {
        return;
    }
    if (EditorMode == ::EditorMode::View)
        lockInputs();
    // Tells whether the record had attachments when the dialog opened.
    if (controls_.attachmentIndicator)
        controls_.attachmentIndicator->setVisible(!Attachments.isEmpty());
}

void StudyEditorFrame::Image1Click()
{
    if (!connected())
        return;
    if (EditorMode == ::EditorMode::View) {
        close();
        return;
    }
    if (!readInputs()) {
        systemMessage(QStringLiteral("数据填写不正确，请检查！"),
                      platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    const bool adding = EditorMode == ::EditorMode::Add;
    const QString key = adding ? NewRecordId() : recordKey();
    int written = 0;
    if (keepsAttachments()) {
        // The record, its other rows and its attachment rows are written whole or not at all.
        written = saveRecordWithAttachments(
            *Conn, key, adding, [&] { return writeRecord(key, adding); }, Attachments,
            [&] { writeMore(key, adding); });
    } else {
        try {
            written = writeRecord(key, adding);
        } catch (const db::Error&) {
            written = 0;
        }
    }
    // A record deleted meanwhile changes no row: the modify failed.
    reportSave(this, saveOperation(adding), written);
}

void StudyEditorFrame::Image2Click()
{
    close();
}
