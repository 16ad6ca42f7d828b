// The main form's start-up: single instance, database connection, the state right after start.
#include "platform/core/Settings.h"
#include "platform/widgets/MessageBox.h"
#include "shared/rules/ProcessState.h"
#include "shared/widgets/MyFormm.h"
#include "shell/rezovezImpl1.h"
#include "tests/fixtures/Fixture.h"
#include "tests/support/Seams.h"
#include "ui_rezovezImpl1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::MB_ICONERROR;
using platform::MB_OK;

// The program folder is the fixture's folder, so the start-up finds the database file there.
TEST(Startup, RightAfterStartOnlyTheLoginPanelShowsWithItsDefaults)
{
    Seams seams;
    Fixture database;
    seams.setProgramFolder(database.folder());

    Trezovez form;
    form.resize(802, 570);
    form.show();

    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_FALSE(seams.exitCode());
    // Both login fields start with the same default text; the name takes at most 20 characters and
    // the password is masked.
    EXPECT_EQ(form.ui().Edit1->text(), "qelto");
    EXPECT_EQ(form.ui().Edit2->text(), "qelto");
    EXPECT_EQ(form.ui().Edit1->maxLength(), 20);
    EXPECT_EQ(form.ui().Edit2->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(form.context.Permissions.isEmpty());
    EXPECT_EQ(form.context.PageRows, 0);
    EXPECT_EQ(form.LoginAttempts, 0);
    EXPECT_EQ(form.context.UnitTreeMode, 0);
    EXPECT_EQ(form.context.PaperChooseOne, 0);
    EXPECT_EQ(fieldText(form.Config.RootUnitNo), "1010");
    EXPECT_EQ(fieldText(form.Config.RootUnitName), "Norvane");
    EXPECT_TRUE(fieldText(form.Config.ServerTime).isEmpty());
    // The connection text is the program folder followed by the database file name.
    EXPECT_EQ(fieldText(form.Config.ConnStr),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + database.folder() +
                  "pemz.con;Jet OLEDB:Database Password=tlavkreb;Persist Security Info=True");
    EXPECT_TRUE(form.ADOConnection1.isOpen());
    EXPECT_TRUE(DatabaseConnected);
    EXPECT_TRUE(CurrentModule.isNull());
    // Only the login panel is visible; every bar stays hidden.
    for (QWidget* bar : {form.ui().Panel3, form.ui().Panel7, form.ui().Panel18, form.ui().Panel5})
        EXPECT_FALSE(bar->isVisible()) << bar->objectName().toStdString();
    EXPECT_TRUE(form.ui().Panel1->isVisible());

    // The login panel stays centred in the client panel, never above or left of it.
    QWidget* client = form.ui().qujian;
    const QRect login = form.ui().Panel1->geometry();
    // The left offset is max(0, (client width − panel width) / 2), and the top offset is computed
    // the same way. At 300 by 200 the client is smaller than the panel, so both offsets clamp to
    // 0.
    EXPECT_EQ(login.left(), std::max(0, (client->width() - login.width()) / 2));
    EXPECT_EQ(login.top(), std::max(0, (client->height() - login.height()) / 2));
    form.resize(300, 200);
    EXPECT_EQ(form.ui().Panel1->pos(), QPoint(0, 0));
}

// The name doubles as the scenario key that the test and placeDamagedCopy switch on.
struct FailedStart {
    const char* name;
    const char* expectedText;
    unsigned expectedFlags;
};

// A copy of the fixture's database file in `folder`, damaged as the scenario says: cut to 0
// bytes, its pages after the first overwritten, the first page of 人员 overwritten, or without
// the table 角色.
void placeDamagedCopy(Fixture& database, const QString& scenario, const QString& folder)
{
    // The damaged copy takes the name the start-up looks for inside its program folder.
    const QString copy = folder + "/pemz.con";
    ASSERT_TRUE(QFile::copy(database.databasePath(), copy));
    QFile file(copy);
    if (scenario == "empty database file") {
        ASSERT_TRUE(file.resize(0));
    } else if (scenario == "damaged first pages") {
        // The page size comes from the fixture's open connection. With more than 8 pages in the
        // file, the 6 pages written after the first one stay inside the file and the header page
        // survives.
        db::Query pageSize(database.connection(), "pragma page_size");
        ASSERT_TRUE(pageSize.next());
        const int page = pageSize.integer("page_size");
        ASSERT_GT(file.size(), 8 * page);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(page));
        file.write(QByteArray(6 * page, char(0x5A)));
    } else if (scenario == "damaged table page") {
        db::Query pageSize(database.connection(), "pragma page_size");
        db::Query rootPage(database.connection(),
                           "select rootpage from sqlite_master where name = '人员'");
        ASSERT_TRUE(pageSize.next() && rootPage.next());
        const qint64 page = pageSize.integer("page_size");
        // rootpage is numbered from 1 in SQLite's schema table, so (root − 1) × page size is that
        // page's byte offset.
        const qint64 root = rootPage.integer("rootpage");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek((root - 1) * page));
        file.write(QByteArray(page, char(0x5A)));
    } else if (scenario == "missing login table") {
        // The copy is opened with the configured password so the login table can be dropped while
        // the file stays otherwise valid.
        db::Connection connection;
        connection.setConnectionString("Data Source=\"" + copy + "\";Jet OLEDB:Database Password=" +
                                       platform::settings::databasePassword());
        connection.open();
        connection.execute("drop table 角色");
    }
}

