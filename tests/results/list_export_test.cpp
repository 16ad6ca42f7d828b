// The Excel export of the result lists: every record of the score list's query, the statistics
// rows as shown, the message when the writer cannot start, and what is left untouched when
// there is nothing to export.
#include "results/ListExport.h"
#include "tests/fixtures/Fixture.h"
#include "tests/results/export_support.h"
#include "tests/results/rules/statistics_fixture.h"
#include "tests/support/Seams.h"

#include "platform/core/office/WorkbookWriter.h"
#include "platform/widgets/MessageBox.h"

#include <QDir>
#include <QGuiApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using exporttest::sheetCells;
using exporttest::sheetRow;

// Header row of the score sheet: nine columns, the first being the row number.
const QStringList kScoreTitles = {"编号",     "计划名称", "试卷名称", "姓名",    "所属部门",
                                  "考试时间", "考试用时", "得分",     "及格状态"};

class ScoreListExport : public ::testing::Test {
protected:
    ScoreListExport()
    {
        // Unit 1001 sits under unit 10. p2 belongs to unit 9999, which does not exist, so p2's
        // unit column comes out empty.
        database.unit("10", "总部").unit("1001", "一分部", "10");
        database.person("p1", "u1", "张三", "pw", "1001").person("p2", "u2", "李四", "pw", "9999");
        db::Connection& c = connection();
        statisticstest::addPlan(c, "plan1", "安规考试", "2", "2026-01-05", "08:00", "2026-01-05",
                                "12:00");
        // 25 confirmed results of p1 (ids 1 … 25) on 25 papers, one of p2, one unconfirmed.
        for (int number = 1; number <= 25; ++number) {
            // Each pass gets its own paper A1 to A25. The result ends at 10:NN:03, where NN is the
            // number, and scores the number. Odd numbers pass. For example, number 25 ends at
            // 10:25:03 after starting at 09:00:00, so its time is 01:25:03.
            const QString paper = "A" + QString::number(number);
            statisticstest::addPaper(c, "plan1", paper, "甲卷", "60", "-1");
            addResult("plan1", paper, "p1", "2026-01-05 09:00:00",
                      QString("2026-01-05 10:%1:03").arg(number, 2, 10, QChar('0')), number,
                      number % 2 ? "1" : "0", "1");
        }
        // Plan "gone" and paper X9 are never added, so their names export empty.
        addResult("gone", "X9", "p2", "2026-01-05 09:00:00", "2026-01-06 10:00:00", 70, "", "1");
        // Unconfirmed, so a search for confirmed results never includes it.
        addResult("plan1", "A1", "p2", "2026-01-05 09:00:00", "2026-01-05 09:30:00", 88, "1", "0");
        // Clears the writer failure switch at both ends of each test, so one test's failure
        // setting cannot reach the next.
        office::setWorkbookWriterStartFailsForTesting(false);
    }
    ~ScoreListExport() override { office::setWorkbookWriterStartFailsForTesting(false); }

    void addResult(const QString& plan, const QString& paper, const QString& person,
                   const QString& start, const QString& end, int score, const QString& pass,
                   const QString& confirmed)
    {
        // 历史ID is numbered h1, h2 and so on from attempts_, so each result gets its own attempt
        // id.
        connection().execute("insert into 成绩(计划ID, 试卷ID, 人员ID, 历史ID, 开始时间, 结束时间, "
                             "得分, 及格状态, 成绩确认) values(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             {plan, paper, person, "h" + QString::number(++attempts_), start, end,
                              score, pass, confirmed});
    }

    db::Connection& connection() { return database.connection(); }

    // The export folder is created first because ExportSeams only names it. The known content lets
    // a test tell whether the export kept, replaced or deleted the old file.
    void writeOldFile(const QString& fileName)
    {
        QDir().mkpath(exports.folder());
        QFile old(exports.path(fileName));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier export");
    }

    QByteArray fileContent(const QString& fileName) const
    {
        QFile file(exports.path(fileName));
        // A missing file reads as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A search of p1's confirmed results, as the score list keeps it.
    const QString searchSql = "select * from 成绩 where 成绩确认 = ? and 成绩.人员ID in(select "
                              "人员编号 from 人员 where 人员.所属单位 = ?) order by 成绩.id desc";

    Seams seams;
    // Redirects the export folder and records shell opens for the fixture's lifetime. It restores
    // both afterwards.
    exporttest::ExportSeams exports;
    Fixture database;
    QWidget window;
    int attempts_ = 0;
};

