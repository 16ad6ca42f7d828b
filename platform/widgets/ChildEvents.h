// A click, a double click on or a resize of a child widget turned into a handler call, as the class
// library's OnClick, OnDblClick and OnResize events of a control are; the handler runs guarded.
#pragma once

#include <functional>

class QWidget;

namespace platform {

// Runs handler each time the left mouse button is released over child. The event still reaches
// child. `owner` is the window that owns the boxes of an escaping error.
void onClick(QWidget* child, QWidget* owner, std::function<void()> handler);

// Runs handler each time child is double-clicked. The event still reaches child.
void onDoubleClick(QWidget* child, QWidget* owner, std::function<void()> handler);

// Runs handler each time child is resized.
void onResize(QWidget* child, QWidget* owner, std::function<void()> handler);

} // namespace platform
