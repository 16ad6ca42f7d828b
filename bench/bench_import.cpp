// Prints how long the person import takes for 1,000 people from one workbook: reading and
// listing the rows, then hashing the passwords and inserting the persons.
#include "bench/BenchSupport.h"
#include "organisation/impEmpM.h"
#include "tools/workbook/WorkbookFile.h"
#include "ui_impEmpM.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <cstdio>
#include <thread>

// Writes 1,000 person rows to a workbook in the database's temporary folder and points a TimpEmp
// window at that file and at unit 1010. It times two stages in seconds: show(), during which the
// rows are read and listed, and ImportPersons, run after every listed row is checked. The number
// stored is read back with a separate count(*) query on 人员.
int main(int argc, char* argv[])
{
    bench::useOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    bench::Database database;
    db::Connection& connection = database.connection;
    // Unit 1010 is the TargetUnitNo given to the window below, and -1 is its parent.
    connection.execute(
        "insert into 部门单位(单位编号, 单位名称, 上级单位编号) values('1010', '总部', '-1')");

    const int people = 1000;
    workbook::Sheet rows;
    // Each row holds an 18-digit number, a name, 男 for odd rows and 女 for even ones, and a
    // password from pw0 to pw999.
    for (int row = 0; row < people; ++row)
        rows << QJsonArray{QString::asprintf("1101051990%08d", row), QString("人员%1").arg(row),
                           row % 2 ? "男" : "女", QString("pw%1").arg(row)};
    const QString workbookPath = database.folder.filePath("people.xls");
    workbook::write(workbookPath, {rows});

    TimpEmp window;
    window.ImportFile = workbookPath;
    window.Conn = &connection;
    window.TargetUnitNo = "1010";

    QElapsedTimer clock;
    clock.start();
    window.show();
    // The time is divided by 1e9, so these figures are in seconds, not milliseconds.
    const double listed = clock.nsecsElapsed() / 1e9;
    QTreeWidget* list = window.ui().ListView1;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        list->topLevelItem(row)->setCheckState(0, Qt::Checked);

    clock.restart();
    window.ImportPersons();
    const double imported = clock.nsecsElapsed() / 1e9;

    db::Query count(connection, "select count(*) from 人员");
    count.next();
    std::printf(
        "person import of %d rows from one workbook (goal under 10 s), %u hardware threads:\n",
        people, std::thread::hardware_concurrency());
    std::printf("  read and list        %8.2f s   (%d rows listed)\n", listed,
                list->topLevelItemCount());
    std::printf("  hash and insert      %8.2f s   (%s persons stored)\n", imported,
                qPrintable(count.text(0)));
    std::printf("  total                %8.2f s\n", listed + imported);
    return 0;
}
