// The shared paged list driven through a small list window over a test table: paging, the
// go-to, the page box, checks, delete, search, editors and row colours.
#include "platform/core/Text.h"
#include "platform/widgets/PictureButton.h"
#include "shared/widgets/MyFormm.h"
#include "shared/widgets/NodeData.h"
#include "shared/widgets/PagedList.h"
#include "tests/fixtures/Fixture.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "tests/support/WidgetActions.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::PictureButton;
using widgettest::cellCentre;
using widgettest::click;

// Drives the shared PagedList through NameListWindow, a window over the 名单 table built with the
// control names the list looks up, and checks the label, rows, buttons, message boxes and table
// rows. The fixture creates the table, and open() inserts rows before showing the window, whose
// showEvent calls ListFormShow so that the first page is read with the context openWindow set.
// RecordingEditor stands in for every editor: it logs each opening into the window's Openings and
// closes itself. Seams records every message box and can answer the next one. kPageMessage is the
// exact text a refused page number must show.
const QString kPageMessage = QStringLiteral("输入的页码不对，请再次输入！");

// An editor that records how it was opened and closes at once, after an optional action.
struct Opening {
    // Filled in FormShow: mode and key as createEditor received them, caption from the window
    // title, title from the Label2 child, plus the Conn and EmpNo the editor held when shown.
    EditorMode mode{};
    QString key;
    QString caption;
    QString title;
    db::Connection* connection = nullptr;
    QString empNo;
};

// Appends one Opening each time it is shown and then closes, so a test can open editors by
// clicking and read back what each one received.
class RecordingEditor : public TMyForm {
public:
    // openings is kept by reference, so the list it names must outlive the editor; NameListWindow
    // passes its own Openings. action runs inside FormShow, while the editor is still open.
    RecordingEditor(QList<Opening>& openings, EditorMode mode, QString key,
                    std::function<void()> action)
        : openings_(openings), mode_(mode), key_(std::move(key)), action_(std::move(action))
    {
        // Only a parent and an object name are set here; the Add test expects this label's text to
        // equal the caption, so the title must come from something that finds the child named
        // Label2.
        title_ = new QLabel(this);
        title_->setObjectName(QStringLiteral("Label2"));
    }

    void FormShow() override
    {
        // Conn and EmpNo are read at show time, so the record holds the context the editor carried
        // when it appeared, not when it was built.
        openings_.append({mode_, key_, windowTitle(), title_->text(), Conn, EmpNo});
        if (action_)
            action_();
        // The close is queued with a zero delay instead of being run inside FormShow, so FormShow
        // returns before the window closes.
        QTimer::singleShot(0, this, &QWidget::close);
    }

private:
    QList<Opening>& openings_;
    EditorMode mode_;
    QString key_;
    std::function<void()> action_;
    QLabel* title_;
};

