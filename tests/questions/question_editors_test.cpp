// The five question editors driven through their widgets: the checks of each with their
// messages, the rows they store, loading in modify and view mode, the source chooser and the
// attachment dialog, and a save that writes everything or nothing.
#include "questions/EditDanxuan.h"
#include "questions/EditDuoXTM.h"
#include "questions/EditPDTM.h"
#include "questions/EditSTM.h"
#include "questions/EditTKTM.h"
#include "questions/GuanlianTMM.h"
#include "shared/rules/Attachments.h"
#include "shared/widgets/Upload.h"
#include "tests/questions/question_bank_support.h"
#include "tests/questions/question_editor_support.h"
#include "tests/shared/widgets/upload_test_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_EditDanxuan.h"
#include "ui_EditDuoXTM.h"
#include "ui_EditPDTM.h"
#include "ui_EditSTM.h"
#include "ui_EditTKTM.h"
#include "ui_GuanlianTMM.h"
#include "ui_Upload.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace banktest;
using namespace editortest;
using widgettest::retype;

// kAnswerMissing is shown for a missing or invalid answer, kFieldsMissing for a missing text or
// difficulty, and kBadShares when the percentages do not add up to 100.
const QString kAnswerMissing = "数据填写不正确或者没有正确答案，请检查！";
const QString kFieldsMissing = "数据填写不正确，请检查！";
const QString kBadShares = "答案分数比例不正确，请检查！";
const QString kAdded = "添加数据成功！";

// Two attachments, the second with an empty description. Modify and failure tests compare the
// stored rows against this list.
const AttachmentList kTwoFiles = {{"202001010000000001", "甲.doc", "第一份"},
                                  {"202001010000000002", "乙.jpg", ""}};

class QuestionEditors : public ::testing::Test {
protected:
    QuestionEditors()
    {
        // The seams record every message box, and the library gives the source chooser its books
        // and entries.
        seams.setProgramFolder(database.folder());
        addLibrary(database);
    }

    template <class Editor>
    std::unique_ptr<Editor> open(EditorMode mode, const QString& key = {}, int type = 0)
    {
        // Every editor runs as author E1, which is why saved rows carry 作者 E1. The key stays empty
        // for an add.
        auto editor = std::make_unique<Editor>();
        editor->EditorMode = mode;
        editor->QuestionType = type;
        editor->QuestionId = key;
        widgettest::openWindow(*editor, author(database, "E1"));
        return editor;
    }

    // The text of the box the save click showed; empty when it showed none.
    QString saveMessage(QWidget* saveButton)
    {
        // Boxes only accumulate, so a larger count after the click means this click showed one.
        const qsizetype before = seams.boxes().size();
        click(saveButton);
        return seams.boxes().size() > before ? seams.boxes().last().text : QString();
    }

    void fillCommon(QPlainTextEdit* text, QComboBox* difficulty, const QString& question,
                    int position)
    {
        // An empty question skips typing, and a negative position leaves the difficulty unchosen
        // (index -1), which is how the cases say "no difficulty".
        if (!question.isEmpty())
            typeText(text, question);
        if (position >= 0)
            choose(difficulty, position);
    }

    Seams seams;
    Fixture database;
};

void typeRows(const QList<QLineEdit*>& boxes, const QStringList& texts)
{
    // An empty text skips its box, so a case can leave a gap. Boxes beyond the texts stay empty.
    for (int index = 0; index < texts.size(); ++index) {
        if (!texts[index].isEmpty())
            type(boxes[index], texts[index]);
    }
}

// --- the checks and their messages -------------------------------------------------------------

struct ChoiceCase {
    // Entries of options map in order to Edit1 onwards. marked holds letters A to F, and
    // difficulty -1 means none is chosen.
    const char* what;
    QStringList options;
    QString marked; // letters marked correct
    QString text;
    int difficulty;
    QString message;
};

// The options must run without gaps from A: an empty or blank-only B is refused even though A is
// marked. A mark beyond the last filled option, or with no options at all, is also refused.
const QList<ChoiceCase> kSingleChoiceCases = {
    {"C of three chosen", {"甲", "乙", "丙"}, "C", "题", 0, kAdded},
    {"one option", {"甲"}, "A", "题", 2, kAdded},
    {"mark behind the last option", {"甲", "乙", "丙"}, "E", "题", 0, kAnswerMissing},
    {"gap at B", {"甲", "", "丙"}, "A", "题", 0, kAnswerMissing},
    {"blanks only in B", {"甲", "   ", "丙"}, "A", "题", 0, kAnswerMissing},
    {"six options none chosen", {"1", "2", "3", "4", "5", "6"}, "", "题", 0, kAnswerMissing},
    {"no option", {}, "A", "题", 0, kAnswerMissing},
    {"no difficulty", {"甲", "乙"}, "B", "题", -1, kFieldsMissing},
    {"no text", {"甲", "乙"}, "B", "", 1, kFieldsMissing},
    {"text of blanks", {"甲", "乙"}, "B", "  \n ", 1, kFieldsMissing},
};

TEST_F(QuestionEditors, SingleChoiceRefusesWithItsMessages)
{
    for (const ChoiceCase& c : kSingleChoiceCases) {
        auto editor = open<TEditDXT>(EditorMode::Add);
        const auto& ui = editor->ui();
        fillCommon(ui.RichEdit1, ui.ComboBox1, c.text, c.difficulty);
        typeRows({ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6}, c.options);
        const QList<QRadioButton*> marks = {ui.RadioButton1, ui.RadioButton2, ui.RadioButton3,
                                            ui.RadioButton4, ui.RadioButton5, ui.RadioButton6};
        // Subtracting 'A' maps letters A to F onto buttons 0 to 5.
        for (QChar letter : c.marked)
            click(marks[letter.unicode() - 'A']);
        // A refused save must add no row and an accepted one exactly one; the editor closes only
        // on success.
        const qsizetype stored = questionKeys(database).size();
        EXPECT_EQ(saveMessage(ui.Image1), c.message) << c.what;
        const bool saved = c.message == kAdded;
        EXPECT_EQ(editor->isVisible(), !saved) << c.what;
        EXPECT_EQ(questionKeys(database).size(), stored + (saved ? 1 : 0)) << c.what;
    }
}

