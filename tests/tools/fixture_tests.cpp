// The fixture builder that the other tests stand on: its folder, file and row builders.
#include "platform/core/PasswordHash.h"
#include "tests/fixtures/Fixture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The folder is kept outside the inner block so it can be checked after the Fixture is destroyed;
// the last expectation shows that destruction removes the whole folder.
TEST(Fixture, MakesAPrivateFolderWithAKeyedFileAndAnUploadFolder)
{
    QString folder;
    {
        Fixture database;
        folder = database.folder();
        EXPECT_TRUE(folder.endsWith('/'));
        EXPECT_EQ(database.databasePath(), folder + "pemz.con");
        EXPECT_TRUE(QFileInfo(folder + "upload").isDir());
        EXPECT_TRUE(database.connection().isOpen());

        // The connection string opens the file as the control would.
        db::Connection other;
        other.setConnectionString(database.connectionString());
        EXPECT_NO_THROW(other.open());

        // A second Fixture made while the first still lives gets a folder of its own, so one test
        // can hold two databases at once.
        Fixture second;
        EXPECT_NE(second.folder(), folder);
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(Fixture, StoresPersonsWithAHashedPassword)
{
    Fixture database;
    database.unit("1010", "总部").person("p1", "zhang", "张三", "pw 1", "1010", "r1,r2");
    db::Query query(database.connection(), "select * from 人员 where 人员编号 = ?", {"p1"});
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.text("工号"), "zhang");
    EXPECT_EQ(query.text("角色"), "r1,r2");
    EXPECT_NE(query.text("密码"), "pw 1");
    EXPECT_TRUE(platform::verifyPassword(query.text("密码"), "pw 1"));
}

TEST(Fixture, SettingsReplaceTheOneRow)
{
    Fixture database;
    // A new fixture starts with exactly one settings row; settings replaces that row instead of
    // adding one, so after two calls the only row holds the later values (4).
    EXPECT_EQ(database.count("系统"), 1);
    database.settings(3, "0", "1").settings(4, "1", "0");
    db::Query query(database.connection(), "select * from 系统");
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.integer("显示行数"), 4);
    EXPECT_FALSE(query.next());
    database.noSettingsRow();
    EXPECT_EQ(database.count("系统"), 0);
}

TEST(Fixture, CountRefusesANameThatIsNoTable)
{
    Fixture database;
    database.role("r1", "教员", ",stgl");
    // Adding one role gives a count of 2, so a new fixture already holds one role of its own.
    EXPECT_EQ(database.count("角色"), 2);
    // A name that is not a table in the file throws invalid_argument, including one that carries a
    // second statement.
    EXPECT_THROW(database.count("角色; drop table 角色"), std::invalid_argument);
    EXPECT_THROW(database.count("missing"), std::invalid_argument);
}

} // namespace
