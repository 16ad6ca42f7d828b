// Event filters that live as long as the child they watch.
#include "platform/widgets/ChildEvents.h"

#include "platform/widgets/HandlerGuard.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace platform {
namespace {

// The filter is parented to the child it watches, so Qt deletes it along with the child. owner_ is
// a QPointer, so an owner destroyed first reaches guarded as null instead of dangling.
class ChildEventFilter : public QObject {
public:
    ChildEventFilter(QWidget* child, QWidget* owner, std::function<bool(QEvent*)> matches,
                     std::function<void()> handler)
        : QObject(child), owner_(owner), matches_(std::move(matches)), handler_(std::move(handler))
    {
        // Installing the filter in the constructor lets callers do nothing but create the object.
        child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (matches_(event))
            guarded(owner_, handler_);
        // The base filter returns false, so the event still goes on to the child after the handler
        // has run.
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> owner_;
    std::function<bool(QEvent*)> matches_;
    std::function<void()> handler_;
};

} // namespace

void onClick(QWidget* child, QWidget* owner, std::function<void()> handler)
{
    // The pointer is not kept on purpose; the child, as its QObject parent, owns and deletes the
    // filter.
    new ChildEventFilter(
        child, owner,
        [](QEvent* event) {
            return event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        },
        std::move(handler));
}

void onDoubleClick(QWidget* child, QWidget* owner, std::function<void()> handler)
{
    new ChildEventFilter(
        child, owner, [](QEvent* event) { return event->type() == QEvent::MouseButtonDblClick; },
        std::move(handler));
}

void onResize(QWidget* child, QWidget* owner, std::function<void()> handler)
{
    new ChildEventFilter(
        child, owner, [](QEvent* event) { return event->type() == QEvent::Resize; },
        std::move(handler));
}

} // namespace platform
