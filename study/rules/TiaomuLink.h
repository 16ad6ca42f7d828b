// One link of a book item in memory: the linked term, case or appendix item and its kind.
#pragma once

#include <QList>
#include <QString>

struct TiaomuLink {
    QString TargetId; // 条目关联.关联编号
    int LinkType = 0; // 1 glossary term, 2 accident case, 3 appendix item

    bool operator==(const TiaomuLink&) const = default;
};
using LinkList = QList<TiaomuLink>;
