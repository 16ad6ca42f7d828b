// Item views that behave as the class library's trees: a click on the empty part of the view
// keeps the selected item.
#pragma once

class QAbstractItemView;

namespace platform {

// Presses on the view's empty part no longer clear its selection; the view still takes the
// focus and still sees the release (a click handler on the release runs as before).
void keepSelectionOnEmptyClick(QAbstractItemView* view);

} // namespace platform
