// The term editor: adds a glossary term, changes one or shows one, with its explanation.
#pragma once

#include "shell/shared/MyFormm.h"

#include <memory>

namespace Ui {
class TEditMC;
}

class TEditMC : public TMyForm {
    Q_OBJECT
public:
    explicit TEditMC(QWidget* parent = nullptr);
    ~TEditMC() override;

    Ui::TEditMC& ui() const { return *ui_; }

    void FormShow();
    void Image1Click(); // save
    void Image2Click(); // close

    int EditorMode = 1; // 1 add, 2 modify, 3 view
    QString TermId;     // the 名词 row modified or shown

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool connected() const;

    std::unique_ptr<Ui::TEditMC> ui_;
};
