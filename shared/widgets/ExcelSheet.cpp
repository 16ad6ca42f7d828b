// The import workbooks' reading with its cursor and message.
#include "shared/widgets/ExcelSheet.h"

#include "platform/core/office/Workbook.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WaitCursor.h"
#include "shared/widgets/ShellTexts.h"

#include <memory>

// A non-positive cellsPerRow is refused before any cursor or file work.
QList<QStringList> ReadExcelSheet(QWidget* owner, const QString& path, int cellsPerRow)
{
    if (path.isEmpty() || cellsPerRow < 1)
        return {};
    // Held in a unique_ptr so it can be reset early, which brings back the arrow before the
    // warning box.
    auto hourglass = std::make_unique<platform::WaitCursor>();
    std::unique_ptr<office::Workbook> workbook;
    try {
        workbook = std::make_unique<office::Workbook>(path);
    } catch (const office::NoWorkbookFile&) {
        // A path that does not exist returns quietly, while the hourglass is removed when the
        // function returns.
        return {};
    } catch (const office::NotAWorkbook&) {
        hourglass.reset();
        systemMessage(owner, kExcelMissingText, platform::MB_OK | platform::MB_ICONWARNING);
        return {};
    }

    QList<QStringList> rows;
    try {
        // Row 0 is the sheet's first row. The loop has no upper bound and ends only on an empty
        // column-A cell or a read error.
        for (int row = 0;; ++row) {
            QStringList cells;
            for (int column = 0; column < cellsPerRow; ++column) {
                cells << workbook->cellText(row, column);
                // Column A is tested before the other cells are read. Its empty text ends the
                // rows, and that partial row is not added.
                if (column == 0 && cells.first().isEmpty())
                    return rows;
            }
            rows << cells;
        }
    } catch (const office::WorkbookError&) {
        return rows;
    }
}
