// The paper rows without windows: naming and answer cells, totals, the points a save accepts,
// loading a stored paper, the transactional save and delete, and the list and picker queries.
#include "papers/rules/PaperQueries.h"
#include "papers/rules/PaperRows.h"
#include "shared/rules/QuestionDraw.h"
#include "shared/rules/QuestionSearch.h"
#include "tests/papers/paper_support.h"

#include <gtest/gtest.h>

namespace {

using namespace papertest;

// Type codes 0 to 8 each map to a name, while 9, the two-digit 02 and the empty code come back
// unchanged. Only 判断题 rewrites the answer: "1" reads 正确, and "0" or an empty answer reads 错误.
// Every other type shows the answer as stored.
TEST(PaperRowCells, TypeNamesAndAnswersByStoredCode)
{
    struct Case {
        QString code, answer, typeName, answerCell;
    };
    const Case cases[] = {
        {"0", "A", "单选题", "A"},    {"1", "ABD", "多选题", "ABD"},
        {"2", "1", "判断题", "正确"}, {"2", "0", "判断题", "错误"},
        {"2", "", "判断题", "错误"},  {"3", "改", "改错题", "改"},
        {"4", "x", "填空题", "x"},    {"5", "", "名词解释", ""},
        {"6", "", "简答题", ""},      {"7", "", "问答题", ""},
        {"8", "1", "案例分析", "1"},  {"9", "1", "9", "1"},
        {"02", "1", "02", "1"},       {"", "1", "", "1"},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(paperTypeName(row.code), row.typeName) << row.code.toStdString();
        // answerCell takes the type name rather than the stored code, so the code is passed
        // through paperTypeName first.
        EXPECT_EQ(answerCell(paperTypeName(row.code), row.answer), row.answerCell)
            << row.code.toStdString();
    }
    // The name must match exactly: 案例分析 gives index 8, but the longer 案例分析题 is not found and gives
    // -1.
    EXPECT_EQ(paperTypeIndex("案例分析"), 8);
    EXPECT_EQ(paperTypeIndex("案例分析题"), -1);
}

TEST(PaperRowCells, TheElevenCellsGoBothWays)
{
    DrawnQuestion drawn;
    drawn.Id = "Q1";
    drawn.QuestionType = "2";
    drawn.Content = "接地线可以缠绕。";
    drawn.Answer = "0";
    // Ten options k0 to k9 are set, but only the first seven reach the row. The eleven cells are
    // the type name, the content, the answer cell, k0 to k6 and then the points.
    for (int k = 0; k < 10; ++k)
        drawn.K[size_t(k)] = QStringLiteral("k%1").arg(k);
    // The points 4 become the last cell "4". The answer "0" of a 判断题 becomes 错误 in the third cell.
    const PaperRow row = rowOfDrawn(drawn, 4);
    const QStringList cells = row.cells();
    EXPECT_EQ(cells, QStringList({"判断题", "接地线可以缠绕。", "错误", "k0", "k1", "k2", "k3",
                                  "k4", "k5", "k6", "4"}));
    // fromCells, given the id and the eleven cells, rebuilds a row equal to the one made from the
    // drawn question, so the cells lose nothing but the id.
    EXPECT_EQ(PaperRow::fromCells("Q1", cells), row);
}

TEST(PaperRowCells, TotalsAndSavablePoints)
{
    // Points are stored as text and summed as numbers: "5" and "10" give a count of 2 and 15
    // points. An empty list sums to 0.
    std::vector<PaperRow> rows(2);
    rows[0].Points = "5";
    rows[1].Points = "10";
    EXPECT_EQ(totalsOf(rows).Count, 2);
    EXPECT_EQ(totalsOf(rows).Points, 15);
    EXPECT_EQ(totalsOf({}).Points, 0);

    // Only plain digits from 0 to 999 pass, and a leading zero as in "010" is still accepted.
    // Empty text, signs, 1000, decimals, letters and inner spaces are all refused.
    for (const QString points : {"0", "7", "999", "010"})
        EXPECT_TRUE(isSavablePoints(points)) << points.toStdString();
    for (const QString points : {"", "-3", "1000", "1.5", "abc", "+4", "1 0"})
        EXPECT_FALSE(isSavablePoints(points)) << points.toStdString();
}

class PaperStore : public testing::Test {
protected:
    PaperStore()
    {
        addLibrary(database);
        // Q1 is a multiple choice question with three options, Q2 is a single choice question and
        // Q3 is a true/false question. This puts the three under type codes 1, 0 and 2.
        addQuestion(database, {"Q1", "1", "多选一", "AB", "B1", "E1", "0", {"甲", "乙", "丙"}});
        addQuestion(database, {"Q2", "0", "单选一", "C"});
        addQuestion(database, {"Q3", "2", "判断一", "1"});
    }

