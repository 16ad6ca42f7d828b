// The unit and person managers opened on a fixture's database, shown at the size the host gives
// them, and the unit manager's tree, as the tests of the managers and of their imports use them.
#pragma once

#include "organisation/danweiManager.h"
#include "organisation/renyuanManagr.h"
#include "tests/fixtures/Fixture.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/TreeNodes.h"
#include "ui_danweiManager.h"

#include <memory>

namespace managertest {

// The unit manager on the top unit 1010 "总部", positioned on unit `unitNo`.
inline std::unique_ptr<TunitManager> openUnitManager(Fixture& database, int treeMode = 1,
                                                     const QString& unitNo = QStringLiteral("1010"))
{
    auto window = std::make_unique<TunitManager>();
    widgettest::openWindow(*window,
                           {.Conn = &database.connection(),
                            .UnitNo = unitNo,
                            .RootUnitName = "总部",
                            .RootUnitNo = "1010",
                            .UnitTreeMode = treeMode},
                           {800, 500});
    return window;
}

// The person manager on the top unit 1010, ten rows a page.
inline std::unique_ptr<TempManager> openPersonManager(Fixture& database)
{
    auto window = std::make_unique<TempManager>();
    widgettest::openWindow(
        *window,
        {.Conn = &database.connection(), .RootUnitNo = "1010", .PageRows = 10, .UnitTreeMode = 1},
        {945, 530});
    return window;
}

// The node of unit `code` in the unit manager's tree; nullptr when it is not there.
inline QTreeWidgetItem* node(TunitManager& window, const QString& code)
{
    return widgettest::nodeOf(window.ui().TreeView1, code);
}

inline void clickNode(TunitManager& window, const QString& code)
{
    widgettest::clickNode(window.ui().TreeView1, code);
}

} // namespace managertest
