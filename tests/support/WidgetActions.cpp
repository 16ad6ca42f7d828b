// Clicks, typing and list cells for window tests.
#include "tests/support/WidgetActions.h"

#include <QComboBox>

#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace widgettest {

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void type(QLineEdit* box, const QString& text)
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

void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    type(box, text);
}

QPoint cellCentre(QTreeWidget* list, int row, int column)
{
    const QRect rowRect = list->visualItemRect(list->topLevelItem(row));
    const int left = list->header()->sectionViewportPosition(column);
    return {left + list->columnWidth(column) / 2, rowRect.center().y()};
}

void clickRow(QTreeWidget* list, int row, int column)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, row, column));
}

void doubleClickRow(QTreeWidget* list, int row)
{
    const QPoint centre = cellCentre(list, row, 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre);
}

QStringList column(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts << list->topLevelItem(row)->text(column);
    return texts;
}

void choose(QComboBox* combo, int index)
{
    combo->setFocus();
    if (combo->currentIndex() < 0)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

QString focusAfterKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* window = widget->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {};
    widget->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(widget, key, modifiers);
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace widgettest
