// Message boxes: a QMessageBox with plain text unless a test has replaced the handler.
#include "platform/widgets/MessageBox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QRegularExpression>

namespace platform {
namespace {

// This is the same pattern as the file dialogs: an empty handler means the real box.
MessageBoxHandler& handler()
{
    static MessageBoxHandler current;
    return current;
}

QMessageBox::Icon iconOf(unsigned flags)
{
    // The icon is a 4-bit field, not a set of single flags; MB_ICONWARNING 0x30 is not
    // ERROR|QUESTION. The masked value is compared whole, so 0x34 gives 0x30, a warning.
    switch (flags & kIconMask) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int showRealBox(const MessageBoxCall& call)
{
    // The box starts with no buttons; they are added below from the button field.
    QMessageBox box(iconOf(call.flags), call.caption, call.text, QMessageBox::NoButton, call.owner);
    // Plain text keeps a message that contains "<" or "&" as written.
    box.setTextFormat(Qt::PlainText);
    switch (call.flags & kButtonMask) {
    case MB_YESNO:
        box.addButton(QMessageBox::Yes);
        box.addButton(QMessageBox::No);
        break;
    case MB_OKCANCEL:
        box.addButton(QMessageBox::Ok);
        box.addButton(QMessageBox::Cancel);
        break;
    // MB_OK and any button value not listed get a single OK.
    default:
        box.addButton(QMessageBox::Ok);
    }
    // Translations carry a keyboard hint such as "是(&Y)"; the boxes read plain 是 and 否.
    static const QRegularExpression keyHint(QStringLiteral("\\(&[A-Za-z]\\)$"));
    // The pattern removes a hint only at the end of the text, so "是(&Y)" becomes "是".
    for (QAbstractButton* button : box.buttons())
        button->setText(button->text().remove(keyHint));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    // Ok and any other result of exec are reported as IDOK.
    default:
        return IDOK;
    }
}

} // namespace

int messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags)
{
    const MessageBoxCall call{owner, text, caption, flags};
    // The handler receives the whole call, and its return value is passed on as the button
    // pressed.
    return handler() ? handler()(call) : showRealBox(call);
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler replacement)
{
    return std::exchange(handler(), std::move(replacement));
}

} // namespace platform
