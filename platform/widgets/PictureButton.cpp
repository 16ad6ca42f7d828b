// Picture button drawing: a pixmap when one is set, otherwise a bevelled picture with the text.
#include "platform/widgets/PictureButton.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

PictureButton::PictureButton(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    updateCursor();
}

void PictureButton::setCursors(Qt::CursorShape enabledCursor, Qt::CursorShape disabledCursor)
{
    enabledCursor_ = enabledCursor;
    disabledCursor_ = disabledCursor;
    updateCursor();
}

void PictureButton::paintEvent(QPaintEvent* event)
{
    // A set pixmap, or an empty text, leaves drawing to the label; only a button with text and no
    // pixmap gets the bevelled gradient face.
    if (!pixmap().isNull() || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel outline on pixel centres, so antialiasing keeps it
    // sharp and inside the widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    const bool enabled = isEnabled();
    fill.setColorAt(0, enabled ? QColor(0xF4, 0xF8, 0xFF) : QColor(0xEE, 0xEE, 0xEE));
    fill.setColorAt(1, enabled ? QColor(0xB8, 0xCC, 0xE8) : QColor(0xC8, 0xC8, 0xC8));
    // While pressed, the top stop takes the bottom colour, so the face turns flat and looks pushed
    // in.
    if (pressed_)
        fill.setColorAt(0, QColor(0xB8, 0xCC, 0xE8));
    painter.setPen(QColor(0x5A, 0x78, 0xA0));
    painter.setBrush(fill);
    painter.drawRoundedRect(area, 3, 3);
    painter.setPen(enabled ? QColor(Qt::black) : QColor(Qt::gray));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        update();
    }
    QLabel::mousePressEvent(event);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Any release clears the pressed look. A click is emitted only when the press began here with
    // the left button and the release lands inside the button, so dragging off the button cancels
    // it.
    const bool wasPressed = std::exchange(pressed_, false);
    update();
    if (wasPressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void PictureButton::changeEvent(QEvent* event)
{
    // Each change of the enabled state swaps the cursor between the two shapes given to
    // setCursors.
    if (event->type() == QEvent::EnabledChange)
        updateCursor();
    QLabel::changeEvent(event);
}

void PictureButton::updateCursor()
{
    setCursor(isEnabled() ? enabledCursor_ : disabledCursor_);
}

} // namespace platform
