// The box that shows an exception escaping an event handler.
#include "platform/widgets/HandlerGuard.h"

#include "platform/widgets/MessageBox.h"

namespace platform {
namespace {
QString& errorCaption()
{
    static QString caption;
    return caption;
}
} // namespace

void setHandlerErrorCaption(const QString& caption)
{
    errorCaption() = caption;
}

void showHandlerError(QWidget* owner, const QString& text)
{
    messageBox(owner, text, errorCaption(), MB_OK | MB_ICONERROR);
}

} // namespace platform
