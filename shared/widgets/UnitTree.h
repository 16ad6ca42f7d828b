// The unit tree of a window: fills its tree view and/or its unit combo with the combo's code
// array, starting at the top unit or at the user's own unit (UnitTreeMode 0).
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QTreeWidget;
class TMyForm;

struct UnitTreeTargets {
    QTreeWidget* tree = nullptr; // nodes carry their unit code as NodeData
    QComboBox* combo = nullptr;  // items " : "-indented by level
    // The combo's codes by item index, sized for every unit of the table; the form's PageKeys
    // (with PageKeyCount) when none is given.
    QStringList* codes = nullptr;
    QString chosenCode; // the combo item of this code is chosen; without one, none is
};

// Rebuilds the targets whole from Conn, UnitTreeMode, RootUnitNo and UnitNo of the form: the
// branch in pre-order, siblings in code order, only the top node expanded. Nothing happens
// without an open connection; database errors reach the caller.
void BuildUnitTree(TMyForm& form, const UnitTreeTargets& targets);
