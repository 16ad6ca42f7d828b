// pemz-workbook-reader: reads the first sheet of an .xls workbook and writes its cells to
// standard output as platform/core/office/ReaderFrames.h describes. The program runs it as a
// process of its own for each workbook, so that a damaged file can end or hang only this process.
//
//   pemz-workbook-reader FILE
#include "platform/core/office/ReaderFrames.h"

#include <freexl.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace office::frames;

void put(std::string& out, std::uint64_t value, int bytes)
{
    for (int byte = 0; byte < bytes; ++byte)
        out.push_back(char((value >> (8 * byte)) & 0xFF));
}

void frame(std::string& out, Kind kind, unsigned row, unsigned column,
           const void* payload = nullptr, std::uint32_t size = 0)
{
    out.push_back(char(kind));
    put(out, row, 4);
    put(out, column, 2);
    put(out, size, 4);
    if (size)
        out.append(static_cast<const char*>(payload), size);
}

// The frames of the cells that hold a value, up to the first cell that cannot be read.
void cells(std::string& out, const void* handle, unsigned rows, unsigned columns)
{
    for (unsigned row = 0; row < rows; ++row) {
        for (unsigned column = 0; column < columns; ++column) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, row, static_cast<unsigned short>(column), &cell) !=
                FREEXL_OK) {
                frame(out, Unreadable, row, column);
                return;
            }
            switch (cell.type) {
            case FREEXL_CELL_INT: {
                const std::uint32_t value = std::uint32_t(cell.value.int_value);
                std::string bytes;
                put(bytes, value, 4);
                frame(out, Integer, row, column, bytes.data(), 4);
                break;
            }
            case FREEXL_CELL_DOUBLE: {
                std::uint64_t value = 0;
                std::memcpy(&value, &cell.value.double_value, sizeof value);
                std::string bytes;
                put(bytes, value, 8);
                frame(out, Real, row, column, bytes.data(), 8);
                break;
            }
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                if (cell.value.text_value && *cell.value.text_value)
                    frame(out, Text, row, column, cell.value.text_value,
                          std::uint32_t(std::strlen(cell.value.text_value)));
                break;
            default:
                break;
            }
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 1;
    const void* handle = nullptr;
    if (freexl_open(argv[1], &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        return kNotAWorkbookExit;
    }
    unsigned int obfuscation = 0;
    unsigned int sheets = 0;
    unsigned int rows = 0;
    unsigned short columns = 0;
    const bool readable =
        freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &obfuscation) == FREEXL_OK &&
        obfuscation != FREEXL_BIFF_OBFUSCATED &&
        freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) == FREEXL_OK && sheets > 0 &&
        freexl_select_active_worksheet(handle, 0) == FREEXL_OK &&
        freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK;
    if (!readable) {
        freexl_close(handle);
        return kNotAWorkbookExit;
    }

    std::string out;
    frame(out, Sheet, rows, columns);
    cells(out, handle, rows, columns);
    // A damaged file can break the library's clean-up too: End is written only after it.
    freexl_close(handle);
    frame(out, End, 0, 0);
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        return 1;
    return 0;
}
