// The login's rules without the window: lookups, role names, the permission string, the
// settings row, the credentials and the close of expired plans.
#include "shared/rules/Lookup.h"
#include "shared/rules/Permissions.h"
#include "shell/rules/Login.h"
#include "tests/fixtures/Fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The fixture stores the unit name "总部  " with two trailing blanks, so the first expectation shows
// the column comes back trimmed. Every other call fails in a different way: unknown key, unknown
// column, unknown table, null connection or closed connection. Each of these gives empty text
// rather than an error.
TEST(LookupValue, GivesTheTrimmedColumnOfTheFirstRowOrEmptyText)
{
    Fixture database;
    database.unit("1010", "总部  ").unit("101001", "一车间", "1010");
    db::Connection* connection = &database.connection();
    // The single ? placeholder is filled with the key argument, which is why the quoted text on
    // the next lines matches no row.
    const QString byCode = "select * from 部门单位 where 单位编号 = ?";

    EXPECT_EQ(LookupValue(connection, byCode, "1010", "单位名称"), "总部");
    EXPECT_EQ(LookupValue(connection, byCode, "9999", "单位名称"), "");
    // A key is a value, never SQL text.
    EXPECT_EQ(LookupValue(connection, byCode, "1010' or '1'='1", "单位名称"), "");
    // A column name the row lacks gives the same empty text as a row that is not found.
    EXPECT_EQ(LookupValue(connection, byCode, "1010", "no such column"), "");
    EXPECT_EQ(LookupValue(connection, "select * from no_such_table where x = ?", "1", "x"), "");
    EXPECT_EQ(LookupValue(nullptr, byCode, "1010", "单位名称"), "");
    // The pointer taken above stays valid, but its connection is now closed, so the last call
    // tests the closed case and not a dangling pointer.
    database.connection().close();
    EXPECT_EQ(LookupValue(connection, byCode, "1010", "单位名称"), "");
}

// Roles are inserted as R2, R1, R3, so the list "R1,R2,R3" gives "乙,甲,丙". The names follow the
// table's row order, not the list's order, and the stored "甲 " loses its trailing blank. A
// trailing comma changes nothing, and an empty or unknown list gives empty text.
TEST(RoleNames, CollectsTheRolesWhoseNumbersOccurInTheListInTableOrder)
{
    Fixture database;
    database.role("R2", "乙", ",rygl").role("R1", "甲 ", ",dwgl").role("R3", "丙", ",stgl");
    db::Connection* connection = &database.connection();

    const std::vector<std::pair<QString, QString>> cases = {
        {"R1,R2,R3", "乙,甲,丙"}, {"R1,R2,R3,", "乙,甲,丙"}, {"R3", "丙"}, {"", ""}, {"X9", ""}};
    for (const auto& [list, names] : cases)
        EXPECT_EQ(GetRoleNames(connection, list), names) << list.toStdString();

    // The empty text is a substring of every list, so this row checks that a role with an empty
    // number is not matched as if it were listed.
    database.connection().execute(
        "insert into 角色 (角色编号, 角色名称, 权限) values ('', '空', '')");
    EXPECT_EQ(GetRoleNames(connection, "R3"), "丙") << "an empty number occurs in no list";
    // Once the connection is closed, even a known role number gives empty text.
    database.connection().close();
    EXPECT_EQ(GetRoleNames(connection, "R1"), "");
}

// buildPermissions gets the role list plus a lookup function, so a map stands in for the role
// table here.
TEST(PermissionString, JoinsThePermissionsOfTheListedRolesInListOrder)
{
    // Each stored permission text begins with a comma, as the role rows in the other tests do.
    const std::map<QString, QString> permissions = {{"A", ",dwgl"}, {"B", ",rygl"}, {"C", ",stgl"}};
    auto permissionsOf = [&](const QString& role) {
        const auto found = permissions.find(role);
        return found == permissions.end() ? QString() : found->second;
    };
    // The expected values show the joining rule: empty entries are skipped, and a comma goes
    // before a role's text only once the result is non-empty. For "A,X,B": A gives ",dwgl"; X adds
    // "," plus nothing; B adds "," plus ",rygl", giving ",dwgl,,,rygl". For "X,A" the unknown X
    // leaves the result empty, so no comma comes before ",dwgl".
    const std::vector<std::pair<QString, QString>> cases = {
        {"A,B,C", ",dwgl,,rygl,,stgl"},
        {"A,B,C,", ",dwgl,,rygl,,stgl"},
        {"C,A", ",stgl,,dwgl"},
        {"", ""},
        {",", ""},
        {"X", ""},
        {"X,A", ",dwgl"},
        {"A,X,B", ",dwgl,,,rygl"},
    };
    for (const auto& [list, expected] : cases)
        EXPECT_EQ(login::buildPermissions(list, permissionsOf), expected) << list.toStdString();
}

