// pemz-setup run as a program: a new database file with its tables and rows, completing an
// existing file without changing it, refusing a file it cannot open, the upload folder and
// the registration calls.
#include "platform/core/PasswordHash.h"
#include "platform/core/Settings.h"
#include "platform/core/db/Connection.h"
#include "tests/fixtures/Fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// exitCode stays -1 when the process crashed or was killed, so such a run never passes as exit
// code 0 or 1; errors holds everything the process wrote on stderr.
struct SetupRun {
    int exitCode = -1;
    QString errors;
};

// Starts the pemz-setup program at the path PEMZ_SETUP and waits up to 60 seconds; on a timeout
// the process is killed and the case fails, but a SetupRun is still returned. Standard output is
// never read.
SetupRun runSetup(const QStringList& arguments,
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PEMZ_SETUP), arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "pemz-setup did not finish";
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Exactly one line on stderr.
bool oneLine(const QString& errors)
{
    // For example, "pemz-setup: x\n" passes, "a\nb\n" fails with two newlines, and "a" fails with
    // none.
    return !errors.isEmpty() && errors.endsWith(QLatin1Char('\n')) && errors.count('\n') == 1;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened, so a missing file compares equal to
    // an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The default key is the configured one, the same one pemz-setup reads, so a file made by setup
// opens unless a test passes another key.
void openFile(db::Connection& connection, const QString& path,
              const QString& password = platform::settings::databasePassword())
{
    connection.setConnectionString(QStringLiteral("Data Source=") + path +
                                   QStringLiteral(";Jet OLEDB:Database Password=") + password);
    connection.open();
}

// Collects one named column of every row as text, in the order the query returns the rows.
QStringList column(db::Connection& connection, const QString& sql, const QString& name)
{
    db::Query query(connection, sql);
    QStringList values;
    while (query.next())
        values << query.text(name);
    return values;
}

// moduleCodes and moduleNames run in parallel: entry i of each names the same module, e.g. "stgl"
// with 试题管理. Both have 17 entries, the count checked for a new file.
const QStringList moduleCodes = {"dwgl", "rygl",   "sbmlgl", "sbnrgl", "mcjsgl", "sgalgl",
                                 "stgl", "kszygl", "kstmgl", "sjgl",   "jhgl",   "yjpf",
                                 "cjgl", "cjtj",   "jsgl1",  "xtgl",   "dzbbgl"};
const QStringList moduleNames = {"单位管理", "人员管理", "目录管理",     "内容管理",     "名词解释",
                                 "案例管理", "试题管理", "考试专业管理", "考试条目管理", "试卷管理",
                                 "计划管理", "阅卷评分", "成绩管理",     "成绩统计",     "角色管理",
                                 "系统管理", "公告管理"};

// One column as pragma table_info describes it.
struct Column {
    QString name;
    QString type;
    bool notNull;
    QString defaultValue;
    bool key;
    // The defaulted comparison covers all five fields, so comparing two vectors checks each
    // column's position, name, type, nullability, default and key.
    bool operator==(const Column&) const = default;
};

// Lets GoogleTest print a mismatching column as one readable line instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Column& column)
{
    return out << column.name.toStdString() << ' ' << column.type.toStdString()
               << (column.notNull ? " not null" : "") << " default "
               << column.defaultValue.toStdString() << (column.key ? " key" : "");
}

// An ordinary text column: not null, with a default of empty text.
Column text(const char* name)
{
    return {QString::fromUtf8(name), "TEXT", true, "''", false};
}

// A text primary key: not null and with no default.
Column textKey(const char* name)
{
    return {QString::fromUtf8(name), "TEXT", true, "", true};
}

// An integer column: not null with default 0.
Column integer(const char* name)
{
    return {QString::fromUtf8(name), "INTEGER", true, "0", false};
}

// A database counter: INTEGER PRIMARY KEY AUTOINCREMENT.
Column counterKey(const char* name)
{
    // notNull is false because SQLite reports notnull 0 for an INTEGER PRIMARY KEY that is not
    // declared NOT NULL.
    return {QString::fromUtf8(name), "INTEGER", false, "", true};
}

// Five leading columns, then K0 to K9, then p0 to p9, then three trailing ones: 5 + 20 + 3 = 28
// columns in that order.
std::vector<Column> questionColumns()
{
    std::vector<Column> columns = {textKey("ID"), text("类型"), text("书本编号"), text("答案"),
                                   text("难度")};
    for (const char* prefix : {"K", "p"}) {
        // Adding the char pointer to a QByteArray gives e.g. "K3", which text reads as UTF-8.
        for (int index = 0; index < 10; ++index)
            columns.push_back(text(QByteArray(prefix + QByteArray::number(index)).constData()));
    }
    for (const char* name : {"条目编号", "内容", "作者"})
        columns.push_back(text(name));
    return columns;
}

// Each table with its columns in declared order; the check compares by position, so a reordered
// column fails as well as a missing one. Tables not listed here, such as 成绩, are not checked by
// this list.
const std::vector<std::pair<QString, std::vector<Column>>> expectedTables = {
    {"部门单位",
     {textKey("单位编号"), text("单位名称"), text("上级单位编号"), integer("单位性质"),
      text("单位类别"), text("安全起始日期")}},
    {"人员",
     {textKey("人员编号"), text("所属单位"), text("姓名"), text("工号"), text("性别"),
      text("出生日期"), text("学历"), text("身份证"), text("角色"), text("密码")}},
    {"角色", {textKey("角色编号"), text("角色名称"), text("权限")}},
    {"模块", {text("代号"), text("名称"), text("系统"), text("删除")}},
    {"系统", {integer("显示行数"), text("单位分级"), text("试卷选一")}},
    {"计划",
     {textKey("ID"), text("标题"), text("制订人"), text("开始日期"), text("开始时间"),
      text("结束日期"), text("结束时间"), text("说明"), text("执行状态")}},
    {"附件", {text("编号"), text("文件名称"), text("说明"), text("关联")}},
    {"试题", questionColumns()},
    {"专业", {counterKey("ID"), text("书本编号"), text("名称")}},
    {"考试条目", {integer("专业编号"), text("条目编号")}},
    {"节点", {textKey("ID"), text("名称"), text("类型"), text("上级编号"), integer("序号")}},
    {"书本内容",
     {textKey("ID"), text("标题"), text("内容"), text("条文解释"), text("补充规定"), text("类型"),
      text("上级编号"), text("书本编号")}},
};

std::vector<Column> columnsOf(db::Connection& connection, const QString& table)
{
    // Pragmas take no bound values; the names are the test's own constants.
    db::Query query(connection, QStringLiteral("pragma table_info(\"%1\")").arg(table));
    std::vector<Column> columns;
    while (query.next())
        columns.push_back({query.text("name"), query.text("type"), query.integer("notnull") != 0,
                           query.text("dflt_value"), query.integer("pk") != 0});
    return columns;
}

class Setup : public ::testing::Test {
protected:
    // Each case gets a new temporary folder, removed when the case ends; path names a file inside
    // it.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    QTemporaryDir folder;
};

TEST_F(Setup, ANewFileGetsTheTablesWithTheirColumns)
{
    const SetupRun run = runSetup({"--database", path("pemz.con")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // A successful run writes nothing on stderr.
    EXPECT_TRUE(run.errors.isEmpty());

    db::Connection connection;
    openFile(connection, path("pemz.con"));
    for (const auto& [table, columns] : expectedTables)
        EXPECT_EQ(columnsOf(connection, table), columns) << table.toStdString();
}

TEST_F(Setup, ANewFileComesWithTheModulesTheSettingsRowAndTheAdministratorRole)
{
    ASSERT_EQ(runSetup({"--database", path("pemz.con")}).exitCode, 0);
    db::Connection connection;
    openFile(connection, path("pemz.con"));

    // The role editor's selection, in the order the database returns the rows.
    const QString offered = QStringLiteral("select * from 模块 where 系统 = '0' and 删除 = '1'");
    // All 17 codes come back through this filter, so every seeded module has 系统 '0' and 删除 '1';
    // the count below shows no other module row exists.
    EXPECT_EQ(column(connection, offered, "代号"), moduleCodes);
    EXPECT_EQ(column(connection, offered, "名称"), moduleNames);
    EXPECT_EQ(column(connection, "select count(*) as n from 模块", "n"), QStringList{"17"});

    db::Query settings(connection, QStringLiteral("select * from 系统"));
    ASSERT_TRUE(settings.next());
    // Compared with a qint64, so the row count is stored as an integer 10, not as text.
    EXPECT_EQ(settings.value("显示行数"), QVariant(qint64(10)));
    EXPECT_EQ(settings.text("单位分级"), "1");
    EXPECT_EQ(settings.text("试卷选一"), "0");
    EXPECT_FALSE(settings.next());

    db::Query roles(connection, QStringLiteral("select * from 角色"));
    ASSERT_TRUE(roles.next());
    EXPECT_EQ(roles.text("角色名称"), "系统管理员");
    // A leading comma, then every module code joined by commas: ",dwgl,rygl,…,dzbbgl".
    EXPECT_EQ(roles.text("权限"), "," + moduleCodes.join(','));
    // The role key is exactly 18 digits.
    EXPECT_TRUE(QRegularExpression("^\\d{18}$").match(roles.text("角色编号")).hasMatch())
        << roles.text("角色编号").toStdString();
    EXPECT_FALSE(roles.next());

    EXPECT_EQ(column(connection, "select count(*) as n from 部门单位", "n"), QStringList{"0"});
    EXPECT_EQ(column(connection, "select count(*) as n from 人员", "n"), QStringList{"0"});

    // The root of the book catalogue, a book node without parent.
    EXPECT_EQ(column(connection,
                     "select ID || '|' || 名称 || '|' || 类型 || '|' || 上级编号 || '|' "
                     "|| 序号 as n from 节点",
                     "n"),
              QStringList{"1|书本目录|3||0"});
}

TEST_F(Setup, TheFileIsKeyedWithTheConfiguredPassword)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Setup takes its key from PEMZ_DB_PASSWORD here, so the file must open with that key alone.
    environment.insert("PEMZ_DB_PASSWORD", "another key");
    ASSERT_EQ(runSetup({"--database", path("pemz.con")}, environment).exitCode, 0);

    db::Connection connection;
    try {
        // Opening with the other key must throw a db::Error with code 26; reaching ADD_FAILURE
        // means the file opened without the configured key.
        openFile(connection, path("pemz.con"), "tlavkreb");
        ADD_FAILURE() << "opened with the default key";
    } catch (const db::Error& error) {
        EXPECT_EQ(error.code(), 26);
    }
    EXPECT_NO_THROW(openFile(connection, path("pemz.con"), "another key"));
}

TEST(Schema, LoginNamesAreUnique)
{
    Fixture database;
    database.unit("1010", "总部").person("p1", "zhang", "张三", "pw", "1010");
    // Same login "zhang" under a different person key, so the clash is on the login alone and the
    // insert throws.
    EXPECT_THROW(database.person("p2", "zhang", "张三二", "pw", "1010"), db::Error);
}

TEST_F(Setup, AnExistingFileKeepsItsRowsAndGetsWhatIsMissing)
{
    Fixture database;
    database.unit("1010", "总部").person("p1", "zhang", "张三", "pw", "1010");
    database.settings(25, "0", "1");
    db::Connection& connection = database.connection();
    // The edits rename and hide dwgl, delete xtgl, add a module of its own, narrow the
    // administrator's permissions and drop 计划; setup must keep each edit and restore only what is
    // gone.
    connection.execute("update 模块 set 名称 = ?, 删除 = ? where 代号 = ?", {"单位", "0", "dwgl"});
    connection.execute("delete from 模块 where 代号 = ?", {"xtgl"});
    connection.execute("insert into 模块 (代号, 名称, 系统, 删除) values (?, ?, ?, ?)",
                       {"extra", "额外", "0", "1"});
    connection.execute("update 角色 set 权限 = ? where 角色名称 = ?", {",dwgl", "系统管理员"});
    connection.execute("drop table 计划");
    // Closed before setup opens the file in its own process, and reopened afterwards to read what
    // setup left.
    connection.close();

    const SetupRun run = runSetup({"--database", database.databasePath()});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    connection.open();
    EXPECT_EQ(database.count("部门单位"), 1);
    EXPECT_EQ(database.count("人员"), 1);
    // dwgl keeps its edited name and 删除 '0', so setup does not overwrite an existing module row.
    EXPECT_EQ(
        column(connection, "select 名称 || '/' || 删除 as x from 模块 where 代号 = 'dwgl'", "x"),
        QStringList{"单位/0"});
    EXPECT_EQ(column(connection, "select 名称 from 模块 where 代号 = 'xtgl'", "名称"),
              QStringList{"系统管理"});
    EXPECT_EQ(column(connection, "select 名称 from 模块 where 代号 = 'extra'", "名称"),
              QStringList{"额外"});
    // 17 seeded, one deleted, one added, xtgl restored: 17 - 1 + 1 + 1 = 18.
    EXPECT_EQ(database.count("模块"), 18);
    // The existing settings row keeps 25, "0", "1", read together as "2501".
    EXPECT_EQ(column(connection, "select 显示行数 || 单位分级 || 试卷选一 as x from 系统", "x"),
              QStringList{"2501"});
    // The administrator keeps ",dwgl" and no second role row is added.
    EXPECT_EQ(column(connection, "select 权限 from 角色", "权限"), QStringList{",dwgl"});
    // 计划 is created again with all nine of its columns.
    EXPECT_EQ(columnsOf(connection, "计划").size(), 9u);
}

// How SQLite reads a plan paper's scores for the statistics.
QString scoreReadPlan(db::Connection& connection)
{
    db::Query plan(connection,
                   "explain query plan select 人员ID, 得分 from 成绩 where 计划ID = ? and "
                   "试卷ID = ? order by ID",
                   {"p1", "s1"});
    QStringList steps;
    while (plan.next())
        steps << plan.text("detail");
    return steps.join(QLatin1Char('\n'));
}

TEST_F(Setup, TheScoresOfAPlanPaperAreReadFromAnIndexOnNewAndExistingFiles)
{
    ASSERT_EQ(runSetup({"--database", path("pemz.con")}).exitCode, 0);
    db::Connection fresh;
    openFile(fresh, path("pemz.con"));
    // On a new file the plan reads from the covering index 成绩_统计, so the query is answered from
    // the index alone.
    EXPECT_TRUE(scoreReadPlan(fresh).contains("COVERING INDEX 成绩_统计"))
        << scoreReadPlan(fresh).toStdString();

    Fixture database;
    db::Connection& connection = database.connection();
    // Dropping the index and adding a score makes an existing file without it; the plan then shows
    // no covering index.
    connection.execute("drop index 成绩_统计");
    connection.execute("insert into 成绩 (计划ID, 试卷ID, 人员ID, 得分) values (?, ?, ?, ?)",
                       {"p1", "s1", "e1", 72});
    EXPECT_FALSE(scoreReadPlan(connection).contains("COVERING"));
    connection.close();

    const SetupRun run = runSetup({"--database", database.databasePath()});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    connection.open();
    EXPECT_TRUE(scoreReadPlan(connection).contains("COVERING INDEX 成绩_统计"))
        << scoreReadPlan(connection).toStdString();
    // Adding the index back keeps the score that was already stored.
    EXPECT_EQ(column(connection, "select 人员ID || ':' || 得分 as x from 成绩", "x"),
              QStringList{"e1:72"});
}

TEST_F(Setup, AnExistingFileWithoutTheSettingsRowAndTheRoleGetsThemBack)
{
    Fixture database;
    // Removing the settings row and the administrator role leaves a file whose only role is 教员.
    database.noSettingsRow().role("r1", "教员", ",stgl");
    database.connection().execute("delete from 角色 where 角色名称 = ?", {"系统管理员"});
    database.connection().close();

    ASSERT_EQ(runSetup({"--database", database.databasePath()}).exitCode, 0);
    database.connection().open();
    EXPECT_EQ(database.count("系统"), 1);
    // Ordered by name so the check does not depend on the order the rows were inserted.
    EXPECT_EQ(
        column(database.connection(), "select 角色名称 from 角色 order by 角色名称", "角色名称"),
        QStringList({"教员", "系统管理员"}));

    // A second run adds nothing more.
    database.connection().close();
    // Setup adds rows only when they are missing, so a second run leaves one settings row, two
    // roles and 17 modules.
    ASSERT_EQ(runSetup({"--database", database.databasePath()}).exitCode, 0);
    database.connection().open();
    EXPECT_EQ(database.count("系统"), 1);
    EXPECT_EQ(database.count("角色"), 2);
    EXPECT_EQ(database.count("模块"), 17);
}

// name becomes the suffix of the case's name; make writes the file that setup must refuse at the
// given path.
struct UnopenableFile {
    const char* name;
    void (*make)(const QString& path);
};

class SetupRefuses : public Setup, public ::testing::WithParamInterface<UnopenableFile> {};

TEST_P(SetupRefuses, AFileItCannotOpenStaysUntouched)
{
    const QString file = path("pemz.con");
    GetParam().make(file);
    // The bytes are taken before the run so the check afterwards can show that setup did not write
    // to the file.
    const QByteArray before = fileBytes(file);

    const SetupRun run = runSetup({"--database", file});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(oneLine(run.errors)) << run.errors.toStdString();
    EXPECT_EQ(fileBytes(file), before);
    // No file other than the refused one is left in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"pemz.con"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, SetupRefuses,
    ::testing::Values(UnopenableFile{"WrongKey",
                                     [](const QString& path) {
                                         // A real database keyed with another key and holding a
                                         // table, so it is a valid file that setup cannot open
                                         // with its own key.
                                         db::Connection::createFile(path, "not the key");
                                         db::Connection connection;
                                         openFile(connection, path, "not the key");
                                         connection.executeScript("create table kept(x);");
                                     }},
                      UnopenableFile{"NotADatabase",
                                     [](const QString& path) {
                                         // 4096 bytes of 'x', which no database reader accepts as
                                         // a database.
                                         QFile file(path);
                                         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                         file.write(QByteArray(4096, 'x'));
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Setup, AFolderIsNoDatabaseFile)
{
    // A folder in place of the file must be refused with exit code 1 and one line.
    ASSERT_TRUE(QDir(folder.path()).mkdir("pemz.con"));
    const SetupRun run = runSetup({"--database", path("pemz.con")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(oneLine(run.errors));
}

TEST_F(Setup, TheUploadFolderIsCreatedOrKept)
{
    // The trailing slash is ignored, and the missing parent "upload" is made along the way.
    const SetupRun first = runSetup({"--upload", path("upload/inner/")});
    ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
    EXPECT_TRUE(QFileInfo(path("upload/inner")).isDir());
    // 0x7077 keeps the owner (0x7000), group (0x0070) and other (0x0007) bits and drops the user
    // bits (0x0700); only owner read, write and execute may remain.
    EXPECT_EQ(QFile::permissions(path("upload/inner")) & 0x7077, // owner, group, other
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        << "attachments are for the owner alone";
    QFile kept(path("upload/inner/kept"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    // A second run on the existing folder succeeds and keeps the file inside it.
    EXPECT_EQ(runSetup({"--upload", path("upload/inner")}).exitCode, 0);
    EXPECT_TRUE(QFile::exists(path("upload/inner/kept")));

    // A plain file named "blocked" makes "blocked/upload" impossible to create, so that run must
    // fail.
    QFile blocker(path("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const SetupRun blocked = runSetup({"--upload", path("blocked/upload")});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_TRUE(oneLine(blocked.errors));
}

TEST_F(Setup, RegistrationCallsTheLibrarysEntryPoints)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PROBE_MARK_FILE", path("mark"));

    // REGISTRATION_LIBRARY is the probe library; registering appends exactly one line to the mark
    // file.
    const SetupRun registered = runSetup({"--register", REGISTRATION_LIBRARY}, environment);
    EXPECT_EQ(registered.exitCode, 0) << registered.errors.toStdString();
    EXPECT_EQ(fileBytes(path("mark")), "registered\n");

    // The probe's DllUnregisterServer answers E_FAIL.
    const SetupRun unregistered = runSetup({"--unregister", REGISTRATION_LIBRARY}, environment);
    EXPECT_EQ(unregistered.exitCode, 1);
    EXPECT_TRUE(oneLine(unregistered.errors));
    EXPECT_TRUE(unregistered.errors.contains("0x80004005")) << unregistered.errors.toStdString();

    // A library that does not exist fails to load and ends the run with one line.
    const SetupRun missing = runSetup({"--register", path("missing.so")}, environment);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(oneLine(missing.errors));
}

TEST_F(Setup, OptionsCombineInOneRun)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PROBE_MARK_FILE", path("mark"));
    // All three steps run in one call: the file, the folder and the mark line all appear.
    const SetupRun run = runSetup({"--database", path("pemz.con"), "--upload", path("upload"),
                                   "--register", REGISTRATION_LIBRARY},
                                  environment);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(QFile::exists(path("pemz.con")));
    EXPECT_TRUE(QFileInfo(path("upload")).isDir());
    EXPECT_EQ(fileBytes(path("mark")), "registered\n");
}

TEST_F(Setup, AWrongCommandLineDoesNothing)
{
    // Missing options, an option without a value, an odd count, an unknown option and an empty
    // value, each of which must end the run with exit code 1 and one line.
    const std::vector<QStringList> commandLines = {
        {},
        {"--database"},
        {"--database", path("pemz.con"), "--upload"},
        {"--database", path("pemz.con"), "--bogus", "x"},
        {"--database", ""},
    };
    for (const QStringList& arguments : commandLines) {
        const SetupRun run = runSetup(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(oneLine(run.errors)) << run.errors.toStdString();
    }
    // The folder stays empty even for command lines that start with a valid --database, so no step
    // runs before the whole line is accepted.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
