// The workbook writer: cell names, a real .xlsx whose cells are all strings, the start seam, and
// saves that fail without leaving a file behind.
#include "platform/core/office/WorkbookWriter.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using office::WorkbookWriter;

// Hidden entries are included, so any temporary file left behind by a save is counted.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

using filetest::readFile;

// One member of the zip, through unzip.
QByteArray zipMember(const QString& path, const QString& member)
{
    // unzip -p writes the member to standard output. On a timeout or a non-zero exit the result is
    // empty, so a missing member makes the contains checks that follow fail.
    QProcess unzip;
    unzip.start("unzip", {"-p", path, member});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

TEST(WorkbookWriter, CellNames)
{
    struct Case {
        QString name;
        std::optional<std::pair<int, int>> position;
    };
    // Positions are zero-based (row, column): "I11" gives row 10, column 8, and "AB12" gives row
    // 11, column 27. Letters may be lower case. The largest cell is XFD1048576, and names are
    // rejected for a zero row, a leading zero, a column past XFD, a row past 1048576, four
    // letters, trailing letters, spaces or non-ASCII letters.
    const QList<Case> cases = {
        {"A1", std::pair(0, 0)},     {"I11", std::pair(10, 8)},
        {"Z9", std::pair(8, 25)},    {"AA1", std::pair(0, 26)},
        {"AB12", std::pair(11, 27)}, {"xfd1048576", std::pair(1048575, 16383)},
        {"", std::nullopt},          {"A", std::nullopt},
        {"12", std::nullopt},        {"A0", std::nullopt},
        {"A01", std::nullopt},       {"XFE1", std::nullopt},
        {"A1048577", std::nullopt},  {"A99999999999", std::nullopt},
        {"AAAA1", std::nullopt},     {"A1B", std::nullopt},
        {" A1", std::nullopt},       {"甲1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkbookWriter::cellPosition(c.name), c.position) << c.name.toStdString();

    auto writer = WorkbookWriter::start();
    ASSERT_TRUE(writer);
    // A name that cellPosition rejects makes setCell throw. "b2" and "B2" name the same cell, so
    // the second write replaces the first, and a cell never set reads as empty text.
    EXPECT_THROW(writer->setCell("A0", "x"), std::invalid_argument);
    writer->setCell("b2", "first");
    writer->setCell("B2", "second");
    EXPECT_EQ(writer->cell("B2"), "second");
    EXPECT_EQ(writer->cell("C3"), "");
}

TEST(WorkbookWriter, StartCanBeMadeToFail)
{
    // The flag is global, so it is switched back at once, or every later start() in the test
    // program would fail.
    office::setWorkbookWriterStartFailsForTesting(true);
    EXPECT_FALSE(WorkbookWriter::start());
    office::setWorkbookWriterStartFailsForTesting(false);
    EXPECT_TRUE(WorkbookWriter::start());
}

TEST(WorkbookWriter, SavesAnXlsxWhoseCellsAreStrings)
{
    if (QStandardPaths::findExecutable("unzip").isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    QTemporaryDir folder;
    const QString path = folder.filePath("tmp.xlsx");
    // An earlier file is placed at the target to show that save replaces it and leaves no second
    // file.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier export");
    old.close();

    auto writer = WorkbookWriter::start();
    ASSERT_TRUE(writer);
    const QStringList titles = {"编号", "计划名称", "及格率", "平均分数"};
    // "0072.50" and "66.67%" look like numbers, so reading them back unchanged from the shared
    // strings shows that no conversion took place.
    const QStringList values = {"1", "2024年安规考试", "66.67%", "0072.50"};
    for (int column = 0; column < titles.size(); ++column) {
        writer->setCell(QChar('A' + column) + QString("1"), titles[column]);
        writer->setCell(QChar('A' + column) + QString("2"), values[column]);
    }
    // Text that looks like a formula, with XML special characters, must be stored XML-escaped as a
    // shared string and never as a formula.
    writer->setCell("AB12", "=1+1 <&>");
    ASSERT_TRUE(writer->save(path));

    EXPECT_TRUE(readFile(path).startsWith("PK\x03\x04"));
    EXPECT_EQ(entries(folder.path()), QStringList{"tmp.xlsx"});
    const QString strings = QString::fromUtf8(zipMember(path, "xl/sharedStrings.xml"));
    for (const QString& text : titles + values)
        EXPECT_TRUE(strings.contains("<t>" + text + "</t>")) << text.toStdString();
    EXPECT_TRUE(strings.contains("<t>=1+1 &lt;&amp;&gt;</t>"));

    const QString sheet = QString::fromUtf8(zipMember(path, "xl/worksheets/sheet1.xml"));
    for (const char* cell : {"A1", "D1", "A2", "C2", "D2", "AB12"})
        EXPECT_TRUE(sheet.contains(QString("<c r=\"%1\" t=\"s\">").arg(cell))) << cell;
    // Four titles plus four values plus AB12 make nine cells, each marked t="s" for a shared
    // string.
    EXPECT_EQ(sheet.count("<c "), 9);
    EXPECT_FALSE(sheet.contains("<f>"));
}

TEST(WorkbookWriter, FailedSaveLeavesNoFile)
{
    QTemporaryDir folder;
    QFile plainFile(folder.filePath("file"));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.xlsx"));

    auto writer = WorkbookWriter::start();
    ASSERT_TRUE(writer);
    writer->setCell("A1", "编号");
    // The four paths are the same kinds of failure as in the document test: a missing parent, a
    // parent that is a file, a folder as target, and an empty path.
    for (const QString& path :
         {folder.filePath("missing/tmp.xlsx"), folder.filePath("file/tmp.xlsx"),
          folder.filePath("folder.xlsx"), QString()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(writer->save(path));
    }
    EXPECT_EQ(entries(folder.path()), (QStringList{"file", "folder.xlsx"}));
    EXPECT_TRUE(entries(folder.filePath("folder.xlsx")).isEmpty());
}

// A cell holds at most 32767 UTF-16 code units. 32765 'a' + pair + "b" is 32768 units, and cutting
// at 32767 keeps the pair. 32766 'a' + pair is also 32768, but a cut at 32767 would split the
// pair, so the whole pair is dropped, leaving 32766. The last case is exactly 32767 units, and its
// UTF-8 is far longer, so the limit counts code units, not bytes.
TEST(WorkbookWriter, TextTooLongForACellIsCutToWhatTheCellHolds)
{
    if (QStandardPaths::findExecutable("unzip").isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two code units
    struct Case {
        QString text;
        QString cell;
    };
    const QList<Case> cases = {
        {QString(32767, QChar(u'长')), QString(32767, QChar(u'长'))},
        {QString(40000, QChar(u'长')), QString(32767, QChar(u'长'))},
        {QString(32765, 'a') + pair + "b", QString(32765, 'a') + pair},
        {QString(32766, 'a') + pair, QString(32766, 'a')},
        {QString(16383, QChar(u'长')) + QString(16384, 'a'),
         QString(16383, QChar(u'长')) + QString(16384, 'a')},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath("tmp1.xlsx");
    // Each case saves to the same path, so every save after the first also replaces a file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        auto writer = WorkbookWriter::start();
        ASSERT_TRUE(writer);
        writer->setCell("A1", "编号");
        writer->setCell("B2", c.text);
        EXPECT_EQ(writer->cell("B2"), c.cell);
        ASSERT_TRUE(writer->save(path));
        const QString strings = QString::fromUtf8(zipMember(path, "xl/sharedStrings.xml"));
        EXPECT_TRUE(strings.contains("<t>" + c.cell + "</t>"));
        EXPECT_EQ(entries(folder.path()), QStringList{"tmp1.xlsx"});
    }
}

} // namespace
