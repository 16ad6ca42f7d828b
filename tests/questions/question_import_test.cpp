// The question import through the question list's 导入: the stored rows of the nine types, the
// name and text conversions, rows left out, the ends of the sheet, a file that is no workbook, and
// a failing insert or lookup.
#include "platform/widgets/FileDialog.h"
#include "questions/ImportQuestions.h"
#include "questions/shitiM.h"
#include "tests/questions/question_bank_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "tools/workbook/WorkbookFile.h"
#include "ui_shitiM.h"

#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

using namespace banktest;

// The columns of 试题 in the order of the workbook's columns A to Z, then 作者.
const QString kStoredColumns =
    QStringLiteral("类型,书本编号,条目编号,内容,答案,难度,K0,K1,K2,K3,K4,K5,K6,K7,K8,K9,"
                   "p0,p1,p2,p3,p4,p5,p6,p7,p8,p9,作者");

// A stored row as the texts of kStoredColumns; `stored` fills what a case leaves out with "".
QStringList storedRow(QStringList firstColumns)
{
    // Pads to 27 texts, one for each name in kStoredColumns (six named columns, K0 to K9, p0 to p9
    // and 作者). A case that gives only 类型 then equals a stored row whose other columns read as
    // empty text.
    while (firstColumns.size() < 27)
        firstColumns << QString();
    return firstColumns;
}

// Each test gets a fresh database holding the library plus book B3 and entry E4. Pressing 导入
// reaches the replaced file dialog handler instead of a real dialog.
class QuestionImport : public ::testing::Test {
protected:
    QuestionImport()
    {
        addLibrary(database);
        // The quote in the book name and in the entry title lets NamesAndTextsAreConverted check
        // that such names are still found, mapping 张'规程 and 引号' to B3 and E4.
        database.studyBook("B3", "张'规程", 2).studyEntry("E4", "B3", "引号'条款");
        // The handler captures this, so the destructor clears it; otherwise a later test's dialog
        // would call into a destroyed fixture.
        platform::setFileDialogHandler([this](const platform::FileDialogCall& call) {
            dialogs << call;
            // chosenFile is read at each call, not when the handler is set, so a test may set it
            // just before pressing. An empty QString stands for no file chosen.
            return chosenFile;
        });
    }
    ~QuestionImport() override { platform::setFileDialogHandler({}); }

    QString workbookOf(const workbook::Sheet& rows)
    {
        // Every call writes the same file name, so a second import in one test, as in the loop of
        // AnEmptyFirstCellImportsNothing, replaces the earlier workbook.
        const QString path = database.folder() + "questions.xls";
        workbook::write(path, {rows});
        return path;
    }

    // The question list as an administrator sees it, at its designed size.
    std::unique_ptr<TshitiManager> openList()
    {
        auto window = std::make_unique<TshitiManager>();
        widgettest::openWindow(*window, administrator(database), {913, 543});
        return window;
    }

    // Presses 导入 in a new question list; the open dialog chooses `path`.
    void importFile(const QString& path)
    {
        // The window lives only until this function returns, so callers can check the stored rows,
        // boxes and dialog calls but not the list.
        chosenFile = path;
        auto window = openList();
        click(window->ui().Image23);
    }

    void import(const workbook::Sheet& rows) { importFile(workbookOf(rows)); }

    // Every question, oldest key first.
    QList<QStringList> questions()
    {
        // The columns come in kStoredColumns order so each row lines up with storedRow. Ordering
        // by ID makes row N the question from sheet row N, since keys follow the sheet's order.
        db::Query query(database.connection(),
                        "select " + kStoredColumns + " from 试题 order by ID");
        QList<QStringList> rows;
        while (query.next()) {
            QStringList row;
            // Every column is read as text, so a number cell is compared by its text, e.g. 30 as
            // "30".
            for (int column = 0; column < query.columnCount(); ++column)
                row << query.text(column);
            rows << row;
        }
        return rows;
    }

    QStringList keys() { return stored(database, "select ID from 试题 order by ID"); }

    // seams records message boxes shown by the code under test; dialogs records every file dialog
    // call with its kind, owner and filter.
    Seams seams;
    Fixture database;
    QString chosenFile;
    QList<platform::FileDialogCall> dialogs;
};