// Unlike the single-choice editor, six filled options with nothing ticked give kFieldsMissing
// here. No options and nothing ticked still give kAnswerMissing.
const QList<ChoiceCase> kMultipleChoiceCases = {
    {"A and D of four", {"甲", "乙", "丙", "丁"}, "AD", "题", 0, kAdded},
    {"one option", {"甲"}, "A", "题", 0, kAdded},
    {"box behind the last option", {"甲", "乙", "丙"}, "AD", "题", 0, kAnswerMissing},
    {"A empty, B filled", {"", "乙"}, "B", "题", 0, kAnswerMissing},
    {"blanks only in C, C ticked", {"甲", "乙", "  ", "丁"}, "C", "题", 0, kAnswerMissing},
    {"six options none ticked", {"1", "2", "3", "4", "5", "6"}, "", "题", 0, kFieldsMissing},
    {"no option", {}, "", "题", 0, kAnswerMissing},
    {"no difficulty", {"甲", "乙"}, "AB", "题", -1, kFieldsMissing},
};

TEST_F(QuestionEditors, MultipleChoiceRefusesWithItsMessages)
{
    for (const ChoiceCase& c : kMultipleChoiceCases) {
        auto editor = open<TEditDuoXT>(EditorMode::Add);
        const auto& ui = editor->ui();
        fillCommon(ui.RichEdit1, ui.ComboBox1, c.text, c.difficulty);
        typeRows({ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6}, c.options);
        const QList<QCheckBox*> ticks = {ui.CheckBox1, ui.CheckBox2, ui.CheckBox3,
                                         ui.CheckBox4, ui.CheckBox5, ui.CheckBox6};
        for (QChar letter : c.marked)
            click(ticks[letter.unicode() - 'A']);
        EXPECT_EQ(saveMessage(ui.Image1), c.message) << c.what;
        EXPECT_EQ(editor->isVisible(), c.message != kAdded) << c.what;
    }
}

TEST_F(QuestionEditors, TrueFalseAsksForAJudgementTextAndDifficulty)
{
    struct Case {
        const char* what;
        int judgement; // 1 正确, 2 错误, 0 none
        QString text;
        int difficulty;
        QString message;
    };
    for (const Case& c : {Case{"none chosen", 0, "题", 0, kAnswerMissing},
                          Case{"empty statement", 1, "", 0, kFieldsMissing},
                          Case{"no difficulty", 2, "题", -1, kFieldsMissing},
                          Case{"false chosen", 2, "题", 1, kAdded}}) {
        auto editor = open<TEditPDT>(EditorMode::Add);
        const auto& ui = editor->ui();
        fillCommon(ui.RichEdit1, ui.ComboBox1, c.text, c.difficulty);
        // Judgement 1 clicks RadioButton1, stored as answer "1". Judgement 2 clicks RadioButton2,
        // stored as "0", as EachEditorAddsTheRowOfItsType shows.
        if (c.judgement)
            click(c.judgement == 1 ? ui.RadioButton1 : ui.RadioButton2);
        EXPECT_EQ(saveMessage(ui.Image1), c.message) << c.what;
    }
}

struct RowsCase {
    const char* what;
    QStringList texts;
    QStringList percentages;
    QString message;
    // The defaults let most cases give only rows, shares and the message. answer is typed only by
    // the keyword editor.
    QString answer = "参考答案"; // the keyword editor's model answer
    QString text = "题";
    int difficulty = 0;
};

// Every filled blank needs a share and the shares must add up to 100. A 10 in box 5 makes 110 and
// a 0 there names keyword 5 by number. 30 plus 60 makes 90. A blank of spaces names keyword 2.
const QList<RowsCase> kBlankCases = {
    {"two blanks 60 and 40", {"甲", "乙"}, {"60", "40"}, kAdded},
    {"first blank empty", {"", "乙"}, {"50", "50"}, kAnswerMissing},
    {"percentage 2 empty", {"甲", "乙"}, {"100", ""}, kAnswerMissing},
    {"10 in box 5 makes 110", {"甲", "乙"}, {"50", "50", "", "", "10"}, kBadShares},
    {"0 in box 5", {"甲", "乙"}, {"50", "50", "", "", "0"}, "关键字5数据填写不正确，请检查！"},
    {"30 and 60", {"甲", "乙"}, {"30", "60"}, kBadShares},
    {"a blank of spaces", {"甲", "  "}, {"50", "50"}, "关键字2数据填写不正确，请检查！"},
    {"empty text", {"甲"}, {"100"}, kFieldsMissing, {}, ""},
    {"no difficulty", {"甲"}, {"100"}, kFieldsMissing, {}, "题", -1},
};

TEST_F(QuestionEditors, FillInTheBlankChecksRowsAndShares)
{
    for (const RowsCase& c : kBlankCases) {
        auto editor = open<TEditTKT>(EditorMode::Add);
        const auto& ui = editor->ui();
        fillCommon(ui.RichEdit1, ui.ComboBox1, c.text, c.difficulty);
        typeRows({ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6}, c.texts);
        // Edit11 to Edit16 hold the shares of Edit1 to Edit6, box for box.
        typeRows({ui.Edit11, ui.Edit12, ui.Edit13, ui.Edit14, ui.Edit15, ui.Edit16}, c.percentages);
        EXPECT_EQ(saveMessage(ui.Image1), c.message) << c.what;
    }
}

