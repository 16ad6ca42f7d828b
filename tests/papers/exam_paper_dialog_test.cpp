// The exam-paper dialog driven through its widgets: the paper sources, the person lists by unit,
// branch and name, the random pick with scripted seeds, the rules, and what OK writes.
#include "papers/EditKaoshiEmpM.h"
#include "papers/EditSuijiShijuanM.h"
#include "shared/rules/RandomDraw.h"
#include "shared/widgets/RuleListPanel.h"
#include "tests/papers/plan_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_EditKaoshiEmpM.h"
#include "ui_EditSuijiShijuanM.h"
#include "ui_RuleListPanel.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace plantest;

class ExamPaperDialog : public ::testing::Test {
protected:
    // organisation(database) seeds the units "10" and "1001" and the persons 张三, 李四, 王五 and 赵六
    // whom the expectations name. The destructor empties the random counter again so that one
    // test's scripted readings never reach another.
    ExamPaperDialog() { organisation(database); }
    ~ExamPaperDialog() override { programRandom().setCounter({}); }

    std::unique_ptr<TEditKaoshiEmp> open(EditorMode mode, const QString& paperNo = {})
    {
        // The dialog writes its result into record through GivenPaper. GivenPaperNo is both input
        // and output.
        auto dialog = std::make_unique<TEditKaoshiEmp>();
        dialog->EditorMode = mode;
        dialog->GivenPaperNo = paperNo;
        dialog->GivenPaper = &record;
        widgettest::openWindow(*dialog, context(database));
        return dialog;
    }

    // These fill total score, pass score and minutes with 100, 60 and 90, the tuple the OK tests
    // check.
    static void scores(TEditKaoshiEmp& dialog)
    {
        retype(dialog.ui().Edit2, "100");
        retype(dialog.ui().Edit3, "60");
        retype(dialog.ui().Edit4, "90");
    }

    // Chooses a unit of the tree by its code; with `branch` the units below it too.
    static void chooseUnit(TEditKaoshiEmp& dialog, const QString& code, bool branch)
    {
        dialog.ui().CheckBox1->setChecked(branch);
        // The combo index is taken from PageKeys, which relies on the combo and PageKeys listing
        // units in the same order.
        choose(dialog.ui().ComboBox1, int(dialog.PageKeys.indexOf(code)));
    }

    Seams seams;
    Fixture database;
    shijuan record;
};

TEST_F(ExamPaperDialog, UnitBranchAndNameSearchFillTheCandidates)
{
    auto dialog = open(EditorMode::Add);
    const auto& ui = dialog->ui();
    EXPECT_EQ(ui.ListView1->topLevelItemCount(), 0) << "empty until a unit or a search";
    // Without the branch tick only 1001's own person is listed. Ticking CheckBox1 afterwards
    // changes nothing until a unit is chosen again.
    chooseUnit(*dialog, "1001", false);
    EXPECT_EQ(column(ui.ListView1, 0), QStringList{"李四   [变电]"});
    ui.CheckBox1->click();
    EXPECT_EQ(ui.ListView1->topLevelItemCount(), 1) << "the tick alone does not refill";
    chooseUnit(*dialog, "10", true);
    EXPECT_EQ(column(ui.ListView1, 0),
              QStringList({"张三   [总部]", "李四   [变电]", "王五   [一班]"}));
    chooseUnit(*dialog, "1001", true);
    EXPECT_EQ(column(ui.ListView1, 0), QStringList({"李四   [变电]", "王五   [一班]"}));

    // A chosen person is never a candidate; the root item searches every unit.
    tick(ui.ListView1, 1);
    click(ui.Image4);
    EXPECT_EQ(column(ui.ListView2, 0), QStringList{"王五   [一班]"});
    choose(ui.ComboBox1, 0);
    click(ui.Image9);
    EXPECT_EQ(column(ui.ListView1, 0),
              QStringList({"张三   [总部]", "李四   [变电]", "赵六   [外单位]"}));
    // The name search finds nobody called 李' because the quote is matched as part of the name.
    type(ui.Edit5, "李'");
    click(ui.Image9);
    EXPECT_EQ(ui.ListView1->topLevelItemCount(), 0) << "a quote is part of the name";
    retype(ui.Edit5, "李");
    chooseUnit(*dialog, "1001", true);
    click(ui.Image9);
    EXPECT_EQ(column(ui.ListView1, 0), QStringList{"李四   [变电]"});

    // Moves back and forth keep one row per person.
    doubleClickName(ui.ListView2, 0);
    // Double-clicking moves 李四 back, so the branch list holds 李四 and 王五 again.
    EXPECT_EQ(ui.ListView2->topLevelItemCount(), 0);
    EXPECT_EQ(ui.ListView1->topLevelItemCount(), 2);
    ui.CheckBox3->click();
    click(ui.Image4);
    EXPECT_EQ(column(ui.ListView2, 0), QStringList({"王五   [一班]", "李四   [变电]"}))
        << "ticked rows arrive last first";
}

