// The open and save dialog of one stored attachment: opens a fresh private copy with the
// desktop's program, or saves a copy under a name the user chooses and opens that.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TUpDownFile;
}

class TUpDownFile : public QWidget {
    Q_OBJECT
public:
    explicit TUpDownFile(QWidget* parent = nullptr);
    ~TUpDownFile() override;

    // The opener sets the three fields, calls ShowModal and frees the dialog afterwards.
    void ShowModal();

    QString FileName;      // the name when added; after an open or a save, the path of the copy
    QString StoredName;    // the stored copy's name in upload/
    QString ServerAddress; // the web site's host, shown only

    Ui::TUpDownFile& ui() const { return *ui_; }

    void FormShow();
    void suitempButton1Click(); // open
    void suitempButton2Click(); // save as
    void suitempButton3Click(); // cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TUpDownFile> ui_;
};
