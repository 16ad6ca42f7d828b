// Reading a workbook through a reader process that answers well, answers garbage, crashes, hangs
// or floods: only a well-formed answer of a reader that ended by itself gives cells.
#include "platform/core/Process.h"
#include "platform/core/office/ReaderFrames.h"
#include "platform/core/office/Workbook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace office;

// Writes value little-endian in size bytes: number(258, 2) gives 0x02 0x01, and bits above size
// bytes are dropped.
QByteArray number(quint64 value, int size)
{
    QByteArray bytes;
    for (int index = 0; index < size; ++index)
        bytes.append(char((value >> (8 * index)) & 0xFF));
    return bytes;
}

// A frame is one kind byte, a 4-byte row, a 2-byte column and a 4-byte payload length, an 11-byte
// header in all, followed by the payload.
QByteArray frame(char kind, quint64 row, quint64 column, const QByteArray& payload = {})
{
    return char(kind) + number(row, 4) + number(column, 2) + number(quint64(payload.size()), 4) +
           payload;
}

// For the sheet frame, the row and column fields carry the sheet's row and column counts.
QByteArray sheet(quint64 rows, quint64 columns)
{
    return frame(frames::Sheet, rows, columns);
}
QByteArray text(quint64 row, quint64 column, const QString& value)
{
    return frame(frames::Text, row, column, value.toUtf8());
}
QByteArray integer(quint64 row, quint64 column, qint32 value)
{
    // The payload is the value's 32-bit two's complement, so -7 becomes 0xF9 0xFF 0xFF 0xFF.
    return frame(frames::Integer, row, column, number(quint32(value), 4));
}
QByteArray real(quint64 row, quint64 column, double value)
{
    // memcpy copies the double's IEEE 754 bits unchanged into an integer, and they are then
    // written as 8 little-endian bytes.
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return frame(frames::Real, row, column, number(bits, 8));
}
const QByteArray end = frame(frames::End, 0, 0);

class WorkbookReader : public ::testing::Test {
protected:
    // Every test in the fixture runs the fake reader with a limit of 2000, and the destructor
    // passes an empty setting so that later tests use the default reader again.
    WorkbookReader() { setReaderProgramForTesting({QStringLiteral(FAKE_WORKBOOK_READER), 2000}); }
    ~WorkbookReader() override { setReaderProgramForTesting({}); }

    // A file for the fake reader: the answer it writes, or what it is to do.
    QString file(const QByteArray& content)
    {
        // The counter gives each call a new file name inside the one temporary folder.
        const QString path = folder.filePath(QStringLiteral("book%1.xls").arg(++files));
        QFile out(path);
        // A failed open or a short write throws, so a test never runs against a partial file.
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
            throw std::runtime_error("cannot write the test file");
        return path;
    }

    QTemporaryDir folder;
    int files = 0;
};

TEST_F(WorkbookReader, AWellFormedAnswerGivesItsCellsAndStopsAtAnUnreadableCell)
{
    // Cells arrive in row-major order: (0,0) text, (0,2) -7, (1,1) 0.1, (1,2) 4.0, then an
    // unreadable cell at (2,1). Cells not sent read as "", 4.0 prints as "4", and the unreadable
    // cell and every cell after it in that order, such as (2,2), throw WorkbookError. Cells
    // outside the 3-by-3 sheet, including a negative row, read as "".
    const Workbook book(file(sheet(3, 3) + text(0, 0, "甲 ") + integer(0, 2, -7) + real(1, 1, 0.1) +
                             real(1, 2, 4.0) + frame(frames::Unreadable, 2, 1) + end));
    EXPECT_EQ(book.cellText(0, 0), "甲 ");
    EXPECT_EQ(book.cellText(0, 1), "");
    EXPECT_EQ(book.cellText(0, 2), "-7");
    EXPECT_EQ(book.cellText(1, 1), "0.1");
    EXPECT_EQ(book.cellText(1, 2), "4");
    EXPECT_EQ(book.cellText(2, 0), "") << "before the unreadable cell";
    EXPECT_THROW(book.cellText(2, 1), WorkbookError);
    EXPECT_THROW(book.cellText(2, 2), WorkbookError);
    EXPECT_EQ(book.cellText(3, 0), "") << "outside the used area";
    EXPECT_EQ(book.cellText(0, 3), "");
    EXPECT_EQ(book.cellText(-1, 0), "");
}

struct BrokenAnswer {
    const char* name;
    QByteArray answer;
};

void PrintTo(const BrokenAnswer& answer, std::ostream* out)
{
    *out << answer.name;
}

class BrokenAnswers : public WorkbookReader, public ::testing::WithParamInterface<BrokenAnswer> {};

TEST_P(BrokenAnswers, AreNoWorkbook)
{
    // Each answer below breaks a single rule of the frame format, and any break rejects the whole
    // answer, with no partial workbook.
    EXPECT_THROW(Workbook{file(GetParam().answer)}, NotAWorkbook);
}

// The cell frame is 12 bytes, an 11-byte header plus "a", so left(7) cuts inside the header and
// left(size - 1) drops the last payload byte.
const QByteArray cell = text(0, 0, "a");

