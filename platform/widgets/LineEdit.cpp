// The digits-only validator of line edits.
#include "platform/widgets/LineEdit.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace platform {

void allowDigitsOnly(QLineEdit* box, int maxDigits)
{
    // maxDigits 5 gives "[0-9]{0,5}", and 0 or less allows any count. The validator matches the
    // whole text, so "12a" is refused.
    const QString pattern =
        maxDigits > 0 ? QStringLiteral("[0-9]{0,%1}").arg(maxDigits) : QStringLiteral("[0-9]*");
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
}

} // namespace platform
