// The empty-part click of item views and their tickable rows.
#include "platform/widgets/ItemViews.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QTreeWidgetItem>

namespace platform {
namespace {

// This filter swallows presses and double clicks on the viewport that land on no item.
class EmptyPartPresses final : public QObject {
public:
    explicit EmptyPartPresses(QAbstractItemView* view) : QObject(view), view_(view) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Every other event, the release among them, goes through, so a click handler on the
        // release still runs.
        if (event->type() != QEvent::MouseButtonPress &&
            event->type() != QEvent::MouseButtonDblClick)
            return false;
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A press on an item reaches the view as usual and selects it.
        if (view_->indexAt(point).isValid())
            return false;
        view_->setFocus(Qt::MouseFocusReason);
        // Returning true keeps the press from the view, which would clear its selection. The focus
        // is given here by hand because the view no longer takes it itself.
        return true;
    }

private:
    QAbstractItemView* view_;
};

} // namespace

void keepSelectionOnEmptyClick(QAbstractItemView* view)
{
    // The filter is parented to the view and dies with it. It sits on the viewport because the
    // viewport is the widget that receives the view's mouse events.
    view->viewport()->installEventFilter(new EmptyPartPresses(view));
}

void setTickable(QTreeWidgetItem* row, bool tickable)
{
    // The flags are replaced whole, so editing and any other earlier flags are dropped.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (tickable)
        flags |= Qt::ItemIsUserCheckable;
    row->setFlags(flags);
    // A tick box shows only once a check state is set, so rows that are not tickable get none.
    if (tickable)
        row->setCheckState(0, Qt::Unchecked);
}

} // namespace platform