// Ten keywords of 10 each reach exactly 100. Nine keywords with a tenth share name keyword 10,
// since a share needs a keyword beside it. One keyword of 90 misses the total.
const QList<RowsCase> kKeywordCases = {
    {"three keywords", {"甲", "乙", "丙"}, {"20", "30", "50"}, kAdded},
    {"no keyword", {}, {"100"}, kAnswerMissing},
    {"first keyword empty", {"", "乙"}, {"50", "50"}, kAnswerMissing},
    {"percentage 2 empty", {"甲", "乙", "丙"}, {"20", "", "80"}, kAnswerMissing},
    {"10 in box 7", {"甲", "乙"}, {"50", "50", "", "", "", "", "10"}, kBadShares},
    {"0 in box 7",
     {"甲", "乙"},
     {"50", "50", "", "", "", "", "0"},
     "关键字7数据填写不正确，请检查！"},
    {"one keyword of 90", {"甲"}, {"90"}, kBadShares},
    {"ten keywords of 10", QStringList(10, "词"), QStringList(10, "10"), kAdded},
    {"nine keywords and a share in box 10", QStringList(9, "词"), QStringList(10, "10"),
     "关键字10数据填写不正确，请检查！"},
    {"a keyword of spaces", {"甲", " "}, {"50", "50"}, "关键字2数据填写不正确，请检查！"},
    {"empty model answer", {"甲"}, {"100"}, kFieldsMissing, ""},
};

TEST_F(QuestionEditors, KeywordGradedChecksRowsSharesAndTheModelAnswer)
{
    for (const RowsCase& c : kKeywordCases) {
        // TEditST needs its type passed; 6 is one of the types it edits.
        auto editor = open<TEditST>(EditorMode::Add, {}, 6);
        const auto& ui = editor->ui();
        fillCommon(ui.RichEdit1, ui.ComboBox1, c.text, c.difficulty);
        // An empty model answer leaves RichEdit2 untouched, which gives kFieldsMissing.
        if (!c.answer.isEmpty())
            typeText(ui.RichEdit2, c.answer);
        typeRows({ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6, ui.Edit7, ui.Edit8,
                  ui.Edit9, ui.Edit10},
                 c.texts);
        typeRows({ui.Edit11, ui.Edit12, ui.Edit13, ui.Edit14, ui.Edit15, ui.Edit16, ui.Edit17,
                  ui.Edit18, ui.Edit19, ui.Edit20},
                 c.percentages);
        EXPECT_EQ(saveMessage(ui.Image1), c.message) << c.what;
    }
}

TEST_F(QuestionEditors, MessagesAreWarningsOfTheSystemCaptionOwnedByTheEditor)
{
    auto editor = open<TEditPDT>(EditorMode::Add);
    // With nothing filled one click shows exactly one box, a warning owned by the editor.
    click(editor->ui().Image1);
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[0].flags, platform::MB_OK | platform::MB_ICONWARNING);
    EXPECT_EQ(seams.boxes()[0].owner, editor.get());
}

// --- the rows they store ---------------------------------------------------------------------

// The one question the bank holds after a save.
Columns onlyQuestion(Fixture& database)
{
    const QStringList keys = questionKeys(database);
    EXPECT_EQ(keys.size(), 1);
    // An empty map makes the caller's comparison fail visibly when the count is off.
    return keys.isEmpty() ? Columns() : questionRow(database, keys[0]);
}

Columns expectedRow(const Columns& row, const Columns& written)
{
    // All 28 columns start empty. The generated ID is taken from the row itself, 作者 is the opening
    // author E1, and the columns written by the editor go over these.
    Columns expected;
    for (const QString& name : kQuestionColumns)
        expected[name] = "";
    expected["ID"] = row.value("ID");
    expected["作者"] = "E1";
    for (auto column = written.begin(); column != written.end(); ++column)
        expected[column.key()] = column.value();
    return expected;
}