TEST(PermissionString, GrantsACodeFoundAnywhereAndTheAdministratorOnlyAsAWholeName)
{
    EXPECT_TRUE(permissions::isGranted(",dwgl,,rygl", "rygl"));
    EXPECT_FALSE(permissions::isGranted(",dwgl,,rygl", "stgl"));
    // The asked code is longer than the similar part of the text, so it does not occur in it and
    // is refused.
    EXPECT_FALSE(permissions::isGranted(",mcjsgl", "jsgl1"));
    EXPECT_FALSE(permissions::isGranted("", "dwgl"));

    // The administrator name counts only as a whole comma-separated entry. Longer names that
    // contain it, whether as prefix or suffix, do not count, and neither does empty text.
    EXPECT_TRUE(permissions::isSystemAdministrator("系统管理员"));
    EXPECT_TRUE(permissions::isSystemAdministrator("教员,系统管理员"));
    EXPECT_FALSE(permissions::isSystemAdministrator("副系统管理员"));
    EXPECT_FALSE(permissions::isSystemAdministrator("系统管理员助理,教员"));
    EXPECT_FALSE(permissions::isSystemAdministrator(""));
}

// GetPermissions looks up the person's role list, here "R1,R2," with a trailing comma, and returns
// the joined permissions. It also writes the role names into its output argument. A person without
// roles sets that argument to empty. For an unknown person the argument keeps its value, which
// "kept" shows.
TEST(Permissions, OfAPersonComeFromTheRolesAndSetTheRoleNames)
{
    Fixture database;
    database.unit("1010", "总部")
        .role("R1", "甲", ",dwgl")
        .role("R2", "乙", ",rygl")
        .person("P1", "zhang", "张三", "pw", "1010", "R1,R2,")
        .person("P2", "li", "李四", "pw", "1010");
    db::Connection* connection = &database.connection();

    // The preset text proves the call overwrites the argument rather than appending to it.
    QString roleNames = "before";
    EXPECT_EQ(login::GetPermissions(connection, "P1", roleNames), ",dwgl,,rygl");
    EXPECT_EQ(roleNames, "甲,乙");
    EXPECT_EQ(login::GetPermissions(connection, "P2", roleNames), "");
    EXPECT_EQ(roleNames, "");
    roleNames = "kept";
    EXPECT_EQ(login::GetPermissions(connection, "nobody", roleNames), "");
    EXPECT_EQ(roleNames, "kept");
}

// A match needs the login name, the exact password (case counts) and a unit row for the person's
// unit number. The person with unit 9999 fails on the unit alone.
TEST(Credentials, MatchTheStoredHashOfAPersonWhoseUnitExists)
{
    Fixture database;
    database.unit("1010", "总部")
        .person("P1", "zhang", "张三", "secret", "1010")
        .person("P2", "orphan", "王五", "secret", "9999");
    db::Connection* connection = &database.connection();

    const std::optional<login::Person> person =
        login::CheckCredentials(connection, "zhang", "secret");
    ASSERT_TRUE(person);
    EXPECT_EQ(person->EmpNo, "P1");
    EXPECT_EQ(person->EmpName, "张三");
    EXPECT_EQ(person->UnitNo, "1010");
    EXPECT_EQ(person->UnitName, "总部");

    // A quote-laden login name or password matches nothing, so both are bound as values.
    EXPECT_FALSE(login::CheckCredentials(connection, "zhang", "Secret"));
    EXPECT_FALSE(login::CheckCredentials(connection, "zhang", "' or '1'='1"));
    EXPECT_FALSE(login::CheckCredentials(connection, "' or '1'='1", "secret"));
    EXPECT_FALSE(login::CheckCredentials(connection, "orphan", "secret"));
    // The stored text is a hash: giving the hash itself as the password does not log in.
    db::Query stored(*connection, "select 密码 from 人员 where 人员编号 = 'P1'");
    ASSERT_TRUE(stored.next());
    EXPECT_NE(stored.text("密码"), "secret");
    EXPECT_FALSE(login::CheckCredentials(connection, "zhang", stored.text("密码")));
}

// row says whether a settings row is inserted at all; the three values are bound as they are, so a
// field can hold text where a number is expected.
struct SettingsCase {
    const char* name;
    bool row;
    QVariant pageRows;
    QString unitTreeMode;
    QString paperChooseOne;
    login::SystemSettings expected;
};

// gtest prints a case by its name through this overload instead of dumping the struct's bytes.
void PrintTo(const SettingsCase& value, std::ostream* out)
{
    *out << value.name;
}

class SettingsRow : public ::testing::TestWithParam<SettingsCase> {};

