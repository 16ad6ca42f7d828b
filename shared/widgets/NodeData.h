// The key a list row or tree node carries (NodeData): kept in the item's own data, so it is
// made with the item and goes with it.
#pragma once

#include <QString>
#include <QTreeWidgetItem>
#include <QVariant>

struct NodeData {
    QString Id;
};
Q_DECLARE_METATYPE(NodeData)

inline constexpr int kNodeDataRole = Qt::UserRole;

inline void setNodeData(QTreeWidgetItem* item, const QString& id)
{
    item->setData(0, kNodeDataRole, QVariant::fromValue(NodeData{id}));
}

// The item's NodeData; an empty Id when it carries none.
inline NodeData nodeData(const QTreeWidgetItem* item)
{
    return item->data(0, kNodeDataRole).value<NodeData>();
}
