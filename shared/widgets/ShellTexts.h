// Captions the windows share, and the box every window shows under the system's caption.
#pragma once

#include "platform/widgets/MessageBox.h"

#include <QString>

inline const QString kSystemCaption = QStringLiteral("系统提示");

// A message box with the caption "系统提示" owned by `owner`; returns the button pressed.
inline int systemMessage(QWidget* owner, const QString& text, unsigned flags = platform::MB_OK)
{
    return platform::messageBox(owner, text, kSystemCaption, flags);
}
