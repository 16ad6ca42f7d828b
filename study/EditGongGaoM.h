// The notice editor: adds a notice, changes one or shows one, with its dates, its status and its
// attachments.
#pragma once

#include "shared/rules/AttachmentStore.h"
#include "shared/widgets/MyFormm.h"

#include <memory>

namespace Ui {
class TEditGonggao;
}

class TEditGonggao : public TMyForm {
    Q_OBJECT
public:
    explicit TEditGonggao(QWidget* parent = nullptr);
    ~TEditGonggao() override;

    Ui::TEditGonggao& ui() const { return *ui_; }

    void FormShow() override;
    void Image1Click(); // save
    void Image2Click(); // close
    void Image4Click(); // the attachment dialog

    AttachmentList Attachments; // written with the notice when it is saved
    ::EditorMode EditorMode = ::EditorMode::Add;
    QString NoticeId; // the 电子公告 row modified or shown

private:
    std::unique_ptr<Ui::TEditGonggao> ui_;
};
