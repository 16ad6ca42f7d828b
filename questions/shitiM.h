// The question list: the questions of one type at a time, newest first, page by page, with the
// type column, the search by text, book and difficulty, the editors and delete.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <QList>

#include <memory>

class PagedList;
namespace db {
class Query;
}
namespace Ui {
class TshitiManager;
}

class TshitiManager : public TMyForm {
    Q_OBJECT
public:
    explicit TshitiManager(QWidget* parent = nullptr);
    ~TshitiManager() override;

    Ui::TshitiManager& ui() const { return *ui_; }
    PagedList& List() const { return *List_; }

    void FormShow() override;
    void TypeButtonClick(int type);     // Image10Click … Image18Click
    void Panel1Resize();                // lays out the type column; also Panel1MouseMove
    void TypeButtonMouseMove(int type); // Image10MouseMove … Image18MouseMove
    void Image9Click();                 // the search
    void Image23Click();                // ImportQuestions
    void FillBookCombo();
    bool IsOwnRecord(const QString& key);
    bool DeleteRecord(const QString& key);
    QString GetBookName(const QString& key);
    QString GetEntryTitle(const QString& key);

    QStringList BookIds; // the 节点 ID of each book of ComboBox1
    int BookCount = 0;
    int ShownType = 0;        // the type listed, 0 … 8
    int TypeButtonRaised = 0; // 1 while a type picture is drawn raised

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showType(int type); // the type's lists, title and editor captions
    QStringList cellsOf(const db::Query& row);
    bool isAdministrator() const;

    std::unique_ptr<Ui::TshitiManager> ui_;
    PagedList* List_;
    QList<QWidget*> typeButtons_; // Image10 … Image18, by type
};
