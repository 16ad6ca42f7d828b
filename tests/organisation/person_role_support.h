// What the person and role window tests share: clicks and typing on the real widgets, rows of a
// list, ticking a row, and acting on a modal window once the code under test shows it.
#pragma once

#include "platform/db/Connection.h"
#include "shell/NodeData.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <gtest/gtest.h>

namespace peopletest {

inline void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Typed text: ASCII by keys, other text through the input method as a user's IME would.
inline void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    for (const QChar character : text) {
        if (character.unicode() < 128) {
            QTest::keyClicks(box, QString(character));
        } else {
            QInputMethodEvent event;
            event.setCommitString(QString(character));
            QCoreApplication::sendEvent(box, &event);
        }
    }
}

inline void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    type(box, text);
}

// Chooses item `index` of a combo with the keyboard, from the item it shows.
inline void choose(QComboBox* combo, int index)
{
    combo->setFocus();
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

inline QTreeWidgetItem* nodeOf(QTreeWidget* tree, const QString& code)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (nodeData(*it).Id == code)
            return *it;
    }
    return nullptr;
}

inline void clickNode(QTreeWidget* tree, const QString& code)
{
    QTreeWidgetItem* item = nodeOf(tree, code);
    ASSERT_NE(item, nullptr) << code.toStdString();
    tree->scrollToItem(item); // opens the branches above it, as the user does
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

inline QPoint cellCentre(QTreeWidget* list, int row, int column)
{
    const QRect rowRect = list->visualItemRect(list->topLevelItem(row));
    const int left = list->header()->sectionViewportPosition(column);
    return {left + list->columnWidth(column) / 2, rowRect.center().y()};
}

inline void clickRow(QTreeWidget* list, int row, int column = 1)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, row, column));
}

// A real double click on a row.
inline void doubleClickRow(QTreeWidget* list, int row)
{
    const QPoint centre = cellCentre(list, row, 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre);
}

// Flips a row's tick as a user does with the keyboard: the row made current, then Space.
inline void tick(QTreeWidget* list, int row)
{
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(row));
    QTest::keyClick(list->viewport(), Qt::Key_Space);
}

inline QStringList ticked(const QTreeWidget* list)
{
    QStringList rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
            rows << QString::number(row);
    }
    return rows;
}

// The texts of one column, row by row.
inline QStringList column(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts << list->topLevelItem(row)->text(column);
    return texts;
}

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

// One column of the first row that a select with one bound value finds; "<none>" without a row.
inline QString storedText(db::Connection& connection, const QString& sql, const QString& key,
                          const QString& columnName)
{
    db::Query query(connection, sql, {key});
    return query.next() ? query.text(columnName) : QStringLiteral("<none>");
}

} // namespace peopletest
