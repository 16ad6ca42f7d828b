// Edits that hide what is typed behind one chosen character, as the class library's
// PasswordChar does.
#pragma once

#include <QChar>

class QLineEdit;

namespace platform {

// Shows `character` for every character of the edit's text, whatever style sheets the windows
// around it carry (a sheet of the edit's own gives way to an ancestor's).
void setPasswordChar(QLineEdit* edit, QChar character);

} // namespace platform
