// Clicks, typing and list cells for window tests.
#include "tests/support/WidgetActions.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

namespace widgettest {

void click(QWidget* widget)
{
    // The centre is taken in the widget's own coordinates.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    for (const QChar character : text) {
        // ASCII characters are sent as key clicks. Every other character is sent as its own
        // input-method commit, since a key event cannot carry it. "a" followed by one non-ASCII
        // character gives one key click and one commit.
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
    // Selecting everything and pressing Backspace empties the box through a keyboard edit before
    // the new text is typed, so the box reacts as it would to a user.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    type(box, text);
}

void repaste(QLineEdit* box, const QString& text)
{
    // This overwrites the system clipboard. Ctrl+A then Ctrl+V replaces the whole text through the
    // box's own paste handling.
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

void typeText(QWidget* widget, const QString& text)
{
    widget->setFocus();
    // Unlike type, the whole text arrives in one commit.
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(widget, &event);
}

QPoint cellCentre(QTreeWidget* list, int row, int column)
{
    const QRect rowRect = list->visualItemRect(list->topLevelItem(row));
    // x is the column's section position in viewport coordinates plus half the column's width, so
    // a section at 120 and 80 wide gives 160. y is the middle of the row.
    const int left = list->header()->sectionViewportPosition(column);
    return {left + list->columnWidth(column) / 2, rowRect.center().y()};
}

void clickRow(QTreeWidget* list, int row, int column)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, row, column));
}

void doubleClickRow(QTreeWidget* list, int row)
{
    // Uses column 1, the same default as clickRow.
    const QPoint centre = cellCentre(list, row, 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    // The plain click supplies the first press and release. The double-click press is then
    // followed by its own release.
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

void tick(QTreeWidget* list, int row)
{
    list->setFocus();
    // Makes the row current first, so Space toggles that row and not another.
    list->setCurrentItem(list->topLevelItem(row));
    QTest::keyClick(list->viewport(), Qt::Key_Space);
}

void tick(QAbstractButton* box)
{
    // x 7 lands on the indicator at the left edge rather than on the label in the middle.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

QList<int> tickedRows(const QTreeWidget* list)
{
    QList<int> rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        // Only the tick in column 0 counts.
        if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
            rows << row;
    }
    return rows;
}

QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int index = 0; index < combo->count(); ++index)
        items << combo->itemText(index);
    return items;
}

QStringList itemsOf(const QListWidget* list)
{
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

QStringList selectedOf(const QListWidget* list)
{
    QStringList items;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected())
            items << list->item(row)->text();
    }
    return items;
}

void choose(QComboBox* combo, int index)
{
    combo->setFocus();
    // With nothing chosen, one Down press is sent first. The loops then step one item per key
    // press toward the target.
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
    // The focus chain depends on an active window. An empty name is returned both when the window
    // never becomes active and when no widget has the focus.
    if (!QTest::qWaitForWindowActive(window))
        return {};
    widget->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(widget, key, modifiers);
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace widgettest