// A list window over 名单 with the controls every paged list window has.
class NameListWindow : public TMyForm {
public:
    // extra carries the per-test settings (cells, quietReads, goToResetsList, ownList); the table,
    // columns, search and editor fields are fixed here and overwrite those of extra, except
    // defaultList, which is filled only when the test left its SQL empty.
    explicit NameListWindow(PagedList::Setup extra = {})
    {
        resize(800, 520);
        auto* layout = new QVBoxLayout(this);
        auto* searchStrip = new QHBoxLayout;
        Edit2 = add<QLineEdit>(searchStrip, "Edit2");
        Image9 = button(searchStrip, "Image9", "查找");
        layout->addLayout(searchStrip);

        // The caption strip has no layout: Image13, which toggles every row's check, and the COL1
        // and COL2 captions are placed by coordinates, and the column test expects the captions to
        // end up over their columns.
        auto* captionStrip = new QWidget(this);
        captionStrip->setFixedHeight(22);
        Image13 = new PictureButton(captionStrip);
        Image13->setObjectName(QStringLiteral("Image13"));
        Image13->setGeometry(2, 2, 18, 18);
        COL1 = new QLabel(QStringLiteral("名称"), captionStrip);
        COL2 = new QLabel(QStringLiteral("| 作者"), captionStrip);
        COL1->setObjectName(QStringLiteral("COL1"));
        COL2->setObjectName(QStringLiteral("COL2"));
        layout->addWidget(captionStrip);

        ListView1 = new QTreeWidget(this);
        ListView1->setObjectName(QStringLiteral("ListView1"));
        ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
        layout->addWidget(ListView1);

        auto* bottom = new QHBoxLayout;
        Image1 = button(bottom, "Image1", "添加");
        Image10 = button(bottom, "Image10", "修改");
        Image2 = button(bottom, "Image2", "删除");
        Image3 = button(bottom, "Image3", "首页");
        Image4 = button(bottom, "Image4", "上页");
        Image5 = button(bottom, "Image5", "下页");
        Image6 = button(bottom, "Image6", "末页");
        Label1 = add<QLabel>(bottom, "Label1");
        Edit1 = add<QLineEdit>(bottom, "Edit1");
        Image7 = button(bottom, "Image7", "GO");
        layout->addLayout(bottom);

        PagedList::Setup setup = std::move(extra);
        setup.table = QStringLiteral("名单");
        setup.keyColumn = QStringLiteral("编号");
        setup.columns = QStringList{QStringLiteral("名称"), QStringLiteral("作者")};
        // Column 0 holds the check box at a fixed 18; the other two widths are shares of the
        // remaining space, which the column test checks as the ratio 150:400, so 550 pixels to
        // share would become 150 and 400.
        setup.columnWidths = {18, 150, 400};
        if (setup.defaultList.sql.isEmpty())
            setup.defaultList = {QStringLiteral("select * from 名单 order by 编号"), {}};
        setup.searchSelect = QStringLiteral("select * from 名单");
        setup.searchOrder = QStringLiteral(" order by 编号");
        // Evaluated at each search, so it reads Edit2 as it is then; trailing blanks are trimmed,
        // and an empty text adds no condition, so the search selects every row of 名单.
        setup.searchConditions = [this] {
            QList<PagedList::Condition> conditions;
            const QString text = platform::trimTrailing(Edit2->text());
            if (!text.isEmpty())
                conditions << PagedList::contains(QStringLiteral("名称"), text);
            return conditions;
        };
        setup.thing = QStringLiteral("名单");
        // Called once for each editor opened; EditorAction is read at that moment, so an action
        // set just before a click applies to the editors that click opens.
        setup.createEditor = [this](EditorMode mode, const QString& key) -> TMyForm* {
            return new RecordingEditor(Openings, mode, key, EditorAction);
        };
        // Found by their shared names, as the list windows take them.
        PagedList::Controls controls = PagedList::namedControls(*this, {.editButtons = true});
        // The search button is assigned by hand after the lookup by name.
        controls.searchButton = Image9;
        // Built last, once every control exists and the setup is complete.
        List = new PagedList(*this, controls, std::move(setup));
    }

    // Keys come from PagedList::keyOf for each top-level row, in the order shown, so the tests
    // compare pages without parsing row texts.
    QStringList shownKeys() const
    {
        QStringList keys;
        for (int row = 0; row < ListView1->topLevelItemCount(); ++row)
            keys << PagedList::keyOf(ListView1->topLevelItem(row));
        return keys;
    }
    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 0; row < ListView1->topLevelItemCount(); ++row)
            names << ListView1->topLevelItem(row)->text(1);
        return names;
    }
    // Which of first, previous, next and last are enabled.
    std::array<bool, 4> pageButtons() const
    {
        // Image3 to Image6 are first, previous, next and last, in that order.
        return {Image3->isEnabled(), Image4->isEnabled(), Image5->isEnabled(), Image6->isEnabled()};
    }

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLabel* Label1;
    QLabel* COL1;
    QLabel* COL2;
    QTreeWidget* ListView1;
    PictureButton *Image1, *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image9, *Image10,
        *Image13;
    PagedList* List;
    QList<Opening> Openings;
    std::function<void()> EditorAction;

protected:
    void showEvent(QShowEvent* event) override
    {
        TMyForm::showEvent(event);
        // The page is read after the base class has handled the show, so the list sees the
        // connection, employee and page size that were set before the window appeared.
        List->ListFormShow();
    }

private:
    template <class Widget> Widget* add(QHBoxLayout* strip, const char* name)
    {
        auto* widget = new Widget(this);
        widget->setObjectName(QLatin1String(name));
        strip->addWidget(widget);
        return widget;
    }
    PictureButton* button(QHBoxLayout* strip, const char* name, const char* text)
    {
        auto* picture = add<PictureButton>(strip, name);
        picture->setText(QString::fromUtf8(text));
        picture->setFixedSize(48, 24);
        return picture;
    }
};

// Zero-padded to two digits so that text order matches number order up to 99: key(3) is K03 and
// sorts before key(12), K12, which the ordering by 编号 relies on.
QString key(int number)
{
    return QStringLiteral("K%1").arg(number, 2, 10, QLatin1Char('0'));
}

