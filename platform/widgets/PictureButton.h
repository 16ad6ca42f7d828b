// A picture button: its label drawn into a picture, clicked with the mouse; the cursor is the
// hand while enabled and the no-drop sign while disabled.
#pragma once

#include <QLabel>

namespace platform {

class PictureButton : public QLabel {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    // Cursor shown while enabled and while disabled (defaults: hand, forbidden).
    void setCursors(Qt::CursorShape enabledCursor, Qt::CursorShape disabledCursor);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateCursor();

    Qt::CursorShape enabledCursor_ = Qt::PointingHandCursor;
    Qt::CursorShape disabledCursor_ = Qt::ForbiddenCursor;
    bool pressed_ = false;
};

} // namespace platform
