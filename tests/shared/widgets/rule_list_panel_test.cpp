// The rule list panel as a window other than the rule editor holds it: its totals label under
// the window's own name, empty until the first change, and the rows that follow the rules.
#include "shared/widgets/MyFormm.h"
#include "shared/widgets/RuleListPanel.h"
#include "tests/fixtures/Fixture.h"
#include "tests/support/Seams.h"
#include "tests/support/WidgetActions.h"
#include "ui_RuleListPanel.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace widgettest;

// Hosts a RuleListPanel in a plain TMyForm that attaches its own Label22 as the totals label, then
// adds and clears rules through the panel's controls. choose focuses a combo and presses Down
// until the wanted index is current, first selecting index 0 when nothing is. The label stays
// empty until the first change, and each rule added shows up both in the list and in WorkingRules.
void choose(QComboBox* combo, int index)
{
    combo->setFocus();
    if (combo->currentIndex() < 0)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
}

TEST(RuleListPanel, TotalsGoToTheHostsLabelAfterEachChange)
{
    Seams seams;
    Fixture database;
    database.studyBook("B1", "安规", 1).speciality("B1", "变电");
    TMyForm host;
    auto* panel = new RuleListPanel(&host);
    panel->attach(host, "Label22");
    host.context() = {.Conn = &database.connection()};
    host.resize(520, 300);
    host.show();
    panel->Prepare();
    auto* totals = host.findChild<QLabel*>("Label22");
    ASSERT_EQ(totals, panel->totalsLabel());
    EXPECT_TRUE(totals->text().isEmpty());

    const auto& ui = panel->ui();
    auto add = [&](int type, const QString& points, const QString& count) {
        choose(ui.ComboBox2, 0);
        choose(ui.ComboBox4, 0);
        choose(ui.ComboBox6, type);
        choose(ui.ComboBox5, 2);
        retype(ui.Edit3, points);
        retype(ui.Edit1, count);
        click(ui.Image1);
    };
    add(0, "2", "3");
    add(3, "4", "5");
    // 3 questions at 2 points and 5 at 4 points give 8 questions and 6 + 20 = 26 points.
    EXPECT_EQ(totals->text(), "共 8 题  共 26 分");
    EXPECT_EQ(column(ui.ListView1, 2), QStringList({"变电", "变电"}));
    EXPECT_EQ(panel->WorkingRules()[1].QuestionType, 3);
    EXPECT_EQ(panel->WorkingRules()[1].Difficulty, 2);

    // After these two clicks the rules are gone and the label shows zeros instead of going blank.
    click(ui.Image16);
    click(ui.Image2);
    EXPECT_EQ(totals->text(), "共 0 题  共 0 分");
    EXPECT_TRUE(panel->WorkingRules().empty());
}

} // namespace
