// Runs event handlers so that an escaping exception is shown in a message box with its text,
// as the class library does; whatever the handler already did stays done.
#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <utility>

class QWidget;

namespace platform {

// Caption of the box that shows an escaped exception (the application sets it once).
void setHandlerErrorCaption(const QString& caption);
void showHandlerError(QWidget* owner, const QString& text);

template <class Handler> void guarded(QWidget* owner, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        showHandlerError(owner, QString::fromUtf8(error.what()));
    } catch (...) {
        showHandlerError(owner, QString());
    }
}

// connect() with the handler wrapped in guarded(); `owner` is the window that owns the boxes.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QWidget* owner,
                                       Handler handler)
{
    return QObject::connect(sender, signal, reinterpret_cast<QObject*>(owner),
                            [owner, handler](auto&&...) { guarded(owner, handler); });
}

} // namespace platform