struct OkCase {
    const char* name;
    // Per the OK tests, source 0 makes ComboBox3 a fixed list and hides Image7, and source 1 makes
    // it an editable name with Image7 shown.
    int source;     // 0 stored, 1 drawn
    bool everybody; // 全部参加
    int chosen;     // persons moved over from unit 1001's branch
    // PersonCount is -1 when 全部参加 is ticked, and then PersonIds is empty.
    int personCount;
    QStringList personIds;
};

class ExamPaperOk : public ExamPaperDialog, public ::testing::WithParamInterface<OkCase> {};

TEST_P(ExamPaperOk, WritesTheRecord)
{
    const OkCase& c = GetParam();
    auto dialog = open(EditorMode::Add);
    const auto& ui = dialog->ui();
    choose(ui.ComboBox2, c.source);
    EXPECT_EQ(ui.ComboBox3->isEditable(), c.source == 1);
    EXPECT_EQ(ui.Image7->isVisible(), c.source == 1);
    if (c.source == 0)
        choose(ui.ComboBox3, 1);
    else
        type(ui.ComboBox3->lineEdit(), "抽题卷");
    scores(*dialog);
    chooseUnit(*dialog, "1001", true);
    // The branch rows are 李四 (P2) and 王五 (P3). Ticking both stores {"P3", "P2"} because ticked
    // rows arrive last first.
    for (int row = 0; row < c.chosen; ++row)
        tick(ui.ListView1, row);
    click(ui.Image4);
    ui.CheckBox2->setChecked(c.everybody);
    click(ui.Image1);

    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(dialog->Confirmed, 1);
    const JiHua& info = record.Info;
    EXPECT_EQ(info.PaperSource, c.source);
    if (c.source == 0) {
        EXPECT_EQ(info.PaperNo, "S2");
        EXPECT_EQ(info.PaperName, "安规二卷");
    } else {
        // A drawn paper gets a fresh 18-character key, which is also copied to GivenPaperNo.
        EXPECT_EQ(info.PaperNo.size(), 18);
        EXPECT_EQ(info.PaperName, "抽题卷");
    }
    EXPECT_EQ(dialog->GivenPaperNo, info.PaperNo);
    EXPECT_EQ(std::tie(info.TotalScore, info.PassScore, info.ExamMinutes),
              std::make_tuple(100, 60, 90));
    EXPECT_EQ(info.PersonCount, c.personCount);
    EXPECT_EQ(info.PersonIds, c.personIds);
}

