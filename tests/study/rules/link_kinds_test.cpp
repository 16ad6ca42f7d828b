// The kinds of a book item's link: the number stored for each, and the rows its statement reads
// from its table, the listing and the look-up by key.
#include "study/rules/LinkKinds.h"

#include "platform/core/db/Connection.h"
#include "tests/fixtures/Fixture.h"

#include <gtest/gtest.h>

namespace {

QStringList keys(db::Connection& connection, const QString& sql, const QVariantList& values = {})
{
    QStringList read;
    db::Query rows(connection, sql, values);
    while (rows.next())
        read << rows.text(0);
    read.sort();
    return read;
}

TEST(LinkKinds, EachStoredNumberReadsItsOwnTargets)
{
    Fixture database;
    db::Connection& connection = database.connection();
    connection.execute("insert into 名词 (ID, 标题, 内容) values ('N1', '接地', '')");
    connection.execute("insert into 案例 (ID, 标题, 内容) values ('C1', '触电', '')");
    connection.execute(
        "insert into 书本内容 (ID, 标题, 内容, 类型) values ('A1', '附录一', '', '0'), "
        "('E1', '第一条', '', '1')");

    const struct {
        int type;
        QString target;
        QString outsider; // a key of another kind
    } cases[] = {
        {1, "N1", "C1"},
        {2, "C1", "N1"},
        {3, "A1", "E1"},
    };
    for (const auto& [type, target, outsider] : cases) {
        const linkkinds::Kind* kind = linkkinds::kindOf(type);
        ASSERT_NE(kind, nullptr) << type;
        EXPECT_EQ(kind->type, type);
        EXPECT_EQ(keys(connection, linkkinds::selectTargets(*kind, "ID")), QStringList{target})
            << type;
        for (const QString& key : {target, outsider})
            EXPECT_EQ(keys(connection, linkkinds::selectTargets(*kind, "ID", "id = ?"), {key}),
                      key == target ? QStringList{target} : QStringList{})
                << type << " " << key.toStdString();
    }
    for (const int type : {0, 4, -1})
        EXPECT_EQ(linkkinds::kindOf(type), nullptr) << type;
}

} // namespace
