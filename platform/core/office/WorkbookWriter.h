// Writing a workbook: text cells of one worksheet collected by name ("A1", "AB12") and saved as
// an OOXML workbook (.xlsx).
#pragma once

#include <QMap>
#include <QString>

#include <optional>
#include <utility>

namespace office {

// One worksheet of text cells. Every value is stored as a string, also digits and texts that
// begin with "=".
class WorkbookWriter {
public:
    // The writer, or nothing when it cannot start (see setWorkbookWriterStartFailsForTesting).
    static std::optional<WorkbookWriter> start();

    // Sets the cell named by column letters and row number ("A1", "xfd1048576"); a later value
    // replaces an earlier one. A text longer than a cell holds is cut to what it holds.
    // std::invalid_argument for a name that names no cell.
    void setCell(const QString& name, const QString& text);
    // The cell's text; empty for a cell never set.
    QString cell(const QString& name) const;

    // Writes the workbook under a temporary name in the target's folder and renames it to path,
    // replacing a file there. False, leaving neither a partial file nor the temporary one, when
    // it cannot be written.
    bool save(const QString& path) const;

    // The text as a cell holds it: at most 32,767 UTF-16 code units, without half a surrogate
    // pair at the end.
    static QString cellText(const QString& text);

    // Row and column from 0 of a cell name; nothing when the text names no cell.
    static std::optional<std::pair<int, int>> cellPosition(const QString& name);

private:
    WorkbookWriter() = default;

    QMap<std::pair<int, int>, QString> cells_;
};

// Tests make start() fail (true) or work again (false).
void setWorkbookWriterStartFailsForTesting(bool fails);

} // namespace office