TEST_F(ScoreListExport, WritesEveryRecordOfTheSearchNotOnlyThePageShown)
{
    // The page size is 10, but all 25 matching rows are written.
    ExportListToExcel(&window, 10, &connection(), searchSql, {"1", "1001"});

    const QString path = exports.path("tmp.xlsx");
    EXPECT_EQ(exports.opened(), QStringList{path});
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    const auto cells = sheetCells(path);
    EXPECT_EQ(sheetRow(cells, 1, 9), kScoreTitles);
    // Newest first: row 2 is result 25, row 26 result 1, nothing after it.
    EXPECT_EQ(sheetRow(cells, 2, 9),
              (QStringList{"1", "安规考试", "甲卷", "张三", "一分部", "2026-01-05 10:25:03",
                           "01:25:03", "25", "及格"}));
    EXPECT_EQ(sheetRow(cells, 3, 9),
              (QStringList{"2", "安规考试", "甲卷", "张三", "一分部", "2026-01-05 10:24:03",
                           "01:24:03", "24", "不及格"}));
    EXPECT_EQ(sheetRow(cells, 26, 9)[0], "25");
    EXPECT_EQ(sheetRow(cells, 26, 9)[7], "1");
    // Titles plus 25 rows make 26 rows of 9 cells, and every cell is a shared string.
    EXPECT_EQ(cells.size(), 26 * 9);
    EXPECT_FALSE(cells.values().contains("<not a string>"));
}

TEST_F(ScoreListExport, ATextLongerThanACellHoldsIsCutAndTheExportCompletes)
{
    // Each plan title is set to 40000 characters. The sheet cell keeps 32767 of them, which is
    // Excel's limit for one cell, and every row is still written.
    connection().execute("update 计划 set 标题 = ?", {QString(40000, QChar(u'规'))});
    ExportListToExcel(&window, 10, &connection(), searchSql, {"1", "1001"});

    const QString path = exports.path("tmp.xlsx");
    EXPECT_EQ(exports.opened(), QStringList{path});
    EXPECT_TRUE(seams.boxes().isEmpty());
    const auto cells = sheetCells(path);
    EXPECT_EQ(sheetRow(cells, 2, 9)[1], QString(32767, QChar(u'规')));
    EXPECT_EQ(sheetRow(cells, 26, 9)[0], "25");
}

TEST_F(ScoreListExport, WithoutAQueryWritesEveryConfirmedResultNewestFirst)
{
    // An empty query exports every confirmed result, whichever person or unit it belongs to.
    ExportListToExcel(&window, 1, &connection(), {}, {});

    const auto cells = sheetCells(exports.path("tmp.xlsx"));
    // The unconfirmed result is left out: 26 rows after the titles.
    EXPECT_EQ(sheetRow(cells, 27, 9)[0], "26");
    EXPECT_EQ(sheetRow(cells, 28, 9)[0], "");
    // A result whose plan, paper and unit are gone, an empty pass state, a day and an hour.
    EXPECT_EQ(sheetRow(cells, 2, 9), (QStringList{"1", "", "", "李四", "", "2026-01-06 10:00:00",
                                                  "01:00:00", "70", "不及格"}));
}

TEST_F(ScoreListExport, NothingShownOrNoConnectionTouchesNothing)
{
    // A count of 0, a null connection and a closed connection each return before the old file is
    // touched.
    writeOldFile("tmp.xlsx");
    ExportListToExcel(&window, 0, &connection(), searchSql, {"1", "1001"});
    ExportListToExcel(&window, 10, nullptr, searchSql, {"1", "1001"});
    db::Connection closed;
    ExportListToExcel(&window, 10, &closed, searchSql, {"1", "1001"});

    EXPECT_EQ(fileContent("tmp.xlsx"), "an earlier export");
    EXPECT_TRUE(exports.opened().isEmpty());
    EXPECT_TRUE(seams.boxes().isEmpty());
}

