// The source chooser: one book of the study library and any of its entries as the source of a
// question. The opener gives BookId, EntryIds and EditorMode, shows it modally and takes BookId
// and EntryIds back however it was closed: only OK outside view mode replaces them.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

namespace Ui {
class TGuanlianTM;
}

class TGuanlianTM : public TMyForm {
    Q_OBJECT
public:
    explicit TGuanlianTM(QWidget* parent = nullptr);
    ~TGuanlianTM() override;

    Ui::TGuanlianTM& ui() const { return *ui_; }

    void FormShow() override;
    void ComboBox1Change(); // BookComboChange
    void LoadBookItems(const QString& bookKey);
    bool IsEntryChosen(const QString& key) const;
    void ListBox1Click();
    QString GetEntryContent(const QString& key);
    void Image1Click(); // OK
    void Image2Click(); // cancel (CloseClick)

    QStringList BookIds; // the 节点 ID of each book of ComboBox1
    QStringList ItemIds; // the 书本内容 ID of each entry of ListBox1
    int BookCount = 0;
    QString BookId;       // the chosen book
    QStringList EntryIds; // the chosen entries, in the order of the list
    int EntryCount() const { return int(EntryIds.size()); }
    ::EditorMode EditorMode = ::EditorMode::Add; // the opener's

private:
    std::unique_ptr<Ui::TGuanlianTM> ui_;
};
