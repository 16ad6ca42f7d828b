// The study library as the question bank reads it (books, specialities, entries and their
// lookups), the entry list of a question, and the owner test of the lists.
#include "platform/core/db/Connection.h"
#include "shared/rules/BookSources.h"
#include "shared/rules/OwnRecord.h"
#include "tests/fixtures/Fixture.h"

#include <gtest/gtest.h>

namespace {

using Rows = QList<std::pair<QString, QString>>;

// Hands walk a callback that appends each key and text pair. The rows come back in the order the
// walker calls it.
Rows collect(const std::function<void(const KeyAndText&)>& walk)
{
    Rows rows;
    walk([&](const QString& key, const QString& text) { rows.append({key, text}); });
    return rows;
}

class Library : public ::testing::Test {
protected:
    // Books are inserted out of their sequence order (1, 0, 2), and the name of B1 ends in spaces.
    // The B1 entries are inserted out of title order, and E2's content ends with a line break.
    void SetUp() override
    {
        database.studyBook("B2", "配电安全规程", 1)
            .studyBook("B1", "变电安全规程  ", 0)
            .studyBook("B3", "线路安全规程", 2)
            .studyEntry("E2", "B1", "倒闸操作", "断开电源。\n")
            .studyEntry("E1", "B1", "安全总则", "")
            .studyEntry("E3", "B1", "附录 安全标志", "标志牌")
            .studyEntry("E9", "B2", "配电总则", "配电设备");
        // A chapter is no book.
        connection().execute("insert into 节点 (ID, 名称, 类型, 上级编号, 序号) "
                             "values ('C1', '第一章', '2', 'B1', 0)");
    }
    db::Connection& connection() { return database.connection(); }
    Fixture database;
};

// Books come in sequence-number order B1, B2, B3, not in insertion order, and the trailing spaces
// of B1's name are dropped. Neither the chapter C1 nor the root row appears.
TEST_F(Library, TheBooksAreTheBookNodesButTheRootInTheirOrder)
{
    EXPECT_EQ(collect([&](auto& row) { forEachBook(&connection(), row); }),
              (Rows{{"B1", "变电安全规程"}, {"B2", "配电安全规程"}, {"B3", "线路安全规程"}}));
    // The root that comes with the file is a book node named 书本目录.
    db::Query root(connection(), "select * from 节点 where ID = '1'");
    ASSERT_TRUE(root.next());
    EXPECT_EQ(root.text("名称"), "书本目录");
    EXPECT_EQ(root.text("类型"), "3");
    EXPECT_EQ(root.text("上级编号"), "");
}

// E2 is inserted first yet comes second. An unknown book walks no rows.
TEST_F(Library, TheItemsOfABookComeInTitleOrder)
{
    EXPECT_EQ(collect([&](auto& row) { forEachBookItem(&connection(), "B1", row); }),
              (Rows{{"E1", "安全总则"}, {"E2", "倒闸操作"}, {"E3", "附录 安全标志"}}));
    EXPECT_TRUE(collect([&](auto& row) { forEachBookItem(&connection(), "B9", row); }).isEmpty());
}

// Only B1's specialities come back, in the order they were created, and B2's 检修 is left out. The
// keys are generated by the fixture, so the test reads them back instead of writing them out.
TEST_F(Library, TheSpecialitiesOfABookComeInTheOrderOfCreation)
{
    database.speciality("B1", "运行").speciality("B2", "检修").speciality("B1", "调度");
    const QStringList ids = database.specialityIds("B1");
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(collect([&](auto& row) { forEachSpeciality(&connection(), "B1", row); }),
              (Rows{{ids[0], "运行"}, {ids[1], "调度"}}));
}

// A default-constructed connection and a null pointer both leave the callback uncalled.
TEST_F(Library, WalkersDoNothingWithoutAConnection)
{
    db::Connection closed;
    EXPECT_TRUE(collect([&](auto& row) { forEachBook(&closed, row); }).isEmpty());
    EXPECT_TRUE(collect([&](auto& row) { forEachBookItem(nullptr, "B1", row); }).isEmpty());
}

// Lookups trim the stored text: trailing spaces from the name, the final line break from the
// content. An unknown key or a closed connection gives empty text.
TEST_F(Library, LookupsGiveTheTextOrNothing)
{
    EXPECT_EQ(GetBookName(&connection(), "B1"), "变电安全规程");
    EXPECT_EQ(GetBookName(&connection(), "B9"), "");
    EXPECT_EQ(GetEntryTitle(&connection(), "E2"), "倒闸操作");
    EXPECT_EQ(GetEntryContent(&connection(), "E2"), "断开电源。");
    EXPECT_EQ(GetEntryContent(&connection(), "E1"), "");
    // A question with two entries names no one row.
    EXPECT_EQ(GetEntryTitle(&connection(), "E1,E2"), "");
    db::Connection closed;
    EXPECT_EQ(GetBookName(&closed, "B1"), "");
}

struct EntryListCase {
    const char* stored;
    QStringList keys;
};

// Each case is split and then joined again, and must give back the stored text. The empty text
// splits into no keys.
TEST(EntryList, SplitsAndJoinsAtEveryComma)
{
    for (const EntryListCase& list : {EntryListCase{"", {}}, EntryListCase{"E1", {"E1"}},
                                      EntryListCase{"E1,E2,E3", {"E1", "E2", "E3"}}}) {
        EXPECT_EQ(splitEntryIds(list.stored), list.keys) << list.stored;
        EXPECT_EQ(joinEntryIds(list.keys), list.stored);
    }
}

// Matching is by whole comma-separated item: E12 does not hold E1, a bare prefix matches nothing,
// and an empty key never matches, not even an empty list.
TEST(EntryList, AKeyMatchesOnlyAWholeItem)
{
    EXPECT_TRUE(entryListHas("E1", "E1"));
    EXPECT_TRUE(entryListHas("E2,E1", "E1"));
    EXPECT_FALSE(entryListHas("E12", "E1"));
    EXPECT_FALSE(entryListHas("E1", "E"));
    EXPECT_FALSE(entryListHas("", ""));
}

TEST(EntryList, TheConditionFindsTheQuestionsOfOneEntry)
{
    Fixture database;
    // Q4, Q5 and Q7 are near misses (a longer key, an empty list, keys with extra letters) that no
    // search may find.
    const std::vector<std::pair<const char*, const char*>> questions = {
        {"Q1", "E1"}, {"Q2", "E1,E2"}, {"Q3", "E2,E1"},  {"Q4", "E12"},
        {"Q5", ""},   {"Q6", "E2"},    {"Q7", "XE1,E1X"}};
    for (const auto& [id, entries] : questions)
        database.question({.id = id, .entries = entries});
    db::Connection& connection = database.connection();
    auto questionsOf = [&](const QString& key) {
        db::Query query(connection,
                        "select ID from 试题 where " + entryListContains("条目编号", "?") +
                            " order by ID",
                        {key});
        QStringList ids;
        while (query.next())
            ids << query.text("ID");
        return ids;
    };
    EXPECT_EQ(questionsOf("E1"), (QStringList{"Q1", "Q2", "Q3"}));
    EXPECT_EQ(questionsOf("E2"), (QStringList{"Q2", "Q3", "Q6"}));
    // The empty key finds no question, not even Q5 with its empty list.
    EXPECT_EQ(questionsOf(""), QStringList());

    // The draws of a speciality join its entry rows; its number matches bound as a number or
    // as text.
    database.speciality("B1", "运行");
    // value(0) gives an empty key if the fixture made no speciality.
    const QString speciality = database.specialityIds("B1").value(0);
    database.examEntry(speciality, "E2");
    // The key side of the condition can be another column instead of a placeholder, so the same
    // condition serves a join. distinct keeps one row per question, however many entry rows match
    // it.
    const QString draw = "select distinct 试题.ID from 试题, 考试条目 l where l.专业编号 = ? and " +
                         entryListContains("试题.条目编号", "l.条目编号") + " order by 试题.ID";
    // The speciality key is bound once as an integer and once as text, and both draws must give
    // the same questions.
    for (const QVariant& number : {QVariant(speciality.toLongLong()), QVariant(speciality)}) {
        db::Query drawn(connection, draw, {number});
        QStringList ids;
        while (drawn.next())
            ids << drawn.text("ID");
        EXPECT_EQ(ids, (QStringList{"Q2", "Q3", "Q6"}));
    }
}

// Q2 has an empty author. The owner pair names a table and its author column, as the braced pair
// of table and column shows.
TEST(OwnRecord, TheOwnerTestAndTheOwnerBoundDelete)
{
    Fixture database;
    database.question({.id = "Q1", .author = "e1"}).question({.id = "Q2", .author = ""});
    db::Connection& connection = database.connection();
    EXPECT_TRUE(IsOwnRecord(&connection, kQuestionOwner, "Q1", "e1"));
    EXPECT_FALSE(IsOwnRecord(&connection, kQuestionOwner, "Q1", "e2"));
    EXPECT_FALSE(IsOwnRecord(&connection, kQuestionOwner, "Q9", "e1"));
    // A key with a quote is matched as plain text, so it finds no row and no other row's owner.
    EXPECT_FALSE(IsOwnRecord(&connection, kQuestionOwner, "Q1' or '1'='1", "e2"));
    // A failing query counts as another author's row.
    EXPECT_FALSE(IsOwnRecord(&connection, {"no_such_table", "作者"}, "Q1", "e1"));
    db::Connection closed;
    EXPECT_FALSE(IsOwnRecord(&closed, kQuestionOwner, "Q1", "e1"));

    // A delete for the wrong author fails and removes nothing, as does one on a missing table;
    // both rows remain.
    EXPECT_FALSE(deleteOwnedRecord(&connection, kQuestionOwner, "Q1", "e2", false));
    EXPECT_FALSE(deleteOwnedRecord(&connection, {"no_such_table", "作者"}, "Q1", "e1", true));
    EXPECT_EQ(database.count("试题"), 2);
    EXPECT_TRUE(deleteOwnedRecord(&connection, kQuestionOwner, "Q1", "e1", false));
    // With the last argument true, Q2, whose author is empty, is deleted for e1.
    EXPECT_TRUE(deleteOwnedRecord(&connection, kQuestionOwner, "Q2", "e1", true));
    EXPECT_EQ(database.count("试题"), 0);
}

} // namespace
