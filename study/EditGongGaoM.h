// The notice editor: adds a notice, changes one or shows one, with its dates, its status and its
// attachments.
#pragma once

#include "study/StudyEditorFrame.h"

#include <memory>

namespace Ui {
class TEditGonggao;
}

class TEditGonggao : public StudyEditorFrame {
    Q_OBJECT
public:
    explicit TEditGonggao(QWidget* parent = nullptr);
    ~TEditGonggao() override;

    Ui::TEditGonggao& ui() const { return *ui_; }

    void Image4Click(); // the attachment dialog

    QString NoticeId; // the 电子公告 row modified or shown

protected:
    QString recordTable() const override { return QStringLiteral("电子公告"); }
    QString recordKey() const override { return NoticeId; }
    void prepareAdd() override;
    void showRecord(const db::Query& row) override;
    void lockInputs() override;
    bool readInputs() override;
    int writeRecord(const QString& key, bool adding) override;

private:
    std::unique_ptr<Ui::TEditGonggao> ui_;
    QString title_, status_, text_;
};
