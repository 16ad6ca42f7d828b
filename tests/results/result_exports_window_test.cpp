// The exports of the score list and the own scores driven through their widgets: a searched
// list into a workbook with every record of the search, and the answered paper of a row into a
// document with the window's header line.
#include "results/GerenChengjiM.h"
#include "results/chengjiM.h"
#include "tests/fixtures/Fixture.h"
#include "tests/results/export_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/RtfText.h"
#include "tests/support/Seams.h"
#include "tests/support/WidgetActions.h"
#include "ui_GerenChengjiM.h"
#include "ui_chengjiM.h"

#include "platform/widgets/FileDialog.h"

#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QDate kDay(2026, 3, 10);

class ResultExports : public ::testing::Test {
protected:
    // Unit 1010 sits under unit 10, the root the score list is opened with.
    ResultExports()
    {
        seams.setNow(QDateTime(kDay, QTime(16, 0)));
        database.unit("10", "总部").unit("1010", "一分部", "10");
        database.planRow("K1", "安规普考").planPaper("K1", "S1", "变电安规");
        // 25 confirmed results on the day, newest with the highest score.
        for (int person = 1; person <= 25; ++person) {
            // Person numbers are padded to two digits, so person 1 becomes "E01" with history ID
            // "RE01", and person 25 becomes "E25" with "RE25".
            const QString number = QString("E%1").arg(person, 2, 10, QChar('0'));
            database.person(number, "login" + number, "人员" + number, "pw", "1010");
            // Scores run from 61 to 85, so "人员E25" has both the newest row and the highest score.
            // Every attempt lasts exactly one hour.
            database.result({.planId = "K1",
                             .paperNo = "S1",
                             .person = number,
                             .historyId = "R" + number,
                             .start = "2026-03-10 08:00:00",
                             .end = "2026-03-10 09:00:00",
                             .score = 60 + person,
                             .pass = "1",
                             .confirmed = "1"});
        }
        // Gives RE25 two questions: one of type "2" worth 2 points and scored 0, and one of type
        // "0" worth 3 points and scored 3.
        database.answeredQuestion("RE25", "2", "1", "0", 2, 0)
            .answeredQuestion("RE25", "0", "A", "A", 3, 3);
        // Records every file name the window offers and answers with a path that has no extension.
        // documentText reads "答卷.doc", so the window writes the file under that name.
        platform::setFileDialogHandler([this](const platform::FileDialogCall& call) {
            offered << call.fileName;
            return folder.filePath("答卷");
        });
    }
    // Clears the handler so that no later test calls a lambda holding this destroyed fixture.
    ~ResultExports() override { platform::setFileDialogHandler({}); }

    QString documentText() const
    {
        QFile file(folder.filePath("答卷.doc"));
        // Returns an empty string when no document was written, so the text checks fail instead of
        // crashing.
        return file.open(QIODevice::ReadOnly) ? rtftest::readRtf(file.readAll()).text : QString();
    }

    Seams seams;
    exporttest::ExportSeams exports;
    Fixture database;
    QTemporaryDir folder;
    QStringList offered;
};

TEST_F(ResultExports, TheScoreListExportsEveryRecordOfItsSearch)
{
    TchengjiManager window;
    widgettest::openWindow(
        window,
        {.Conn = &database.connection(), .RootUnitNo = "10", .PageRows = 10, .UnitTreeMode = 1},
        {1100, 560});
    // The page shows only 10 rows, yet the workbook holds all 25 records of the search.
    widgettest::click(window.ui().Image9); // today's results
    ASSERT_EQ(window.ui().ListView1->topLevelItemCount(), 10);
    widgettest::click(window.ui().Image11);

    const QString path = exports.path("tmp.xlsx");
    ASSERT_EQ(exports.opened(), QStringList{path});
    const auto cells = exporttest::sheetCells(path);
    // Row 1 of the sheet is the header. Rows 2 to 26 carry the records, highest score first, and
    // row 27 is empty. The duration 01:00:00 is the end time minus the start time.
    EXPECT_EQ(exporttest::sheetRow(cells, 2, 9),
              (QStringList{"1", "安规普考", "变电安规", "人员E25", "一分部", "2026-03-10 09:00:00",
                           "01:00:00", "85", "及格"}));
    EXPECT_EQ(exporttest::sheetRow(cells, 26, 9)[3], "人员E01");
    EXPECT_EQ(exporttest::sheetRow(cells, 27, 9)[0], "");
}

TEST_F(ResultExports, AnEmptyScoreListExportsNothing)
{
    TchengjiManager window;
    widgettest::openWindow(
        window,
        {.Conn = &database.connection(), .RootUnitNo = "10", .PageRows = 10, .UnitTreeMode = 1},
        {1100, 560});
    // Moving both dates to the next day makes the search match no result.
    window.ui().DateTimePicker1->setDate(kDay.addDays(1));
    window.ui().DateTimePicker2->setDate(kDay.addDays(1));
    widgettest::click(window.ui().Image9);
    ASSERT_EQ(window.ui().ListView1->topLevelItemCount(), 0);
    widgettest::click(window.ui().Image11);
    // With nothing to export, no workbook is opened or written.
    EXPECT_TRUE(exports.opened().isEmpty());
    EXPECT_FALSE(QFile::exists(exports.path("tmp.xlsx")));
}

TEST_F(ResultExports, ADoubleClickExportsTheRowsAnsweredPaper)
{
    TchengjiManager window;
    widgettest::openWindow(
        window,
        {.Conn = &database.connection(), .RootUnitNo = "10", .PageRows = 10, .UnitTreeMode = 1},
        {1100, 560});
    // Answers "no" to the next question box. The document is then written but not opened, as the
    // empty opened list shows.
    seams.answerNext(platform::IDNO);
    widgettest::doubleClickRow(window.ui().ListView1, 0);

    // The offered file name is the paper title plus ".doc".
    EXPECT_EQ(offered, QStringList{"变电安规.doc"});
    const QString text = documentText();
    EXPECT_TRUE(text.startsWith("变电安规\n\n单位：一分部    姓名：人员E25     成绩：85\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("一、单选题  共1题，共3分，得3分")) << text.toStdString();
    // Type "2" answers read as (错误), and the question's points and score follow it.
    EXPECT_TRUE(text.contains("2,(错误)  [2分] [得0分]")) << text.toStdString();
    EXPECT_TRUE(exports.opened().isEmpty());
}

// The own-scores window takes the person's name and unit from its open options and not from the
// database. That is why the header reads "人员25", while the stored name is "人员E25".
TEST_F(ResultExports, TheOwnScoresExportTheSelectedRowWithTheLearnersNames)
{
    TGerenChengjiManager window;
    widgettest::openWindow(window,
                           {.Conn = &database.connection(),
                            .EmpName = "人员25",
                            .EmpNo = "E25",
                            .UnitName = "一分部",
                            .PageRows = 5},
                           {900, 520});
    // Without a selected row, Image1 offers no file.
    widgettest::click(window.ui().Image1); // no row selected
    EXPECT_TRUE(offered.isEmpty());

    widgettest::clickRow(window.ui().ListView1, 0);
    seams.answerNext(platform::IDNO);
    widgettest::click(window.ui().Image1);
    EXPECT_EQ(offered, QStringList{"变电安规.doc"});
    EXPECT_TRUE(
        documentText().startsWith("变电安规\n\n单位：一分部     姓名：人员25     成绩：85\n"))
        << documentText().toStdString();
}

} // namespace
