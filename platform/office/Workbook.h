// Reading .xls workbooks: the cells of a workbook's first sheet as texts, as a spreadsheet's
// automation hands cell values to a program.
#pragma once

#include <QString>

#include <stdexcept>

namespace office {

// A workbook that cannot be read, or a cell of it.
class WorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No file at the path.
class NoWorkbookFile : public WorkbookError {
public:
    NoWorkbookFile() : WorkbookError("no workbook file at the path") {}
};

// A file that is no workbook this reader can open (another format, damaged, password-protected).
class NotAWorkbook : public WorkbookError {
public:
    NotAWorkbook() : WorkbookError("the file is not a readable workbook") {}
};

// An .xls workbook (BIFF 2 to 8) opened on its first sheet in tab order. Read-only; the file is
// read whole when opened.
class Workbook {
public:
    // NoWorkbookFile when nothing exists at path, NotAWorkbook when the file cannot be opened as
    // a workbook.
    explicit Workbook(const QString& path);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // The cell's value as text (row and column from 0): a whole number as plain digits, another
    // number in its shortest form with at most 15 significant digits, a date as "YYYY-MM-DD", a
    // date with a time as "YYYY-MM-DD HH:MM:SS", a time as "HH:MM:SS", a text as it is (blanks
    // kept). An empty cell and a cell outside the used area give an empty text. WorkbookError
    // when the cell cannot be read.
    QString cellText(int row, int column) const;

private:
    const void* handle_ = nullptr;
    int rows_ = 0; // the first sheet's used area
    int columns_ = 0;
};

// The text of a number cell, as cellText gives it.
QString numberText(double value);

} // namespace office
