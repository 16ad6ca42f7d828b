// Text helpers: trailing blanks and control characters, as fixed-width fields and typed boxes
// leave them.
#pragma once

#include <QString>

namespace platform {

// Removes trailing characters below code 33 (blanks and control characters).
QString trimTrailing(const QString& text);

} // namespace platform
