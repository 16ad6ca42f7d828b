// The statistics window driven through its widgets: the unit combo, the range, the run with and
// without sub-units, the reversed range, and the export of the rows shown.
#include "results/tongjiM.h"
#include "tests/results/export_support.h"
#include "tests/results/rules/statistics_fixture.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "tests/support/WidgetActions.h"
#include "ui_tongjiM.h"

#include "platform/widgets/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class StatisticsWindow : public ::testing::Test {
protected:
    StatisticsWindow()
    {
        // The clock is set before the window is built so that both date pickers open on this day,
        // which the opening test checks.
        seams.setNow(QDateTime(QDate(2026, 1, 5), QTime(10, 28, 33)));
        window = std::make_unique<TtongjiManager>();
        widgettest::openWindow(*window,
                               {.Conn = &data.connection(), .RootUnitNo = "10", .UnitTreeMode = 1},
                               {1000, 500});
    }

    Ui::TtongjiManager& ui() const { return window->ui(); }

    // Drives one statistics run through the widgets. An index of -1 clears the unit choice. The
    // check box is clicked only when its state differs, because a click flips it and clicking
    // unconditionally would invert the sub-unit setting. Both dates are set before Image9 is
    // clicked to start the run.
    void run(int unitIndex, bool withSubunits, QDate first, QDate last)
    {
        ui().ComboBox1->setCurrentIndex(unitIndex);
        if (ui().CheckBox1->isChecked() != withSubunits)
            widgettest::click(ui().CheckBox1);
        ui().DateTimePicker1->setDate(first);
        ui().DateTimePicker2->setDate(last);
        widgettest::click(ui().Image9);
    }

    // Reads the text of the first nine columns of every top-level row, one column for each of the
    // caption labels COL1 to COL9.
    QList<QStringList> rows() const
    {
        QList<QStringList> texts;
        for (int row = 0; row < ui().ListView1->topLevelItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 9; ++column)
                cells << ui().ListView1->topLevelItem(row)->text(column);
            texts << cells;
        }
        return texts;
    }

    // seams fixes the clock and collects the message boxes shown; exports records the files the
    // window opens and gives their paths.
    Seams seams;
    exporttest::ExportSeams exports;
    statisticstest::StatisticsData data;
    std::unique_ptr<TtongjiManager> window;
};

TEST_F(StatisticsWindow, OpensWithTheUnitsAndTodayAndNoChoice)
{
    EXPECT_EQ(ui().Label2->text(), "成绩统计");
    EXPECT_EQ(ui().CheckBox1->text(), "及下级");
    QStringList captions;
    for (QLabel* label : {ui().COL1, ui().COL2, ui().COL3, ui().COL4, ui().COL5, ui().COL6,
                          ui().COL7, ui().COL8, ui().COL9})
        captions << label->text();
    EXPECT_EQ(captions,
              (QStringList{"计划名称", "| 计划开始时间", "| 计划结束时间", "| 试卷名称",
                           "| 单位名称", "| 应考人数", "| 实考人数", "| 及格率", "| 平均分"}));
    QStringList units;
    for (int index = 0; index < ui().ComboBox1->count(); ++index)
        units << ui().ComboBox1->itemText(index);
    EXPECT_EQ(units,
              (QStringList{"总部", "  : 一分部", "  :  : 一班", "  : 二分部", "  : 三分部"}));
    // At opening no unit is chosen, the list is empty and both dates show the fixed day.
    EXPECT_EQ(ui().ComboBox1->currentIndex(), -1);
    EXPECT_EQ(ui().DateTimePicker1->date(), QDate(2026, 1, 5));
    EXPECT_EQ(ui().DateTimePicker2->date(), QDate(2026, 1, 5));
    EXPECT_EQ(ui().ListView1->topLevelItemCount(), 0);
}

