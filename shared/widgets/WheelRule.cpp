// The wheel rule on a window's own vertical bar.
#include "shared/widgets/WheelRule.h"

#include <QScrollBar>

int wheelPosition(int position, int pageSize, int maximum, int wheelDelta)
{
    // Any delta above 0 moves up. A delta of 0 counts as a downward turn. With position 250, page
    // 100 and maximum 300, up gives 150 and down gives 300 instead of 350.
    if (wheelDelta > 0) {
        const int up = position - pageSize;
        return up > 0 ? up : 0;
    }
    const int down = position + pageSize;
    return down < maximum ? down : maximum;
}

std::optional<int> FormMouseWheel(QScrollBar& bar, int wheelDelta)
{
    if (bar.isHidden())
        return std::nullopt;
    // Returns nullopt only while the bar is hidden. Otherwise the bar is set to the computed
    // position before it is returned.
    const int position = wheelPosition(bar.value(), bar.pageStep(), bar.maximum(), wheelDelta);
    bar.setValue(position);
    return position;
}