// Rows K01 … K<count> named 名称01 …; odd rows are written by "me", even rows by "other".
void addNames(Fixture& database, int count)
{
    // Names get the same padding, so searching 名称1 finds 名称10 to 名称19 but not 名称01; number % 2 is
    // non-zero for odd numbers, so K01, K03, K05 … are the rows of me.
    for (int number = 1; number <= count; ++number)
        database.connection().execute(
            QStringLiteral("insert into 名单(编号, 名称, 作者) values(?, ?, ?)"),
            {key(number), QStringLiteral("名称%1").arg(number, 2, 10, QLatin1Char('0')),
             number % 2 ? QStringLiteral("me") : QStringLiteral("other")});
}

// Inclusive on both ends: keys(21, 25) gives K21 to K25.
QStringList keys(int from, int to)
{
    QStringList result;
    for (int number = from; number <= to; ++number)
        result << key(number);
    return result;
}

// Clicks the centre of column 2, clear of the check box in column 0, so the row is selected
// without toggling its check; Ctrl adds the row to the extended selection.
void clickRow(QTreeWidget* list, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, cellCentre(list, row, 2));
}

void clickCheck(QTreeWidget* list, int row)
{
    // Column 0 holds the check box, so this click toggles the row's check.
    widgettest::clickRow(list, row, 0);
}

QList<bool> checks(QTreeWidget* list)
{
    QList<bool> result;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        result << (list->topLevelItem(row)->checkState(0) == Qt::Checked);
    return result;
}

// seams is declared before database, so it is built first and destroyed last, and it is in place
// before any window exists.
class PagedListWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts from this empty table; 编号 is the primary key, so inserting the same
        // key twice fails.
        database.connection().execute(
            QStringLiteral("create table 名单 (编号 TEXT NOT NULL PRIMARY KEY, 名称 TEXT NOT NULL "
                           "DEFAULT '', 作者 TEXT NOT NULL DEFAULT '')"));
    }

    // Rows are inserted before the window is built, so the read at show time already sees them;
    // pageRows reaches the list through the PageRows of the context.
    std::unique_ptr<NameListWindow> open(int rows, int pageRows = 10, PagedList::Setup setup = {})
    {
        addNames(database, rows);
        auto window = std::make_unique<NameListWindow>(std::move(setup));
        widgettest::openWindow(
            *window, {.Conn = &database.connection(), .EmpNo = "me", .PageRows = pageRows});
        return window;
    }

    Seams seams;
    Fixture database;
};

// One paging scenario: the label, keys and enabled page buttons on opening, and again after the
// last page button.
struct PagingCase {
    const char* name;
    int rows;
    int pageRows;
    const char* firstLabel;
    QStringList firstKeys;
    std::array<bool, 4> firstButtons;
    const char* lastLabel; // after a click on the last page button
    QStringList lastKeys;
    std::array<bool, 4> lastButtons;
};

// Lets gtest print a case by its name.
void PrintTo(const PagingCase& paging, std::ostream* out)
{
    *out << paging.name;
}

class Paging : public PagedListWindow, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(Paging, FirstAndLastPageShowTheirRowsLabelAndButtons)
{
    const PagingCase& paging = GetParam();
    auto window = open(paging.rows, paging.pageRows);

    EXPECT_EQ(window->Label1->text(), QString::fromUtf8(paging.firstLabel));
    EXPECT_EQ(window->shownKeys(), paging.firstKeys);
    // PageKeys must hold the same keys as the rows on screen, and paging alone must raise no
    // message box.
    EXPECT_EQ(window->PageKeys, paging.firstKeys);
    EXPECT_EQ(window->pageButtons(), paging.firstButtons);

    click(window->Image6);
    EXPECT_EQ(window->Label1->text(), QString::fromUtf8(paging.lastLabel));
    EXPECT_EQ(window->shownKeys(), paging.lastKeys);
    EXPECT_EQ(window->PageKeys, paging.lastKeys);
    EXPECT_EQ(window->pageButtons(), paging.lastButtons);
    EXPECT_TRUE(seams.boxes().isEmpty());
}

