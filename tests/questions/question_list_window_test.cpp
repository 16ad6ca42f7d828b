// The question list driven through its widgets: the rows of a type with their book, entry and
// difficulty, the owner rule of an author against an administrator, the type column, the
// search, paging, the editor of each type and the checked delete.
#include "questions/EditDanxuan.h"
#include "questions/EditDuoXTM.h"
#include "questions/EditPDTM.h"
#include "questions/EditSTM.h"
#include "questions/EditTKTM.h"
#include "questions/shitiM.h"
#include "tests/questions/question_bank_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_shitiM.h"

#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace banktest;

// Titles indexed by the type number the window shows; the Label6 and editor-title checks build
// their expected text from this list, so position 0 must be the type the window opens on.
const QStringList kTypeNames = {"单选题",   "多选题", "判断题", "改错题",  "填空题",
                                "名词解释", "简答题", "问答题", "案例分析"};

class QuestionList : public ::testing::Test {
protected:
    // The library comes first so the rows below can name its books B1 and B2 and entries such as
    // E1 and E9.
    QuestionList()
    {
        addLibrary(database);
        // Four rows are of type 0 (Q01 to Q04), Q06 is of type 1 and Q05 of type 6; Q04 has no
        // author, book or entry, Q03 names two entries and Q06's difficulty "9" is none of the
        // three levels.
        database.question({"Q01", "0", "e1", "变压器检修规定", "B1", "E1", "0"})
            .question({"Q02", "0", "e2", "线路巡视要求", "B2", "E9", "1"})
            .question({"Q03", "0", "e1", "高压线路停电步骤", "B1", "E1,E2", "2"})
            .question({"Q04", "0", "", "接地线安装", "", "", "1"})
            .question({"Q05", "6", "e1", "简述工作票制度", "B1", "E2", "0"})
            .question({"Q06", "1", "e2", "多选示例", "", "", "9"});
    }

    // The returned pointer owns the window, so each test's window is destroyed when the test ends.
    std::unique_ptr<TshitiManager> open(const LoginContext& context)
    {
        auto window = std::make_unique<TshitiManager>();
        widgettest::openWindow(*window, context, {913, 543});
        return window;
    }

    // Records every message box the window raises; answerNext scripts the reply to the next one.
    Seams seams;
    Fixture database;
};

// Only the four type-0 rows appear, in descending key order.
TEST_F(QuestionList, AnAdministratorSeesEveryAuthorsQuestionsOfTheTypeNewestFirst)
{
    auto window = open(administrator(database));
    const auto& ui = window->ui();
    EXPECT_EQ(ui.Label6->text(), "试题管理[单选题]");
    EXPECT_EQ(window->PageKeys, QStringList({"Q04", "Q03", "Q02", "Q01"}));
    EXPECT_EQ(column(ui.ListView1, 1),
              QStringList({"接地线安装", "高压线路停电步骤", "线路巡视要求", "变压器检修规定"}));
    // Q04 has no book, so its cell is empty; B1 shows as 变电安全规程 and B2 as 配电安全规程.
    EXPECT_EQ(column(ui.ListView1, 2),
              QStringList({"", "变电安全规程", "配电安全规程", "变电安全规程"}));
    // A question of two entries names no one entry.
    EXPECT_EQ(column(ui.ListView1, 3), QStringList({"", "", "配电总则", "安全总则"}));
    // Difficulty "0" reads 简单, "1" 一般 and "2" 复杂.
    EXPECT_EQ(column(ui.ListView1, 4), QStringList({"一般", "复杂", "一般", "简单"}));
    // Four rows at ten per page make one page.
    EXPECT_EQ(ui.Label1->text(), "共4条 每页10条  共1页  第1页");
    // The book names run parallel to BookIds, so combo index 0 stands for B1.
    EXPECT_EQ(itemsOf(ui.ComboBox1), QStringList({"变电安全规程", "配电安全规程"}));
    EXPECT_EQ(window->BookIds, QStringList({"B1", "B2"}));
    EXPECT_EQ(window->BookCount, 2);
    EXPECT_EQ(ui.ComboBox1->currentText(), "");
    EXPECT_EQ(ui.ComboBox2->currentText(), "");
    // Image2 is the delete picture; nothing is ticked yet.
    EXPECT_EQ(ui.Image2->isEnabled(), false);
}

