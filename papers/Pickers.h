// The question pickers of the paper editor: TAddSHT hands back the ticked questions of the page
// shown with one score for each, TTiHhuanST the one selected question with its score. The
// opener sets QuestionType (and, for a replacement, PointsEach), shows the picker modally and
// reads ChosenIds ("," joined question keys, empty when nothing was chosen) and PointsEach.
// Neither writes to the database.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

class PagedList;
namespace db {
class Query;
}
namespace Ui {
class TAddSHT;
}

class QuestionPicker : public TMyForm {
    Q_OBJECT
public:
    ~QuestionPicker() override;

    Ui::TAddSHT& ui() const { return *ui_; }
    PagedList& List() const { return *List_; }

    void FormShow() override;
    void ComboBox3Change();         // the type
    void Image9Click();             // the search
    void Image2Click();             // cancel
    virtual void Image1Click() = 0; // OK

    int QuestionType = 0;
    QStringList BookIds;
    int BookCount = 0;
    QString ChosenIds;
    int PointsEach = 0;

protected:
    explicit QuestionPicker(bool singleChoice, QWidget* parent);
    // The score typed, when it is a whole number; otherwise the picker's message and none.
    std::optional<int> typedScore();

    std::unique_ptr<Ui::TAddSHT> ui_;
    PagedList* List_;

private:
    QStringList cellsOf(const db::Query& row);
    void listType(int type);

    bool singleChoice_;
};

class TAddSHT : public QuestionPicker {
    Q_OBJECT
public:
    explicit TAddSHT(QWidget* parent = nullptr);
    void Image1Click() override;
};

class TTiHhuanST : public QuestionPicker {
    Q_OBJECT
public:
    explicit TTiHhuanST(QWidget* parent = nullptr);
    void Image1Click() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
