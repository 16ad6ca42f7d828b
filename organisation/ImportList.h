// What the workbook import windows share: the rows of the workbook's first sheet listed with tick
// boxes, the OK, cancel and invert-ticks buttons, and the outcome the opener reads afterwards.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <QList>
#include <QStringList>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
namespace platform {
class PictureButton;
}

class ImportList : public TMyForm {
    Q_OBJECT
public:
    ~ImportList() override;

    // The opener sets ImportFile, Conn and the window's target, calls ShowModal and then reads
    // ImportChanged.
    QString ImportFile;
    // 1 once the ticked rows have all been handled, and from the first inserted row on; 0 when
    // the window is cancelled before any row was inserted.
    int ImportChanged = 0;

    void FormShow() override = 0;
    void FormResize() override = 0;
    void Image2Click();  // cancel
    void Image13Click(); // invert every tick
    void Panel2Resize();

protected:
    // The controls of the window's definition that the list and its buttons are.
    struct Controls {
        QTreeWidget* list = nullptr;                          // ListView1
        QWidget* buttonPanel = nullptr;                       // Panel2, holding OK and cancel
        platform::PictureButton* okButton = nullptr;          // Image1
        platform::PictureButton* cancelButton = nullptr;      // Image2
        platform::PictureButton* invertTicksButton = nullptr; // Image13
    };

    explicit ImportList(QWidget* parent = nullptr);

    // Called by the window's constructor once its definition is loaded: the dialog's frame and
    // size, the list's look with the design widths of its columns, and the buttons, OK running
    // `importTicked`.
    void setUpImport(const Controls& controls, const QList<int>& columnWidths,
                     std::function<void()> importTicked);

    // Reads `cellsPerRow` cells of each workbook row and lists each row, unticked, with the texts
    // `shownTexts` makes of it after the tick column. Returns the rows read.
    QList<QStringList>
    listWorkbookRows(int cellsPerRow,
                     const std::function<QStringList(const QStringList& row)>& shownTexts);

    // Unticks the rows that were inserted and records the outcome; a complete import closes the
    // window.
    void finishImport(const QList<QTreeWidgetItem*>& inserted, bool complete);

private:
    Controls controls_;
    bool rowsInserted_ = false;
};