TEST_F(QuestionList, TheListCarriesTheWinXPSkin)
{
    auto window = open(administrator(database));
    const QImage list = window->ui().ListView1->grab().toImage();
    // Column 0 halfway down falls on the frame, not on a row.
    EXPECT_EQ(list.pixelColor(0, list.height() / 2).name().toStdString(), "#7f9db9")
        << "the skin's frame";
}

TEST_F(QuestionList, AnAuthorSeesHisOwnUntilASearchOrAPageJump)
{
    // The third argument gives one row per page, as Label1's 每页1条 shows; e1 owns Q01 and Q03 of
    // type 0, so two rows make two pages.
    auto window = open(author(database, "e1", 1));
    const auto& ui = window->ui();
    EXPECT_EQ(window->PageKeys, QStringList{"Q03"});
    EXPECT_EQ(ui.Label1->text(), "共2条 每页1条  共2页  第1页");

    // Going to page 2 lists every author's questions of the type.
    type(ui.Edit1, "2");
    click(ui.Image7);
    // All four rows in descending order put Q03 second, on page 2.
    EXPECT_EQ(window->PageKeys, QStringList{"Q03"});
    EXPECT_EQ(ui.Label1->text(), "共4条 每页1条  共4页  第2页");

    // The type button brings the own list back; an empty search shows every author again.
    click(ui.Image10);
    EXPECT_EQ(ui.Label1->text(), "共2条 每页1条  共2页  第1页");
    click(ui.Image9);
    EXPECT_EQ(ui.Label1->text(), "共4条 每页1条  共4页  第1页");
    // From page 1 of four, Image8 lands on Q01, the fourth and last row.
    click(ui.Image8);
    EXPECT_EQ(window->PageKeys, QStringList{"Q01"});
    EXPECT_TRUE(seams.boxes().isEmpty());
}

TEST_F(QuestionList, TheTypeButtonsListEachTypeAndEmptyTheSearch)
{
    auto window = open(administrator(database));
    const auto& ui = window->ui();
    const QList<QWidget*> buttons = {ui.Image10, ui.Image11, ui.Image12, ui.Image13, ui.Image14,
                                     ui.Image15, ui.Image16, ui.Image17, ui.Image18};
    const QList<QStringList> keys = {
        {"Q04", "Q03", "Q02", "Q01"}, {"Q06"}, {}, {}, {}, {}, {"Q05"}, {}, {}};
    for (int shown = 0; shown < 9; ++shown) {
        // Filters are set before every click so each type is checked for the reset; had they
        // applied, type 0 would list none of its four rows.
        type(ui.Edit2, "线路");
        choose(ui.ComboBox1, 1);
        choose(ui.ComboBox2, 2);
        // Image10 to Image18 show types 0 to 8 in order.
        click(buttons[shown]);
        EXPECT_EQ(window->ShownType, shown);
        EXPECT_EQ(ui.Label6->text(), "试题管理[" + kTypeNames[shown] + "]");
        EXPECT_EQ(window->PageKeys, keys[shown]) << shown;
        EXPECT_EQ(ui.Edit2->text(), "");
        EXPECT_EQ(ui.ComboBox1->currentText(), "");
        EXPECT_EQ(ui.ComboBox1->currentIndex(), -1);
        EXPECT_EQ(ui.ComboBox2->currentIndex(), -1);
    }
    // A difficulty that is none of the three leaves the column empty.
    click(ui.Image11);
    EXPECT_EQ(column(ui.ListView1, 4), QStringList{""});
}

TEST_F(QuestionList, TheSearchFiltersByTextByAChosenBookAndByDifficulty)
{
    auto window = open(author(database, "e2"));
    const auto& ui = window->ui();
    // e2 owns only Q02 of type 0.
    ASSERT_EQ(window->PageKeys, QStringList{"Q02"});
    type(ui.Edit2, "线路");
    click(ui.Image9);
    // A text search reaches every author: both Q03 and Q02 contain 线路.
    EXPECT_EQ(window->PageKeys, QStringList({"Q03", "Q02"}));
    // Index 0 is B1, which drops Q02 of B2.
    choose(ui.ComboBox1, 0);
    click(ui.Image9);
    EXPECT_EQ(window->PageKeys, QStringList{"Q03"});
    // Index 2 matches Q03's difficulty "2".
    choose(ui.ComboBox2, 2);
    click(ui.Image9);
    EXPECT_EQ(window->PageKeys, QStringList{"Q03"});
    // Index 0 stands for "0", which Q03 is not, so nothing is left.
    choose(ui.ComboBox2, 0);
    click(ui.Image9);
    EXPECT_EQ(window->PageKeys, QStringList());

    // A book name typed without choosing it is not a condition.
    click(ui.Image10);
    type(ui.ComboBox1->lineEdit(), "配电安全规程");
    click(ui.Image9);
    EXPECT_EQ(window->PageKeys, QStringList({"Q04", "Q03", "Q02", "Q01"}));
}

