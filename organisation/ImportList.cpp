// The workbook import windows' shared frame: the ticked list, its buttons and the outcome.
#include "organisation/ImportList.h"

#include "platform/core/db/Connection.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/Style.h"
#include "shared/widgets/ExcelSheet.h"
#include "shared/widgets/ListLook.h"

#include <QTreeWidget>

// The window's definition is loaded by the subclass, which must call setUpImport before the list
// or any button handler is used.
ImportList::ImportList(QWidget* parent) : TMyForm(parent) {}

ImportList::~ImportList() = default;

void ImportList::setUpImport(const Controls& controls, const QList<int>& columnWidths,
                             std::function<void()> importTicked)
{
    // The controls are kept so that listWorkbookRows, the button handlers and Panel2Resize can
    // reach them after this call.
    controls_ = controls;
    setWindowFlags(Qt::Dialog);
    setAttribute(Qt::WA_StyledBackground);
    resize(696, 480);

    QTreeWidget* list = controls_.list;
    platform::applySkin(list, platform::SkinStyle::DeepBlue);
    listlook::prepareList(list, *this);
    for (int column = 0; column < columnWidths.size(); ++column)
        list->setColumnWidth(column, columnWidths.at(column));

    using platform::connectGuarded;
    using platform::PictureButton;
    // OK runs the caller's import routine directly, while cancel and invert go through this
    // class's handlers.
    connectGuarded(controls_.okButton, &PictureButton::clicked, this, std::move(importTicked));
    connectGuarded(controls_.cancelButton, &PictureButton::clicked, this,
                   [this] { Image2Click(); });
    connectGuarded(controls_.invertTicksButton, &PictureButton::clicked, this,
                   [this] { Image13Click(); });
    platform::onResize(controls_.buttonPanel, this, [this] { Panel2Resize(); });
}

QList<QStringList>
ImportList::listWorkbookRows(int cellsPerRow,
                             const std::function<QStringList(const QStringList& row)>& shownTexts)
{
    // The subclass's column layout runs first, then the old rows are cleared and the sheet is read
    // afresh.
    FormResize();
    QTreeWidget* list = controls_.list;
    list->clear();
    const QList<QStringList> rows = ReadExcelSheet(this, ImportFile, cellsPerRow);
    for (const QStringList& row : rows) {
        // Column 0 gets an empty text and carries the tick, and shownTexts fills the columns after
        // it, so list row i stands for rows[i].
        auto* item = new QTreeWidgetItem(list, QStringList{QString()} + shownTexts(row));
        item->setCheckState(0, Qt::Unchecked);
    }
    return rows;
}

void ImportList::finishImport(const QList<QTreeWidgetItem*>& inserted, bool complete)
{
    // Inserted rows lose their ticks so that a second OK does not insert them again, while the
    // remaining rows keep theirs.
    for (QTreeWidgetItem* item : inserted)
        item->setCheckState(0, Qt::Unchecked);
    if (!inserted.isEmpty()) {
        // rowsInserted_ remembers that something was written, so a later cancel still reports 1.
        rowsInserted_ = true;
        ImportChanged = 1;
    }
    if (complete) {
        ImportChanged = 1;
        close();
    }
}

void ImportList::Image2Click()
{
    // Example: two rows inserted and then cancel gives 1, while cancel with nothing inserted gives
    // 0.
    ImportChanged = rowsInserted_ ? 1 : 0;
    close();
}

void ImportList::Image13Click()
{
    listlook::toggleChecks(controls_.list);
}

void ImportList::Panel2Resize()
{
    QWidget* ok = controls_.okButton;
    QWidget* cancel = controls_.cancelButton;
    // OK's right edge sits 10 pixels left of the panel's middle and cancel starts 20 pixels after
    // OK, so the pair stays centred as the panel resizes.
    ok->move(controls_.buttonPanel->width() / 2 - ok->width() - 10, ok->y());
    cancel->move(ok->x() + ok->width() + 20, cancel->y());
}
