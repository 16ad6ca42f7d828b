// Sibling positions after a move.
#include "study/rules/NodeOrder.h"

#include <utility>

namespace nodeorder {

// A worked case of the first loop: with siblings {a, b, c} and movedId "c", index becomes 2. With
// no match, index stays -1. Then First and Last still renumber, while Up and Down return nullopt.
std::optional<QList<int>> moved(const QList<Sibling>& siblings, const QString& movedId, Move move)
{
    const int count = int(siblings.size());
    int index = -1;
    for (int row = 0; row < count; ++row) {
        if (siblings[row].id == movedId) {
            index = row;
            break;
        }
    }
    QList<int> numbers;
    numbers.reserve(count);
    for (const Sibling& sibling : siblings)
        numbers << sibling.number;

    switch (move) {
    case Move::First:
        // The guard short-circuits, so an empty list never reads numbers[0]. For example, numbers
        // {2, 3, 5} with the third sibling moved first give {3, 4, 1}.
        if (index == 0 && numbers[0] == 1)
            return std::nullopt;
        for (int row = 0; row < count; ++row)
            numbers[row] = row == index ? 1 : numbers[row] + 1;
        return numbers;
    case Move::Last: {
        int counter = 1;
        // The others take 1, 2, … in shown order and the moved one takes count. For example, {1,
        // 2, 3} with the first moved last give {3, 1, 2}.
        for (int row = 0; row < count; ++row)
            numbers[row] = row == index ? count : counter++;
        return numbers;
    }
    case Move::Up:
    case Move::Down: {
        const int neighbour = move == Move::Up ? index - 1 : index + 1;
        if (index < 0 || neighbour < 0 || neighbour >= count)
            return std::nullopt;
        // For example, {1, 1, 2} with the second sibling moved up are renumbered {1, 2, 3}, then
        // swapped to {2, 1, 3}.
        if (numbers[index] == numbers[neighbour]) {
            for (int row = 0; row < count; ++row)
                numbers[row] = row + 1;
        }
        std::swap(numbers[index], numbers[neighbour]);
        return numbers;
    }
    }
    // Reached only for a Move value outside the four enumerators.
    return std::nullopt;
}

} // namespace nodeorder
