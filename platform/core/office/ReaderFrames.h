// The answer of the workbook reader process (pemz-workbook-reader) on its standard output: a run
// of frames, all numbers little-endian. Shared by the reader and the Workbook class that runs it.
//
//   kind (1 byte) | row (4 bytes) | column (2 bytes) | payload size (4 bytes) | payload
//
// The answer is a Sheet frame, then the cells of the first sheet that hold a value in row-major
// order, then End; nothing follows End. A cell that cannot be read is an Unreadable frame, after
// which only End comes. Exit code 0 goes with a complete answer, NotAWorkbookExit with none.
#pragma once

#include <cstddef>
#include <cstdint>

namespace office::frames {

constexpr std::size_t kHeaderSize = 11;

enum Kind : std::uint8_t {
    Sheet = 'S',      // row: rows of the used area, column: its columns; no payload
    Text = 'T',       // UTF-8 text, as the reader gives it
    Integer = 'I',    // 4 bytes, two's complement
    Real = 'D',       // 8 bytes, IEEE 754 double
    Unreadable = 'X', // no payload
    End = 'E',        // no payload
};

constexpr int kNotAWorkbookExit = 2;

} // namespace office::frames
