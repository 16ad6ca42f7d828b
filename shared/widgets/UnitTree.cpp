// Unit tree and unit combo fill.
#include "shared/widgets/UnitTree.h"

#include "platform/core/db/Connection.h"
#include "shared/widgets/MyFormm.h"
#include "shared/widgets/NodeData.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

namespace {

// Appended to the prefix once per level below the top. The top unit's combo text is its bare name.
// Its children get " " + " : ", so they read "  : name", and grandchildren read "  :  : name".
const QString kSeparator = QStringLiteral(" : ");

// One row of the unit table. The parent code is not kept here; it only serves as the key under
// which the unit is filed in childrenOf.
struct Unit {
    QString code;
    QString name;
};

// The units read once, with the children of each parent in code order.
struct Fill {
    // targets and codes are references to the caller's objects, so a Fill must not outlive the
    // BuildUnitTree call that made it.
    const UnitTreeTargets& targets;
    QStringList& codes;
    QIcon icon;
    // Keyed by parent code. Each list keeps the query's row order, which is code order, so
    // siblings come out sorted by code.
    QHash<QString, QList<Unit>> childrenOf;
    QSet<QString> placed; // a unit that names itself or a descendant as parent is placed once
    // Stays -1 unless a unit's code equals chosenCode. Passing -1 to setCurrentIndex leaves the
    // combo with no current item.
    int chosenIndex = -1;

    // Places one unit in every target. It marks the code as placed before any recursion, so
    // AddChildUnits never visits it again. It returns the new tree node, or null when there is no
    // tree, in which case the children also get null parents.
    QTreeWidgetItem* add(QTreeWidgetItem* parent, const QString& prefix, const Unit& unit)
    {
        placed.insert(unit.code);
        QTreeWidgetItem* node = nullptr;
        if (targets.tree) {
            // A node made without a parent is not yet in the tree; the caller adds it as a
            // top-level item once its branch is built.
            node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem();
            node->setText(0, unit.name);
            node->setIcon(0, icon);
            setNodeData(node, unit.code);
        }
        if (targets.combo) {
            // The combo was cleared first, so an item's index is also its slot in codes: the first
            // unit placed is item 0 and codes[0].
            const int index = targets.combo->count();
            targets.combo->addItem(prefix + unit.name);
            // codes was presized from the row count, so slots are normally overwritten. If more
            // units are placed than were counted, the extra codes are appended instead.
            if (index < codes.size())
                codes[index] = unit.code;
            else
                codes << unit.code;
            // An empty chosenCode is never compared, so a unit with an empty code is never chosen
            // through it.
            if (!targets.chosenCode.isEmpty() && unit.code == targets.chosenCode)
                chosenIndex = index;
        }
        return node;
    }

    // prefix is taken by value, so each level extends its own copy and siblings share the same
    // indentation.
    void AddChildUnits(QTreeWidgetItem* node, QString prefix, const QString& parentCode)
    {
        prefix += kSeparator;
        for (const Unit& child : childrenOf.value(parentCode)) {
            // The guard against cycles. A unit whose parent is its own code appears in its own
            // child list; it has already been placed, so it is skipped instead of recursing
            // forever.
            if (placed.contains(child.code))
                continue;
            QTreeWidgetItem* childNode = add(node, prefix, child);
            AddChildUnits(childNode, prefix, child.code);
        }
    }
};

// The closed folder is shown normally and the open folder when the item is selected.
QIcon unitIcon()
{
    QStyle* style = QApplication::style();
    QIcon icon = style->standardIcon(QStyle::SP_DirClosedIcon);
    icon.addPixmap(style->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    return icon;
}

} // namespace

void BuildUnitTree(TMyForm& form, const UnitTreeTargets& targets)
{
    if (!form.connected())
        return;
    db::Connection& connection = *form.Conn;
    // The caller's code list if one is given, otherwise the form's PageKeys.
    QStringList* codes = targets.codes ? targets.codes : &form.PageKeys;

    // Both blockers live until the function returns. No change signal fires while the targets are
    // cleared and filled, including the final setCurrentIndex. A null target gives a blocker that
    // does nothing.
    const QSignalBlocker comboBlocker(targets.combo);
    const QSignalBlocker treeBlocker(targets.tree);
    if (targets.combo) {
        db::Query count(connection, QStringLiteral("select count(*) from 部门单位"));
        // A count query that returns no row is taken as zero units. codes then holds that many
        // empty strings until add fills them.
        const int units = count.next() ? count.text(0).toInt() : 0;
        *codes = QStringList(units);
        // PageKeyCount is kept in step only when the form's own PageKeys is the list being filled.
        if (!targets.codes)
            form.PageKeyCount = units;
        targets.combo->clear();
    }
    if (targets.tree)
        targets.tree->clear();

    // The icon is built only when there is a tree to show it.
    Fill fill{targets, *codes, targets.tree ? unitIcon() : QIcon(), {}, {}};
    // A nonzero UnitTreeMode starts at RootUnitNo, and mode 0 starts at the user's UnitNo.
    const QString topCode = form.UnitTreeMode != 0 ? form.RootUnitNo : form.UnitNo;
    QList<Unit> tops;
    db::Query units(connection,
                    QStringLiteral("select 单位编号, 单位名称, 上级单位编号 from 部门单位 "
                                   "order by 单位编号"));
    // All rows are read in a single pass. Every unit is filed under its parent's code, even units
    // outside the chosen branch; those are simply never reached.
    while (units.next()) {
        const Unit unit{units.text(0), units.text(1)};
        fill.childrenOf[units.text(2)].append(unit);
        // Each row whose code equals topCode becomes a top. With duplicate codes, later tops are
        // added too, but their children are already placed, so they appear only under the first.
        if (unit.code == topCode)
            tops.append(unit);
    }
    // With no matching top, nothing is added: the tree stays empty and the combo ends with no item
    // chosen.
    for (const Unit& top : tops) {
        QTreeWidgetItem* node = fill.add(nullptr, QString(), top);
        fill.AddChildUnits(node, QStringLiteral(" "), top.code);
        if (node) {
            targets.tree->addTopLevelItem(node);
            node->setExpanded(true);
        }
    }
    // Only the item of chosenCode is chosen; without it the combo starts with no choice.
    if (targets.combo)
        targets.combo->setCurrentIndex(fill.chosenIndex);
}
