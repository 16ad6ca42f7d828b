// Captions the shell's windows share.
#pragma once

#include <QString>

inline const QString kSystemCaption = QStringLiteral("系统提示");