    // The optional from readQuestionRow is dereferenced without a check, so each id passed here
    // must be in the question bank.
    std::vector<PaperRow> rowsOf(const QList<QPair<QString, int>>& questions)
    {
        std::vector<PaperRow> rows;
        for (const auto& [id, points] : questions)
            rows.push_back(*readQuestionRow(database.connection(), id, points));
        return rows;
    }

    Fixture database;
    // The fields are name, book, speciality and date, in that order. The stored concatenation
    // "安规考试B172026-05-01" shows this order.
    const PaperHeader header{"安规考试", "B1", "7", "2026-05-01"};
};

TEST_F(PaperStore, AQuestionBecomesARowAndAStoredPaperLoadsByType)
{
    // The row takes the type name, content and answer from the bank. Q1's three options fill the
    // first three option cells and the other four are empty.
    const std::optional<PaperRow> row = readQuestionRow(database.connection(), "Q1", 3);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->cells(),
              QStringList({"多选题", "多选一", "AB", "甲", "乙", "丙", "", "", "", "", "3"}));
    EXPECT_FALSE(readQuestionRow(database.connection(), "gone", 3));

    addPaper(database, "P1", "卷", "A1", "B1", "", "2026-01-01",
             {{"Q1", 5}, {"Q3", 10}, {"Q2", 2}, {"Q2", 4}, {"gone", 1}});
    std::vector<QString> order;
    for (const PaperRow& loaded : loadPaperRows(database.connection(), "P1"))
        order.push_back(loaded.QuestionId + ":" + loaded.Points);
    // Rows come back in type code order: Q2 (0), then Q1 (1), then Q3 (2). The repeated Q2 is kept
    // twice, and the row for the missing question is dropped.
    EXPECT_EQ(order, (std::vector<QString>{"Q2:2", "Q2:4", "Q1:5", "Q3:10"}));
}

TEST_F(PaperStore, InsertAndUpdateWriteTheRowsAndTheSaverBecomesAuthor)
{
    // insert records the saver e1 as author. Two identical rows are stored as two separate rows.
    insertPaper(database.connection(), "P1", header, "e1", rowsOf({{"Q2", 2}, {"Q2", 2}}));
    EXPECT_EQ(stored(database, "select 名称 || 书本ID || 专业ID || 日期 || 作者 from 试卷"),
              QStringList{"安规考试B172026-05-01e1"});
    EXPECT_EQ(storedRows(database, "P1"), QStringList({"Q2:2", "Q2:2"}));

    // update returns true for an existing paper. It overwrites every header field, makes the saver
    // A1 the author and replaces the rows entirely.
    EXPECT_TRUE(updatePaper(database.connection(), "P1", {"新名", "B2", "9", "2026-06-01"}, "A1",
                            rowsOf({{"Q3", 7}})));
    EXPECT_EQ(stored(database, "select 名称 || 书本ID || 专业ID || 日期 || 作者 from 试卷"),
              QStringList{"新名B292026-06-01A1"});
    EXPECT_EQ(storedRows(database, "P1"), QStringList{"Q3:7"});

    // An empty row list still succeeds and leaves the paper with no rows.
    EXPECT_TRUE(updatePaper(database.connection(), "P1", header, "A1", {}));
    EXPECT_TRUE(storedRows(database, "P1").isEmpty());
}

TEST_F(PaperStore, AFailedSaveLeavesTheDatabaseAsItWas)
{
    addPaper(database, "P1", "原卷", "e1", "B1", "7", "2026-01-01", {{"Q1", 5}});
    // The trigger aborts any row insert for Q3. In each save, the Q2 row is written first and the
    // Q3 row then fails, so a single failing step happens partway through.
    database.connection().execute(
        "create trigger refuse before insert on 试卷内容 when new.试题ID = 'Q3' "
        "begin select raise(abort, 'refused'); end");
    const auto before = [this] {
        return stored(database, "select ID || 名称 || 作者 from 试卷 order by ID") +
               storedRows(database, "P1");
    };
    const QStringList original = before();

    EXPECT_THROW(
        insertPaper(database.connection(), "P2", header, "A1", rowsOf({{"Q2", 1}, {"Q3", 1}})),
        db::Error);
    // The snapshot is unchanged and the row count stays at 1, so P2's header and its Q2 row were
    // rolled back together.
    EXPECT_EQ(before(), original);
    EXPECT_EQ(database.count("试卷内容"), 1);

    EXPECT_THROW(
        updatePaper(database.connection(), "P1", header, "A1", rowsOf({{"Q2", 1}, {"Q3", 1}})),
        db::Error);
    EXPECT_EQ(before(), original);

    // A paper deleted meanwhile is not written again.
    EXPECT_FALSE(updatePaper(database.connection(), "P9", header, "A1", rowsOf({{"Q2", 1}})));
    // Updating the missing P9 returns false and creates neither a header nor rows.
    EXPECT_EQ(before(), original);
    EXPECT_TRUE(storedRows(database, "P9").isEmpty());
}

