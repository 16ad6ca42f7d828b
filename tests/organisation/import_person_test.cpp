// The person import window: the listed rows with hidden passwords, the persons it inserts, the sex
// column, login names already taken, a second import, failures and cancel.
#include "organisation/impEmpM.h"
#include "organisation/renyuanManagr.h"
#include "platform/core/PasswordHash.h"
#include "platform/widgets/FileDialog.h"
#include "shared/rules/AttachmentStore.h"
#include "shell/rules/Login.h"
#include "tests/organisation/import_support.h"
#include "tests/organisation/manager_windows.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "tests/support/TreeNodes.h"
#include "ui_impEmpM.h"
#include "ui_renyuanManagr.h"

#include <QDate>
#include <memory>
#include <optional>

namespace {

using namespace importtest;

// The 人员 columns of one person, each read back as text.
struct PersonRow {
    QString key;
    QString unit;
    QString name;
    QString sex;
    QString birthDate;
    QString education;
    QString idCard;
    QString roles;
    QString passwordHash;
};

class PersonImport : public ::testing::Test {
protected:
    // Unit 101001 sits under 1010. The clock is fixed at 2024-05-01 10:00, which the today field
    // matches as the stored birth date.
    void SetUp() override
    {
        database.unit("1010", "总部").unit("101001", "一部", "1010");
        seams.setNow(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    }

    // Targets unit 101001 unless told otherwise.
    std::unique_ptr<TimpEmp> open(const QString& workbookPath, const QString& unit = "101001")
    {
        auto window = std::make_unique<TimpEmp>();
        window->ImportFile = workbookPath;
        window->TargetUnitNo = unit;
        widgettest::openWindow(*window, {.Conn = &database.connection()});
        return window;
    }

    QString people(const workbook::Sheet& rows)
    {
        return writeWorkbook(database, "people.xls", rows);
    }

    // Looks the person up by login name (工号), taking the first matching row, or nullopt when there
    // is none.
    std::optional<PersonRow> person(const QString& loginName)
    {
        db::Query row(database.connection(), "select * from 人员 where 工号 = ?", {loginName});
        if (!row.next())
            return std::nullopt;
        return PersonRow{row.text("人员编号"), row.text("所属单位"), row.text("姓名"),
                         row.text("性别"),     row.text("出生日期"), row.text("学历"),
                         row.text("身份证"),   row.text("角色"),     row.text("密码")};
    }

    const QString today = QStringLiteral("2024-05-01");
    Seams seams;
    Fixture database;
};

// Column 0 holds the tick boxes, and columns 1 to 4 hold the login name, name, sex and password.
// Numbers are listed as text (110105, 7), missing cells are empty, and an empty password shows
// nothing. No row starts ticked.
TEST_F(PersonImport, TheListShowsTheFourTextsWithThePasswordHidden)
{
    auto window =
        open(people({{"zhang", "张三", "男", "secret"}, {"li", "李四", "女"}, {110105, 7}}));
    const auto& ui = window->ui();
    EXPECT_EQ(window->windowTitle(), "导入人员");
    EXPECT_EQ(ui.Label2->text(), "导入人员");
    EXPECT_EQ((QStringList{ui.COL1->text(), ui.COL2->text(), ui.COL3->text(), ui.COL4->text()}),
              (QStringList{"身份证", "| 姓名", "| 性别", "| 密码"}));
    QTreeWidget* list = ui.ListView1;
    EXPECT_EQ(column(list, 1), (QStringList{"zhang", "li", "110105"}));
    EXPECT_EQ(column(list, 2), (QStringList{"张三", "李四", "7"}));
    EXPECT_EQ(column(list, 3), (QStringList{"男", "女", ""}));
    EXPECT_EQ(column(list, 4), (QStringList{"******", "", ""}));
    EXPECT_TRUE(tickedRows(list).isEmpty());
}

// Only the ticked rows 0 and 2 are inserted, into the target unit. They get sex "1", today's birth
// date, education "0", and empty ID card and roles. Their ticks are cleared, the window closes
// with ImportChanged 1, and no message is shown.
TEST_F(PersonImport, TickedRowsBecomePersonsOfTheTargetUnitWithHashedPasswords)
{
    auto window = open(people({{"zhang", "张三", "男", "secret"},
                               {"li", "李四", "女", "pw2"},
                               {"wang", "王五", "男", "pw3"}}));
    tick(window->ui().ListView1, {0, 2});
    click(window->ui().Image1);

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->ImportChanged, 1);
    EXPECT_TRUE(tickedRows(window->ui().ListView1).isEmpty());
    EXPECT_EQ(database.count("人员"), 2);
    EXPECT_FALSE(person("li"));

