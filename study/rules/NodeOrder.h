// Positions of sibling nodes in the catalogue: the numbers a move to the first place, one place
// up, one place down or to the last place gives them. No widgets, no database.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace nodeorder {

struct Sibling {
    QString id;
    int number = 0; // 节点.序号
};

enum class Move { First, Up, Down, Last };

// The siblings' new numbers, index for index, for moving `movedId` among `siblings` (in the order
// shown: by number, equal numbers by key). nullopt when the move changes nothing and the tree is
// not rebuilt: to first on the first sibling holding 1; up on the first, down on the last;
// up or down on a node that is not among the siblings.
// Up and down exchange the two numbers; when the two are equal the siblings are first
// renumbered 1 … n in the order shown, so the exchange moves them.
std::optional<QList<int>> moved(const QList<Sibling>& siblings, const QString& movedId, Move move);

} // namespace nodeorder
