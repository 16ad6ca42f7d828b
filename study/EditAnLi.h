// The case editor: adds an accident case, changes one or shows one, with its text and its
// attachments.
#pragma once

#include "study/StudyEditorFrame.h"

#include <memory>

namespace Ui {
class TEditAL;
}

class TEditAL : public StudyEditorFrame {
    Q_OBJECT
public:
    explicit TEditAL(QWidget* parent = nullptr);
    ~TEditAL() override;

    Ui::TEditAL& ui() const { return *ui_; }

    void Image4Click(); // the attachment dialog
    void Panel1Resize();
    void Panel2Resize();
    void Panel3Resize();

    QString CaseId; // the 案例 row modified or shown

protected:
    QString recordTable() const override { return QStringLiteral("案例"); }
    QString recordKey() const override { return CaseId; }
    void showRecord(const db::Query& row) override;
    void lockInputs() override;
    bool readInputs() override;
    int writeRecord(const QString& key, bool adding) override;

private:
    std::unique_ptr<Ui::TEditAL> ui_;
    QString title_, content_;
};
