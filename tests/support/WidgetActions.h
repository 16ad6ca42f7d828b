// Driving real widgets in window tests as a user does: clicks, typing, cells of a list, and
// acting on a window that the code under test shows modally.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace widgettest {

// A left click in the middle of the widget.
void click(QWidget* widget);

// Typed text: ASCII by keys, other text through the input method as a user's IME would.
void type(QLineEdit* box, const QString& text);
// Replaces the box's text by typing over a selection of all of it.
void retype(QLineEdit* box, const QString& text);
// Replaces the box's text by pasting text from the clipboard over a selection of all of it
// (Ctrl+A, Ctrl+V).
void repaste(QLineEdit* box, const QString& text);
// Text as an input method commits it at the cursor of a focused widget (key events cannot carry
// Chinese text).
void typeText(QWidget* widget, const QString& text);

// The middle of a top-level row's cell, in viewport coordinates.
QPoint cellCentre(QTreeWidget* list, int row, int column);
void clickRow(QTreeWidget* list, int row, int column = 1);
// A real double click: press and release, then the double-click press and its release.
void doubleClickRow(QTreeWidget* list, int row);

// Chooses item `index` of a combo with the keyboard from the item it shows, as a user does (the
// combo reports the choice as the user's).
void choose(QComboBox* combo, int index);

// Presses key in `widget` with the keyboard focus there and its window active, as a user does;
// the object name of the widget that has the focus afterwards.
QString focusAfterKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
// Flips a row's tick as a user does with the keyboard: the row made current, then Space.
void tick(QTreeWidget* list, int row);
// A click on a check box's box.
void tick(QAbstractButton* box);
// The top-level rows whose first column is ticked.
QList<int> tickedRows(const QTreeWidget* list);

// The texts of one column, row by row.
QStringList column(const QTreeWidget* list, int column);
// The texts of the items, in order; of the selected items only.
QStringList itemsOf(const QComboBox* combo);
QStringList itemsOf(const QListWidget* list);
QStringList selectedOf(const QListWidget* list);

// Runs `act` on the first visible top-level window of type Window once the code under test
// shows it (modally), then closes it if `act` left it open, so the modal loop ends.
template <class Window> void whenShown(std::function<void(Window&)> act)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    const QDeadlineTimer deadline(10000);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<Window*>(widget);
            if (window && window->isVisible()) {
                poll->stop();
                poll->deleteLater();
                act(*window);
                if (window->isVisible())
                    window->close();
                return;
            }
        }
        if (deadline.hasExpired()) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "the window was not shown";
        }
    });
    poll->start();
}

// Counts and closes every window of type Window that shows while it lives.
template <class Window> class ShownWindows {
public:
    ShownWindows()
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<Window*>(widget);
                if (window && window->isVisible()) {
                    ++count_;
                    window->close();
                }
            }
        });
        poll_.start();
    }
    int count() const { return count_; }

private:
    QTimer poll_;
    int count_ = 0;
};

} // namespace widgettest