template <class Editor> void expectAddOpens(TshitiManager& window, QWidget* typeButton, int type)
{
    click(typeButton);
    bool shown = false;
    // The hook is set before Image1 is clicked so it is waiting when the editor appears.
    whenShown<Editor>([&](Editor& editor) {
        shown = true;
        EXPECT_EQ(editor.windowTitle(), "添加试题[" + kTypeNames[type] + "]");
        EXPECT_EQ(editor.EditorMode, EditorMode::Add);
        EXPECT_EQ(editor.QuestionType, type);
        EXPECT_EQ(editor.QuestionId, "");
    });
    click(window.ui().Image1);
    // Without this flag an editor that never opened would pass, since none of the lambda's
    // expectations would run.
    EXPECT_TRUE(shown) << type;
}

TEST_F(QuestionList, AddOpensTheEditorOfTheShownType)
{
    auto window = open(administrator(database));
    const auto& ui = window->ui();
    // Types 3 and 5 to 8 all share TEditST; single, multiple, true-false and fill-in each have
    // their own editor.
    expectAddOpens<TEditDXT>(*window, ui.Image10, 0);
    expectAddOpens<TEditDuoXT>(*window, ui.Image11, 1);
    expectAddOpens<TEditPDT>(*window, ui.Image12, 2);
    expectAddOpens<TEditST>(*window, ui.Image13, 3);
    expectAddOpens<TEditTKT>(*window, ui.Image14, 4);
    expectAddOpens<TEditST>(*window, ui.Image15, 5);
    expectAddOpens<TEditST>(*window, ui.Image16, 6);
    expectAddOpens<TEditST>(*window, ui.Image17, 7);
    expectAddOpens<TEditST>(*window, ui.Image18, 8);
}

// Whether the click opened an editor; one that opens is closed at once.
bool opensAnEditor(QWidget* button, const std::function<void(QWidget*)>& act = click)
{
    // Queued before the click, the zero-delay timer fires in the first event loop that runs
    // afterwards: inside the editor's own loop if the click blocks on one, otherwise in
    // processEvents below.
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Only single-choice editors are looked for; both callers work on the type-0 list.
            if (qobject_cast<TEditDXT*>(window) && window->isVisible()) {
                opened = true;
                window->close();
            }
        }
    });
    act(button);
    // Runs the queued check when the click returned without entering an event loop of its own.
    QCoreApplication::processEvents();
    return opened;
}

TEST_F(QuestionList, AnAuthorModifiesOnlyHisOwnAndViewsEveryQuestion)
{
    auto window = open(author(database, "e1"));
    const auto& ui = window->ui();
    // e1 owns Q03 and Q01, so row 0 is Q03.
    ASSERT_EQ(window->PageKeys, QStringList({"Q03", "Q01"}));
    clickRow(ui.ListView1, 0);
    ASSERT_TRUE(ui.Image19->isEnabled());
    // Set before the click so it catches the editor Image19 opens.
    whenShown<TEditDXT>([](TEditDXT& editor) {
        EXPECT_EQ(editor.windowTitle(), "修改试题[单选题]");
        EXPECT_EQ(editor.EditorMode, EditorMode::Modify);
        EXPECT_EQ(editor.QuestionId, "Q03");
    });
    click(ui.Image19);
    // After the editor every author's questions of the type are listed.
    ASSERT_EQ(window->PageKeys, QStringList({"Q04", "Q03", "Q02", "Q01"}));

    // In the four-row list, row 2 is Q02 of author e2.
    clickRow(ui.ListView1, 2);
    EXPECT_FALSE(opensAnEditor(ui.Image19)) << "another author's question";
    // Row 0 is Q04, which has no author.
    clickRow(ui.ListView1, 0);
    EXPECT_FALSE(opensAnEditor(ui.Image19)) << "an imported question";
    // Both refusals are silent: no message box is raised.
    EXPECT_TRUE(seams.boxes().isEmpty());

    whenShown<TEditDXT>([](TEditDXT& editor) {
        EXPECT_EQ(editor.windowTitle(), "查看试题[单选题]");
        EXPECT_EQ(editor.EditorMode, EditorMode::View);
        EXPECT_EQ(editor.QuestionId, "Q02");
    });
    // A double click views a row whatever its author, and the list stays as it was.
    doubleClickRow(ui.ListView1, 2);
    EXPECT_EQ(window->PageKeys, QStringList({"Q04", "Q03", "Q02", "Q01"}));
}

