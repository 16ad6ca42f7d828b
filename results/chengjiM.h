// The score list: confirmed exam results newest first, with plan, paper, person, unit, end time,
// duration, score and pass state, searched by plan title, person name, unit, end dates and pass
// state.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

class PagedList;
namespace db {
class Query;
}
namespace Ui {
class TchengjiManager;
}

class TchengjiManager : public TMyForm {
    Q_OBJECT
public:
    explicit TchengjiManager(QWidget* parent = nullptr);
    ~TchengjiManager() override;

    Ui::TchengjiManager& ui() const { return *ui_; }
    PagedList& List() const { return *List_; }

    void FormShow() override;
    void Image9Click();       // the search
    void Image11Click();      // the Excel export of the list
    void ListView1DblClick(); // the Word export of the selected answered paper

private:
    QStringList cellsOf(const db::Query& row);

    std::unique_ptr<Ui::TchengjiManager> ui_;
    PagedList* List_;
};
