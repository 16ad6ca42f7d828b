// Helpers of the import tests: workbooks in the test's private folder, ticking and clicking in
// the import windows, and driving a window that the code under test shows modally.
#pragma once

#include "tests/fixtures/Fixture.h"
#include "tests/fixtures/WorkbookFile.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace importtest {

// Writes a one-sheet workbook into the fixture's folder and returns its path.
inline QString writeWorkbook(Fixture& fixture, const QString& name, const workbook::Sheet& rows)
{
    const QString path = fixture.folder() + name;
    workbook::write(path, {rows});
    return path;
}

inline void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

inline QPoint cellCentre(QTreeWidget* list, int row, int column)
{
    const QRect rowRect = list->visualItemRect(list->topLevelItem(row));
    const int left = list->header()->sectionViewportPosition(column);
    return {left + list->columnWidth(column) / 2, rowRect.center().y()};
}

// Clicks the tick box of each row.
inline void tick(QTreeWidget* list, std::initializer_list<int> rows)
{
    for (int row : rows) {
        list->scrollToItem(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, row, 0));
    }
}

inline QList<int> tickedRows(const QTreeWidget* list)
{
    QList<int> rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
            rows << row;
    }
    return rows;
}

inline QStringList column(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts << list->topLevelItem(row)->text(column);
    return texts;
}

// Runs `act` on the first visible top-level window of type Window once it is shown (modally, by
// the code under test); closes it afterwards if `act` left it open, so the modal loop ends.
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

} // namespace importtest
