// The term editor: adds a glossary term, changes one or shows one, with its explanation.
#pragma once

#include "study/StudyEditorFrame.h"

#include <memory>

namespace Ui {
class TEditMC;
}

class TEditMC : public StudyEditorFrame {
    Q_OBJECT
public:
    explicit TEditMC(QWidget* parent = nullptr);
    ~TEditMC() override;

    Ui::TEditMC& ui() const { return *ui_; }

    QString TermId; // the 名词 row modified or shown

protected:
    QString recordTable() const override { return QStringLiteral("名词"); }
    QString recordKey() const override { return TermId; }
    void showRecord(const db::Query& row) override;
    void lockInputs() override;
    bool readInputs() override;
    int writeRecord(const QString& key, bool adding) override;

private:
    std::unique_ptr<Ui::TEditMC> ui_;
    QString title_, content_;
};