TEST_F(QuestionEditors, EachEditorAddsTheRowOfItsType)
{
    {
        auto editor = open<TEditDXT>(EditorMode::Add);
        const auto& ui = editor->ui();
        // The trailing " \n" of the text and the trailing space of "甲 " are both trimmed away in
        // the stored row.
        fillCommon(ui.RichEdit1, ui.ComboBox1, "单选题干 \n", 2);
        typeRows({ui.Edit1, ui.Edit2, ui.Edit3}, {"甲 ", "乙", "丙"});
        click(ui.RadioButton3);
        ASSERT_EQ(saveMessage(ui.Image1), kAdded);
        const Columns row = onlyQuestion(database);
        EXPECT_EQ(row, expectedRow(row, {{"类型", "0"},
                                         {"答案", "C"},
                                         {"难度", "2"},
                                         {"K0", "甲"},
                                         {"K1", "乙"},
                                         {"K2", "丙"},
                                         {"内容", "单选题干"}}));
        // The editor generates an 18-character ID. The table is emptied after each block so
        // onlyQuestion sees one row.
        EXPECT_EQ(row["ID"].size(), 18);
        database.connection().execute("delete from 试题");
    }
    {
        auto editor = open<TEditDuoXT>(EditorMode::Add);
        const auto& ui = editor->ui();
        fillCommon(ui.RichEdit1, ui.ComboBox1, "多选题干", 1);
        typeRows({ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4}, {"甲", "乙", "丙", "丁"});
        // D is ticked before A, and the answer is stored in option order as "A,D".
        click(ui.CheckBox4);
        click(ui.CheckBox1);
        ASSERT_EQ(saveMessage(ui.Image1), kAdded);
        const Columns row = onlyQuestion(database);
        EXPECT_EQ(row, expectedRow(row, {{"类型", "1"},
                                         {"答案", "A,D"},
                                         {"难度", "1"},
                                         {"K0", "甲"},
                                         {"K1", "乙"},
                                         {"K2", "丙"},
                                         {"K3", "丁"},
                                         {"内容", "多选题干"}}));
        database.connection().execute("delete from 试题");
    }
    {
        auto editor = open<TEditPDT>(EditorMode::Add);
        const auto& ui = editor->ui();
        fillCommon(ui.RichEdit1, ui.ComboBox1, "判断题干", 0);
        // The second radio button stores "0".
        click(ui.RadioButton2);
        ASSERT_EQ(saveMessage(ui.Image1), kAdded);
        const Columns row = onlyQuestion(database);
        EXPECT_EQ(
            row,
            expectedRow(row, {{"类型", "2"}, {"答案", "0"}, {"难度", "0"}, {"内容", "判断题干"}}));
        database.connection().execute("delete from 试题");
    }
    {
        auto editor = open<TEditTKT>(EditorMode::Add);
        const auto& ui = editor->ui();
        fillCommon(ui.RichEdit1, ui.ComboBox1, "填空题干", 0);
        // A blank may itself contain ';'. After trimming, the blanks are joined with ';' into the
        // answer "甲;乙;丙". The share "060" is stored as typed and still counts as 60 toward 100.
        typeRows({ui.Edit1, ui.Edit2}, {"甲;乙  ", "丙"});
        typeRows({ui.Edit11, ui.Edit12}, {"060", "40"});
        ASSERT_EQ(saveMessage(ui.Image1), kAdded);
        const Columns row = onlyQuestion(database);
        EXPECT_EQ(row, expectedRow(row, {{"类型", "4"},
                                         {"答案", "甲;乙;丙"},
                                         {"难度", "0"},
                                         {"K0", "甲;乙"},
                                         {"K1", "丙"},
                                         {"p0", "060"},
                                         {"p1", "40"},
                                         {"内容", "填空题干"}}));
        database.connection().execute("delete from 试题");
    }
    // Types 6 and 8 both go through TEditST and store their own type code. The model answer loses
    // its trailing newline but keeps the inner one.
    for (int type : {6, 8}) {
        auto editor = open<TEditST>(EditorMode::Add, {}, type);
        const auto& ui = editor->ui();
        fillCommon(ui.RichEdit1, ui.ComboBox1, "简答题干", 1);
        typeText(ui.RichEdit2, "第一行\n第二行\n");
        typeRows({ui.Edit1, ui.Edit2, ui.Edit3}, {"甲", "乙", "丙"});
        typeRows({ui.Edit11, ui.Edit12, ui.Edit13}, {"20", "30", "050"});
        ASSERT_EQ(saveMessage(ui.Image1), kAdded);
        const Columns row = onlyQuestion(database);
        EXPECT_EQ(row, expectedRow(row, {{"类型", QString::number(type)},
                                         {"答案", "第一行\n第二行"},
                                         {"难度", "1"},
                                         {"K0", "甲"},
                                         {"K1", "乙"},
                                         {"K2", "丙"},
                                         {"p0", "20"},
                                         {"p1", "30"},
                                         {"p2", "050"},
                                         {"内容", "简答题干"}}));
        database.connection().execute("delete from 试题");
    }
}

TEST_F(QuestionEditors, PercentageBoxesTakeThreeDigitsTypedOrPasted)
{
    auto editor = open<TEditST>(EditorMode::Add, {}, 3);
    QLineEdit* box = editor->ui().Edit15;
    // Non-digits are dropped while typing. With a limit of three digits, "12" plus "34" keeps only
    // "123".
    type(box, "1a2-");
    EXPECT_EQ(box->text(), "12");
    type(box, "34");
    EXPECT_EQ(box->text(), "123");
    box->clear();
    // A paste holding a letter is refused whole, leaving the box empty; a paste of digits only
    // goes in.
    QApplication::clipboard()->setText("9x");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "");
    QApplication::clipboard()->setText("45");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "45");

    auto blanks = open<TEditTKT>(EditorMode::Add);
    // The blank editor's share boxes filter the same way. The text boxes of both editors take up
    // to 300 characters.
    type(blanks->ui().Edit16, "7%0");
    EXPECT_EQ(blanks->ui().Edit16->text(), "70");
    EXPECT_EQ(blanks->ui().Edit1->maxLength(), 300);
    EXPECT_EQ(editor->ui().Edit10->maxLength(), 300);
}

// The widgets after `first` in the focus chain that are among `names`, in chain order.
QStringList tabOrder(QWidget& editor, const QStringList& names)
{
    QStringList order;
    QWidget* first = editor.findChild<QWidget*>(names.first());
    QWidget* widget = first;
    // The walk starts at the first name and follows nextInFocusChain until it wraps back or ends.
    // Each listed name is taken once, so a listed widget outside the chain shortens the result.
    do {
        if (names.contains(widget->objectName()) && !order.contains(widget->objectName()))
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget && widget != first);
    return order;
}

QStringList numbered(const QString& stem, int from, int to)
{
    QStringList names;
    for (int number = from; number <= to; ++number)
        names << stem + QString::number(number);
    return names;
}

