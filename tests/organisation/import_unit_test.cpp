// The unit import window, alone and opened from the unit manager: the listed names, ticks, the
// codes and rows of the inserted units, cancel, failures, and the manager's add keeping codes
// prefix-free next to imported and older codes.
#include "organisation/danweiManager.h"
#include "organisation/impUnitM.h"
#include "platform/widgets/FileDialog.h"
#include "tests/organisation/import_support.h"
#include "tests/organisation/manager_windows.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_danweiManager.h"
#include "ui_impUnitM.h"

#include <QDate>
#include <QInputMethodEvent>
#include <memory>
#include <optional>

namespace {

using namespace importtest;
using managertest::clickNode;
using managertest::node;

// Each test gets a fresh Seams and Fixture, so message boxes, the fixed clock and the database
// start empty per test.
class UnitImport : public ::testing::Test {
protected:
    // Fixes the clock at 2024-05-01 10:00, so every inserted unit's date column is expected to
    // equal today.
    void SetUp() override { seams.setNow(QDateTime(QDate(2024, 5, 1), QTime(10, 0))); }

    // ImportFile and ParentUnitNo are set before the window opens because the list is already
    // filled, or the message already shown, right after openWindow returns. The parent defaults to
    // the top unit 1010.
    std::unique_ptr<TimpUnit> open(const QString& workbookPath, const QString& parent = "1010")
    {
        auto window = std::make_unique<TimpUnit>();
        window->ImportFile = workbookPath;
        window->ParentUnitNo = parent;
        widgettest::openWindow(*window, {.Conn = &database.connection()});
        return window;
    }

    // Puts each name in column A of its own row. Every call rewrites the same units.xls, so a
    // later import in one test reads only its own names.
    QString names(const QStringList& list)
    {
        workbook::Sheet rows;
        for (const QString& name : list)
            rows << QJsonArray{name};
        return writeWorkbook(database, "units.xls", rows);
    }

    std::optional<UnitRow> row(const QString& code) { return database.unitRow(code); }

    // Maps every unit code in 部门单位 to its parent code; QMap keeps the codes sorted.
    QMap<QString, QString> codesAndParents()
    {
        QMap<QString, QString> units;
        db::Query all(database.connection(), "select 单位编号, 上级单位编号 from 部门单位");
        while (all.next())
            units.insert(all.text(0), all.text(1));
        return units;
    }

    // A unit's code begins another unit's code exactly when it is that unit's ancestor.
    void expectPrefixFreeCodes()
    {
        const QMap<QString, QString> parents = codesAndParents();
        for (auto a = parents.cbegin(); a != parents.cend(); ++a) {
            for (auto b = parents.cbegin(); b != parents.cend(); ++b) {
                if (a == b)
                    continue;
                // Walks b's parent chain until it reaches a code that is no unit, such as the
                // parent of 1010, noting whether a lies on it.
                bool ancestor = false;
                for (QString up = b.value(); parents.contains(up); up = parents.value(up))
                    ancestor = ancestor || up == a.key();
                EXPECT_EQ(b.key().startsWith(a.key()), ancestor)
                    << a.key().toStdString() << " and " << b.key().toStdString();
            }
        }
    }

