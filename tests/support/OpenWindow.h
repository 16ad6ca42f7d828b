// Opening a window under test as its opener does: the login context handed in, a size, shown.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <QSize>

namespace widgettest {

// Hands `context` to the window, gives it `size` (its designed size when none is given) and
// shows it. Set the window's own inputs before calling this.
inline void openWindow(TMyForm& window, const LoginContext& context, QSize size = {})
{
    window.context() = context;
    if (size.isValid())
        window.resize(size);
    window.show();
}

} // namespace widgettest