    const auto zhang = person("zhang");
    ASSERT_TRUE(zhang);
    EXPECT_EQ(zhang->unit, "101001");
    EXPECT_EQ(zhang->name, "张三");
    EXPECT_EQ(zhang->sex, "1");
    EXPECT_EQ(zhang->birthDate, today);
    EXPECT_EQ(zhang->education, "0");
    EXPECT_EQ(zhang->idCard, "");
    EXPECT_EQ(zhang->roles, "");
    EXPECT_NE(zhang->passwordHash, "secret");
    EXPECT_TRUE(platform::verifyPassword(zhang->passwordHash, "secret"));
    EXPECT_TRUE(platform::verifyPassword(person("wang")->passwordHash, "pw3"));

    // Keys made without any pause are still distinct record keys.
    EXPECT_TRUE(isStoredName(zhang->key));
    // Rows inserted in the same instant still get different keys.
    EXPECT_NE(zhang->key, person("wang")->key);
    EXPECT_TRUE(seams.boxes().isEmpty());
}

// Only the exact text 男 gives "1". Any other text, a null cell, or 男 with a leading or trailing
// blank gives "0".
TEST_F(PersonImport, OnlyTheExactTextMaleGivesSexOne)
{
    struct Case {
        QString login;
        QJsonValue sex;
        QString stored;
    };
    const QList<Case> cases{
        {"a", "男", "1"},  {"b", "女", "0"},  {"c", "M", "0"}, {"d", QJsonValue::Null, "0"},
        {"e", "男 ", "0"}, {"f", " 男", "0"},
    };
    workbook::Sheet rows;
    for (const Case& c : cases)
        rows << QJsonArray{c.login, "某人", c.sex, ""};
    auto window = open(people(rows));
    // Image13 is clicked before OK, and the loop below expects every row to have been inserted.
    click(window->ui().Image13);
    click(window->ui().Image1);
    for (const Case& c : cases) {
        const auto row = person(c.login);
        ASSERT_TRUE(row) << c.login.toStdString();
        EXPECT_EQ(row->sex, c.stored) << c.login.toStdString();
    }
}

// Row 0's login name already belongs to p1, and row 2 repeats row 1's within the workbook. Both
// are passed over and stay ticked, p1 keeps its name, unit and password, and no message appears.
TEST_F(PersonImport, ATakenLoginNameIsPassedOverAndStaysTicked)
{
    database.person("p1", "zhang", "张老", "old", "1010");
    auto window = open(people({{"zhang", "张三", "男", "new"},
                               {"wang", "王五", "男", "pw"},
                               {"wang", "王六", "女", "pw"}}));
    QTreeWidget* list = window->ui().ListView1;
    click(window->ui().Image13);
    click(window->ui().Image1);

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->ImportChanged, 1);
    EXPECT_EQ(tickedRows(list), (QList<int>{0, 2}));
    EXPECT_EQ(database.count("人员"), 2);
    EXPECT_EQ(person("zhang")->name, "张老");
    EXPECT_EQ(person("zhang")->unit, "1010");
    EXPECT_TRUE(platform::verifyPassword(person("zhang")->passwordHash, "old"));
    EXPECT_EQ(person("wang")->name, "王五") << "of two rows with one login name the first goes in";
    EXPECT_TRUE(seams.boxes().isEmpty());
}

// A login name or password longer than the login boxes take could never log in: such a row is
// passed over like a taken login name and stays ticked.
TEST_F(PersonImport, RowsThatCouldNeverLogInArePassedOverAndStayTicked)
{
    // Twenty characters is the limit for both the login name and the password, counted in
    // characters, so twenty Chinese characters pass. Twenty-one of anything is passed over,
    // leaving rows 1, 3, 5 and 6 ticked. Each stored row must then pass login::CheckCredentials.
    const QString twenty = "abcdefghijklmnopqrst";
    const QString chinese = QString(20, QChar(u'甲'));
    struct Case {
        QString loginName;
        QString password;
        bool stored;
    };
    const QList<Case> cases{
        {twenty, "pw", true},
        {twenty + "u", "pw", false},
        {"pw20", twenty, true},
        {"pw21", twenty + "u", false},
        {chinese, "pw", true},
        {chinese + u'乙', "pw", false},
        {"both21", QString(21, QChar('x')), false},
    };
    workbook::Sheet rows;
    for (const Case& row : cases)
        rows << QJsonArray{row.loginName, "某人", "男", row.password};
    auto window = open(people(rows));
    QTreeWidget* list = window->ui().ListView1;
    click(window->ui().Image13);
    click(window->ui().Image1);

    EXPECT_FALSE(window->isVisible()) << "the import goes on past them and completes";
    EXPECT_EQ(window->ImportChanged, 1);
    QList<int> passedOver;
    for (int row = 0; row < cases.size(); ++row) {
        const Case& c = cases.at(row);
        EXPECT_EQ(person(c.loginName).has_value(), c.stored) << c.loginName.toStdString();
        if (!c.stored)
            passedOver << row;
        else
            EXPECT_TRUE(login::CheckCredentials(&database.connection(), c.loginName, c.password));
    }
    EXPECT_EQ(tickedRows(list), passedOver);
    EXPECT_TRUE(seams.boxes().isEmpty());
}

