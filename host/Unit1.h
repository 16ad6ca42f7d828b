// The host program's window: a skinned frame whose client area holds the control, created by its
// class identifier through the COM layer.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QWidget>
#include <memory>

class QMenu;
namespace Ui {
class TForm1;
}
namespace com {
struct IUnknown;
}

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Creates the frame and the control; throws std::runtime_error when the control cannot be
    // created (not registered, refused library, failed activation).
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The control's stored design-time properties, in the class library's streamed format.
    static QByteArray StoredControlData();

    QWidget* ControlSite() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormKeyPress(QKeyEvent* event);
    void CreateControl();
    // The window's system menu under its title-bar button: restore, minimise, maximise, close.
    void CreateSystemMenu();
    void ShowSystemMenu();
    void ShowWindowStateOnButtons();

    std::unique_ptr<Ui::TForm1> ui_;
    QMenu* systemMenu_ = nullptr;
    com::IUnknown* control_ = nullptr;
    QPoint dragOffset_;
};
