// Prints how long the lists take on large tables: one page load of a paged list over 100,000
// rows (the count and one page), and the unit tree of 5,000 units in four levels.
#include "bench/BenchSupport.h"
#include "bench/Median.h"
#include "platform/widgets/PictureButton.h"
#include "shared/widgets/MyFormm.h"
#include "shared/widgets/PagedList.h"
#include "shared/widgets/UnitTree.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Times a PagedList over 100,000 roles and BuildUnitTree over 5,000 units, both in one database.
// Each figure is the median of kRuns runs. The list's widgets are made by hand under a bare
// TMyForm, and LoadPage is called with a page number, a query and its parameters. The units are
// added only after the list timings. The tree is built twice, once without and once with a combo
// box.
constexpr int kRuns = 15;

// The :: is needed because, inside this namespace, the unqualified name finds only this
// one-argument overload.
double medianMilliseconds(const std::function<void()>& work)
{
    return ::medianMilliseconds(kRuns, work);
}

void fillRoles(db::Connection& connection, int rows)
{
    db::Transaction transaction(connection);
    // The codes R00000000 to R00099999 sort in the order they were inserted.
    for (int row = 0; row < rows; ++row)
        connection.execute(
            "insert into 角色(角色编号, 角色名称, 权限) values(?, ?, ?)",
            {QString::asprintf("R%08d", row), QString("角色%1").arg(row), ",dwgl,rygl"});
    transaction.commit();
}

// A top unit, 10 units below it, 10 below each of those, and the rest of 5,000 on the fourth level.
int fillUnits(db::Connection& connection)
{
    db::Transaction transaction(connection);
    int units = 0;
    auto add = [&](const QString& code, const QString& parent) {
        connection.execute("insert into 部门单位(单位编号, 单位名称, 上级单位编号) values(?, ?, ?)",
                           {code, QString("单位%1").arg(units), parent});
        ++units;
    };
    add("1010", "-1");
    QStringList third;
    for (int first = 0; first < 10; ++first) {
        const QString firstCode = "1010" + QString::asprintf("%02d", first);
        add(firstCode, "1010");
        for (int second = 0; second < 10; ++second) {
            third << firstCode + QString::asprintf("%02d", second);
            add(third.last(), firstCode);
        }
    }
    // 1 + 10 + 100 = 111 units come before this loop, so it adds 4,889 on the fourth level. The
    // index cycles over the 100 third-level parents, and index / 100 gives the suffix. Parents 0
    // to 88 get 49 children (00 to 48), the rest get 48, and all codes have ten digits.
    for (int index = 0; units < 5000; ++index) {
        const QString& parent = third[index % third.size()];
        add(parent + QString::asprintf("%02d", int(index / third.size())), parent);
    }
    transaction.commit();
    return units;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    bench::Database database;
    db::Connection& connection = database.connection;

    const int listRows = 100000;
    fillRoles(connection, listRows);
    TMyForm window;
    window.Conn = &connection;
    window.PageRows = 10;
    // These widgets are children of window, which deletes them.
    auto* list = new QTreeWidget(&window);
    list->setColumnCount(3);
    auto* pageLabel = new QLabel(&window);
    auto* pageBox = new QLineEdit(&window);
    PagedList::Controls controls;
    controls.list = list;
    controls.pageLabel = pageLabel;
    controls.pageBox = pageBox;
    PagedList::Setup setup;
    setup.table = "角色";
    setup.keyColumn = "角色编号";
    setup.columns = {"角色名称", "权限"};
    setup.defaultList = {"select * from 角色 order by 角色编号", {}};
    PagedList paged(window, controls, setup);
    const double firstPage = medianMilliseconds(
        [&] { paged.LoadPage(0, setup.defaultList.sql, setup.defaultList.params); });
    // The label and RecordTotal are read after the 15 runs of page 0, so they come from the last
    // run.
    const QString firstLabel = pageLabel->text();
    const int listTotal = window.RecordTotal;
    const double lastPage = medianMilliseconds(
        [&] { paged.LoadPage(3, setup.defaultList.sql, setup.defaultList.params); });
    // The search reuses the same PagedList with the window's ListSql and ListParams, matching
    // names that contain 9.
    window.ListSql = "select * from 角色 where 角色名称 like ? order by 角色编号";
    window.ListParams = {"%9%"};
    const double searchPage =
        medianMilliseconds([&] { paged.LoadPage(0, window.ListSql, window.ListParams); });
    std::printf("paged list over %d rows, 10 per page (goal under 30 ms):\n", listTotal);
    std::printf("  first page  %8.2f ms   (%s)\n", firstPage, qPrintable(firstLabel));
    std::printf("  last page   %8.2f ms\n", lastPage);
    std::printf("  search page %8.2f ms   (name contains 9)\n", searchPage);

    const int units = fillUnits(connection);
    window.UnitTreeMode = 1;
    window.RootUnitNo = "1010";
    QTreeWidget tree;
    QComboBox combo;
    // The same tree is rebuilt on every run. combo.count(), printed below, is from the last run.
    const double treeOnly = medianMilliseconds([&] {
        BuildUnitTree(window, {&tree, nullptr, nullptr, {}});
    });
    const double treeAndCombo = medianMilliseconds([&] {
        BuildUnitTree(window, {&tree, &combo, nullptr, {}});
    });
    std::printf("unit tree of %d units in 4 levels (goal under 300 ms):\n", units);
    std::printf("  tree        %8.2f ms\n", treeOnly);
    std::printf("  tree+combo  %8.2f ms   (%d combo items)\n", treeAndCombo, combo.count());
    return 0;
}
