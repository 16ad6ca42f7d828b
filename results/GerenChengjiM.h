// The learner's own scores: their confirmed exam results newest first, with the Word export of
// one answered paper.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

class PagedList;
namespace db {
class Query;
}
namespace Ui {
class TGerenChengjiManager;
}

class TGerenChengjiManager : public TMyForm {
    Q_OBJECT
public:
    explicit TGerenChengjiManager(QWidget* parent = nullptr);
    ~TGerenChengjiManager() override;

    Ui::TGerenChengjiManager& ui() const { return *ui_; }
    PagedList& List() const { return *List_; }

    void FormShow() override;
    void ListView1DblClick(); // the Word export of the selected answered paper
    void Image1Click();       // the same

private:
    QStringList cellsOf(const db::Query& row);

    std::unique_ptr<Ui::TGerenChengjiManager> ui_;
    PagedList* List_;
};