void PrintTo(const FailedStart& start, std::ostream* out)
{
    *out << start.name;
}

class FailedStartup : public ::testing::TestWithParam<FailedStart> {};

// Each scenario chooses the folder, and the form is built once. The test expects exactly one
// message box, exit code 1, empty login fields and a closed connection. The empty folder must
// still lack a database file afterwards.
TEST_P(FailedStartup, ShowsItsMessageEndsWithCodeOneAndRunsNothingElse)
{
    const FailedStart& start = GetParam();
    Seams seams;
    Fixture database;
    QTemporaryDir emptyFolder;
    QTemporaryDir damagedFolder;
    std::unique_ptr<Trezovez> first;
    // The password variable is saved so that the "wrong key" override can be undone.
    QByteArray savedPassword = qgetenv("PEMZ_DB_PASSWORD");

    const QString scenario = start.name;
    if (scenario == "second instance") {
        seams.setProgramFolder(database.folder());
        // A first form in the same process makes the tested form the second instance; its own
        // start must show no box.
        first = std::make_unique<Trezovez>();
        ASSERT_TRUE(seams.boxes().isEmpty());
    } else if (scenario == "missing database") {
        seams.setProgramFolder(emptyFolder.path());
    } else if (scenario != "wrong key") {
        ASSERT_NO_FATAL_FAILURE(placeDamagedCopy(database, scenario, damagedFolder.path()));
        seams.setProgramFolder(damagedFolder.path());
    } else {
        seams.setProgramFolder(database.folder());
        qputenv("PEMZ_DB_PASSWORD", "not-the-key");
    }

    Trezovez form;
    // The variable is restored right after the form is built, before any ASSERT can end the test
    // early.
    if (savedPassword.isEmpty())
        qunsetenv("PEMZ_DB_PASSWORD");
    else
        qputenv("PEMZ_DB_PASSWORD", savedPassword);

    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, QString::fromUtf8(start.expectedText));
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[0].flags, start.expectedFlags);
    EXPECT_EQ(seams.exitCode(), 1);
    EXPECT_TRUE(form.ui().Edit1->text().isEmpty());
    EXPECT_TRUE(form.ui().Edit2->text().isEmpty());
    EXPECT_FALSE(form.ADOConnection1.isOpen());
    EXPECT_FALSE(QFile::exists(emptyFolder.filePath("pemz.con")));
    if (first) {
        // The first instance keeps its defaults, so the failed second start left it untouched.
        EXPECT_EQ(first->ui().Edit1->text(), "qelto");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedStartup,
    ::testing::Values(FailedStart{"second instance", "系统已经运行!", MB_OK | MB_ICONERROR},
                      FailedStart{"missing database", "数据库连接失败！", MB_OK},
                      FailedStart{"wrong key", "数据库连接失败！", MB_OK},
                      FailedStart{"empty database file", "数据库连接失败！", MB_OK},
                      FailedStart{"damaged first pages", "数据库连接失败！", MB_OK},
                      FailedStart{"damaged table page", "数据库连接失败！", MB_OK},
                      FailedStart{"missing login table", "数据库连接失败！", MB_OK}),
    [](const auto& info) {
        // Blanks become underscores because gtest parameter names allow only letters, digits and
        // underscores.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A program folder whose name holds what a connection text gives meaning to still opens its
// database; the shown connection text keeps its plain form.
class ProgramFolder : public ::testing::TestWithParam<const char*> {};

// The folder name holds a character from the parameter list. The database must still open, and the
// connection text must show the folder unchanged.
TEST_P(ProgramFolder, OpensTheDatabaseWhateverItsName)
{
    Seams seams;
    Fixture database;
    QTemporaryDir top;
    const QString folder = top.path() + "/" + QString::fromUtf8(GetParam()) + "/";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(database.databasePath(), folder + "pemz.con"));
    seams.setProgramFolder(folder);

    Trezovez form;
    // Any box texts are joined into the failure message.
    EXPECT_TRUE(seams.boxTexts().isEmpty()) << seams.boxTexts().join(' ').toStdString();
    EXPECT_FALSE(seams.exitCode());
    EXPECT_TRUE(form.ADOConnection1.isOpen());
    EXPECT_EQ(fieldText(form.Config.ConnStr),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder +
                  "pemz.con;Jet OLEDB:Database Password=tlavkreb;Persist Security Info=True");
}

// Names come from the index because the folder names hold characters gtest refuses in test names.
INSTANTIATE_TEST_SUITE_P(, ProgramFolder,
                         ::testing::Values("分号;文件夹", "引号\"文件夹", "\"开头的引号",
                                           "单引号'文件夹", "等号=文件夹", "末尾空格 "),
                         [](const auto& info) { return std::to_string(info.index); });

// CommonContext copies the login context, the connection and the default top unit number into the
// window, which becomes the child of the client panel. RoleNames and RootUnitName are copied only
// when their flags are given.
TEST(Startup, ModuleWindowsReceiveTheLoginContextAndReplaceEachOther)
{
    Seams seams;
    Fixture database;
    seams.setProgramFolder(database.folder());
    Trezovez form;
    form.context.EmpName = "张三";
    form.context.EmpNo = "P1";
    form.context.UnitName = "总部";
    form.context.UnitNo = "1010";
    form.context.RoleNames = "系统管理员";
    form.context.Permissions = "dwgl,rygl";
    form.context.ServerHost = "10.0.0.1";
    form.context.SiteHost = "site";
    form.context.PageRows = 10;
    form.context.UnitTreeMode = 1;
    form.context.PaperChooseOne = 1;

    auto* plain = new TMyForm;
    form.OpenModule(plain, Trezovez::CommonContext);
    EXPECT_EQ(CurrentModule.data(), plain);
    EXPECT_EQ(plain->parentWidget(), form.ui().qujian);
    EXPECT_EQ(plain->Conn, &form.ADOConnection1);
    EXPECT_EQ(plain->EmpName, "张三");
    EXPECT_EQ(plain->EmpNo, "P1");
    EXPECT_EQ(plain->UnitName, "总部");
    EXPECT_EQ(plain->UnitNo, "1010");
    EXPECT_EQ(plain->RootUnitNo, "1010");
    EXPECT_EQ(plain->Permissions, "dwgl,rygl");
    EXPECT_EQ(plain->ServerHost, "10.0.0.1");
    EXPECT_EQ(plain->SiteHost, "site");
    EXPECT_EQ(plain->PageRows, 10);
    EXPECT_EQ(plain->UnitTreeMode, 1);
    EXPECT_EQ(plain->PaperChooseOne, 1);
    EXPECT_TRUE(plain->RoleNames.isEmpty());
    EXPECT_TRUE(plain->RootUnitName.isEmpty());

    // The guarded pointer turns null once opening the next window deletes this one.
    QPointer<TMyForm> firstWindow = plain;
    auto* unitManager = new TMyForm;
    form.OpenModule(unitManager, Trezovez::WithRoleNames | Trezovez::WithRootUnitName);
    EXPECT_TRUE(firstWindow.isNull()) << "the replaced window is released";
    EXPECT_EQ(unitManager->RoleNames, "系统管理员");
    EXPECT_EQ(unitManager->RootUnitName, "Norvane");

    // A dialog gets the context without RootUnitName, RoleNames and the list state.
    unitManager->ListSql = "select 1";
    unitManager->PageIndex = 3;
    TMyForm dialog;
    unitManager->HandOverTo(dialog);
    EXPECT_EQ(dialog.Conn, &form.ADOConnection1);
    EXPECT_EQ(dialog.EmpNo, "P1");
    EXPECT_EQ(dialog.RootUnitNo, "1010");
    EXPECT_EQ(dialog.PageRows, 10);
    EXPECT_TRUE(dialog.RoleNames.isEmpty());
    EXPECT_TRUE(dialog.RootUnitName.isEmpty());
    EXPECT_TRUE(dialog.ListSql.isEmpty());
    EXPECT_EQ(dialog.PageIndex, 0);

    // Closing the current window clears CurrentModule.
    form.CloseCurrentModule();
    EXPECT_TRUE(CurrentModule.isNull());
}

TEST(ConfigBlockFields, AreReadWithinTheirSizeAndWrittenWithoutSplittingCharacters)
{
    ConfigBlock block{};
    // All 50 bytes are 'A' with no terminator, and the read stops at the field's end, giving 50
    // characters.
    std::memset(block.RootUnitNo, 'A', sizeof block.RootUnitNo); // no closing zero at all
    EXPECT_EQ(fieldText(block.RootUnitNo), QString(50, 'A'));

    // Each character takes two bytes and the 20-byte field keeps its last byte for the closing
    // zero. That leaves 19 bytes, so only 9 whole characters (18 bytes) fit, never half a
    // character.
    setFieldText(block.ServerTime, QString(30, QChar(0x7535))); // 电: two bytes each
    EXPECT_EQ(fieldText(block.ServerTime), QString(9, QChar(0x7535)));
    EXPECT_EQ(block.ServerTime[19], '\0');
}

} // namespace