TEST_F(QuestionEditors, TabOrderAndDifficultyListOfEachEditor)
{
    // In the single-choice editor RadioButton1 to RadioButton5 come before ComboBox1, and
    // RadioButton6 with Edit6 come last.
    const QStringList single = QStringList{"RichEdit1"} + numbered("RadioButton", 1, 5) +
                               QStringList{"ComboBox1"} + numbered("Edit", 1, 5) +
                               QStringList{"RadioButton6", "Edit6"};
    EXPECT_EQ(tabOrder(*open<TEditDXT>(EditorMode::Add), single), single);
    const QStringList multiple = QStringList{"RichEdit1", "ComboBox1"} + numbered("Edit", 1, 5) +
                                 numbered("CheckBox", 1, 6) + QStringList{"Edit6"};
    EXPECT_EQ(tabOrder(*open<TEditDuoXT>(EditorMode::Add), multiple), multiple);
    const QStringList truth = {"RichEdit1", "RadioButton1", "RadioButton2", "ComboBox1"};
    EXPECT_EQ(tabOrder(*open<TEditPDT>(EditorMode::Add), truth), truth);
    const QStringList blanks =
        QStringList{"RichEdit1", "ComboBox1"} + numbered("Edit", 1, 6) + numbered("Edit", 11, 16);
    EXPECT_EQ(tabOrder(*open<TEditTKT>(EditorMode::Add), blanks), blanks);
    const QStringList keywords =
        QStringList{"RichEdit1", "RichEdit2", "ComboBox1"} + numbered("Edit", 1, 20);
    auto keywordEditor = open<TEditST>(EditorMode::Add, {}, 5);
    EXPECT_EQ(tabOrder(*keywordEditor, keywords), keywords);

    // The difficulty list is fixed to three items, starts with nothing chosen and takes no typed
    // text. Image6 is hidden for a new question.
    EXPECT_EQ(itemsOf(keywordEditor->ui().ComboBox1), QStringList({"简单", "一般", "困难"}));
    EXPECT_EQ(keywordEditor->ui().ComboBox1->currentIndex(), -1);
    EXPECT_FALSE(keywordEditor->ui().ComboBox1->isEditable());
    EXPECT_FALSE(keywordEditor->ui().Image6->isVisible());
}

