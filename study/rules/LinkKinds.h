// The kinds of a book item's link (条目关联.类型) and what each stands for: the table of its
// targets, its texts in the reader and in the link chooser, its picture in the reader's list.
#pragma once

#include "study/rules/ReaderIcons.h"

#include <QString>

namespace linkkinds {

// The numbers stored in 条目关联.类型.
enum Type { Term = 1, Case = 2, Appendix = 3 };

struct Kind {
    Type type;
    QString table;     // the table of the targets
    QString condition; // limits the table to the targets; empty when every row is one
    QString name;      // the reader's kind column
    QString caption;   // the link chooser's caption
    readericons::Icon icon;
};

// The kind stored as `type`; nullptr for a number that is no kind.
const Kind* kindOf(int type);

// "select `columns` from" the kind's table, limited to its targets and, when given, to `filter`.
QString selectTargets(const Kind& kind, const QString& columns, const QString& filter = {});

} // namespace linkkinds