    const QString today = QStringLiteral("2024-05-01");
    Seams seams;
    Fixture database;
};

// 1010 already has two children, so a ticked row at index i gets the segment D followed by 2 + i +
// 1. Rows 0, 1, 3 and 4 give D3, D4, D6 and D7, and row 2's number 5 stays unused.
TEST_F(UnitImport, TheTickedNamesBecomeUnitsNumberedByTheirPlaceAfterTheExistingChildren)
{
    database.unit("1010", "总部").unit("101001", "一部", "1010").unit("101002", "二部", "1010");
    auto window = open(names({"安全科", "生产科", "财务科", "后勤科", "保卫科"}));
    QTreeWidget* list = window->ui().ListView1;
    EXPECT_EQ(window->windowTitle(), "导入单位");
    EXPECT_EQ(window->ui().Label2->text(), "导入单位");
    EXPECT_EQ(column(list, 1), (QStringList{"安全科", "生产科", "财务科", "后勤科", "保卫科"}));
    EXPECT_TRUE(tickedRows(list).isEmpty());

    tick(list, {0, 1, 3, 4});
    click(window->ui().Image1);

    // OK hides the window, clears the ticks and reports the change. The count of 7 is the 3
    // existing units plus the 4 ticked.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->ImportChanged, 1);
    EXPECT_TRUE(tickedRows(list).isEmpty());
    EXPECT_EQ(database.count("部门单位"), 7);
    EXPECT_EQ(row("1010D3"), (UnitRow{"安全科", "1010", "0", "", today}));
    EXPECT_EQ(row("1010D4"), (UnitRow{"生产科", "1010", "0", "", today}));
    EXPECT_EQ(row("1010D6"), (UnitRow{"后勤科", "1010", "0", "", today}));
    EXPECT_EQ(row("1010D7"), (UnitRow{"保卫科", "1010", "0", "", today}));
    // UnitRow compares 单位性质 as text, so its storage type is checked separately here.
    db::Query kind(database.connection(),
                   "select typeof(单位性质) from 部门单位 where 单位编号 = '1010D3'");
    ASSERT_TRUE(kind.next());
    EXPECT_EQ(kind.text(0), "integer");
    // A successful import shows no message box.
    EXPECT_TRUE(seams.boxes().isEmpty());
}

// One older child puts the twelve new units at places 2 to 13. Places past 9 continue as letters,
// so 10 to 13 become A to D, giving 1010D2 through 1010DD.
TEST_F(UnitImport, MoreThanNineUnitsUnderOneParentKeepCodesPrefixFree)
{
    database.unit("1010", "总部").unit("10100001", "旧单位", "1010");
    QStringList twelve;
    for (int number = 1; number <= 12; ++number)
        twelve << QStringLiteral("单位%1").arg(number);
    auto window = open(names(twelve));
    click(window->ui().Image13); // ticks every row
    click(window->ui().Image1);

    QStringList codes = codesAndParents().keys();
    codes.sort();
    EXPECT_EQ(codes,
              (QStringList{"1010", "10100001", "1010D2", "1010D3", "1010D4", "1010D5", "1010D6",
                           "1010D7", "1010D8", "1010D9", "1010DA", "1010DB", "1010DC", "1010DD"}));
    EXPECT_EQ(row("1010D2")->name, "单位1");
    EXPECT_EQ(row("1010DD")->name, "单位12");

    // A second import under a unit of the first one, and again under the top.
    auto second = open(names({"甲", "乙"}), "1010D2");
    tick(second->ui().ListView1, {0, 1});
    click(second->ui().Image1);
    auto third = open(names({"丙", "丁"}));
    tick(third->ui().ListView1, {0, 1});
    click(third->ui().Image1);
    EXPECT_EQ(row("1010D2D1")->parent, "1010D2");
    EXPECT_EQ(row("1010DE")->name, "丙");
    EXPECT_EQ(row("1010DF")->name, "丁");
    expectPrefixFreeCodes();
}

TEST_F(UnitImport, CodesAvoidOlderCodesThatWouldBeginThem)
{
    // An older unit with a one-character segment: every code "1010D…" would fall in its branch.
    database.unit("1010", "总部").unit("1010D", "旧单位", "1010");
    // The expected codes leave the D segment entirely, so no new code begins with the older 1010D.
    auto window = open(names({"甲", "乙"}));
    tick(window->ui().ListView1, {0, 1});
    click(window->ui().Image1);
    EXPECT_EQ(row("1010E0")->name, "甲");
    EXPECT_EQ(row("1010E1")->name, "乙");
    expectPrefixFreeCodes();
}

// Pressing OK with nothing ticked still closes the window and sets ImportChanged, while the table
// keeps only the top unit.
TEST_F(UnitImport, OkWithoutTicksInsertsNothingAndReportsAChange)
{
    database.unit("1010", "总部");
    auto window = open(names({"甲", "乙"}));
    click(window->ui().Image1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->ImportChanged, 1);
    EXPECT_EQ(database.count("部门单位"), 1);
}

// Image13 flips each row's tick rather than ticking all rows. Ticking row 1 and then inverting
// gives rows 0 and 2, and a second inversion restores row 1.
TEST_F(UnitImport, TheTickImageInvertsEveryRow)
{
    database.unit("1010", "总部");
    auto window = open(names({"甲", "乙", "丙"}));
    QTreeWidget* list = window->ui().ListView1;
    tick(list, {1});
    click(window->ui().Image13);
    EXPECT_EQ(tickedRows(list), (QList<int>{0, 2}));
    click(window->ui().Image13);
    EXPECT_EQ(tickedRows(list), (QList<int>{1}));
}

TEST_F(UnitImport, CancelClosesWithoutAChange)
{
    database.unit("1010", "总部");
    auto window = open(names({"甲"}));
    tick(window->ui().ListView1, {0});
    click(window->ui().Image2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->ImportChanged, 0);
    EXPECT_EQ(database.count("部门单位"), 1);
}

TEST_F(UnitImport, AFailingRowEndsTheImportKeepingTheRowsBeforeIt)
{
    database.unit("1010", "总部");
    // The trigger aborts only the insert of the name 坏, so the rows before it can succeed.
    database.connection().execute(
        "create trigger refuse before insert on 部门单位 when new.单位名称 = '坏' "
        "begin select raise(abort, 'refused'); end");
    auto window = open(names({"甲", "坏", "丙"}));
    QTreeWidget* list = window->ui().ListView1;
    tick(list, {0, 1, 2});
    click(window->ui().Image1);

    // On failure the window stays open without a message box, and only the inserted row loses its
    // tick.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(tickedRows(list), (QList<int>{1, 2}));
    EXPECT_EQ(row("1010D1")->name, "甲");
    EXPECT_EQ(database.count("部门单位"), 2);
    EXPECT_EQ(window->ImportChanged, 1) << "the inserted unit must reach the manager's tree";

    // Another press goes on with the rows still ticked; the children are counted again.
    database.connection().execute("drop trigger refuse");
    click(window->ui().Image1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(row("1010D3")->name, "坏");
    EXPECT_EQ(row("1010D4")->name, "丙");
}

// A cancel after a partly failed import keeps ImportChanged at 1, because a unit was already
// inserted.
TEST_F(UnitImport, CancelAfterAPartialImportStillReportsTheChange)
{
    database.unit("1010", "总部");
    database.connection().execute(
        "create trigger refuse before insert on 部门单位 when new.单位名称 = '坏' "
        "begin select raise(abort, 'refused'); end");
    auto window = open(names({"甲", "坏"}));
    tick(window->ui().ListView1, {0, 1});
    click(window->ui().Image1);
    click(window->ui().Image2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->ImportChanged, 1);
}

// Quotes, SQL text, a trailing blank and a number cell are all stored verbatim, with the number
// 2024 stored as the text "2024".
TEST_F(UnitImport, NamesAreStoredAsTheWorkbookHoldsThem)
{
    database.unit("1010", "总部");
    const QString hostile = "x'); delete from 部门单位; --";
    auto window = open(writeWorkbook(database, "units.xls", {{hostile}, {"O'Brien 科 "}, {2024}}));
    click(window->ui().Image13);
    click(window->ui().Image1);
    EXPECT_EQ(row("1010D1")->name, hostile);
    db::Query blanks(database.connection(),
                     "select 单位名称 from 部门单位 where 单位编号 = '1010D2'");
    ASSERT_TRUE(blanks.next());
    EXPECT_EQ(blanks.value("单位名称").toString(), "O'Brien 科 ");
    EXPECT_EQ(row("1010D3")->name, "2024");
}

// A file that is not a workbook shows the spreadsheet message once at opening and lists nothing.
// OK then still reports a change without inserting.
TEST_F(UnitImport, AFileThatIsNoWorkbookListsNothingAfterTheMessage)
{
    database.unit("1010", "总部");
    const QString path = database.folder() + "units.xls";
    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("安全科\n");
    text.close();
    auto window = open(path);
    EXPECT_EQ(seams.boxTexts(), QStringList{"机器中没有安装Excel，该功能无法使用！"});
    EXPECT_EQ(window->ui().ListView1->topLevelItemCount(), 0);
    click(window->ui().Image1);
    EXPECT_EQ(window->ImportChanged, 1);
    EXPECT_EQ(database.count("部门单位"), 1);
}

// A path with no file lists nothing and shows no message.
TEST_F(UnitImport, AMissingWorkbookListsNothingSilently)
{
    database.unit("1010", "总部");
    auto window = open(database.folder() + "gone.xls");
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(window->ui().ListView1->topLevelItemCount(), 0);
}

// At both sizes, Image1 ends 10 px left of Panel2's middle and Image2 starts 20 px after Image1,
// so the pair stays centred. The name column keeps the list width minus 20.
TEST_F(UnitImport, TheButtonsStayCentredAndTheNameColumnFillsTheList)
{
    database.unit("1010", "总部");
    auto window = open(names({"甲"}));
    for (const QSize size : {QSize(696, 480), QSize(900, 600)}) {
        window->resize(size);
        QCoreApplication::processEvents();
        const auto& ui = window->ui();
        EXPECT_EQ(ui.Image1->x(), ui.Panel2->width() / 2 - ui.Image1->width() - 10);
        EXPECT_EQ(ui.Image2->x(), ui.Image1->x() + ui.Image1->width() + 20);
        EXPECT_EQ(ui.ListView1->columnWidth(1), ui.ListView1->width() - 20);
    }
}

// The unit manager opens the import on the selected unit and rebuilds its tree afterwards.
class ManagerImport : public UnitImport {
protected:
    std::unique_ptr<TunitManager> openManager() { return managertest::openUnitManager(database); }

    // Every file dialog the manager opens returns this path without showing. The destructor clears
    // the handler so it does not outlive the test.
    void chooseWorkbook(const QString& path)
    {
        platform::setFileDialogHandler([path](const platform::FileDialogCall&) { return path; });
    }

    ~ManagerImport() override { platform::setFileDialogHandler({}); }
};

TEST_F(ManagerImport, ImportedUnitsAppearUnderTheSelectedUnit)
{
    database.unit("1010", "总部").unit("101001", "一部", "1010");
    auto manager = openManager();
    chooseWorkbook(names({"安全科", "生产科"}));
    QString parent;
    QStringList listed;
    // The callback is registered before the click on Image6, because it has to drive the import
    // window while the manager shows it.
    whenShown<TimpUnit>([&](TimpUnit& import) {
        parent = import.ParentUnitNo;
        listed = column(import.ui().ListView1, 1);
        tick(import.ui().ListView1, {1});
        click(import.ui().Image1);
    });
    clickNode(*manager, "101001");
    click(manager->ui().Image6);

    // 101001 has no children, so ticked row 1 gets place 0 + 1 + 1 = 2 and code 101001D2. It
    // appears as a tree child of 101001.
    EXPECT_EQ(parent, "101001");
    EXPECT_EQ(listed, (QStringList{"安全科", "生产科"}));
    QTreeWidgetItem* imported = node(*manager, "101001D2");
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->text(0), "生产科");
    EXPECT_EQ(imported->parent(), node(*manager, "101001"));
}

TEST_F(ManagerImport, UnitsInsertedBeforeACancelStillAppear)
{
    database.unit("1010", "总部");
    database.connection().execute(
        "create trigger refuse before insert on 部门单位 when new.单位名称 = '坏' "
        "begin select raise(abort, 'refused'); end");
    auto manager = openManager();
    chooseWorkbook(names({"甲", "坏"}));
    // Inside one showing, 甲 is inserted, 坏 fails and the window is cancelled, yet the rebuilt tree
    // must still hold 1010D1.
    whenShown<TimpUnit>([&](TimpUnit& import) {
        tick(import.ui().ListView1, {0, 1});
        click(import.ui().Image1);
        click(import.ui().Image2);
    });
    clickNode(*manager, "1010");
    click(manager->ui().Image6);
    ASSERT_NE(node(*manager, "1010D1"), nullptr);
    EXPECT_EQ(node(*manager, "1010D1")->text(0), "甲");
}

TEST_F(ManagerImport, TheAddRefusesACodeThatBeginsOrIsBegunByAnotherBranchsCode)
{
    database.unit("1010", "总部").unit("1010D10", "第十", "1010").unit("10105", "旧五", "1010");
    auto manager = openManager();
    struct Case {
        QString segment;
        bool refused;
    };
    // 1010D1 would begin the older 1010D10, and 101050 would begin with the older 10105, so both
    // are refused. 1010D2 is saved.
    for (const Case& c : {Case{"D1", true}, Case{"50", true}, Case{"D2", false}}) {
        clickNode(*manager, "1010");
        click(manager->ui().Image1);
        manager->ui().Edit2->setFocus();
        QTest::keyClicks(manager->ui().Edit2, c.segment);
        // The code is typed as key clicks, while the name arrives as a committed input-method
        // string sent straight to Edit3.
        QInputMethodEvent name;
        name.setCommitString("新单位");
        QCoreApplication::sendEvent(manager->ui().Edit3, &name);
        click(manager->ui().Image3);
        ASSERT_FALSE(seams.boxes().isEmpty());
        EXPECT_EQ(seams.boxes().last().text,
                  c.refused ? "该单位编码已经存在，请重新填写！" : "数据保存成功！")
            << c.segment.toStdString();
        EXPECT_EQ(row("1010" + c.segment).has_value(), !c.refused) << c.segment.toStdString();
    }
}

} // namespace
