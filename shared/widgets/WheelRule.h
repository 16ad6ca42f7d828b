// The wheel rule of the windows that scroll a panel with their own vertical bar: the exam
// windows and the book reader.
#pragma once

#include <optional>

class QScrollBar;

// The position one wheel turn gives: a turn away from the user (delta above 0) moves one page
// up, not below 0; any other turn one page down, not beyond maximum.
int wheelPosition(int position, int pageSize, int maximum, int wheelDelta);

// While the bar is not hidden, sets it to wheelPosition and returns that position, which the
// window then applies its own way; with the bar hidden nothing happens.
std::optional<int> FormMouseWheel(QScrollBar& bar, int wheelDelta);
