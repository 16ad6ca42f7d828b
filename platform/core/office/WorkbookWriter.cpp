// Workbook writing through libxlsxwriter, renamed into place once the whole file is written.
#include "platform/core/office/WorkbookWriter.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <atomic>
#include <cstdio>
#include <stdexcept>

namespace office {
namespace {

constexpr int maximumRows = 1048576;
constexpr int maximumColumns = 16384;
// A worksheet cell holds at most this many UTF-16 code units.
constexpr qsizetype maximumCellText = 32767;

// The flag is a test hook; while it is set, start returns no writer.
std::atomic_bool& startFails()
{
    static std::atomic_bool fails = false;
    return fails;
}

} // namespace

QString WorkbookWriter::cellText(const QString& text)
{
    // Longer texts are cut to 32767 units. When unit 32766 is a high surrogate it is dropped too,
    // leaving 32766 units, so the pair is not split.
    if (text.size() <= maximumCellText)
        return text;
    // A surrogate pair is kept whole or left out whole.
    qsizetype length = maximumCellText;
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

std::optional<WorkbookWriter> WorkbookWriter::start()
{
    if (startFails())
        return std::nullopt;
    return WorkbookWriter();
}

void setWorkbookWriterStartFailsForTesting(bool fails)
{
    startFails() = fails;
}

std::optional<std::pair<int, int>> WorkbookWriter::cellPosition(const QString& name)
{
    qsizetype i = 0;
    int column = 0;
    // At most three letters, case-insensitive, are read as a base-26 column with A = 1: "AB" gives
    // 1 * 26 + 2 = 28. "ZZZ" (18278) exceeds 16384 and is refused.
    for (; i < name.size() && i < 3; ++i) {
        const char16_t unit = name.at(i).toUpper().unicode();
        if (unit < 'A' || unit > 'Z')
            break;
        column = column * 26 + (unit - 'A' + 1);
    }
    // A name must have letters followed by digits, and the row may not start with 0, so "A", "1"
    // and "A01" are refused.
    if (i == 0 || column > maximumColumns || i == name.size() || name.at(i) == '0')
        return std::nullopt;
    int row = 0;
    for (; i < name.size(); ++i) {
        const char16_t unit = name.at(i).unicode();
        // Checking the row before multiplying keeps it from overflowing on long digit strings.
        if (unit < '0' || unit > '9' || row > maximumRows)
            return std::nullopt;
        row = row * 10 + (unit - '0');
    }
    if (row > maximumRows)
        return std::nullopt;
    // Both values are returned from 0, so "B3" gives (2, 1).
    return std::pair(row - 1, column - 1);
}

void WorkbookWriter::setCell(const QString& name, const QString& text)
{
    const auto position = cellPosition(name);
    if (!position)
        throw std::invalid_argument("not a cell name: " + name.toStdString());
    // Names are matched without regard to case, so "a1" and "A1" name one cell, and a later
    // setCell replaces the text stored there.
    cells_.insert(*position, cellText(text));
}

QString WorkbookWriter::cell(const QString& name) const
{
    const auto position = cellPosition(name);
    return position ? cells_.value(*position) : QString();
}

bool WorkbookWriter::save(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QFileInfo target(path);
    // The temporary file sits beside the target so that the rename stays in one folder. It is
    // removed automatically on each failure path.
    QTemporaryFile temporary(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
    if (!temporary.open())
        return false;
    // Closing leaves the name reserved while libxlsxwriter writes to it.
    temporary.close();
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());
    // libxlsxwriter stages the parts in unlinked files: keep them out of shared folders.
    QByteArray stagingFolder = QFile::encodeName(target.absolutePath());

    lxw_workbook_options options{};
    options.tmpdir = stagingFolder.data();
    lxw_workbook* workbook = workbook_new_opt(temporaryName.constData(), &options);
    if (!workbook)
        return false;
    bool written = false;
    if (lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr)) {
        written = true;
        for (auto cell = cells_.cbegin(); cell != cells_.cend() && written; ++cell) {
            const QByteArray text = cell.value().toUtf8();
            written = worksheet_write_string(sheet, lxw_row_t(cell.key().first),
                                             lxw_col_t(cell.key().second), text.constData(),
                                             nullptr) == LXW_NO_ERROR;
        }
    }
    // Closing writes the file and frees the workbook, also after a failed cell.
    written = workbook_close(workbook) == LXW_NO_ERROR && written;
    if (!written)
        return false;
    if (std::rename(temporaryName.constData(), QFile::encodeName(target.absoluteFilePath())) != 0)
        return false;
    // After the rename the temporary name no longer holds the written file, so automatic removal
    // is turned off.
    temporary.setAutoRemove(false);
    return true;
}

} // namespace office