TEST_F(QuestionImport, RowsOfTheNineTypesAreStoredWithoutReloadingTheList)
{
    // An existing question shows that importing leaves the list's current page as it was.
    database.question({"Q00", "0", "A1", "已有的题", "", "", "0"});
    const QStringList typeNames = {"单选题",     "多选题", "判断题", "改错题",    "填空题",
                                   "名词解释题", "简答题", "问答题", "案例分析题"};
    const QStringList answers = {"A",    "A,C",  "1",    "改为合上", "甲;乙",
                                 "解释", "简答", "问答", "分析"};
    workbook::Sheet sheet;
    QList<QStringList> expected;
    // The loop index is both the position in typeNames and the stored 类型. For example, type 3
    // reads "改错题" and stores "3". 变电安全规程 and 倒闸 resolve to B1 and E2, and 一般 to "1".
    for (int type = 0; type < 9; ++type) {
        const QString text = QStringLiteral("第%1题").arg(type);
        QJsonArray row{typeNames[type], "变电安全规程", "倒闸", text, answers[type], "一般"};
        QStringList stored{QString::number(type), "B1", "E2", text, answers[type], "1"};
        for (int keyword = 0; keyword < 10; ++keyword) {
            row.append(QStringLiteral("关键词%1").arg(keyword));
            stored << QStringLiteral("关键词%1").arg(keyword);
        }
        for (int share = 0; share < 10; ++share) {
            // Shares 0, 10, …, 90 are written as numbers and must come back as the texts "0" to
            // "90".
            row.append(share * 10); // a number cell
            stored << QString::number(share * 10);
        }
        sheet << row;
        expected << storedRow(stored);
    }
    // The same row twice gives two questions.
    sheet << sheet.last();
    expected << expected.last();
    chosenFile = workbookOf(sheet);

    auto window = openList();
    const auto& ui = window->ui();
    ASSERT_EQ(window->PageKeys, QStringList{"Q00"});
    click(ui.Image23);

    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, platform::FileDialogCall::Open);
    EXPECT_EQ(dialogs[0].owner, window.get());
    EXPECT_EQ(dialogs[0].filter, "*.xls");
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Deleting Q00 leaves only the imported keys, so their count, length and order can be checked
    // alone.
    database.connection().execute("delete from 试题 where ID = 'Q00'");
    const QStringList newKeys = keys();
    ASSERT_EQ(newKeys.size(), 10);
    for (const QString& key : newKeys)
        EXPECT_EQ(key.size(), 18) << key.toStdString();
    // Ten distinct keys means the two identical sheet rows still received different keys.
    EXPECT_EQ(QSet<QString>(newKeys.begin(), newKeys.end()).size(), 10);
    // Keys follow the sheet's order; no author.
    EXPECT_EQ(questions(), expected);

    // The list shows them at its next load only.
    EXPECT_EQ(window->PageKeys, QStringList{"Q00"});
    // Only after Image10 does the page change: it shows the first new key. Image18 then shows the
    // last two in reverse order.
    click(ui.Image10);
    EXPECT_EQ(window->PageKeys, QStringList({newKeys[0]}));
    click(ui.Image18);
    EXPECT_EQ(window->PageKeys, QStringList({newKeys[9], newKeys[8]}));
}

TEST_F(QuestionImport, NamesAndTextsAreConverted)
{
    struct Case {
        const char* what;
        QJsonArray row;      // A to F, more where given
        QStringList columns; // 类型 … 难度, more where given
    };
    // In the trailing-blank case, "判断题 " trimmed gives type 2 and "安全 " finds E1 in B1. " c14 \t"
    // keeps its leading blank and stores " c14".
    const QList<Case> cases{
        {"the list's name of type 5", {"名词解释", "", "", "c1"}, {"5", "", "", "c1"}},
        {"the list's name of type 8", {"案例分析", "", "", "c2"}, {"8", "", "", "c2"}},
        {"the workbook's difficulty names",
         {"单选题", "", "", "c3", "A", "困难"},
         {"0", "", "", "c3", "A", "2"}},
        {"the list's difficulty name",
         {"单选题", "", "", "c4", "", "复杂"},
         {"0", "", "", "c4", "", "2"}},
        {"an unknown difficulty stays",
         {"单选题", "", "", "c5", "", "很难"},
         {"0", "", "", "c5", "", "很难"}},
        {"easy and normal", {"单选题", "", "", "c6", "", "简单"}, {"0", "", "", "c6", "", "0"}},
        {"normal", {"单选题", "", "", "c7", "", "一般"}, {"0", "", "", "c7", "", "1"}},
        {"a book's name and an entry title with quotes",
         {"单选题", "张'规程", "引号'", "c8"},
         {"0", "B3", "E4", "c8"}},
        {"a book's name is matched whole", {"单选题", "变电安全", "", "c9"}, {"0", "", "", "c9"}},
        {"an empty entry text takes the book's first entry",
         {"单选题", "配电安全规程", "", "c10"},
         {"0", "B2", "E9", "c10"}},
        {"% in the entry text matches any text",
         {"单选题", "变电安全规程", "%总则", "c11"},
         {"0", "B1", "E1", "c11"}},
        {"_ in the entry text matches one character",
         {"单选题", "变电安全规程", "_闸", "c12"},
         {"0", "B1", "E2", "c12"}},
        {"an entry of another book is not found",
         {"单选题", "配电安全规程", "安全总则", "c13"},
         {"0", "B2", "", "c13"}},
        {"trailing blanks go before the conversions, leading blanks stay",
         {"判断题 ", "变电安全规程  ", "安全 ", " c14 \t", "1 ", "一般 "},
         {"2", "B1", "E1", " c14", "1", "1"}},
        {"numbers give their text",
         {"填空题", "", "", "c15", 12, 1, 2.5, "", "", "", "", "", "", "", "", "", 30},
         {"4", "", "", "c15", "12", "1", "2.5", "", "", "", "", "", "", "", "", "", "30"}},
    };
    // Each case is one sheet row, so rows[index] belongs to cases[index] because keys follow the
    // sheet's order.
    workbook::Sheet sheet;
    for (const Case& c : cases)
        sheet << c.row;
    import(sheet);

    const QList<QStringList> rows = questions();
    ASSERT_EQ(rows.size(), cases.size());
    for (int index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(cases[index].what);
        EXPECT_EQ(rows[index], storedRow(cases[index].columns));
    }
    EXPECT_TRUE(seams.boxes().isEmpty());
}