TEST_F(StatisticsWindow, CountsTheChosenUnitUnderItsComboText)
{
    // The plan starts on the first day at 08:00, before the picker's time of day.
    run(1, false, QDate(2026, 1, 5), QDate(2026, 1, 5));
    // The unit column repeats the combo text of the chosen unit with its indent prefix. Two papers
    // in the same plan give two rows with the same plan times.
    EXPECT_EQ(rows(), (QList<QStringList>{{"安规考试", "2026-01-05 08:00", "2026-01-05 12:00",
                                           "甲卷", "  : 一分部", "3", "3", "66.67%", "58.33"},
                                          {"安规考试", "2026-01-05 08:00", "2026-01-05 12:00",
                                           "乙卷", "  : 一分部", "3", "3", "66.67%", "70.00"}}));
    // Column 7 (pass rate) is right-aligned and column 1 (plan start) is centred. Only the
    // horizontal bits are compared.
    EXPECT_EQ(ui().ListView1->topLevelItem(0)->textAlignment(7) & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(ui().ListView1->topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    // No busy cursor is left over after the run, and no message box was raised.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(seams.boxes().isEmpty());
}

TEST_F(StatisticsWindow, WithSubUnitsEachUnitHasItsRow)
{
    // From the root with sub-units, the unit column holds the plain unit name without the combo
    // indent. Units with no results still get a row showing 0.00% and 0.00. The rows come grouped
    // by paper.
    run(0, true, QDate(2026, 1, 5), QDate(2026, 1, 5));
    QStringList units;
    for (const QStringList& row : rows())
        units << row[3] + "/" + row[4] + "/" + row[7] + "/" + row[8];
    EXPECT_EQ(units, (QStringList{"甲卷/总部/0.00%/0.00", "甲卷/一分部/66.67%/58.33",
                                  "甲卷/一班/100.00%/72.50", "甲卷/二分部/0.00%/0.00",
                                  "乙卷/一分部/66.67%/70.00", "乙卷/一班/0.00%/0.00"}));
}

TEST_F(StatisticsWindow, AReversedRangeIsRefusedAndTheRowsStay)
{
    run(1, false, QDate(2026, 1, 5), QDate(2026, 1, 5));
    ASSERT_EQ(rows().size(), 2);
    // Starts the range one day after it ends.
    run(1, false, QDate(2026, 1, 6), QDate(2026, 1, 5));

    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "开始时间不能大于结束时间，请再次输入！");
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[0].flags, platform::MB_OK | platform::MB_ICONERROR);
    // The refused run leaves the two rows of the earlier run in place.
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(StatisticsWindow, WithoutAUnitTheRunEmptiesTheList)
{
    run(1, false, QDate(2026, 1, 5), QDate(2026, 1, 5));
    ASSERT_EQ(rows().size(), 2);
    // A run without a chosen unit clears the list and shows no message.
    run(-1, false, QDate(2026, 1, 5), QDate(2026, 1, 5));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(seams.boxes().isEmpty());
}

TEST_F(StatisticsWindow, ExportsTheRowsShown)
{
    // Exporting before any run opens no file.
    widgettest::click(ui().Image11);
    EXPECT_TRUE(exports.opened().isEmpty());

    run(1, false, QDate(2026, 1, 5), QDate(2026, 1, 5));
    widgettest::click(ui().Image11);
    const QString path = exports.path("tmp1.xlsx");
    ASSERT_EQ(exports.opened(), QStringList{path});
    const auto cells = exporttest::sheetCells(path);
    // The sheet row asked for holds the second list row, led by its serial number 2 and followed
    // by the nine shown columns. The 30 cells are three rows of ten.
    EXPECT_EQ(exporttest::sheetRow(cells, 3, 10),
              (QStringList{"2", "安规考试", "2026-01-05 08:00", "2026-01-05 12:00", "乙卷",
                           "  : 一分部", "3", "3", "66.67%", "70.00"}));
    EXPECT_EQ(cells.size(), 30);
}

} // namespace