// The second import finds both login names taken and inserts nothing. The first import's key is
// unchanged, yet the window still closes and reports ImportChanged 1.
TEST_F(PersonImport, ImportingTheSameWorkbookAgainInsertsNothing)
{
    const QString path = people({{"zhang", "张三", "男", "a"}, {"li", "李四", "女", "b"}});
    auto first = open(path);
    click(first->ui().Image13);
    click(first->ui().Image1);
    ASSERT_EQ(database.count("人员"), 2);
    const QString key = person("zhang")->key;

    auto second = open(path);
    click(second->ui().Image13);
    click(second->ui().Image1);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(second->ImportChanged, 1);
    EXPECT_EQ(database.count("人员"), 2);
    EXPECT_EQ(person("zhang")->key, key);
}

// A row with only a login name stores an empty name, sex "0", and a hash that verifies the empty
// password.
TEST_F(PersonImport, ARowWithOnlyALoginNameHasAnEmptyNameAndPassword)
{
    auto window = open(people({{"solo"}}));
    tick(window->ui().ListView1, {0});
    click(window->ui().Image1);
    const auto solo = person("solo");
    ASSERT_TRUE(solo);
    EXPECT_EQ(solo->name, "");
    EXPECT_EQ(solo->sex, "0");
    EXPECT_TRUE(platform::verifyPassword(solo->passwordHash, ""));
}

TEST_F(PersonImport, WorkbookTextsAreStoredAsTheyAre)
{
    // The text is 19 characters, so it is within that limit.
    const QString hostile = "x');drop table 人员--"; // the login boxes take 20 characters
    auto window = open(people({{hostile, "O'Brien ", "男", "p'w"}, {"ok", "好", "女", "pw"}}));
    click(window->ui().Image13);
    click(window->ui().Image1);
    EXPECT_EQ(database.count("人员"), 2);
    db::Query row(database.connection(), "select 姓名 from 人员 where 工号 = ?", {hostile});
    ASSERT_TRUE(row.next());
    // Quotes survive, and the trailing blank in the name is kept.
    EXPECT_EQ(row.value("姓名").toString(), "O'Brien ");
    EXPECT_TRUE(platform::verifyPassword(person(hostile)->passwordHash, "p'w"));
}

// The trigger aborts the insert of 坏. Row a is inserted, row b's failure ends the import, and row
// c is never tried, so rows 1 and 2 stay ticked. The window stays open with no message, and
// cancelling afterwards keeps ImportChanged at 1.
TEST_F(PersonImport, AFailingRowEndsTheImportKeepingThePersonsBeforeIt)
{
    database.connection().execute(
        "create trigger refuse before insert on 人员 when new.姓名 = '坏' "
        "begin select raise(abort, 'refused'); end");
    auto window =
        open(people({{"a", "甲", "男", "1"}, {"b", "坏", "男", "2"}, {"c", "丙", "女", "3"}}));
    QTreeWidget* list = window->ui().ListView1;
    click(window->ui().Image13);
    click(window->ui().Image1);

    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(tickedRows(list), (QList<int>{1, 2}));
    EXPECT_EQ(database.count("人员"), 1);
    EXPECT_TRUE(person("a"));
    EXPECT_EQ(window->ImportChanged, 1) << "the inserted person must reach the manager's list";

    click(window->ui().Image2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->ImportChanged, 1);
}

// Cancelling before any insert closes the window with ImportChanged 0.
TEST_F(PersonImport, CancelBeforeAnyInsertReportsNoChange)
{
    auto window = open(people({{"a", "甲", "男", "1"}}));
    tick(window->ui().ListView1, {0});
    click(window->ui().Image2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->ImportChanged, 0);
    EXPECT_EQ(database.count("人员"), 0);
}

// A text file named .xls is refused with the message and lists nothing. OK still closes the window
// and reports ImportChanged 1.
TEST_F(PersonImport, AFileThatIsNoWorkbookListsNothingAndOkStillCloses)
{
    const QString path = database.folder() + "people.xls";
    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("zhang,张三,男,pw\n");
    text.close();
    auto window = open(path);
    EXPECT_EQ(seams.boxTexts(), QStringList{"机器中没有安装Excel，该功能无法使用！"});
    EXPECT_EQ(window->ui().ListView1->topLevelItemCount(), 0);
    click(window->ui().Image1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->ImportChanged, 1);
}

