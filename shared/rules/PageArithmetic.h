// Paging of a list without widgets: rows per page, page count, the page a move leads to, the
// rows a page holds, the states of the page buttons, the page label, the typed page number and
// the statement that counts a list.
#pragma once

#include <QString>

namespace paging {

// Moves of LoadPage; any other value keeps the page.
enum Move : int { KeepPage = -1, FirstPage = 0, PreviousPage = 1, NextPage = 2, LastPage = 3 };

// Rows per page as the list uses them: a setting below 1 pages as 1.
int rowsPerPage(int pageRows);

// Pages of a result; 0 for an empty one.
int pageCount(int recordTotal, int pageRows);

// The page shown after a move, always within 0 … pageCount − 1 (0 for an empty result).
int pageAfterMove(int move, int pageIndex, int recordTotal, int pageRows);

// Rows on the page pageIndex: a full page, or what remains of the result.
int rowsOnPage(int pageIndex, int recordTotal, int pageRows);

struct PageButtonStates {
    bool backward = false; // first and previous page
    bool forward = false;  // next and last page: while a later page exists
};
PageButtonStates pageButtonStates(int pageIndex, int recordTotal, int pageRows);

// "共25条 每页10条  共3页  第1页"; the label of an empty result has zeros throughout.
QString pageLabel(int recordTotal, int pageRows, int pageIndex);
QString emptyPageLabel();

// What the go-to button does with the text of the page box.
struct GoTo {
    enum Outcome { Nothing, Refused, Accepted };
    Outcome outcome = Nothing;
    int pageIndex = 0; // the page to show when accepted
};
// Empty text (trailing blanks removed): nothing; a number of an existing page: accepted;
// anything else, also text that is not a number: refused.
GoTo goToPage(const QString& typed, int recordTotal, int pageRows);

// The statement that counts the rows of a list's select: its ordering, which does not change
// the count but makes the count walk the rows in order, is left out.
QString countStatement(const QString& listSql);

} // namespace paging
