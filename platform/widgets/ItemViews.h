// Item views that behave as the class library's trees: a click on the empty part of the view
// keeps the selected item; rows that carry a tick box unless the view only shows.
#pragma once

class QAbstractItemView;
class QTreeWidgetItem;

namespace platform {

// Presses on the view's empty part no longer clear its selection; the view still takes the
// focus and still sees the release (a click handler on the release runs as before).
void keepSelectionOnEmptyClick(QAbstractItemView* view);

// The row can be selected; when tickable it also carries a tick box, unticked.
void setTickable(QTreeWidgetItem* row, bool tickable);

} // namespace platform
