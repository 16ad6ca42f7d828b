// The speciality entries: the entries of a book that one of its specialities examines, assigned
// and taken away between two lists, with the content of the last clicked entry underneath.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

namespace Ui {
class TkstmManager;
}

class TkstmManager : public TMyForm {
    Q_OBJECT
public:
    explicit TkstmManager(QWidget* parent = nullptr);
    ~TkstmManager() override;

    Ui::TkstmManager& ui() const { return *ui_; }

    void FormShow() override;
    void FormResize() override;
    void ComboBox1Change(); // a book chosen (BookComboChange)
    void ComboBox2Change(); // a speciality chosen
    void FillSpecialityCombo(int position);
    void LoadBookItems(const QString& bookKey);
    bool IsEntryUnassigned(const QString& entryKey) const;
    void LoadAssignedItems(const QString& specialityKey);
    QString GetEntryTitle(const QString& entryKey);
    QString GetEntryContent(const QString& entryKey);
    void ListBox1Click();
    void ListBox2Click();
    void Image2Click(); // assign
    void Image1Click(); // take away
    void Panel7Resize();
    void Panel2Resize(); // also Panel1Resize

    QStringList BookIds; // the 节点 ID of each book of ComboBox1
    int BookCount = 0;
    QStringList SpecialityIds; // the 专业 ID of each speciality of ComboBox2
    QStringList ItemIds;       // the 书本内容 ID of each entry of ListBox1
    QStringList AssignedIds;   // the 书本内容 ID of each entry of ListBox2

private:
    QString chosenSpeciality() const; // empty when none is chosen
    void reloadBothLists();

    std::unique_ptr<Ui::TkstmManager> ui_;
};