// In the DrawnForEverybody case, 全部参加 wins over the two persons moved, giving a count of -1 and no
// ids.
INSTANTIATE_TEST_SUITE_P(
    Sources, ExamPaperOk,
    ::testing::Values(OkCase{"StoredWithPersons", 0, false, 2, 2, {"P3", "P2"}},
                      OkCase{"StoredForNobody", 0, false, 0, 0, {}},
                      OkCase{"DrawnWithPersons", 1, false, 1, 1, {"P2"}},
                      OkCase{"DrawnForEverybody", 1, true, 2, -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExamPaperDialog, OkWithAnEmptyInputAsksForIt)
{
    auto dialog = open(EditorMode::Add);
    // Only the total score is filled. OK is refused, Confirmed stays 0 and the dialog stays open.
    retype(dialog->ui().Edit2, "100");
    click(dialog->ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"数据填写不正确，请检查！"});
    EXPECT_EQ(dialog->Confirmed, 0);
    EXPECT_TRUE(dialog->isVisible());
}

// Counter readings handed out in turn.
MonotonicCounter scripted(std::vector<std::uint64_t> readings)
{
    // The position is held in a shared_ptr so that every copy of the returned callable advances
    // the same counter. It wraps around, so {7, 11, 13} reads 7, 11, 13, 7, and so on. At least
    // one reading is needed.
    auto next = std::make_shared<std::size_t>(0);
    return [readings, next] { return readings.at((*next)++ % readings.size()); };
}

TEST_F(ExamPaperDialog, RandomPickMovesEveryCandidateWhenThereAreTooFew)
{
    programRandom().setCounter(scripted({7, 11, 13}));
    auto dialog = open(EditorMode::Add);
    const auto& ui = dialog->ui();
    chooseUnit(*dialog, "10", true);
    click(ui.Image5);
    // With Edit1 empty, the random pick moves nobody.
    EXPECT_EQ(ui.ListView2->topLevelItemCount(), 0) << "no number, no pick";
    type(ui.Edit1, "5");
    // Asking for 5 out of 3 candidates moves all 3 and empties the candidate list.
    click(ui.Image5);
    EXPECT_EQ(column(ui.ListView2, 0),
              QStringList({"张三   [总部]", "李四   [变电]", "王五   [一班]"}));
    EXPECT_EQ(ui.ListView1->topLevelItemCount(), 0);
}

TEST_F(ExamPaperDialog, RandomPickOfTwoFromTenTakesTwoDistinctAsTheGeneratorPicks)
{
    for (int n = 0; n < 10; ++n)
        database.person(QString("Q%1").arg(n), QString("q%1").arg(n), QString("工%1").arg(n), "pw",
                        "11");
    const std::vector<std::uint64_t> readings{0x1234, 0x1234};
    // A second generator fed the same readings predicts the dialog's picks, so the test does not
    // hard-code pickCandidates' arithmetic. Two equal readings must still yield two different
    // candidates.
    RandomGenerator expected(scripted(readings));
    const std::vector<int> picks = pickCandidates(10, 2, expected);

    programRandom().setCounter(scripted(readings));
    auto dialog = open(EditorMode::Add);
    const auto& ui = dialog->ui();
    type(ui.Edit5, "工");
    click(ui.Image9);
    ASSERT_EQ(ui.ListView1->topLevelItemCount(), 10);
    const QStringList candidates = column(ui.ListView1, 0);
    type(ui.Edit1, "2");
    click(ui.Image5);
    const QStringList moved = column(ui.ListView2, 0);
    ASSERT_EQ(moved.size(), 2);
    EXPECT_NE(moved[0], moved[1]);
    EXPECT_EQ(moved, QStringList({candidates[picks[0]], candidates[picks[1]]}));
    EXPECT_EQ(ui.ListView1->topLevelItemCount(), 8);
}

TEST_F(ExamPaperDialog, ModifyingADrawnPaperLoadsItsStoredRulesOnceAndKeepsItsKey)
{
    database.connection().execute(
        "insert into 试卷规则(试卷编号,书本,专业,题型,难度,题量,分数) values "
        "('D1','B1','1','2','1',4,5)");
    // The fields are source, key, name, total, pass, minutes, person count and ids, here one
    // person, P2.
    record.Info = {1, "D1", "抽题卷", 20, 12, 30, 1, {"P2"}};
    auto dialog = open(EditorMode::Modify, "D1");
    const auto& ui = dialog->ui();
    EXPECT_TRUE(ui.ComboBox3->isEditable());
    EXPECT_EQ(ui.ComboBox3->currentText(), "抽题卷");
    EXPECT_EQ(column(ui.ListView2, 0), QStringList{"李四   [变电]"});

    // The first open of the rule dialog reads the one stored rule. Image4 closes it, and
    // record.Rules then holds that rule.
    whenShown<TEditSuiJIshijuan>([](TEditSuiJIshijuan& rules) {
        EXPECT_EQ(rules.Rules().WorkingRules().size(), 1u);
        click(rules.ui().Image4);
    });
    click(ui.Image7);
    database.connection().execute("delete from 试卷规则");
    // The table has been emptied, yet the rules shown come from the copy already held by the
    // dialog.
    whenShown<TEditSuiJIshijuan>([](TEditSuiJIshijuan& rules) {
        EXPECT_EQ(rules.Rules().WorkingRules().size(), 1u) << "not read again";
    });
    click(ui.Image7);
    // The stored row had type 2, difficulty 1, count 4 and score 5. The struct holds the score
    // before the count, so it reads {…, 2, 1, 5, 4}.
    EXPECT_EQ(record.Rules, (std::vector<ShiJuanGuize>{{"B1", "1", 2, 1, 5, 4}}));

    click(ui.Image1);
    EXPECT_EQ(record.Info.PaperNo, "D1");
    EXPECT_EQ(record.Info.PersonIds, QStringList{"P2"});
}

struct ChangeCase {
    const char* name;
    JiHua before;
    int source;      // chosen in the dialog
    int storedItem;  // for a stored paper: the item chosen
    QString paperNo; // expected; "new" for a fresh key
};

class ExamPaperChange : public ExamPaperDialog, public ::testing::WithParamInterface<ChangeCase> {};

// Switching papers must change the key to match. A stored paper takes the chosen paper's key,
// stored to drawn gets a fresh key, and drawn to drawn keeps D1.
TEST_P(ExamPaperChange, APlanNeverNamesOnePaperAndServesAnother)
{
    const ChangeCase& c = GetParam();
    record.Info = c.before;
    auto dialog = open(EditorMode::Modify, c.before.PaperNo);
    const auto& ui = dialog->ui();
    choose(ui.ComboBox2, c.source);
    if (c.source == 0)
        choose(ui.ComboBox3, c.storedItem);
    else
        retype(ui.ComboBox3->lineEdit(), "抽题卷");
    click(ui.Image1);
    ASSERT_EQ(dialog->Confirmed, 1);
    if (c.paperNo == "new") {
        EXPECT_EQ(record.Info.PaperNo.size(), 18);
        EXPECT_NE(record.Info.PaperNo, c.before.PaperNo);
    } else {
        EXPECT_EQ(record.Info.PaperNo, c.paperNo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ExamPaperChange,
    ::testing::Values(
        ChangeCase{"AnotherStoredPaper", {0, "S1", "安规一卷", 100, 60, 90, 0, {}}, 0, 1, "S2"},
        ChangeCase{"StoredBecomesDrawn", {0, "S1", "安规一卷", 100, 60, 90, 0, {}}, 1, -1, "new"},
        ChangeCase{"DrawnBecomesStored", {1, "D1", "抽题卷", 100, 60, 90, 0, {}}, 0, 0, "S1"},
        ChangeCase{"DrawnStaysDrawn", {1, "D1", "抽题卷", 100, 60, 90, 0, {}}, 1, -1, "D1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExamPaperDialog, ViewModeShowsTheRecordAndOkWritesNothing)
{
    // Person count -1 shows as a ticked CheckBox2. The name in record differs from the table's, so
    // the expectation shows which source is displayed.
    record.Info = {0, "S2", "旧名", 100, 60, 90, -1, {}};
    auto dialog = open(EditorMode::View, "S2");
    const auto& ui = dialog->ui();
    EXPECT_EQ(ui.ComboBox3->currentText(), "安规二卷") << "the stored paper's present name";
    EXPECT_TRUE(ui.CheckBox2->isChecked());
    EXPECT_FALSE(ui.ComboBox2->isEnabled());
    EXPECT_FALSE(ui.ListView1->isEnabled());
    EXPECT_TRUE(ui.Edit2->isReadOnly());
    // In view mode, OK leaves Confirmed at 0 and the record untouched.
    click(ui.Image1);
    EXPECT_EQ(dialog->Confirmed, 0);
    EXPECT_EQ(record.Info.PaperName, "旧名");
}

} // namespace
