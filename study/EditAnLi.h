// The case editor: adds an accident case, changes one or shows one, with its text and its
// attachments.
#pragma once

#include "shared/rules/AttachmentStore.h"
#include "shared/widgets/MyFormm.h"

#include <memory>

namespace Ui {
class TEditAL;
}

class TEditAL : public TMyForm {
    Q_OBJECT
public:
    explicit TEditAL(QWidget* parent = nullptr);
    ~TEditAL() override;

    Ui::TEditAL& ui() const { return *ui_; }

    void FormShow() override;
    void Image1Click(); // save
    void Image2Click(); // close
    void Image4Click(); // the attachment dialog
    void Panel1Resize();
    void Panel2Resize();
    void Panel3Resize();

    AttachmentList Attachments; // written with the case when it is saved
    ::EditorMode EditorMode = ::EditorMode::Add;
    QString CaseId; // the 案例 row modified or shown

private:
    std::unique_ptr<Ui::TEditAL> ui_;
};
