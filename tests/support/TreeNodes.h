// Finding and clicking a tree node by the key it carries, as the unit trees of the windows hold it.
#pragma once

#include "shared/widgets/NodeData.h"

#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace widgettest {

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

} // namespace widgettest