INSTANTIATE_TEST_SUITE_P(
    , BrokenAnswers,
    ::testing::Values(
        BrokenAnswer{"nothing", {}}, BrokenAnswer{"no end", sheet(1, 1) + cell},
        BrokenAnswer{"bytes after the end", sheet(1, 1) + cell + end + "x"},
        BrokenAnswer{"frame after the end", sheet(1, 1) + end + cell},
        BrokenAnswer{"header cut short", sheet(1, 1) + cell.left(7)},
        BrokenAnswer{"payload past the answer", sheet(1, 1) + cell.left(cell.size() - 1)},
        BrokenAnswer{"no sheet first", cell + end},
        BrokenAnswer{"sheet with a payload", frame(frames::Sheet, 1, 1, "x") + end},
        BrokenAnswer{"more rows than a count holds", sheet(0x80000000u, 1) + end},
        BrokenAnswer{"second sheet", sheet(1, 1) + sheet(1, 1) + end},
        BrokenAnswer{"row outside the sheet", sheet(1, 1) + text(1, 0, "a") + end},
        BrokenAnswer{"column outside the sheet", sheet(1, 1) + text(0, 1, "a") + end},
        BrokenAnswer{"cells out of order", sheet(2, 2) + text(1, 0, "a") + text(0, 1, "b") + end},
        BrokenAnswer{"one cell twice", sheet(1, 1) + cell + cell + end},
        BrokenAnswer{"short whole number", sheet(1, 1) + frame(frames::Integer, 0, 0, "abc") + end},
        BrokenAnswer{"short real number", sheet(1, 1) + frame(frames::Real, 0, 0, "abcd") + end},
        BrokenAnswer{"text that is no UTF8",
                     sheet(1, 1) + frame(frames::Text, 0, 0, "\xff\xfe") + end},
        BrokenAnswer{"unknown kind", sheet(1, 1) + frame('Q', 0, 0) + end},
        BrokenAnswer{"cell after an unreadable one",
                     sheet(1, 2) + frame(frames::Unreadable, 0, 0) + text(0, 1, "b") + end},
        BrokenAnswer{"end with a payload", sheet(1, 1) + frame(frames::End, 0, 0, "x")}),
    [](const auto& info) {
        // Spaces become underscores because gtest allows only letters, digits and underscores in
        // test names.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

struct Misbehaviour {
    const char* name;
    QByteArray instruction;
};

void PrintTo(const Misbehaviour& misbehaviour, std::ostream* out)
{
    *out << misbehaviour.name;
}

class Misbehaving : public WorkbookReader, public ::testing::WithParamInterface<Misbehaviour> {};

TEST_P(Misbehaving, ReadersGiveNoWorkbookWithinTheTimeLimit)
{
    // A shorter limit of 500 applies here. The 5000 bound on the elapsed time shows that a hanging
    // or flooding reader is stopped rather than waited for.
    setReaderProgramForTesting({QStringLiteral(FAKE_WORKBOOK_READER), 500});
    const QString path = file(GetParam().instruction);
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(Workbook{path}, NotAWorkbook);
    EXPECT_LT(clock.elapsed(), 5000) << "the reader is stopped at its time limit";
}

INSTANTIATE_TEST_SUITE_P(, Misbehaving,
                         ::testing::Values(Misbehaviour{"crash", "crash"},
                                           Misbehaviour{"crash after a complete answer",
                                                        "crash-after\n" + sheet(1, 1) + cell + end},
                                           Misbehaviour{"hang", "hang"},
                                           Misbehaviour{"flood", "flood"},
                                           Misbehaviour{"not a workbook", "exit 2"},
                                           Misbehaviour{"failure", "exit 1"}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(WorkbookReader, AMissingReaderGivesNoWorkbook)
{
    // The reader program path names a file that does not exist in the temporary folder, so the
    // reader cannot be started at all.
    setReaderProgramForTesting({folder.filePath(QStringLiteral("no-reader")), 2000});
    EXPECT_THROW(Workbook{file(sheet(1, 1) + cell + end)}, NotAWorkbook);
}

TEST_F(WorkbookReader, MissingFilesAndFoldersAreToldApart)
{
    // An empty path and a missing file both give NoWorkbookFile, but a path that exists as a
    // folder gives NotAWorkbook.
    EXPECT_THROW(Workbook{QString()}, NoWorkbookFile);
    EXPECT_THROW(Workbook{folder.filePath(QStringLiteral("nowhere.xls"))}, NoWorkbookFile);
    EXPECT_THROW(Workbook{folder.path()}, NotAWorkbook);
}

TEST(ModuleFolder, IsTheExecutablesFolderWhateverTheTestsProgramFolder)
{
    const QString real = platform::executableFolder();
    QTemporaryDir elsewhere;
    // Even with the seam pointing the executable folder elsewhere, moduleFolder must still give
    // the real folder. The seam is then cleared with an empty value.
    platform::setExecutableFolderForTesting(elsewhere.path());
    EXPECT_EQ(platform::moduleFolder(), real);
    platform::setExecutableFolderForTesting({});
    EXPECT_TRUE(QFileInfo(real).isAbsolute());
}

} // namespace
