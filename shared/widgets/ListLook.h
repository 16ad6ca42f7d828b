// The look the lists of all windows share, paged or not: report rows (check boxes in column 0
// where the list has them), rows in two alternating colours, inverting every check, and the
// columns rescaled to the list's width with their caption labels moved above them.
#pragma once

#include <QList>
#include <cstdint>

class QLabel;
class QTreeWidget;
class TMyForm;

namespace listlook {

// Hidden header, whole-row selection, read-only, flat rows of the form's row height, grid lines
// and the alternating row colours.
void prepareList(QTreeWidget* list, const TMyForm& form);

// Inverts the check of every row.
void toggleChecks(QTreeWidget* list);
bool anyChecked(const QTreeWidget* list);

// Widths sharing space in proportion to the given ones, each truncated toward zero.
QList<int> scaledWidths(const QList<int>& widths, int space);

enum class ColumnLayout {
    CheckColumn, // column 0 holds the check boxes and keeps its width; captions from column 1
    AllColumns,  // every column carries data and shares the width
};

// Rescales the columns to the list's width and moves the caption labels (COL1, COL2, …) over
// their columns.
void rescaleColumns(QTreeWidget* list, const QList<QLabel*>& captions, ColumnLayout layout);

} // namespace listlook