// On a closed connection, IsWorkNoFree reports even a fresh name as not free. OK then leaves the
// window open, reports no change and writes no row.
TEST_F(PersonImport, WithoutAnOpenConnectionNothingHappens)
{
    db::Connection closed;
    auto window = std::make_unique<TimpEmp>();
    window->ImportFile = people({{"a", "甲", "男", "1"}});
    window->TargetUnitNo = "101001";
    widgettest::openWindow(*window, {.Conn = &closed});
    EXPECT_FALSE(window->IsWorkNoFree("a"));
    tick(window->ui().ListView1, {0});
    click(window->ui().Image1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ImportChanged, 0);
    EXPECT_EQ(database.count("人员"), 0);
}

// After the resize and layout, columns 1 to 4 share the list width minus 20. Each truncation loses
// at most a pixel, so the total lies between width - 24 and width - 20, while column 0 is 18.
// listLeft is the list's left edge in Panel9's coordinates, from which each caption's position
// follows.
TEST_F(PersonImport, TheColumnsShareTheListWidthUnderTheirCaptions)
{
    auto window = open(people({{"a", "甲", "男", "1"}}));
    window->resize(900, 600);
    QCoreApplication::processEvents();
    const auto& ui = window->ui();
    QTreeWidget* list = ui.ListView1;
    int data = 0;
    for (int column = 1; column <= 4; ++column)
        data += list->columnWidth(column);
    EXPECT_LE(data, list->width() - 20);
    EXPECT_GE(data, list->width() - 20 - 4) << "truncation loses at most a pixel per column";
    EXPECT_EQ(list->columnWidth(0), 18);
    const int listLeft =
        list->mapTo(window.get(), QPoint()).x() - ui.Panel9->mapTo(window.get(), QPoint()).x();
    EXPECT_EQ(ui.COL1->x(), listLeft + 28);
    EXPECT_EQ(ui.COL2->x(), listLeft + list->columnWidth(1) + 20);
    EXPECT_EQ(ui.COL4->x(),
              listLeft + list->columnWidth(1) + list->columnWidth(2) + list->columnWidth(3) + 20);
    EXPECT_EQ(ui.Image2->x(), ui.Image1->x() + ui.Image1->width() + 20);
}

// The person manager opens the import on the selected unit and lists the unit's persons afterwards.
class ManagerPersonImport : public PersonImport {
protected:
    // Clears the file dialog handler, so later tests do not receive this fixture's path.
    ~ManagerPersonImport() override { platform::setFileDialogHandler({}); }

    std::unique_ptr<TempManager> openManager() { return managertest::openPersonManager(database); }

    void clickUnit(TempManager& window, const QString& code)
    {
        widgettest::clickNode(window.ui().TreeView1, code);
    }

    // The dialog handler and the whenShown callback are set before Image11 is clicked, since that
    // click asks for the file and opens the import window.
    void importFrom(TempManager& window, const QString& path, std::function<void(TimpEmp&)> act)
    {
        platform::setFileDialogHandler([path](const platform::FileDialogCall&) { return path; });
        whenShown<TimpEmp>(std::move(act));
        click(window.ui().Image11);
    }
};

// P01 (login name 120) already belongs to 101001. The import targets the selected unit, and the
// manager then lists all three persons on one page.
TEST_F(ManagerPersonImport, ImportedPersonsAreListedInTheSelectedUnit)
{
    database.person("P01", "120", "王一", "pw", "101001");
    auto manager = openManager();
    clickUnit(*manager, "101001");
    QString target;
    importFrom(*manager, people({{"zhang", "张三", "男", "a"}, {"li", "李四", "女", "b"}}),
               [&](TimpEmp& import) {
                   target = import.TargetUnitNo;
                   click(import.ui().Image13);
                   click(import.ui().Image1);
               });
    EXPECT_EQ(target, "101001");
    // In 人员编号 order: the record keys of the imported persons sort before "P01".
    EXPECT_EQ(column(manager->ui().ListView1, 1), (QStringList{"zhang", "li", "120"}));
    EXPECT_EQ(manager->ui().Label1->text(), "共3条 每页10条  共1页  第1页");
}

// The trigger refuses 坏, so only a is inserted before the cancel. The manager still lists a,
// because ImportChanged stays 1.
TEST_F(ManagerPersonImport, PersonsInsertedBeforeACancelAreListed)
{
    database.connection().execute(
        "create trigger refuse before insert on 人员 when new.姓名 = '坏' "
        "begin select raise(abort, 'refused'); end");
    auto manager = openManager();
    clickUnit(*manager, "101001");
    importFrom(*manager, people({{"a", "甲", "男", "1"}, {"b", "坏", "男", "2"}}),
               [&](TimpEmp& import) {
                   click(import.ui().Image13);
                   click(import.ui().Image1);
                   click(import.ui().Image2);
               });
    EXPECT_EQ(column(manager->ui().ListView1, 1), QStringList{"a"});
}

} // namespace
