// The empty-part click of item views.
#include "platform/widgets/ItemViews.h"

#include <QAbstractItemView>
#include <QMouseEvent>

namespace platform {
namespace {

class EmptyPartPresses final : public QObject {
public:
    explicit EmptyPartPresses(QAbstractItemView* view) : QObject(view), view_(view) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress &&
            event->type() != QEvent::MouseButtonDblClick)
            return false;
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (view_->indexAt(point).isValid())
            return false;
        view_->setFocus(Qt::MouseFocusReason);
        return true;
    }

private:
    QAbstractItemView* view_;
};

} // namespace

void keepSelectionOnEmptyClick(QAbstractItemView* view)
{
    view->viewport()->installEventFilter(new EmptyPartPresses(view));
}

} // namespace platform