TEST_F(ScoreListExport, AWriterThatCannotStartIsReportedAndLeavesTheOldFile)
{
    writeOldFile("tmp.xlsx");
    // Starting the writer fails, so only the warning, owned by the window, appears. The old file
    // stays as it was.
    office::setWorkbookWriterStartFailsForTesting(true);
    ExportListToExcel(&window, 10, &connection(), searchSql, {"1", "1001"});

    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "机器中没有安装Excel，该功能无法使用！");
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[0].flags, platform::MB_OK | platform::MB_ICONWARNING);
    EXPECT_EQ(seams.boxes()[0].owner, &window);
    EXPECT_EQ(fileContent("tmp.xlsx"), "an earlier export");
    EXPECT_TRUE(exports.opened().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ScoreListExport, AQueryEmptyAtExportTimeDeletesTheOldFileAndOpensNothing)
{
    writeOldFile("tmp.xlsx");
    // A search that matches nothing at export time deletes the old file and opens nothing.
    ExportListToExcel(&window, 10, &connection(), searchSql, {"1", "no such unit"});

    EXPECT_FALSE(QFile::exists(exports.path("tmp.xlsx")));
    EXPECT_TRUE(exports.opened().isEmpty());
    EXPECT_TRUE(seams.boxes().isEmpty());
}

TEST_F(ScoreListExport, ADatabaseErrorEndsTheExportQuietly)
{
    writeOldFile("tmp.xlsx");
    // A query on a missing table ends like an empty result: the old file is gone, and no message
    // or open follows.
    ExportListToExcel(&window, 10, &connection(), "select * from 没有这张表", {});

    EXPECT_FALSE(QFile::exists(exports.path("tmp.xlsx")));
    EXPECT_TRUE(exports.opened().isEmpty());
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(StatisticsExport, WritesTheRowsAsShown)
{
    Seams seams;
    exporttest::ExportSeams exports;
    QTreeWidget list;
    list.setColumnCount(9);
    // The statistics export copies the shown text of each row, leading blanks included, after
    // adding a number column.
    list.addTopLevelItem(
        new QTreeWidgetItem(QStringList{"安规考试", "2026-01-05 08:00", "2026-01-05 12:00", "甲卷",
                                        "  : 一分部", "3", "3", "66.67%", "58.33"}));
    list.addTopLevelItem(
        new QTreeWidgetItem(QStringList{"安规考试", "2026-01-05 08:00", "2026-01-05 12:00", "乙卷",
                                        "一班", "1", "0", "0.00%", "0.00"}));
    ExportListToExcel(&list, list);

    // The statistics sheet is written to tmp1.xlsx, apart from the score list's tmp.xlsx.
    const QString path = exports.path("tmp1.xlsx");
    EXPECT_EQ(exports.opened(), QStringList{path});
    const auto cells = sheetCells(path);
    EXPECT_EQ(sheetRow(cells, 1, 10),
              (QStringList{"编号", "计划名称", "计划开始时间", "计划结束时间", "试卷名称",
                           "单位名称", "应考人数", "实考人数", "及格率", "平均分数"}));
    EXPECT_EQ(sheetRow(cells, 2, 10),
              (QStringList{"1", "安规考试", "2026-01-05 08:00", "2026-01-05 12:00", "甲卷",
                           "  : 一分部", "3", "3", "66.67%", "58.33"}));
    EXPECT_EQ(sheetRow(cells, 3, 10)[0], "2");
    EXPECT_EQ(sheetRow(cells, 3, 10)[9], "0.00");
    // Titles plus two rows of ten columns make 30 cells.
    EXPECT_EQ(cells.size(), 30);
    EXPECT_TRUE(seams.boxes().isEmpty());
}

TEST(StatisticsExport, AnEmptyListTouchesNothing)
{
    Seams seams;
    exporttest::ExportSeams exports;
    QTreeWidget list;
    ExportListToExcel(&list, list);
    // An empty list leaves the export folder absent or empty.
    EXPECT_FALSE(QDir(exports.folder()).exists() && !QDir(exports.folder()).isEmpty());
    EXPECT_TRUE(exports.opened().isEmpty());
    EXPECT_TRUE(seams.boxes().isEmpty());
}

} // namespace
