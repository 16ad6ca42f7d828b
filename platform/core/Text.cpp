// Trimming the end of a text.
#include "platform/core/Text.h"

namespace platform {

QString trimTrailing(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).unicode() < 33)
        --end;
    return end == text.size() ? text : text.left(end);
}

} // namespace platform
