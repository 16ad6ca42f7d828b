// Message boxes with the Windows flags (caption, icon, buttons) behind one seam that tests script.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform {

enum MessageBoxFlags : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};
inline constexpr unsigned kButtonMask = 0x0F;
inline constexpr unsigned kIconMask = 0xF0;

enum MessageBoxResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct MessageBoxCall {
    QWidget* owner = nullptr;
    QString text;
    QString caption;
    unsigned flags = MB_OK;
};

// Shows the box modally and returns the button pressed (IDOK, IDYES, ...). Text is plain text.
int messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags = MB_OK);

// Replaces the real box; an empty handler restores it. Returns the previous handler.
using MessageBoxHandler = std::function<int(const MessageBoxCall&)>;
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

} // namespace platform
