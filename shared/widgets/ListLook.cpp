// Row colours, check toggling and column rescaling of the lists.
#include "shared/widgets/ListLook.h"

#include "shared/widgets/MyFormm.h"
#include "shared/widgets/WindowColours.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace listlook {
namespace {

// Paints each row's background by its index before the default drawing, with grid lines.
class RowLookDelegate : public QStyledItemDelegate {
public:
    // The delegate is parented to the list, so the list deletes it.
    explicit RowLookDelegate(QTreeWidget* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The background goes on first so the default painting draws text and checks over it. Rows
        // 0, 2, 4… take EvenRow, and the others take Client.
        painter->fillRect(option.rect, colourOf(index.row() % 2 == 0 ? WindowColour::EvenRow
                                                                     : WindowColour::Client));
        QStyledItemDelegate::paint(painter, option, index);
        // save and restore keep the grey pen from changing later painting with the same painter.
        painter->save();
        painter->setPen(QColor(0xC0, 0xC0, 0xC0));
        // Only the right and bottom edges are drawn, so neighbouring cells share one line.
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Rows are never lower than the list's icon height. Since ApplyRowHeight sets that height
        // to 20, rows are at least 20 pixels high.
        size.setHeight(std::max(size.height(), list_->iconSize().height()));
        return size;
    }

private:
    QTreeWidget* list_;
};

// Both origins are mapped into the same top-level window, so the difference is the list's left
// edge in the label parent's coordinates. Example: a list at x 10 and a parent at x 4 give 6.
int listLeftIn(const QTreeWidget* list, const QWidget* labelParent)
{
    const QWidget* window = list->window();
    return list->mapTo(window, QPoint(0, 0)).x() - labelParent->mapTo(window, QPoint(0, 0)).x();
}

} // namespace

void prepareList(QTreeWidget* list, const TMyForm& form)
{
    list->header()->hide();
    // A fixed last section and a minimum size of 0 let rescaleColumns set each width exactly, even
    // down to 0.
    list->header()->setStretchLastSection(false);
    list->header()->setMinimumSectionSize(0);
    list->setRootIsDecorated(false);
    list->setIndentation(0);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own alternation is turned off because the delegate paints the row colours.
    list->setAlternatingRowColors(false);
    list->setItemDelegate(new RowLookDelegate(list));
    form.ApplyRowHeight(list);
}

void toggleChecks(QTreeWidget* list)
{
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        // A partially checked row counts as not checked and becomes Checked.
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

bool anyChecked(const QTreeWidget* list)
{
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        // Only column 0's check state is looked at.
        if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
            return true;
    }
    return false;
}

QList<int> scaledWidths(const QList<int>& widths, int space)
{
    // The sum is kept as a double so that each share is a fraction before truncation.
    double sum = 0;
    for (int width : widths)
        sum += width;
    // When all widths are zero or the sum is negative, the widths come back unchanged, which
    // avoids a division by zero.
    if (sum <= 0)
        return widths;
    QList<int> scaled;
    for (int width : widths)
        scaled << std::max(0, int(std::trunc(width / sum * space)));
    return scaled;
}

void rescaleColumns(QTreeWidget* list, const QList<QLabel*>& captions, ColumnLayout layout)
{
    // With the check column, column 0 is not rescaled and its width is never read.
    const int first = layout == ColumnLayout::CheckColumn ? 1 : 0;
    QList<int> widths;
    for (int column = first; column < list->columnCount(); ++column)
        widths << list->columnWidth(column);

    // Inside the list's frame: columns as wide as the whole list need a horizontal scroll bar.
    int space = list->contentsRect().width() - (layout == ColumnLayout::CheckColumn ? 20 : 0);
    // A visible vertical scroll bar takes its width from the space.
    if (list->verticalScrollBar()->isVisible())
        space -= list->verticalScrollBar()->width();
    widths = scaledWidths(widths, space);
    for (int i = 0; i < widths.size(); ++i)
        list->setColumnWidth(first + i, widths[i]);

    // Caption k stands over data column k: after the check column, or from the list's edge.
    int offset = 0;
    for (int i = 0; i < captions.size(); ++i) {
        QLabel* caption = captions[i];
        if (!caption)
            continue;
        // Each caption is placed relative to its own parent, so labels outside the list still line
        // up over the columns.
        const int left = listLeftIn(list, caption->parentWidget());
        if (layout == ColumnLayout::CheckColumn)
            caption->move(left + (i == 0 ? 28 : offset + 20), caption->y());
        else
            caption->move(left + (i == 0 ? 8 : offset), caption->y());
        // The offset stops growing once the captions outnumber the rescaled columns.
        if (i < widths.size())
            offset += widths[i];
    }
}

} // namespace listlook
