// Showing a top-level window modally, as a form's ShowModal does: the call returns once the
// window has been closed or hidden.
#pragma once

class QWidget;

namespace platform {

// Centres the window on the screen, blocks input to every other window and runs events until
// the window is hidden, closed or destroyed.
void showModal(QWidget* window);

} // namespace platform