TEST_F(PaperStore, DeleteTakesThePaperWithItsRowsAndKeepsTheOwnerRule)
{
    addPaper(database, "P1", "甲卷", "e1", "B1", "", "2026-01-01", {{"Q1", 5}, {"Q2", 1}});
    addPaper(database, "P2", "乙卷", "e2", "B1", "", "2026-01-01", {{"Q1", 5}});
    // J1's plan paper names P1, so deleting P1 can be checked against a row in another table.
    database.connection().execute(
        "insert into 考试试卷 (计划ID, 试卷类型, 试卷编号) values ('J1', '0', 'P1')");

    // With the last argument false, e1 cannot delete P2, which belongs to e2, and P2's rows stay.
    // With true, the same user deletes it.
    EXPECT_FALSE(deletePaper(database.connection(), "P2", "e1", false));
    EXPECT_EQ(storedRows(database, "P2"), QStringList{"Q1:5"});
    EXPECT_TRUE(deletePaper(database.connection(), "P1", "e1", false));
    EXPECT_TRUE(storedRows(database, "P1").isEmpty());
    EXPECT_TRUE(deletePaper(database.connection(), "P2", "e1", true));
    EXPECT_EQ(database.count("试卷"), 0);
    EXPECT_EQ(database.count("试卷内容"), 0);
    // A plan paper that names it stays.
    EXPECT_EQ(database.count("考试试卷"), 1);
}

TEST_F(PaperStore, SearchesBindTheirValues)
{
    // The authors' names are needed because the author search below matches 张 and 李 against person
    // names.
    database.unit("10", "总部").person("e1", "zhang", "张三", "pw", "10");
    database.person("e2", "li", "李四", "pw", "10");
    addPaper(database, "P1", "变电考试", "e1", "B1", "7");
    addPaper(database, "P2", "线路考试", "e2", "B1", "8");
    addPaper(database, "P3", "变电复习", "e2", "B2", "7");
    addPaper(database, "P4", "100%通过", "e1", "B2", "7");

    const auto keys = [this](const auto& query) {
        return stored(database, query.sql, query.params);
    };
    // Lists come in descending key order. ownPapers keeps only the given author's papers.
    EXPECT_EQ(keys(everyPaper()), QStringList({"P4", "P3", "P2", "P1"}));
    EXPECT_EQ(keys(ownPapers("e2")), QStringList({"P3", "P2"}));
    struct Case {
        PaperSearch search;
        QStringList found;
    };
    // Title and author name match by substring, and the fields combine with AND. For example, book
    // B1 with speciality 7 leaves only P1, because P2 is speciality 8 and P3 is in B2.
    const Case cases[] = {
        {{}, {"P4", "P3", "P2", "P1"}},
        {{.title = "变电"}, {"P3", "P1"}},
        {{.title = "变电", .authorName = "李"}, {"P3"}},
        {{.authorName = "张"}, {"P4", "P1"}},
        {{.bookKey = "B1", .specialityKey = "7"}, {"P1"}},
        {{.title = "'; delete from 试卷; --"}, {}},
        {{.title = "%"}, {"P4", "P3", "P2", "P1"}},
    };
    for (const Case& row : cases)
        EXPECT_EQ(keys(searchPapers(row.search)), row.found)
            << row.search.title.toStdString() << "/" << row.search.authorName.toStdString();
    EXPECT_EQ(database.count("试卷"), 4);

    // Q7 is a type 0 question in book B2 with difficulty 1. This separates it from Q2, which is in
    // B1 with difficulty 0.
    addQuestion(database, {"Q7", "0", "变压器检修", "A", "B2", "E9", "1"});
    // Questions of a type also come in descending key order: Q7 first, then Q2.
    EXPECT_EQ(keys(questionsOfType(0)), QStringList({"Q7", "Q2"}));
    EXPECT_EQ(keys(searchQuestions(0, {.text = "变压器", .difficulty = 1})), QStringList{"Q7"});
    EXPECT_EQ(keys(searchQuestions(0, {.bookKey = "B1"})), QStringList{"Q2"});
    EXPECT_EQ(keys(searchQuestions(1, {})), QStringList{"Q1"});
}

} // namespace
