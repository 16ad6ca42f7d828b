// The term editor: adds a glossary term, changes one or shows one, with its explanation.
#pragma once

#include "shared/widgets/MyFormm.h"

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

    void FormShow() override;
    void Image1Click(); // save
    void Image2Click(); // close

    ::EditorMode EditorMode = ::EditorMode::Add;
    QString TermId; // the 名词 row modified or shown

private:
    std::unique_ptr<Ui::TEditMC> ui_;
};
