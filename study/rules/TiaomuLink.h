// One link of a book item in memory: the linked term, case or appendix item and its kind.
#pragma once

#include <QList>
#include <QString>

struct TiaomuLink {
    QString TargetId; // 条目关联.关联编号
    int LinkType = 0; // 条目关联.类型: a linkkinds::Type, or a number that is no kind

    bool operator==(const TiaomuLink&) const = default;
};
using LinkList = QList<TiaomuLink>;
