// What the term, case, book item and notice editors share: the mode and attachments the lists
// set, loading the stored record when the editor is shown, and the save with its input check,
// its one transaction and its message.
#pragma once

#include "shared/rules/AttachmentStore.h"
#include "shared/widgets/MyFormm.h"

class QWidget;
namespace db {
class Query;
}
namespace platform {
class PictureButton;
}

class StudyEditorFrame : public TMyForm {
    Q_OBJECT
public:
    explicit StudyEditorFrame(QWidget* parent = nullptr);
    ~StudyEditorFrame() override;

    // Without a connection nothing; an add prepares the inputs; otherwise the record is read
    // quietly (a failing read keeps what was filled and locks nothing), view mode locks the
    // inputs and the indicator tells whether the record had attachments.
    void FormShow() override;
    // Without a connection nothing; view mode closes; missing inputs are refused with
    // "数据填写不正确，请检查！"; else the record is written and the save reported.
    void Image1Click();
    void Image2Click(); // closes, writes nothing

    AttachmentList Attachments; // written with the record when it is saved
    ::EditorMode EditorMode = ::EditorMode::Add;

protected:
    struct FrameControls {
        platform::PictureButton* save = nullptr;  // Image1
        platform::PictureButton* close = nullptr; // Image2
        QWidget* attachmentIndicator = nullptr;   // none for an editor without attachments
    };
    // Called by the editor's constructor once its window is set up.
    void setUpFrame(const FrameControls& controls);

    virtual QString recordTable() const = 0; // the table read by id
    virtual QString recordKey() const = 0;   // the key modified or shown
    virtual void prepareAdd() {}
    // Fills the inputs from the stored row and reads what hangs on it.
    virtual void showRecord(const db::Query& row) = 0;
    virtual void lockInputs() = 0;
    // Reads the inputs for the save; false when one that must be filled is empty.
    virtual bool readInputs() = 0;
    // The INSERT or UPDATE of the record under `key`; the rows it changed.
    virtual int writeRecord(const QString& key, bool adding) = 0;
    // The record's other dependent rows, written after its attachment rows are cleared.
    virtual void writeMore(const QString& /*key*/, bool /*adding*/) {}

private:
    bool keepsAttachments() const { return controls_.attachmentIndicator != nullptr; }

    FrameControls controls_;
};