// The fields are read in the order page rows, unit tree mode, paper switch. Reading stops at the
// first value that is not a whole number, and that field and every later one keep their earlier
// values. For example, 15, "x", "1" sets page rows to 15, then stops, giving {15, 4, 5}. Trailing
// blanks are accepted: "1 " reads as 1.
TEST_P(SettingsRow, IsReadInOrderUntilAValueIsNoWholeNumber)
{
    const SettingsCase& row = GetParam();
    Fixture database;
    database.noSettingsRow();
    if (row.row)
        database.connection().execute(
            "insert into 系统 (显示行数, 单位分级, 试卷选一) values (?, ?, ?)",
            {row.pageRows, row.unitTreeMode, row.paperChooseOne});
    // Starting values 3, 4 and 5 are distinct and differ from every stored value, so a field left
    // untouched can be told apart from one that was read.
    login::SystemSettings settings{3, 4, 5};
    login::LoadSystemSettings(&database.connection(), settings);
    EXPECT_EQ(settings.PageRows, row.expected.PageRows);
    EXPECT_EQ(settings.UnitTreeMode, row.expected.UnitTreeMode);
    EXPECT_EQ(settings.PaperChooseOne, row.expected.PaperChooseOne);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRow,
    ::testing::Values(SettingsCase{"plain", true, 20, "0", "1", {20, 0, 1}},
                      SettingsCase{"trailing_blanks", true, 20, "1 ", "0  ", {20, 1, 0}},
                      SettingsCase{"no_row", false, {}, {}, {}, {3, 4, 5}},
                      SettingsCase{"unit_tree_mode_not_a_number", true, 15, "x", "1", {15, 4, 5}},
                      SettingsCase{"paper_switch_empty", true, 15, "1", "", {15, 1, 5}},
                      SettingsCase{"rows_stored_as_text", true, "abc", "1", "1", {3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlanCase {
    const char* name;
    QString maker;
    QString state;
    QString endDate;
    QString endTime;
    QString expectedState;
};

// The fixture inserts plans by id and reads back their state. A missing row reads as "<missing>",
// which is none of the real states.
class ExpiredPlans : public ::testing::Test {
protected:
    void insert(const QString& id, const PlanCase& plan)
    {
        database.connection().execute(
            "insert into 计划 (ID, 标题, 制订人, 结束日期, 结束时间, 执行状态) values (?, ?, ?, ?, "
            "?, ?)",
            {id, plan.name, plan.maker, plan.endDate, plan.endTime, plan.state});
    }
    QString stateOf(const QString& id)
    {
        db::Query plan(database.connection(), "select 执行状态 from 计划 where ID = ?", {id});
        return plan.next() ? plan.text("执行状态") : "<missing>";
    }

    Fixture database;
};

// now is 10:00:30. An end at "10:00" means 10:00:00, which has already passed, so that plan is
// closed, while "10:01" stays open. Only rows with maker P1 and state "1" are moved to "2". Blanks
// around the date and time are ignored. A date or time that cannot be read, or is empty, leaves
// the plan running.
TEST_F(ExpiredPlans, MoveOnlyTheMakersRunningPlansWhoseEndHasPassed)
{
    const QDateTime now(QDate(2024, 5, 1), QTime(10, 0, 30));
    const std::vector<PlanCase> plans = {
        {"ended a minute ago", "P1", "1", "2024-05-01", "09:59", "2"},
        {"ends this minute", "P1", "1", "2024-05-01", "10:00", "2"},
        {"ends in a minute", "P1", "1", "2024-05-01", "10:01", "1"},
        {"ended yesterday, blanks kept", "P1", "1", "2024-04-30 ", "23:00 ", "2"},
        {"end unreadable", "P1", "1", "2024-13-45", "xx", "1"},
        {"end empty", "P1", "1", "", "", "1"},
        {"not yet running", "P1", "0", "2024-01-01", "08:00", "0"},
        {"already done", "P1", "2", "2024-01-01", "08:00", "2"},
        {"another maker", "P2", "1", "2024-01-01", "08:00", "1"},
        {"ended last year", "P1", "1", "2023-12-31", "23:59", "2"},
    };
    // Ids are zero-padded to two digits: plan00 to plan09.
    for (std::size_t i = 0; i < plans.size(); ++i)
        insert(QString("plan%1").arg(i, 2, 10, QChar('0')), plans[i]);

    login::CloseExpiredPlans(&database.connection(), "P1", now);

    for (std::size_t i = 0; i < plans.size(); ++i)
        EXPECT_EQ(stateOf(QString("plan%1").arg(i, 2, 10, QChar('0'))), plans[i].expectedState)
            << plans[i].name;
}

// An end equal to now is not yet past, so the comparison is strict. The expected state in the case
// struct is not used here.
TEST_F(ExpiredPlans, EndExactlyNowStaysRunning)
{
    insert("p", {"now", "P1", "1", "2024-05-01", "10:00", ""});
    login::CloseExpiredPlans(&database.connection(), "P1",
                             QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    EXPECT_EQ(stateOf("p"), "1");
}

} // namespace
