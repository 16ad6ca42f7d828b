// Reading import workbooks: the texts of cells of every kind, the rows up to the first empty
// column-A cell, and what a missing file or a file that is no workbook gives.
#include "platform/core/office/Workbook.h"
#include "shared/widgets/ExcelSheet.h"
#include "tests/organisation/import_support.h"
#include "tests/support/Seams.h"

#include <QFile>
#include <QGuiApplication>

namespace {

using importtest::writeWorkbook;
using workbook::blank;
using workbook::date;

// ReadExcelSheet is mostly called without an owner widget. Seams records any message box it shows.
class WorkbookReading : public ::testing::Test {
protected:
    // Writes the rows to sheet.xls and reads at most cellsPerRow cells from each row.
    QList<QStringList> read(const workbook::Sheet& rows, int cellsPerRow)
    {
        return ReadExcelSheet(nullptr, writeWorkbook(database, "sheet.xls", rows), cellsPerRow);
    }

    Seams seams;
    Fixture database;
};

TEST_F(WorkbookReading, CellsReadAsTheirValuesText)
{
    struct Case {
        const char* what;
        QJsonValue cell;
        QString text;
    };
    // Each case occupies its own column of row 0, so a case's index is its column number.
    const QList<Case> cases{
        {"text", "单位甲", "单位甲"},
        {"trailing blanks kept", "甲 ", "甲 "},
        {"only blanks", "   ", "   "},
        {"small whole number", 12, "12"},
        {"negative whole number", -7, "-7"},
        {"whole number beyond 32 bits", 123456789012.0, "123456789012"},
        {"whole number with a fraction part of zero", 4.0, "4"},
        {"decimal", 3.5, "3.5"},
        {"decimal that binary cannot hold", 0.1, "0.1"},
        {"at most 15 significant digits", 1.0 / 3.0, "0.333333333333333"},
        {"large number", 1e20, "1e+20"},
        {"date", date("2020-03-15"), "2020-03-15"},
        {"formatted empty cell", blank(), ""},
        {"unwritten cell inside the used area", QJsonValue::Null, ""},
    };
    QJsonArray row;
    for (const Case& c : cases)
        row.append(c.cell);
    row.append("end"); // the used area reaches past the unwritten cell
    const QString path = writeWorkbook(database, "cells.xls", {row});

    // office::Workbook is read directly here, and cellText takes zero-based row and column.
    const office::Workbook book(path);
    for (int column = 0; column < cases.size(); ++column) {
        SCOPED_TRACE(cases[column].what);
        EXPECT_EQ(book.cellText(0, column), cases[column].text);
    }
    // Outside the used area, below and to the right.
    EXPECT_EQ(book.cellText(1, 0), "");
    // Five columns past the last written cell still read as empty text.
    EXPECT_EQ(book.cellText(0, int(cases.size()) + 5), "");
}

TEST_F(WorkbookReading, NumbersTakeTheirShortestTextOfAtMostFifteenDigits)
{
    // 1e15 has 16 digits and so takes exponent form, while 123456789.123456789 rounds to 15
    // significant digits. Negative zero reads as "0".
    const QList<std::pair<double, QString>> cases{
        {2.0, "2"},
        {-0.0, "0"},
        {-0.5, "-0.5"},
        {1e15, "1e+15"},
        {999999999999999.0, "999999999999999"},
        {123456789.123456789, "123456789.123457"},
        {0.00001, "1e-05"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(office::numberText(value), text) << value;
}

// Row 2 has an empty column A, so reading stops there and row 4 is never returned. Row 1's empty
// column B gives "".
TEST_F(WorkbookReading, RowsEndAtTheFirstEmptyColumnACell)
{
    const auto rows =
        read({{"一", "x"}, {"二", QJsonValue::Null}, {QJsonValue::Null, "y"}, {"四", "z"}}, 2);
    EXPECT_EQ(rows, (QList<QStringList>{{"一", "x"}, {"二", ""}}));
}

// An empty first cell, whether unwritten or only formatted, yields no rows and no message.
TEST_F(WorkbookReading, AnEmptyFirstCellGivesNoRowsEvenWithLaterRows)
{
    EXPECT_TRUE(read({{QJsonValue::Null, "b"}, {"二"}, {"三"}}, 1).isEmpty());
    EXPECT_TRUE(read({{blank()}, {"二"}}, 1).isEmpty());
    EXPECT_TRUE(seams.boxes().isEmpty());
}

// A cell holding only blanks counts as filled and keeps its blanks.
TEST_F(WorkbookReading, ACellOfBlanksDoesNotEndTheRows)
{
    EXPECT_EQ(read({{"一"}, {"  "}, {"三"}}, 1), (QList<QStringList>{{"一"}, {"  "}, {"三"}}));
}

TEST_F(WorkbookReading, NumberCellsInColumnAAreRowsWithTheirText)
{
    EXPECT_EQ(read({{101, 2.5}, {"乙", 7}}, 2), (QList<QStringList>{{"101", "2.5"}, {"乙", "7"}}));
}

// The second sheet's rows are ignored.
TEST_F(WorkbookReading, OnlyTheFirstSheetIsRead)
{
    const QString path = database.folder() + "sheets.xls";
    workbook::write(path, {{{"甲"}}, {{"乙"}, {"丙"}}});
    EXPECT_EQ(ReadExcelSheet(nullptr, path, 1), (QList<QStringList>{{"甲"}}));
}

// 26 cells per row covers columns A through Z.
TEST_F(WorkbookReading, TwentySixCellsPerRowReachColumnZ)
{
    QJsonArray row;
    QStringList expected;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        row.append(QString(QChar(letter)));
        expected << QString(QChar(letter));
    }
    EXPECT_EQ(read({row}, 26), (QList<QStringList>{expected}));
}

TEST_F(WorkbookReading, AFileThatIsNoWorkbookGivesTheMessageUnderTheArrowCursor)
{
    const QString path = database.folder() + "notes.xls";
    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("单位名称\n一部\n");
    text.close();

    // Constructing a Workbook from plain text throws NotAWorkbook. ReadExcelSheet turns that into
    // the message.
    EXPECT_THROW(office::Workbook{path}, office::NotAWorkbook);

    // This starts true, so the final check also fails if no message box is ever shown.
    bool hourglassAtMessage = true;
    platform::setMessageBoxHandler([&](const platform::MessageBoxCall&) {
        hourglassAtMessage = QGuiApplication::overrideCursor() != nullptr;
        return int(platform::IDOK);
    });
    QWidget owner;
    const auto rows = ReadExcelSheet(&owner, path, 1);
    // The handler is removed right after the read so it does not stay installed.
    platform::setMessageBoxHandler({});
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_FALSE(hourglassAtMessage);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A zero-byte file gives one warning box with an OK button, owned by the passed widget.
TEST_F(WorkbookReading, TheMessageNamesTheMissingSpreadsheetProgram)
{
    const QString path = database.folder() + "empty.xls";
    QFile(path).open(QIODevice::WriteOnly);
    QWidget owner;
    EXPECT_TRUE(ReadExcelSheet(&owner, path, 1).isEmpty());
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "机器中没有安装Excel，该功能无法使用！");
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[0].flags, platform::MB_OK | platform::MB_ICONWARNING);
    EXPECT_EQ(seams.boxes()[0].owner, &owner);
}

// A missing file throws NoWorkbookFile, and ReadExcelSheet returns no rows for it or for an empty
// path. No message appears and no override cursor is left.
TEST_F(WorkbookReading, AMissingOrEmptyPathEndsWithoutAMessage)
{
    const QString missing = database.folder() + "nowhere.xls";
    EXPECT_THROW(office::Workbook{missing}, office::NoWorkbookFile);
    EXPECT_TRUE(ReadExcelSheet(nullptr, missing, 1).isEmpty());
    EXPECT_TRUE(ReadExcelSheet(nullptr, QString(), 1).isEmpty());
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
