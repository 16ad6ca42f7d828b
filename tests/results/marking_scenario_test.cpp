// Through the real main form: a marker reviews an attempt, re-scores and confirms it, confirms the
// rest of the plan at once; the results then show in the score list and the learner's own scores,
// and no unconfirmed result shows in either.
#include "results/ChengjiQuwrenM.h"
#include "results/GerenChengjiM.h"
#include "results/YueJuanFenshu.h"
#include "results/chengjiM.h"
#include "results/yuejuanpf.h"
#include "shared/widgets/PagedList.h"
#include "tests/fixtures/Fixture.h"
#include "tests/results/results_support.h"
#include "tests/support/MainFormDriver.h"
#include "tests/support/Seams.h"
#include "ui_ChengjiQuwrenM.h"
#include "ui_GerenChengjiM.h"
#include "ui_YueJuanFenshu.h"
#include "ui_chengjiM.h"
#include "ui_yuejuanpf.h"

#include <gtest/gtest.h>

namespace {

using namespace resultstest;

// Returns the PagedList key of each row on the list's current page, for any of the three windows
// this scenario drives.
QStringList rowKeys(const QTreeWidget* list)
{
    QStringList keys;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        keys << PagedList::keyOf(list->topLevelItem(row));
    return keys;
}

// MainFormDriver supplies the main form and the helpers this scenario uses: logIn, control,
// openEntryOf and showForm. The constructor builds all the data before the form is shown.
class MarkingScenario : public ::testing::Test, public widgettest::MainFormDriver {
protected:
    MarkingScenario()
    {
        seams.setNow(QDateTime(QDate(2026, 3, 10), QTime(16, 0)));
        // Only the marker M1 holds role R1. The learner E1 and the other person E2 have no role.
        database.role("R1", "阅卷员", ",yjpf,cjgl")
            .unit("1010", "总部")
            .person("M1", "marker", "赵阅卷", "pw1", "1010", "R1")
            .person("E1", "learner", "张三", "pw2", "1010")
            .person("E2", "other", "李四", "pw3", "1010");
        // K1 is in state "2" and ended the day before the clock, so it is the plan the marking
        // list offers. K2 is in state "1" and is still running.
        database.planRow("K1", "安规普考", "2", "2026-03-09", "08:00", "2026-03-09", "12:00")
            .planRow("K2", "线路专考", "1", "2026-03-10", "08:00", "2026-03-10", "18:00")
            .planPaper("K1", "S1", "变电安规")
            .planPaper("K2", "S2", "线路安规");
        database
            .result({.planId = "K1",
                     .paperNo = "S1",
                     .person = "E1",
                     .historyId = "H1",
                     .score = 50,
                     .pass = "1"})
            .result({.planId = "K1",
                     .paperNo = "S1",
                     .person = "E2",
                     .historyId = "H2",
                     .score = 70,
                     .pass = "1"})
            .result({.planId = "K2",
                     .paperNo = "S2",
                     .person = "E1",
                     .historyId = "H3",
                     .score = 90,
                     .pass = "1"});
        // H1's stored score is 50, but its questions add up to 49, because the sixth scored 4 of
        // 5. The review therefore opens with a total of 49, and raising that question to 5 brings
        // it to 50.
        for (int question = 0; question < 10; ++question)
            database.answeredQuestion("H1", "0", "A", question == 5 ? "B" : "A", 5,
                                      question == 5 ? 4 : 5);
        // The program folder is set before showForm so that the form sees it from the start.
        seams.setProgramFolder(database.folder());
        showForm();
    }

    // Resetting form in the destructor body destroys it before the seams and the database members
    // it uses.
    ~MarkingScenario() override { form.reset(); }

    Seams seams;
    Fixture database;
};

TEST_F(MarkingScenario, AMarkerConfirmsAPlanAndItsResultsShowInBothScoreLists)
{
    logIn("marker", "pw1");
    click(control("Panel19"));
    auto* marking = openEntryOf<Tyuejuanpingfen>();
    ASSERT_TRUE(marking);
    ASSERT_EQ(marking->ui().ComboBox2->currentText(), "安规普考");
    ASSERT_EQ(rowKeys(marking->ui().ListView1), QStringList({"H1", "H2"}));

    // The review raises the sixth question to 5, chooses the second pass entry and saves. This
    // confirms H1, so only H2 stays in the marking list.
    whenShown<TChengjiQuwren>([](TChengjiQuwren& review) {
        EXPECT_EQ(review.ui().Label1->text(), "总分为：49");
        whenShown<TYueJuanFenshuM>([](TYueJuanFenshuM& dialog) {
            type(dialog.ui().Edit1, "5");
            click(dialog.ui().Image1);
        });
        doubleClickRow(review.ui().ListView1, 5);
        EXPECT_EQ(review.ui().Label1->text(), "总分为：50");
        chooseEntry(review.ui().ComboBox1, 1);
        click(review.ui().Image1);
    });
    doubleClickRow(marking->ui().ListView1, 0);
    EXPECT_EQ(rowKeys(marking->ui().ListView1), QStringList{"H2"});

    // Counting the boxes before the click shows that confirming the rest of K1 raised no message.
    const qsizetype boxes = seams.boxes().size();
    click(marking->ui().Image1);
    EXPECT_TRUE(rowKeys(marking->ui().ListView1).isEmpty());
    EXPECT_EQ(seams.boxes().size(), boxes) << "confirmed without a question";

    auto* scores = openEntryOf<TchengjiManager>();
    ASSERT_TRUE(scores);
    // Both confirmed K1 results appear, H2 first, with the scores 70 and 50 that were saved. H3 of
    // K2 is still unconfirmed and does not show.
    EXPECT_EQ(rowKeys(scores->ui().ListView1), QStringList({"H2", "H1"}));
    EXPECT_EQ(column(scores->ui().ListView1, 6), QStringList({"70", "50"}));

    // Panel8 is clicked before the learner logs in.
    click(control("Panel8"));
    logIn("learner", "pw2");
    auto* own = openEntryOf<TGerenChengjiManager>();
    ASSERT_TRUE(own);
    // The learner sees only H1. Their H3 result is unconfirmed, so it stays hidden.
    EXPECT_EQ(rowKeys(own->ui().ListView1), QStringList{"H1"});
    EXPECT_EQ(column(own->ui().ListView1, 0), QStringList{"安规普考"});
    EXPECT_EQ(column(own->ui().ListView1, 4), QStringList{"50"});
}

} // namespace
