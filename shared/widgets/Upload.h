// The attachment dialog: the user adds files to a record's attachment list (each is copied into
// the store at once), describes, removes and opens them. OK hands a new list back; cancel leaves
// the opener's list as it was. The dialog never touches the database.
#pragma once

#include "shared/rules/AttachmentStore.h"
#include "shared/widgets/MyFormm.h"

#include <memory>

namespace Ui {
class TUploadFile;
}
class QTimer;

class TUploadFile : public TMyForm {
    Q_OBJECT
public:
    explicit TUploadFile(QWidget* parent = nullptr);
    ~TUploadFile() override;

    // The opener hands over its context (HandOverTo), sets EditorMode and Attachments, calls
    // ShowModal and then takes Attachments back as the record's list.
    AttachmentList Attachments; // handed in before showing; after OK (Add, Modify) the new list
    AttachmentList WorkingList; // the copy shown and edited
    ::EditorMode EditorMode = ::EditorMode::Add; // the opener's mode; View shows only

    Ui::TUploadFile& ui() const { return *ui_; }
    QTimer* Timer1 = nullptr; // one-shot column layout after showing

    void FormShow() override;
    void Image6Click(); // browse
    void ListView1Click();
    void Image4Click();       // send
    void Image19Click();      // apply the description
    void Image5Click();       // remove the checked rows
    void ListView1DblClick(); // open
    void Image13Click();      // invert every check
    void Timer1Timer();
    void Image1Click(); // OK
    void Image2Click(); // cancel

private:
    void fillList();
    void layoutColumns();
    int selectedRow() const; // -1 when no row is selected

    std::unique_ptr<Ui::TUploadFile> ui_;
};
