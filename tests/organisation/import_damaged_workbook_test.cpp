// Damaged workbooks in the real import windows: each is "not a workbook" with its message, the
// window and the program live on, and the reader is found beside the program whatever PATH and
// the program folder say.
#include "organisation/impEmpM.h"
#include "organisation/impUnitM.h"
#include "tests/organisation/import_support.h"
#include "tests/support/Seams.h"
#include "ui_impEmpM.h"
#include "ui_impUnitM.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <random>

namespace {

using namespace importtest;

// The message the tests expect for any file the reader refuses, including damaged workbooks.
const QString kExcelMissing = QStringLiteral("机器中没有安装Excel，该功能无法使用！");

// PEMZ_WORKBOOK_FIXTURES is a string literal, joined with "/" by literal concatenation.
QString fixtureWorkbook(const char* name)
{
    return QStringLiteral(PEMZ_WORKBOOK_FIXTURES "/") + QLatin1String(name);
}

class DamagedWorkbook : public ::testing::Test {
protected:
    // Every test has unit 1010, used as the parent unit and the target unit.
    void SetUp() override { database.unit("1010", "总部"); }

    // The file, connection and unit are set before show(), because showing is when the window
    // reads the workbook.
    std::unique_ptr<TimpUnit> openUnitImport(const QString& path)
    {
        auto window = std::make_unique<TimpUnit>();
        window->ImportFile = path;
        window->Conn = &database.connection();
        window->ParentUnitNo = "1010";
        window->show();
        return window;
    }

    std::unique_ptr<TimpEmp> openPersonImport(const QString& path)
    {
        auto window = std::make_unique<TimpEmp>();
        window->ImportFile = path;
        window->Conn = &database.connection();
        window->TargetUnitNo = "1010";
        window->show();
        return window;
    }

    Seams seams;
    Fixture database;
};

class DamagedFixture : public DamagedWorkbook, public ::testing::WithParamInterface<const char*> {};

// Each import window shows one message, lists nothing and stays open. The person import's OK still
// closes it and reports ImportChanged 1. A valid workbook read next lists its rows and adds no
// box, so the count stays at 2.
TEST_P(DamagedFixture, IsNoWorkbookInBothImportsAndTheNextWorkbookReads)
{
    const QString damaged = fixtureWorkbook(GetParam());
    ASSERT_TRUE(QFile::exists(damaged));

    auto units = openUnitImport(damaged);
    EXPECT_EQ(seams.boxTexts(), QStringList{kExcelMissing});
    EXPECT_EQ(units->ui().ListView1->topLevelItemCount(), 0);
    EXPECT_TRUE(units->isVisible());

    auto people = openPersonImport(damaged);
    EXPECT_EQ(seams.boxTexts(), (QStringList{kExcelMissing, kExcelMissing}));
    EXPECT_EQ(people->ui().ListView1->topLevelItemCount(), 0);
    click(people->ui().Image1);
    EXPECT_FALSE(people->isVisible());
    EXPECT_EQ(people->ImportChanged, 1);

    auto next = openUnitImport(writeWorkbook(database, "units.xls", {{"安全科"}, {"生产科"}}));
    EXPECT_EQ(column(next->ui().ListView1, 1), (QStringList{"安全科", "生产科"}));
    EXPECT_EQ(seams.boxes().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(, DamagedFixture,
                         ::testing::Values("segv-destroy_cell.xls", "stack-overread-dir-entry.xls"),
                         [](const auto& info) {
                             // Characters other than letters and digits become underscores, which
                             // gtest's name rules require. For example, "segv-destroy_cell.xls"
                             // becomes "segv_destroy_cell_xls".
                             std::string name = info.param;
                             for (char& character : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(character)))
                                     character = '_';
                             }
                             return name;
                         });

// Byte mutations of a small workbook: every one is either read or refused with the message, and
// one unit import window survives them all. It starts the workbook reader for each mutation.
class DamagedWorkbookSlow : public DamagedWorkbook {};

// Runs 300 mutations of 1 to 4 random bytes against one window. Each mutation is either read
// without a box, or refused with exactly one box and an empty list. Both outcomes must occur at
// least once, so the mutations reach both paths.
TEST_F(DamagedWorkbookSlow, TheImportWindowSurvivesEveryMutationOfASmallWorkbook)
{
    QFile original(writeWorkbook(database, "original.xls", {{"安全科", 1}, {"生产科", 2.5}, {3}}));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    ASSERT_GT(bytes.size(), 0);

    std::mt19937 random(11); // fixed: a failing mutation comes back on the next run
    // Both bounds are inclusive, so positions run from 0 to size - 1 and byte values from 0 to
    // 255.
    std::uniform_int_distribution<qsizetype> position(0, bytes.size() - 1);
    std::uniform_int_distribution<int> value(0, 255);
    std::uniform_int_distribution<int> changes(1, 4);
    const QString path = database.folder() + "mutated.xls";
    auto window = openUnitImport(path);
    int read = 0;
    int refused = 0;
    for (int mutation = 0; mutation < 300; ++mutation) {
        QByteArray mutated = bytes;
        // A position may be drawn twice, and a drawn value may equal the original byte, so fewer
        // bytes than the count may actually change.
        for (int change = changes(random); change > 0; --change)
            mutated[position(random)] = char(value(random));
        QFile file(path);
        // Truncate removes the previous mutation's bytes.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(mutated), mutated.size());
        file.close();

        // Each showing reads the workbook afresh.
        const qsizetype boxesBefore = seams.boxes().size();
        window->hide();
        window->show();
        SCOPED_TRACE(mutation);
        ASSERT_TRUE(window->isVisible());
        // The box list accumulates across iterations, so only the boxes added by this showing are
        // counted.
        const qsizetype boxes = seams.boxes().size() - boxesBefore;
        if (boxes == 0) {
            ++read;
        } else {
            ++refused;
            ASSERT_EQ(boxes, 1);
            EXPECT_EQ(seams.boxes().last().text, kExcelMissing);
            EXPECT_EQ(window->ui().ListView1->topLevelItemCount(), 0);
        }
    }
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

// PATH and the seams' program folder both point at an empty temporary folder while the window
// reads. The rows still list and no box appears, so the reader is not looked up in either place.
// PATH is restored before the checks, so a failing check cannot leave it changed.
TEST_F(DamagedWorkbook, TheReaderIsStartedBesideTheProgramNeverFromPath)
{
    QTemporaryDir elsewhere;
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(elsewhere.path()));
    seams.setProgramFolder(elsewhere.path());
    auto window = openUnitImport(writeWorkbook(database, "units.xls", {{"安全科"}}));
    qputenv("PATH", savedPath);
    EXPECT_EQ(column(window->ui().ListView1, 1), QStringList{"安全科"});
    EXPECT_TRUE(seams.boxes().isEmpty());
}

} // namespace