TEST_F(QuestionList, AnAdministratorModifiesAnyQuestion)
{
    auto window = open(administrator(database));
    clickRow(window->ui().ListView1, 0);
    // Row 0 is Q04, which has no author, yet an administrator may still modify it.
    EXPECT_TRUE(opensAnEditor(window->ui().Image19)) << "an imported question";
}

TEST_F(QuestionList, AnAuthorDeletesOnlyHisOwnCheckedQuestions)
{
    auto window = open(author(database, "e1"));
    const auto& ui = window->ui();
    // An empty search lists every author's rows.
    click(ui.Image9);
    ASSERT_EQ(window->PageKeys, QStringList({"Q04", "Q03", "Q02", "Q01"}));
    // Rows 0 to 2 are Q04, Q03 and Q02, but e1 owns only Q03.
    tick(ui.ListView1, 0);
    tick(ui.ListView1, 1);
    tick(ui.ListView1, 2);
    ASSERT_TRUE(ui.Image2->isEnabled());
    // No reply is scripted, and the confirmation goes ahead.
    click(ui.Image2);
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "是否删除指定的数据？");
    EXPECT_EQ(seams.boxes()[0].caption, "删除数据");
    EXPECT_EQ(seams.boxes()[0].flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
    // Q04 without an author and Q02 of e2 stay; only Q03 goes.
    EXPECT_EQ(window->PageKeys, QStringList({"Q04", "Q02", "Q01"}));
    // Six rows less one.
    EXPECT_EQ(database.count("试题"), 5);
}

TEST_F(QuestionList, AnAdministratorDeletesEveryCheckedQuestionAndNoAnswerKeepsThem)
{
    auto window = open(administrator(database));
    const auto& ui = window->ui();
    // Rows 0 and 2 are Q04 and Q02.
    tick(ui.ListView1, 0);
    tick(ui.ListView1, 2);
    // The scripted reply covers only the next box.
    seams.answerNext(platform::IDNO);
    click(ui.Image2);
    EXPECT_EQ(database.count("试题"), 6);
    // The ticks survive the refusal, so the second click asks again and this time deletes both.
    click(ui.Image2);
    EXPECT_EQ(window->PageKeys, QStringList({"Q03", "Q01"}));
    EXPECT_EQ(database.count("试题"), 4);
}

TEST_F(QuestionList, TheTypePicturesStandInAColumnAndRiseUnderThePointer)
{
    auto window = open(administrator(database));
    const auto& ui = window->ui();
    const QList<QWidget*> pictures = {ui.Image10, ui.Image11, ui.Image12, ui.Image13, ui.Image14,
                                      ui.Image15, ui.Image16, ui.Image17, ui.Image18};
    // Integer division centres the pictures in Panel1, dropping any odd pixel.
    const int left = (ui.Panel1->width() - ui.Image10->width()) / 2;
    for (int type = 0; type < 9; ++type)
        EXPECT_EQ(pictures[type]->pos(), QPoint(left, 32 + 42 * type)) << type;

    // Sends the move straight to the widget, with no button held.
    const auto moveOnto = [](QWidget* widget, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    moveOnto(ui.Image12, {5, 5});
    // The picture under the pointer rises 3 pixels up and left, to y 113 for type 2.
    EXPECT_EQ(ui.Image12->pos(), QPoint(left - 3, 32 + 42 * 2 - 3));
    EXPECT_EQ(window->TypeButtonRaised, 1);
    moveOnto(ui.Image13, {5, 5});
    // While Image12 is raised, Image13 keeps its place.
    EXPECT_EQ(ui.Image13->pos(), QPoint(left, 32 + 42 * 3)) << "one picture rises at a time";
    // Moving over the panel itself lowers the raised picture and clears the flag.
    moveOnto(ui.Panel1, {2, 2});
    EXPECT_EQ(ui.Image12->pos(), QPoint(left, 32 + 42 * 2));
    EXPECT_EQ(window->TypeButtonRaised, 0);
}

} // namespace
