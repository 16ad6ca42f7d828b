// Prints how long the exam-paper dialog takes to list the persons of a unit branch of 5,000
// people, and how long a plan save with 10 papers and 2,000 persons takes.
#include "bench/BenchSupport.h"
#include "bench/Median.h"
#include "papers/EditKaoshiEmpM.h"
#include "papers/rules/PlanPapers.h"
#include "ui_EditKaoshiEmpM.h"

#include <QApplication>
#include <cstdio>

namespace {

constexpr int kRuns = 15;

// A top unit with 10 units below it, each with 5 teams; 5,000 persons spread over the branch of
// unit 1001 and 1,000 in a neighbouring unit.
void fillOrganisation(db::Connection& connection)
{
    // All 53 unit inserts and 6,000 person inserts run inside this one transaction, and they are
    // committed together at the end of the function.
    db::Transaction transaction(connection);
    auto unit = [&](const QString& code, const QString& parent) {
        connection.execute("insert into 部门单位(单位编号, 单位名称, 上级单位编号) values(?,?,?)",
                           {code, QStringLiteral("单位") + code, parent});
    };
    // The top unit "10" takes "-1" as its parent, and units 1001 and 1002 sit directly below it.
    unit("10", "-1");
    unit("1001", "10");
    unit("1002", "10");
    // The branch holds unit 1001 and the 50 team codes added below, 51 codes in all. Persons are
    // spread over them by index.
    QStringList branch{"1001"};
    for (int team = 0; team < 50; ++team) {
        // Team numbers are zero-padded to two digits, so team 7 becomes "100107". Every team code
        // therefore starts with "1001".
        const QString code = QStringLiteral("1001%1").arg(team, 2, 10, QLatin1Char('0'));
        unit(code, "1001");
        branch << code;
    }
    auto person = [&](int number, const QString& unitCode) {
        // Person numbers are padded to six digits, so 42 becomes "P000042". This is the same form
        // tenPapers uses to list persons on papers.
        connection.execute("insert into 人员(人员编号, 工号, 姓名, 所属单位) values(?,?,?,?)",
                           {QStringLiteral("P%1").arg(number, 6, 10, QLatin1Char('0')),
                            QStringLiteral("G%1").arg(number), QStringLiteral("员工%1").arg(number),
                            unitCode});
    };
    // Persons are dealt round-robin over the 51 branch codes. For example, number 52 goes to
    // branch[52 % 51] = branch[1] = "100100", so each code gets about 98 persons.
    for (int number = 0; number < 5000; ++number)
        person(number, branch[number % branch.size()]);
    // These 1,000 persons belong to unit 1002, outside the branch of 1001.
    for (int number = 5000; number < 6000; ++number)
        person(number, "1002");
    transaction.commit();
}

std::vector<shijuan> tenPapers()
{
    std::vector<shijuan> papers;
    for (int number = 0; number < 10; ++number) {
        shijuan paper;
        paper.Info = {number % 2,
                      QStringLiteral("PAPER%1").arg(number),
                      QStringLiteral("试卷"),
                      100,
                      60,
                      90,
                      200,
                      {}};
        // Paper n lists persons n*200 to n*200+199. For example, paper 3 takes P000600 to P000799,
        // so the ten papers together list P000000 to P001999.
        for (int person = 0; person < 200; ++person)
            paper.Info.PersonIds << QStringLiteral("P%1").arg(number * 200 + person, 6, 10,
                                                              QLatin1Char('0'));
        // Only the five odd-numbered papers get rules, five identical ones each.
        if (number % 2 == 1)
            paper.Rules = std::vector<ShiJuanGuize>(5, ShiJuanGuize{"B1", "1", 0, 1, 2, 10});
        papers.push_back(paper);
    }
    return papers;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    bench::Database database;
    db::Connection& connection = database.connection;
    fillOrganisation(connection);

    shijuan record;
    TEditKaoshiEmp dialog;
    dialog.Conn = &connection;
    dialog.RootUnitNo = QStringLiteral("10");
    dialog.UnitTreeMode = 1;
    dialog.EditorMode = EditorMode::Add;
    dialog.GivenPaper = &record;
    dialog.show();
    // Lets the shown dialog handle its pending events before its widgets are changed and timed.
    application.processEvents();
    dialog.ui().CheckBox1->setChecked(true);
    // Selects the entry whose position in PageKeys matches unit 1001. ComboBox1Change is then
    // timed on that selection.
    dialog.ui().ComboBox1->setCurrentIndex(int(dialog.PageKeys.indexOf("1001")));
    const double branch = medianMilliseconds(kRuns, [&] { dialog.ComboBox1Change(); });
    const int listed = dialog.ui().ListView1->topLevelItemCount();
    dialog.ui().Edit5->setText(QStringLiteral("员工1"));
    // The found count printed below is read from the list view after these search runs and after
    // the dialog is closed.
    const double search = medianMilliseconds(kRuns, [&] { dialog.Image9Click(); });
    dialog.close();

    const std::vector<shijuan> papers = tenPapers();
    planpapers::PlanRecord plan{{},           "计划",  "P000001", "2026-05-01", "08:00",
                                "2026-05-02", "17:00", "",        "1"};
    // One untimed save with true runs first. Every timed save passes false with the same plan and
    // papers.
    planpapers::SavePlan(connection, true, plan, papers);
    const double save =
        medianMilliseconds(kRuns, [&] { planpapers::SavePlan(connection, false, plan, papers); });

    std::printf("exam-paper dialog, unit branch of %d persons listed: %.1f ms (goal < 200 ms)\n",
                listed, branch);
    std::printf("exam-paper dialog, name search in that branch (%d found): %.1f ms\n",
                dialog.ui().ListView1->topLevelItemCount(), search);
    std::printf("plan save with %zu papers and 2000 persons: %.1f ms (goal < 200 ms)\n",
                papers.size(), save);
    return 0;
}