TEST_F(QuestionEditors, TabAndShiftTabInAMultiLineBoxMoveTheFocusAndTypeNothing)
{
    struct Case {
        // A shared_ptr lets the keyword editor appear in two cases; the unique_ptr from open
        // converts into it.
        std::shared_ptr<TMyForm> editor;
        QString box;
        QString next;
    };
    const std::shared_ptr<TMyForm> keywords = open<TEditST>(EditorMode::Add, {}, 5);
    const QList<Case> cases = {
        {open<TEditDXT>(EditorMode::Add), "RichEdit1", "RadioButton1"},
        {open<TEditDuoXT>(EditorMode::Add), "RichEdit1", "ComboBox1"},
        {open<TEditPDT>(EditorMode::Add), "RichEdit1", "RadioButton1"},
        {open<TEditTKT>(EditorMode::Add), "RichEdit1", "ComboBox1"},
        {keywords, "RichEdit1", "RichEdit2"},
        {keywords, "RichEdit2", "ComboBox1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.editor->metaObject()->className() + (" " + c.box)).toStdString());
        auto* box = c.editor->findChild<QPlainTextEdit*>(c.box);
        ASSERT_TRUE(box);
        // Tab and Shift+Tab in a multi-line box move the focus, forward to the listed widget and
        // back to some other widget. Neither adds a character, so the text stays "ab".
        QTest::keyClicks(box, "ab");
        EXPECT_EQ(widgettest::focusAfterKey(box, Qt::Key_Tab), c.next);
        const QString previous = widgettest::focusAfterKey(box, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_FALSE(previous.isEmpty());
        EXPECT_NE(previous, c.box);
        EXPECT_EQ(box->toPlainText(), "ab");
    }
}

// --- loading, modify and view ----------------------------------------------------------------

class StoredQuestions : public QuestionEditors {
protected:
    StoredQuestions()
    {
        // Q1 is a single choice by X9 with answer D, two entries and two attachments. K6 and p0
        // are columns the single-choice editor has no boxes for, so they show what a save leaves
        // alone.
        storeQuestion(database, {{"ID", "Q1"},
                                 {"类型", "0"},
                                 {"作者", "X9"},
                                 {"内容", "旧题干"},
                                 {"难度", "1"},
                                 {"答案", "D"},
                                 {"书本编号", "B1"},
                                 {"条目编号", "E1,E2"},
                                 {"K0", "甲"},
                                 {"K1", "乙"},
                                 {"K2", "丙"},
                                 {"K3", "丁"},
                                 {"K6", "导入的K6"},
                                 {"p0", "10"}});
        SaveAttachments(database.connection(), "Q1", kTwoFiles);
    }
};

TEST_F(StoredQuestions, ModifyShowsTheQuestionAndRewritesItWithItsAttachments)
{
    auto editor = open<TEditDXT>(EditorMode::Modify, "Q1");
    const auto& ui = editor->ui();
    EXPECT_EQ(ui.RichEdit1->toPlainText(), "旧题干");
    // 难度 "1" selects the item at index 1, and answer D checks the fourth radio button.
    EXPECT_EQ(ui.ComboBox1->currentText(), "一般");
    EXPECT_EQ(ui.Edit4->text(), "丁");
    EXPECT_TRUE(ui.RadioButton4->isChecked());
    EXPECT_EQ(editor->BookId, "B1");
    EXPECT_EQ(editor->EntryIds, QStringList({"E1", "E2"}));
    EXPECT_EQ(editor->EntryCount(), 2);
    EXPECT_EQ(editor->Attachments, kTwoFiles);
    EXPECT_TRUE(ui.Image6->isVisible());
    EXPECT_FALSE(ui.RichEdit1->isReadOnly());

    // The attachment dialog left by cancel keeps the list.
    whenShown<TUploadFile>([](TUploadFile& dialog) {
        EXPECT_EQ(dialog.EditorMode, EditorMode::Modify);
        // Cancelling the attachment dialog with Image2 hands back the list unchanged, so the save
        // rewrites both attachments.
        click(dialog.ui().Image2);
    });
    click(ui.Image4);
    retype(ui.Edit2, "乙改");
    ASSERT_EQ(saveMessage(ui.Image1), "修改数据成功！");
    EXPECT_FALSE(editor->isVisible());

    const Columns row = questionRow(database, "Q1");
    EXPECT_EQ(row["类型"], "0");
    EXPECT_EQ(row["K1"], "乙改");
    EXPECT_EQ(row["K6"], "导入的K6") << "columns the editor does not own stay";
    EXPECT_EQ(row["p0"], "10");
    EXPECT_EQ(row["作者"], "E1") << "the saver takes the question over";
    EXPECT_EQ(row["条目编号"], "E1,E2");
    EXPECT_EQ(attachmentRows(database, "Q1"),
              QStringList({"甲.doc/第一份/202001010000000001", "乙.jpg//202001010000000002"}));
}

TEST_F(StoredQuestions, AStoredMultipleAnswerIsTickedByLetterAndSavedInOrder)
{
    database.connection().execute("update 试题 set 类型 = '1', 答案 = 'C,A' where ID = 'Q1'");
    auto editor = open<TEditDuoXT>(EditorMode::Modify, "Q1");
    const auto& ui = editor->ui();
    // The stored "C,A" ticks A and C by letter, and the save writes them back in option order.
    EXPECT_TRUE(ui.CheckBox1->isChecked());
    EXPECT_FALSE(ui.CheckBox2->isChecked());
    EXPECT_TRUE(ui.CheckBox3->isChecked());
    ASSERT_EQ(saveMessage(ui.Image1), "修改数据成功！");
    EXPECT_EQ(questionRow(database, "Q1")["答案"], "A,C");
}

TEST_F(StoredQuestions, ADifficultyOutsideTheListLoadsAsNothingChosenAndKeepsTheRest)
{
    database.connection().execute("update 试题 set 难度 = '7' where ID = 'Q1'");
    auto editor = open<TEditDXT>(EditorMode::Modify, "Q1");
    const auto& ui = editor->ui();
    // 难度 7 has no item, so nothing is chosen while the other fields still load. The save is
    // refused until a difficulty is chosen, then index 0 is stored as "0".
    EXPECT_EQ(ui.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(ui.Edit3->text(), "丙");
    EXPECT_EQ(editor->BookId, "B1");
    EXPECT_EQ(editor->Attachments.size(), 2);
    ASSERT_EQ(saveMessage(ui.Image1), kFieldsMissing);
    choose(ui.ComboBox1, 0);
    ASSERT_EQ(saveMessage(ui.Image1), "修改数据成功！");
    const Columns row = questionRow(database, "Q1");
    EXPECT_EQ(row["难度"], "0");
    EXPECT_EQ(row["书本编号"], "B1");
    EXPECT_EQ(attachmentRows(database, "Q1").size(), 2);
}

TEST_F(StoredQuestions, ViewLocksTheInputsAndCloseWritesNothing)
{
    // A snapshot of every question and attachment row; view mode must leave it identical.
    const QStringList before = bankContents(database);
    auto editor = open<TEditDXT>(EditorMode::View, "Q1");
    const auto& ui = editor->ui();
    EXPECT_TRUE(ui.RichEdit1->isReadOnly());
    EXPECT_TRUE(ui.Edit1->isReadOnly());
    EXPECT_TRUE(ui.Edit6->isReadOnly());
    EXPECT_FALSE(ui.RadioButton4->isEnabled());
    EXPECT_FALSE(ui.ComboBox1->isEnabled());
    // In view mode the attachment and source buttons stay usable because they only show. The
    // dialog and chooser receive View mode, and a changed book is not taken over.
    EXPECT_TRUE(ui.Image4->isEnabled());
    EXPECT_EQ(ui.Image4->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(ui.Image6->isVisible());
    EXPECT_TRUE(ui.Image5->isEnabled());

    whenShown<TUploadFile>([](TUploadFile& dialog) {
        EXPECT_EQ(dialog.EditorMode, EditorMode::View);
        click(dialog.ui().Image1);
    });
    click(ui.Image4);
    whenShown<TGuanlianTM>([](TGuanlianTM& chooser) {
        EXPECT_EQ(chooser.EditorMode, EditorMode::View);
        choose(chooser.ui().ComboBox1, 1);
        click(chooser.ui().Image1);
    });
    click(ui.Image5);
    EXPECT_EQ(editor->BookId, "B1") << "view mode hands the source back unchanged";

    // In view mode Image1 shows no box and closes the editor.
    EXPECT_EQ(saveMessage(ui.Image1), "");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(bankContents(database), before);
}

TEST_F(StoredQuestions, ARowRemovedInTheAttachmentDialogIsGoneAfterTheSaveWhileTheMarkStays)
{
    auto editor = open<TEditDXT>(EditorMode::Modify, "Q1");
    whenShown<TUploadFile>([](TUploadFile& dialog) {
        // Row 0 is ticked and removed with Image5, then the dialog is confirmed. Only the second
        // file stays in the editor's list and, after the save, in the table. Image6 keeps the
        // state it had when the editor opened.
        attachmenttest::clickCheckBox(dialog.ui().ListView1, 0);
        click(dialog.ui().Image5);
        click(dialog.ui().Image1);
    });
    click(editor->ui().Image4);
    EXPECT_EQ(editor->Attachments, kTwoFiles.mid(1));
    EXPECT_TRUE(editor->ui().Image6->isVisible()) << "the mark keeps the state of the opening";
    ASSERT_EQ(saveMessage(editor->ui().Image1), "修改数据成功！");
    EXPECT_EQ(attachmentRows(database, "Q1"), QStringList({"乙.jpg//202001010000000002"}));
}

// Every input of an editor in view mode: text boxes read-only, choices disabled.
void expectLocked(QWidget& editor, const char* what)
{
    // findChildren searches recursively, so inputs inside nested containers are checked too.
    for (const QLineEdit* box : editor.findChildren<QLineEdit*>()) {
        EXPECT_TRUE(box->isReadOnly()) << what << " " << box->objectName().toStdString();
    }
    for (const QPlainTextEdit* box : editor.findChildren<QPlainTextEdit*>())
        EXPECT_TRUE(box->isReadOnly()) << what << " " << box->objectName().toStdString();
    for (const QAbstractButton* choice : editor.findChildren<QAbstractButton*>())
        EXPECT_FALSE(choice->isEnabled()) << what << " " << choice->objectName().toStdString();
    for (const QComboBox* list : editor.findChildren<QComboBox*>())
        EXPECT_FALSE(list->isEnabled()) << what;
}

TEST_F(StoredQuestions, ViewLocksEveryInputOfEachEditor)
{
    // V1, V2, V4 and V7 are minimal rows, enough for the other editors to open in view mode.
    for (int type : {1, 2, 4, 7})
        storeQuestion(database, {{"ID", QString("V%1").arg(type)},
                                 {"类型", QString::number(type)},
                                 {"内容", "题"},
                                 {"难度", "0"}});
    expectLocked(*open<TEditDXT>(EditorMode::View, "Q1"), "single");
    expectLocked(*open<TEditDuoXT>(EditorMode::View, "V1"), "multiple");
    expectLocked(*open<TEditPDT>(EditorMode::View, "V2"), "true/false");
    expectLocked(*open<TEditTKT>(EditorMode::View, "V4"), "blanks");
    expectLocked(*open<TEditST>(EditorMode::View, "V7", 7), "keywords");
}

TEST_F(StoredQuestions, ViewWithoutAttachmentsDisablesTheAttachmentButton)
{
    // With no attachment rows the view disables the attachment button, shows the forbidden cursor
    // and hides the mark.
    deleteAttachments(database.connection(), "Q1");
    auto editor = open<TEditDXT>(EditorMode::View, "Q1");
    EXPECT_FALSE(editor->ui().Image4->isEnabled());
    EXPECT_EQ(editor->ui().Image4->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_FALSE(editor->ui().Image6->isVisible());
}

TEST_F(StoredQuestions, ViewOfAQuestionTheChecksRefuseStaysOpenAndWritesNothing)
{
    // These imported rows fail the editors' checks. Q2's answer "a" matches no option letter and
    // Q3's single share is 90. Q4's share "九十" is not an integer and is shown as stored. Q5's
    // answer "正确" checks no radio button.
    storeQuestion(database, {{"ID", "Q2"},
                             {"类型", "0"},
                             {"内容", "导入"},
                             {"难度", "0"},
                             {"答案", "a"},
                             {"K0", "甲"}});
    storeQuestion(database, {{"ID", "Q3"},
                             {"类型", "6"},
                             {"内容", "导入"},
                             {"难度", "0"},
                             {"答案", "答"},
                             {"K0", "甲"},
                             {"p0", "90"}});
    storeQuestion(database, {{"ID", "Q4"},
                             {"类型", "4"},
                             {"内容", "导入"},
                             {"难度", "0"},
                             {"K0", "甲"},
                             {"p0", "九十"}});
    storeQuestion(database,
                  {{"ID", "Q5"}, {"类型", "2"}, {"内容", "导入"}, {"难度", "0"}, {"答案", "正确"}});
    const QStringList before = bankContents(database);

    auto single = open<TEditDXT>(EditorMode::View, "Q2");
    // Even in view mode Image1 runs the checks. A refusal shows its box and keeps the editor open,
    // while Image2 closes it and nothing is written.
    EXPECT_EQ(saveMessage(single->ui().Image1), kAnswerMissing);
    EXPECT_TRUE(single->isVisible());
    auto keywords = open<TEditST>(EditorMode::View, "Q3", 6);
    EXPECT_EQ(saveMessage(keywords->ui().Image1), kBadShares);
    EXPECT_TRUE(keywords->isVisible());
    auto blanks = open<TEditTKT>(EditorMode::View, "Q4");
    EXPECT_EQ(blanks->ui().Edit11->text(), "九十") << "a stored text is shown as it is";
    // The non-integer share gives an error box naming the text rather than a warning.
    EXPECT_EQ(saveMessage(blanks->ui().Image1), "“九十”不是有效的整数");
    EXPECT_EQ(seams.boxes().last().flags, platform::MB_OK | platform::MB_ICONERROR);
    EXPECT_TRUE(blanks->isVisible());
    auto truth = open<TEditPDT>(EditorMode::View, "Q5");
    EXPECT_FALSE(truth->ui().RadioButton1->isChecked());
    EXPECT_EQ(saveMessage(truth->ui().Image1), kAnswerMissing);

    click(single->ui().Image2);
    EXPECT_FALSE(single->isVisible());
    EXPECT_EQ(bankContents(database), before);
}

TEST_F(StoredQuestions, ModifyOfAQuestionDeletedMeanwhileFailsAndWritesNothing)
{
    auto editor = open<TEditDXT>(EditorMode::Modify, "Q1");
    // The question and its attachments are removed after loading. The update then finds no row,
    // and the save fails without writing the attachments back.
    database.connection().execute("delete from 试题 where ID = 'Q1'");
    deleteAttachments(database.connection(), "Q1");
    EXPECT_EQ(saveMessage(editor->ui().Image1), "修改数据失败！");
    EXPECT_EQ(seams.boxes().last().flags, platform::MB_OK | platform::MB_ICONERROR);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(attachmentRows(database, "Q1").isEmpty());
    EXPECT_TRUE(questionKeys(database).isEmpty());
}

TEST_F(StoredQuestions, AStoredTextLongerThanABoxTakesIsShownAndWrittenBackWhole)
{
    // 320 characters are shown in full and written back whole, not cut to a box's limit.
    const QString longOption(320, QChar(u'长'));
    database.connection().execute("update 试题 set K0 = ? where ID = 'Q1'", {longOption});
    auto editor = open<TEditDXT>(EditorMode::Modify, "Q1");
    EXPECT_EQ(editor->ui().Edit1->text(), longOption);
    ASSERT_EQ(saveMessage(editor->ui().Image1), "修改数据成功！");
    EXPECT_EQ(questionRow(database, "Q1")["K0"], longOption);
}

// --- a save writes everything or nothing -----------------------------------------------------

struct FailureCase {
    const char* what;
    EditorMode mode;
    // The trigger text is placed into "create trigger refuse … begin select raise(abort) end".
    const char* trigger; // "before <statement> on <table>"
};

TEST_F(StoredQuestions, AStatementThatFailsLeavesNothingPartial)
{
    const QList<FailureCase> cases = {
        {"question insert", EditorMode::Add, "before insert on 试题"},
        {"attachment insert of an add", EditorMode::Add, "before insert on 附件"},
        {"question update", EditorMode::Modify, "before update on 试题"},
        {"attachment delete", EditorMode::Modify, "before delete on 附件"},
        {"attachment insert of a modify", EditorMode::Modify, "before insert on 附件"},
    };
    for (const FailureCase& c : cases) {
        // Each case makes one statement of the save abort. The save must then show the failure
        // box, stay open and leave every row as it was.
        database.connection().execute(QString("create trigger refuse %1 begin "
                                              "select raise(abort, 'refused'); end")
                                          .arg(c.trigger));
        const QStringList before = bankContents(database);
        const QStringList keys = questionKeys(database);
        const bool adding = c.mode == EditorMode::Add;
        auto editor = open<TEditDXT>(c.mode, adding ? QString() : "Q1");
        const auto& ui = editor->ui();
        if (adding) {
            fillCommon(ui.RichEdit1, ui.ComboBox1, "新题", 0);
            type(ui.Edit1, "甲");
            click(ui.RadioButton1);
            // Setting the list directly gives the add attachment rows to insert, so the 附件 insert
            // trigger has something to refuse.
            editor->Attachments = kTwoFiles;
        } else {
            retype(ui.Edit1, "甲改");
            // Dropping the first attachment gives the modify a changed list to write.
            editor->Attachments.removeFirst();
        }
        EXPECT_EQ(saveMessage(ui.Image1), adding ? "添加数据失败！" : "修改数据失败！") << c.what;
        EXPECT_EQ(seams.boxes().last().flags, platform::MB_OK | platform::MB_ICONERROR);
        EXPECT_TRUE(editor->isVisible()) << c.what;
        EXPECT_EQ(bankContents(database), before) << c.what;

        // Once the database takes it, the same window saves once.
        database.connection().execute("drop trigger refuse");
        EXPECT_EQ(saveMessage(ui.Image1), adding ? kAdded : "修改数据成功！") << c.what;
        // Keys present after the save minus those before it: one for an add, none for a modify.
        QStringList added = questionKeys(database);
        for (const QString& key : keys)
            added.removeOne(key);
        EXPECT_EQ(added.size(), adding ? 1 : 0) << c.what;
        if (adding) {
            const QString key = added.value(0);
            EXPECT_EQ(attachmentRows(database, key).size(), 2) << c.what;
            // The added question and its attachments are removed, and Q1 with both attachments is
            // restored, so the next case starts from the same bank.
            database.connection().execute("delete from 附件 where 编号 = ?", {key});
            database.connection().execute("delete from 试题 where ID = ?", {key});
        } else {
            EXPECT_EQ(attachmentRows(database, "Q1"), QStringList({"乙.jpg//202001010000000002"}));
            database.connection().execute("update 试题 set K0 = '甲' where ID = 'Q1'");
            deleteAttachments(database.connection(), "Q1");
            SaveAttachments(database.connection(), "Q1", kTwoFiles);
        }
    }
}

// --- the source chooser ----------------------------------------------------------------------

TEST_F(QuestionEditors, TheSourceChooserHandsBackBookAndEntriesThatTheSaveStores)
{
    // The chooser receives Add mode, no book, author E1 and no role names.
    auto editor = open<TEditPDT>(EditorMode::Add);
    const auto& ui = editor->ui();
    whenShown<TGuanlianTM>([](TGuanlianTM& chooser) {
        EXPECT_EQ(chooser.EditorMode, EditorMode::Add);
        EXPECT_EQ(chooser.BookId, "");
        EXPECT_TRUE(chooser.RoleNames.isEmpty()) << "the dialog hand-over";
        EXPECT_EQ(chooser.EmpNo, "E1");
        choose(chooser.ui().ComboBox1, 0);
        // Item 2 is E3 and item 0 is E1 in B1's title order. Clicked in that order, they come back
        // as "E1,E3" in list order.
        clickItem(chooser.ui().ListBox1, 2);
        clickItem(chooser.ui().ListBox1, 0, true);
        click(chooser.ui().Image1);
    });
    click(ui.Image5);
    EXPECT_EQ(editor->BookId, "B1");
    EXPECT_EQ(editor->EntryIds, QStringList({"E1", "E3"}));

    // Cancel hands the same source back.
    whenShown<TGuanlianTM>([](TGuanlianTM& chooser) {
        EXPECT_EQ(chooser.EntryIds, QStringList({"E1", "E3"}));
        // Choosing another book and cancelling with Image2 leaves B1 and its entries in place.
        choose(chooser.ui().ComboBox1, 1);
        click(chooser.ui().Image2);
    });
    click(ui.Image5);
    EXPECT_EQ(editor->BookId, "B1");

    fillCommon(ui.RichEdit1, ui.ComboBox1, "判断", 0);
    click(ui.RadioButton1);
    ASSERT_EQ(saveMessage(ui.Image1), kAdded);
    const Columns row = onlyQuestion(database);
    EXPECT_EQ(row["书本编号"], "B1");
    EXPECT_EQ(row["条目编号"], "E1,E3");
    // The first radio button is stored as answer "1".
    EXPECT_EQ(row["答案"], "1");
}

} // namespace