// 25 rows at 10 a page give three pages with 5 on the last; 30 fill the last page exactly; 10 fit
// one page, so every button is off; 0 rows show zeros everywhere, page size included; a page size
// of 0 is taken as 1, so 3 rows make 3 pages of one key each.
INSTANTIATE_TEST_SUITE_P(, Paging,
                         ::testing::Values(PagingCase{"rows25",
                                                      25,
                                                      10,
                                                      "共25条 每页10条  共3页  第1页",
                                                      keys(1, 10),
                                                      {false, false, true, true},
                                                      "共25条 每页10条  共3页  第3页",
                                                      keys(21, 25),
                                                      {true, true, false, false}},
                                           PagingCase{"rows30",
                                                      30,
                                                      10,
                                                      "共30条 每页10条  共3页  第1页",
                                                      keys(1, 10),
                                                      {false, false, true, true},
                                                      "共30条 每页10条  共3页  第3页",
                                                      keys(21, 30),
                                                      {true, true, false, false}},
                                           PagingCase{"rows10",
                                                      10,
                                                      10,
                                                      "共10条 每页10条  共1页  第1页",
                                                      keys(1, 10),
                                                      {false, false, false, false},
                                                      "共10条 每页10条  共1页  第1页",
                                                      keys(1, 10),
                                                      {false, false, false, false}},
                                           PagingCase{"rows0",
                                                      0,
                                                      10,
                                                      "共0条 每页0条  共0页  第0页",
                                                      {},
                                                      {false, false, false, false},
                                                      "共0条 每页0条  共0页  第0页",
                                                      {},
                                                      {false, false, false, false}},
                                           PagingCase{"pageRows0PagesAsOne",
                                                      3,
                                                      0,
                                                      "共3条 每页1条  共3页  第1页",
                                                      keys(1, 1),
                                                      {false, false, true, true},
                                                      "共3条 每页1条  共3页  第3页",
                                                      keys(3, 3),
                                                      {true, true, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagedListWindow, NextPreviousAndFirstStepThroughThePages)
{
    // On page 2 all four buttons are on; the third next click hits a disabled button and must
    // leave page 3 shown, then previous and first walk back.
    auto window = open(25);
    click(window->Image5);
    EXPECT_EQ(window->Label1->text(), "共25条 每页10条  共3页  第2页");
    EXPECT_EQ(window->shownKeys(), keys(11, 20));
    EXPECT_EQ(window->pageButtons(), (std::array<bool, 4>{true, true, true, true}));
    click(window->Image5);
    EXPECT_EQ(window->shownKeys(), keys(21, 25));
    click(window->Image5); // disabled on the last page
    EXPECT_EQ(window->shownKeys(), keys(21, 25));
    click(window->Image4);
    EXPECT_EQ(window->shownKeys(), keys(11, 20));
    click(window->Image3);
    EXPECT_EQ(window->Label1->text(), "共25条 每页10条  共3页  第1页");
    EXPECT_EQ(window->pageButtons(), (std::array<bool, 4>{false, false, true, true}));
}

// A row that fails while a page is read ends the reading with the error shown; the rows made
// before it go with it (the sanitizer run reports any left behind) and the window lives on.
TEST_F(PagedListWindow, ARowThatFailsMidPageShowsTheErrorAndKeepsTheWindow)
{
    PagedList::Setup setup;
    // cells turns a query row into the name and author texts; this one throws for K13, the third
    // row of page 2, so page 1 reads cleanly and page 2 fails.
    setup.cells = [](const db::Query& row) {
        if (row.text("编号") == key(13))
            throw db::Error(1, "no such column: 作者");
        return QStringList{row.text("名称"), row.text("作者")};
    };
    auto window = open(25, 10, std::move(setup));
    EXPECT_EQ(window->shownKeys(), keys(1, 10));

    click(window->Image5);
    // The error text is shown once and the list is left empty, yet the window stays open.
    EXPECT_EQ(seams.boxTexts(), QStringList{"no such column: 作者"});
    EXPECT_EQ(window->ListView1->topLevelItemCount(), 0);
    EXPECT_TRUE(window->isVisible());

    // Going to page 1 through the page box reads rows again with no failure and no second box, so
    // the failure left the list usable.
    window->Edit1->setText("1");
    click(window->Image7);
    EXPECT_EQ(window->shownKeys(), keys(1, 10));
    EXPECT_EQ(seams.boxes().size(), 1);
}

// A window whose reading is quiet ends the reading without a message: the rows read before the
// failing one stay, with the page label and the buttons of the page shown before.
TEST_F(PagedListWindow, AQuietListEndsAFailingReadingAndShowsTheRowsRead)
{
    PagedList::Setup setup;
    // With quietReads the same failure shows no box and keeps K11 and K12, the rows read before
    // K13, while the label and buttons still describe page 1.
    setup.quietReads = true;
    setup.cells = [](const db::Query& row) {
        if (row.text("编号") == key(13))
            throw db::Error(1, "no such column: 作者");
        return QStringList{row.text("名称"), row.text("作者")};
    };
    auto window = open(25, 10, std::move(setup));
    click(window->Image5);
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(window->shownKeys(), keys(11, 12));
    EXPECT_EQ(window->Label1->text(), "共25条 每页10条  共3页  第1页");
    EXPECT_EQ(window->pageButtons(), (std::array<bool, 4>{false, false, true, true}));

    // Renaming the table makes the next read fail before any row, so the list is left empty, again
    // without a box.
    database.connection().execute("alter table 名单 rename to 别处");
    click(window->Image5);
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_EQ(window->ListView1->topLevelItemCount(), 0);
}

// One go-to attempt: the text put in the page box, whether a refusal box must appear, and the
// label expected afterwards.
struct GoToCase {
    const char* name;
    const char* typed; // put into the page box as a paste would
    bool refused;
    const char* label;
};

void PrintTo(const GoToCase& goTo, std::ostream* out)
{
    *out << goTo.name;
}

class GoTo : public PagedListWindow, public ::testing::WithParamInterface<GoToCase> {};

TEST_P(GoTo, AcceptsOnlyTheNumberOfAnExistingPage)
{
    const GoToCase& goTo = GetParam();
    auto window = open(25);
    window->Edit1->setText(QString::fromUtf8(goTo.typed));
    click(window->Image7);

    // A refusal shows exactly one error box with kPageMessage and keeps page 1; an empty or blank
    // box is ignored silently and also keeps page 1.
    if (goTo.refused) {
        ASSERT_EQ(seams.boxes().size(), 1);
        EXPECT_EQ(seams.boxes()[0].text, kPageMessage);
        EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
        EXPECT_EQ(seams.boxes()[0].flags, platform::MB_OK | platform::MB_ICONERROR);
    } else {
        EXPECT_TRUE(seams.boxes().isEmpty());
    }
    EXPECT_EQ(window->Label1->text(), QString::fromUtf8(goTo.label));
}

// With 25 rows there are pages 1 to 3, so 0 and 4 are refused; letters, a minus sign and a
// twenty-digit number put in as a paste are refused as well.
INSTANTIATE_TEST_SUITE_P(
    , GoTo,
    ::testing::Values(GoToCase{"zero", "0", true, "共25条 每页10条  共3页  第1页"},
                      GoToCase{"beyondTheLastPage", "4", true, "共25条 每页10条  共3页  第1页"},
                      GoToCase{"empty", "", false, "共25条 每页10条  共3页  第1页"},
                      GoToCase{"blanks", "  ", false, "共25条 每页10条  共3页  第1页"},
                      GoToCase{"second", "2", false, "共25条 每页10条  共3页  第2页"},
                      GoToCase{"last", "3", false, "共25条 每页10条  共3页  第3页"},
                      GoToCase{"pastedLetters", "2a", true, "共25条 每页10条  共3页  第1页"},
                      GoToCase{"pastedSign", "-1", true, "共25条 每页10条  共3页  第1页"},
                      GoToCase{"tooLongANumber", "99999999999999999999", true,
                               "共25条 每页10条  共3页  第1页"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagedListWindow, AnEmptyListRefusesEveryPageNumber)
{
    // With no rows there are 0 pages, so even page 1 is refused and the label keeps its zeros.
    auto window = open(0);
    window->Edit1->setText(QStringLiteral("1"));
    click(window->Image7);
    EXPECT_EQ(seams.boxTexts(), QStringList{kPageMessage});
    EXPECT_EQ(window->Label1->text(), "共0条 每页0条  共0页  第0页");
}

TEST_F(PagedListWindow, ThePageBoxTakesOnlyDigitsAndEnterJumps)
{
    auto window = open(25);
    window->Edit1->setFocus();
    // Typing a2b. keeps only the digit 2; Enter then jumps as the GO button does, and the box
    // keeps the number afterwards.
    QTest::keyClicks(window->Edit1, QStringLiteral("a2b."));
    EXPECT_EQ(window->Edit1->text(), "2");
    QTest::keyClick(window->Edit1, Qt::Key_Return);
    EXPECT_EQ(window->Label1->text(), "共25条 每页10条  共3页  第2页");
    EXPECT_EQ(window->Edit1->text(), "2");
    QTest::keyClick(window->Edit1, Qt::Key_Backspace);
    EXPECT_TRUE(window->Edit1->text().isEmpty());
}

TEST_F(PagedListWindow, AGoToThatResetsTheListDropsTheSearchOthersKeepIt)
{
    // Both settings run in one test; the table is emptied on each pass so that open can insert K01
    // to K25 again under the primary key.
    for (const bool resets : {false, true}) {
        SCOPED_TRACE(resets);
        database.connection().execute(QStringLiteral("delete from 名单"));
        PagedList::Setup setup;
        setup.goToResetsList = resets;
        auto window = open(25, 5, setup);
        window->Edit2->setText(QStringLiteral("名称1")); // 名称10 … 名称19: two pages
        click(window->Image9);
        EXPECT_EQ(window->Label1->text(), "共10条 每页5条  共2页  第1页");
        window->Edit1->setText(QStringLiteral("2"));
        click(window->Image7);
        // At 5 a page, page 2 of the default list is K06 to K10 and page 2 of the search is K15 to
        // K19, which tells which list the go-to used.
        EXPECT_EQ(window->shownKeys(), resets ? keys(6, 10) : keys(15, 19));
    }
}

TEST_F(PagedListWindow, TheSearchBindsItsTextAndAnEmptyResultDisablesThePageButtons)
{
    auto window = open(25);
    // Page 2 first, so that every page button starts enabled and the empty result has to switch
    // them off.
    click(window->Image5);
    ASSERT_EQ(window->pageButtons(), (std::array<bool, 4>{true, true, true, true}));

    // The quotes are bound as part of the searched text, so no name matches and no error box
    // appears.
    window->Edit2->setText(QStringLiteral("x' or '1'='1"));
    click(window->Image9);
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_TRUE(window->shownKeys().isEmpty());
    EXPECT_EQ(window->Label1->text(), "共0条 每页0条  共0页  第0页");
    EXPECT_EQ(window->pageButtons(), (std::array<bool, 4>{false, false, false, false}));

    // 名称0 matches 名称01 to 名称09: nine rows on one page; nothing is checked, so delete stays off.
    window->Edit2->setText(QStringLiteral("名称0"));
    click(window->Image9);
    EXPECT_EQ(window->shownKeys(), keys(1, 9));
    EXPECT_EQ(window->Label1->text(), "共9条 每页10条  共1页  第1页");
    EXPECT_FALSE(window->Image2->isEnabled());
}

TEST_F(PagedListWindow, TheDeleteButtonFollowsTheChecksAndTheToggleFlipsEachRow)
{
    auto window = open(25);
    // Delete is off until a row is checked, and its cursor changes from an arrow to a pointing
    // hand along with it.
    EXPECT_FALSE(window->Image2->isEnabled());
    EXPECT_EQ(window->Image2->cursor().shape(), Qt::ArrowCursor);

    clickCheck(window->ListView1, 0);
    clickCheck(window->ListView1, 2);
    QList<bool> mixed(10, false);
    mixed[0] = mixed[2] = true;
    EXPECT_EQ(checks(window->ListView1), mixed);
    EXPECT_TRUE(window->Image2->isEnabled());
    EXPECT_EQ(window->Image2->cursor().shape(), Qt::PointingHandCursor);

    // Image13 flips each row's check rather than setting them all: rows 0 and 2 go off, the other
    // eight go on, and a second click restores the mix.
    click(window->Image13);
    QList<bool> flipped(10, true);
    flipped[0] = flipped[2] = false;
    EXPECT_EQ(checks(window->ListView1), flipped);
    click(window->Image13);
    EXPECT_EQ(checks(window->ListView1), mixed);

    // Unchecking the last checked rows turns delete off again.
    clickCheck(window->ListView1, 0);
    clickCheck(window->ListView1, 2);
    EXPECT_EQ(checks(window->ListView1), QList<bool>(10, false));
    EXPECT_FALSE(window->Image2->isEnabled());
}

TEST_F(PagedListWindow, DeleteRemovesTheCheckedRowsAfterYesAndReturnsToTheFirstPage)
{
    auto window = open(25);
    clickCheck(window->ListView1, 1);
    clickCheck(window->ListView1, 4);

    // The first confirmation is answered no, so nothing is deleted and both checks remain.
    seams.answerNext(platform::IDNO);
    click(window->Image2);
    EXPECT_EQ(database.count(QStringLiteral("名单")), 25);
    EXPECT_EQ(checks(window->ListView1).count(true), 2);

    // The second confirmation, with no answer queued, lets the delete through: K02 and K05 go,
    // leaving 23 rows on 3 pages, and the first page now runs to K12 to fill ten rows.
    click(window->Image2);
    ASSERT_EQ(seams.boxes().size(), 2);
    EXPECT_EQ(seams.boxes()[1].text, "是否删除指定的数据？");
    EXPECT_EQ(seams.boxes()[1].caption, "删除数据");
    EXPECT_EQ(seams.boxes()[1].flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_EQ(database.count(QStringLiteral("名单")), 23);
    QStringList expected = keys(1, 12);
    expected.removeAll(key(2));
    expected.removeAll(key(5));
    EXPECT_EQ(window->shownKeys(), expected);
    EXPECT_EQ(window->Label1->text(), "共23条 每页10条  共3页  第1页");
}

TEST_F(PagedListWindow, DeleteWithNothingCheckedDeletesNothingAndShowsTheFirstPage)
{
    auto window = open(25);
    click(window->Image5);
    // Called directly because the button is off with nothing checked; even so, the list goes back
    // from page 2 to page 1.
    window->List->DeleteCheckedClick();
    EXPECT_EQ(database.count(QStringLiteral("名单")), 25);
    EXPECT_EQ(window->Label1->text(), "共25条 每页10条  共3页  第1页");
}

// roleNames is the comma-separated role text of the context; everyRow says whether every author's
// rows can be listed, modified and deleted.
struct OwnerCase {
    const char* name;
    const char* roleNames;
    bool everyRow;
};

void PrintTo(const OwnerCase& owner, std::ostream* out)
{
    *out << owner.name;
}

class OwnerFilter : public PagedListWindow, public ::testing::WithParamInterface<OwnerCase> {
protected:
    std::unique_ptr<NameListWindow> openOwned()
    {
        PagedList::Setup setup;
        // The own list binds me, so without the role the opening shows only K01, K03 and K05.
        setup.ownList = {QStringLiteral("select * from 名单 where 作者 = ? order by 编号"), {"me"}};
        auto window = std::make_unique<NameListWindow>(std::move(setup));
        // isOwnRecord checks one key against the window's EmpNo as it is at the time of the check.
        window->List->setup().isOwnRecord = [this, window = window.get()](const QString& key) {
            db::Query own(database.connection(),
                          QStringLiteral("select * from 名单 where 编号 = ? and 作者 = ?"),
                          {key, window->EmpNo});
            return own.next();
        };
        // Rows are added after the window is built but before it opens, since the first read
        // happens on show.
        addNames(database, 6);
        widgettest::openWindow(*window, {.Conn = &database.connection(),
                                         .EmpNo = "me",
                                         .RoleNames = QString::fromUtf8(GetParam().roleNames),
                                         .PageRows = 10});
        return window;
    }
};

TEST_P(OwnerFilter, OnlyAdministratorsListDeleteAndModifyOtherPeoplesRows)
{
    auto window = openOwned();
    const bool everyRow = GetParam().everyRow;
    EXPECT_EQ(window->shownKeys(), everyRow ? keys(1, 6) : QStringList({key(1), key(3), key(5)}));

    window->Edit2->setText(QStringLiteral("名称")); // the search lists every author's rows
    click(window->Image9);
    ASSERT_EQ(window->shownKeys(), keys(1, 6));

    // Rows 0 and 1 are K01 (me) and K02 (other): Modify opens both for an administrator and only
    // K01 otherwise.
    clickRow(window->ListView1, 0);
    clickRow(window->ListView1, 1, Qt::ControlModifier);
    click(window->Image10);
    QStringList opened;
    for (const Opening& opening : window->Openings)
        opened << opening.key;
    EXPECT_EQ(opened, everyRow ? QStringList({key(1), key(2)}) : QStringList({key(1)}));

    // Checking K01 to K04 deletes all four for an administrator, leaving 2, and otherwise only K01
    // and K03, leaving 4.
    for (int row : {0, 1, 2, 3})
        clickCheck(window->ListView1, row);
    click(window->Image2);
    EXPECT_EQ(database.count(QStringLiteral("名单")), everyRow ? 2 : 4);
}

// The role must match a whole entry of the comma-separated list; a name that merely contains it
// grants nothing.
INSTANTIATE_TEST_SUITE_P(
    , OwnerFilter,
    ::testing::Values(OwnerCase{"noRole", "", false},
                      OwnerCase{"administratorAmongRoles", "教员,系统管理员", true},
                      OwnerCase{"nameOnlyContainsTheRole", "非系统管理员", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagedListWindow, EditorsGetTheContextAndCaptionAndOpenForEverySelectedRow)
{
    auto window = open(25);
    // Add opens one editor with an empty key and a caption made of the action word and the thing,
    // 添加名单; the editor also gets the window's connection and employee.
    click(window->Image1);
    ASSERT_EQ(window->Openings.size(), 1);
    EXPECT_EQ(window->Openings[0].mode, EditorMode::Add);
    EXPECT_TRUE(window->Openings[0].key.isEmpty());
    EXPECT_EQ(window->Openings[0].caption, "添加名单");
    EXPECT_EQ(window->Openings[0].title, "添加名单");
    EXPECT_EQ(window->Openings[0].connection, &database.connection());
    EXPECT_EQ(window->Openings[0].empNo, "me");

    // Modify opens one editor per selected row, in row order: K02, then K04.
    clickRow(window->ListView1, 1);
    clickRow(window->ListView1, 3, Qt::ControlModifier);
    EXPECT_TRUE(window->Image10->isEnabled());
    click(window->Image10);
    ASSERT_EQ(window->Openings.size(), 3);
    EXPECT_EQ(window->Openings[1].key, key(2));
    EXPECT_EQ(window->Openings[2].key, key(4));
    EXPECT_EQ(window->Openings[2].mode, EditorMode::Modify);
    EXPECT_EQ(window->Openings[2].caption, "修改名单");

    // A double click opens a view of K06, titled 查看名单.
    clickRow(window->ListView1, 5);
    QTest::mouseDClick(window->ListView1->viewport(), Qt::LeftButton, {},
                       cellCentre(window->ListView1, 5, 2));
    ASSERT_EQ(window->Openings.size(), 4);
    EXPECT_EQ(window->Openings[3].mode, EditorMode::View);
    EXPECT_EQ(window->Openings[3].key, key(6));
    EXPECT_EQ(window->Openings[3].title, "查看名单");
}

TEST_F(PagedListWindow, AReloadAfterAnEditorStaysWithinTheShorterResult)
{
    auto window = open(25);
    click(window->Image6);
    ASSERT_EQ(window->Label1->text(), "共25条 每页10条  共3页  第3页");
    // While the editor is open, every row after K12 is deleted; the reload that follows finds 12
    // rows on 2 pages, so the page shown falls back from 3 to the new last page.
    window->EditorAction = [this] {
        database.connection().execute(QStringLiteral("delete from 名单 where 编号 > ?"), {key(12)});
    };
    click(window->Image1);
    EXPECT_EQ(window->Label1->text(), "共12条 每页10条  共2页  第2页");
    EXPECT_EQ(window->shownKeys(), keys(11, 12));
    EXPECT_EQ(window->pageButtons(), (std::array<bool, 4>{true, true, false, false}));
}

TEST_F(PagedListWindow, RowsAlternateTheirColoursFromTheFirstRowOfEveryPage)
{
    auto window = open(25);
    // Samples the list's own rendering 4 pixels inside the right edge of column 1, away from the
    // text, at the row's centre height, scaled by the device pixel ratio for high-density screens.
    const auto colourAt = [&](int row) {
        const QImage image = window->ListView1->viewport()->grab().toImage();
        const QPoint point(window->ListView1->header()->sectionViewportPosition(1) +
                               window->ListView1->columnWidth(1) - 4,
                           cellCentre(window->ListView1, row, 1).y());
        return image.pixelColor(point * image.devicePixelRatio());
    };
    const QColor even(212, 238, 251); // 16510676
    const QColor odd(240, 251, 255);  // 16776176
    EXPECT_EQ(colourAt(0), even);
    EXPECT_EQ(colourAt(1), odd);
    EXPECT_EQ(colourAt(2), even);
    // On page 3 the first row is even again, so the alternation restarts on each page instead of
    // following overall row numbers.
    click(window->Image6);
    EXPECT_EQ(colourAt(0), even);
    EXPECT_EQ(colourAt(1), odd);
}

TEST_F(PagedListWindow, ColumnsShareTheListWidthUnderTheirCaptions)
{
    auto window = open(25);
    QTreeWidget* list = window->ListView1;
    // The width inside the list's frame, so that no horizontal scroll bar is needed.
    int space = list->contentsRect().width() - 20;
    if (list->verticalScrollBar()->isVisible())
        space -= list->verticalScrollBar()->width();
    // The check column keeps its 18; the other two fill the rest within 2 pixels and keep the
    // 150:400 ratio.
    EXPECT_EQ(list->columnWidth(0), 18);
    EXPECT_NEAR(list->columnWidth(1) + list->columnWidth(2), space, 2);
    EXPECT_NEAR(list->columnWidth(1) * 400.0 / list->columnWidth(2), 150, 2);
    // listLeft is the list's left edge measured from the caption strip, the parent of the
    // captions, so caption x values can be compared with column offsets.
    const int listLeft = list->mapTo(window.get(), QPoint()).x() -
                         window->COL1->parentWidget()->mapTo(window.get(), QPoint()).x();
    // COL1 must sit 28 pixels in from the list's edge, and COL2 20 pixels past the width of column
    // 1.
    EXPECT_EQ(window->COL1->x(), listLeft + 28);
    EXPECT_EQ(window->COL2->x(), listLeft + list->columnWidth(1) + 20);
}

} // namespace
