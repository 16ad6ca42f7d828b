// Reading .xls workbooks: the cells of a workbook's first sheet as texts, as a spreadsheet's
// automation hands cell values to a program.
#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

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

// An .xls workbook (BIFF 2 to 8) read on its first sheet in tab order. The file is read whole
// when opened, by the reader program pemz-workbook-reader in a process of its own, so that a
// damaged file cannot harm the caller: when that process fails, runs past the time limit or
// answers anything but a well-formed answer, the file is NotAWorkbook.
class Workbook {
public:
    // NoWorkbookFile when nothing exists at path, NotAWorkbook when the file cannot be read as
    // a workbook.
    explicit Workbook(const QString& path);

    // The cell's value as text (row and column from 0): a whole number as plain digits, another
    // number in its shortest form with at most 15 significant digits, a date as "YYYY-MM-DD", a
    // date with a time as "YYYY-MM-DD HH:MM:SS", a time as "HH:MM:SS", a text as it is (blanks
    // kept). An empty cell and a cell outside the used area give an empty text. WorkbookError
    // when the cell cannot be read.
    QString cellText(int row, int column) const;

private:
    struct Cell {
        quint64 position; // row * 65536 + column
        QString text;
    };
    void readAnswer(const QByteArray& answer);

    std::vector<Cell> cells_;              // by position
    quint64 unreadableFrom_ = ~quint64(0); // the first position that could not be read
    int rows_ = 0;                         // the first sheet's used area
    int columns_ = 0;
};

// The text of a number cell, as cellText gives it.
QString numberText(double value);

// The reader program and its time limit; tests put their own in place. An empty path is
// pemz-workbook-reader in the folder of the module holding this code (never looked up in PATH).
struct ReaderProgram {
    QString path;
    int timeLimitMilliseconds = 5000;
};
void setReaderProgramForTesting(const ReaderProgram& program);

} // namespace office
