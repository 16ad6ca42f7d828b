// Workbook reading through freexl.
#include "platform/office/Workbook.h"

#include <freexl.h>

#include <QFileInfo>

#include <cmath>

namespace office {

Workbook::Workbook(const QString& path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        throw NoWorkbookFile();
    if (!file.isFile())
        throw NotAWorkbook();

    // QFile::encodeName turns the path into the local 8-bit file-system encoding, so freexl's char
    // path reaches the same file even when the name has non-ASCII characters.
    const QByteArray localPath = QFile::encodeName(path);
    // A throw from the constructor means ~Workbook never runs, so any handle freexl set despite
    // the failure is closed here.
    if (freexl_open(localPath.constData(), &handle_) != FREEXL_OK) {
        if (handle_)
            freexl_close(handle_);
        handle_ = nullptr;
        throw NotAWorkbook();
    }
    unsigned int obfuscation = 0;
    unsigned int sheets = 0;
    unsigned int rows = 0;
    unsigned short columns = 0;
    const bool readable =
        freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &obfuscation) == FREEXL_OK &&
        obfuscation != FREEXL_BIFF_OBFUSCATED &&
        freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &sheets) == FREEXL_OK && sheets > 0 &&
        freexl_select_active_worksheet(handle_, 0) == FREEXL_OK &&
        freexl_worksheet_dimensions(handle_, &rows, &columns) == FREEXL_OK;
    if (!readable) {
        freexl_close(handle_);
        handle_ = nullptr;
        throw NotAWorkbook();
    }
    // These are the counts of the used area: with 10 rows, rows 0 to 9 are read and row 10 is
    // already outside.
    rows_ = int(rows);
    columns_ = int(columns);
}

Workbook::~Workbook()
{
    if (handle_)
        freexl_close(handle_);
}

QString Workbook::cellText(int row, int column) const
{
    // The bounds are checked before the unsigned casts below, so a negative row never reaches
    // freexl as a huge index.
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_)
        return QString();
    FreeXL_CellValue cell;
    if (freexl_get_cell_value(handle_, unsigned(row), static_cast<unsigned short>(column), &cell) !=
        FREEXL_OK)
        throw WorkbookError("a cell of the workbook cannot be read");
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return numberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // freexl already hands dates and times over as text. A null text pointer gives an empty
        // text instead of a crash in fromUtf8.
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    // Any other cell type gives an empty text, as a cell outside the used area does.
    default:
        return QString();
    }
}

// 42.0 gives "42" through the qint64 path; the bound keeps that cast in range. 1e15 is not below
// the bound, so it falls through and gives "1e+15".
QString numberText(double value)
{
    // Whole numbers that 15 significant digits hold exactly are written out in full.
    if (std::trunc(value) == value && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    // 'g' with 15 digits drops trailing zeros: 2.5 gives "2.5", and 1.0/3 gives
    // "0.333333333333333".
    return QString::number(value, 'g', 15);
}

} // namespace office
