// The password character of an edit, given by a style of its own over the application's.
#include "platform/widgets/PasswordChar.h"

#include <QCoreApplication>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>

namespace platform {
namespace {

class PasswordCharStyle final : public QProxyStyle {
public:
    explicit PasswordCharStyle(QChar character) : character_(character) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return character_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

private:
    QChar character_;
};

} // namespace

void setPasswordChar(QLineEdit* edit, QChar character)
{
    // One style per character, living with the application: widgets do not own their style.
    static QHash<QChar, QPointer<PasswordCharStyle>> styles;
    QPointer<PasswordCharStyle>& style = styles[character];
    if (!style) {
        style = new PasswordCharStyle(character);
        style->setParent(QCoreApplication::instance());
    }
    edit->setStyle(style);
    edit->setEchoMode(QLineEdit::Password);
}

} // namespace platform