// The header row and the all-blank type are skipped like any unknown type. A row holding only
// "单选题" is still stored as type 0 with every other column empty.
TEST_F(QuestionImport, RowsOfNoKnownTypeAreLeftOutOfANarrowSheet)
{
    import({{"类型", "书本", "条目", "内容", "答案", "难度"},
            {"选择题", "", "", "unknown type"},
            {"   ", "", "", "blank type"},
            {"简答题", "变电安全规程", "安全", "简述", "答"},
            { "单选题" }});
    EXPECT_EQ(questions(),
              QList<QStringList>({storedRow({"6", "B1", "E1", "简述", "答"}), storedRow({"0"})}));
    EXPECT_TRUE(seams.boxes().isEmpty());
}

TEST_F(QuestionImport, AnEmptyFirstCellImportsNothing)
{
    // The same empty first cell is given as null, as a blank cell and as "". In each form the
    // valid row after it is never stored, so reading stops at that row.
    for (const QJsonValue& first :
         {QJsonValue(QJsonValue::Null), workbook::blank(), QJsonValue("")}) {
        import({{first, "变电安全规程", "", "a"}, { "单选题", "", "", "b" }});
        EXPECT_TRUE(questions().isEmpty());
    }
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(QuestionImport, NoFileChosenOrNoFileThereDoesNothing)
{
    // The empty path and the missing file both end quietly: the dialog was called each time, two
    // in all, with no box and the cursor restored.
    for (const QString& path : {QString(), database.folder() + "nowhere.xls"}) {
        importFile(path);
        EXPECT_TRUE(questions().isEmpty());
    }
    EXPECT_EQ(dialogs.size(), 2);
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(QuestionImport, AClosedConnectionImportsNothingAndShowsNothing)
{
    chosenFile = workbookOf({{"单选题", "", "", "a"}});
    auto window = openList();
    // The connection is closed after the list has loaded, so only the import meets it closed. It
    // is reopened so questions() can query.
    database.connection().close();
    click(window->ui().Image23);
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    database.connection().open();
    EXPECT_TRUE(questions().isEmpty());
}

TEST_F(QuestionImport, AFileThatIsNoWorkbookGivesTheMessage)
{
    const QString path = database.folder() + "questions.xls";
    // A tab-separated text under the .xls name is not a workbook and must produce the one warning
    // box owned by the list.
    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("单选题\t变电安全规程\n");
    text.close();

    chosenFile = path;
    auto window = openList();
    click(window->ui().Image23);

    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "机器中没有安装Excel，该功能无法使用！");
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[0].flags, platform::MB_OK | platform::MB_ICONWARNING);
    EXPECT_EQ(seams.boxes()[0].owner, window.get());
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(QuestionImport, ARowWhoseInsertFailsIsLeftOutAndTheNextFollows)
{
    // The refusal comes after the row was written: only undoing the row's own savepoint
    // removes it.
    database.connection().execute(
        "create trigger refuse after insert on 试题 when new.内容 = '坏题' "
        "begin select raise(fail, 'refused'); end");
    import({{"单选题", "", "", "好题一"},
            {"单选题", "", "", "坏题"},
            { "单选题",
              "",
              "",
              "好题二" }});
    EXPECT_EQ(stored(database, "select 内容 from 试题 order by ID"),
              QStringList({"好题一", "好题二"}));
    EXPECT_TRUE(seams.boxes().isEmpty());
}

TEST_F(QuestionImport, AFailingLookupEndsTheImportKeepingTheRowsBefore)
{
    // An entry text longer than the database takes as a pattern makes its look-up fail.
    sqlite3_limit(database.connection().handle(), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 20);
    import({{"单选题", "变电安全规程", "安全", "一"},
            {"单选题", "变电安全规程", "安全总则安全总则安全总则", "二"},
            { "单选题",
              "变电安全规程",
              "安全",
              "三" }});
    // Only 一 is kept: the failing lookup stops the import before 三, and the row before it stays
    // stored.
    EXPECT_EQ(stored(database, "select 内容 from 试题"), QStringList{"一"});
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
