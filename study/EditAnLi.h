// The case editor: adds an accident case, changes one or shows one, with its text and its
// attachments.
#pragma once

#include "shell/shared/AttachmentStore.h"
#include "shell/shared/MyFormm.h"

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

    void FormShow();
    void Image1Click(); // save
    void Image2Click(); // close
    void Image4Click(); // the attachment dialog
    void Panel1Resize();
    void Panel2Resize();
    void Panel3Resize();

    AttachmentList Attachments; // written with the case when it is saved
    int EditorMode = 1;         // 1 add, 2 modify, 3 view
    QString CaseId;             // the 案例 row modified or shown

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool connected() const;

    std::unique_ptr<Ui::TEditAL> ui_;
};
