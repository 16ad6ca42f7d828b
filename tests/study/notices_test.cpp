// The notice editor, manager and reader driven through their widgets: the checks, the saves in
// one transaction, the owner rule of the manager, the date range and the published notices only.
#include "study/EditGongGaoM.h"
#include "study/SysManager.h"
#include "study/XuexiGG.h"
#include "tests/fixtures/Fixture.h"
#include "tests/study/study_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_EditGongGaoM.h"
#include "ui_SysManager.h"
#include "ui_XuexiGG.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace studytest;

// Tests the notice editor, the notice manager and the notice reader by driving their widgets over
// a fixture database, with the clock fixed at kNow through the seams. NoticeTest seeds unit 1010
// with two people, P1 and P2. NoticeEditor adds notice N1 with two attachments and reopens
// TEditGonggao in a chosen mode, reading rows back as '|'-joined strings. NoticeManager seeds
// three notices owned by two people and opens TManager with chosen roles; NoticeReader opens
// TXuexiGongGao with a page size. The seams capture message boxes rather than showing them, so
// each test checks their texts and flags.
const QDateTime kNow(QDate(2024, 5, 10), QTime(9, 0));

// Writes a notice row directly, without the editor, and stores dates and status exactly as given;
// this lets a test seed values that are out of format.
void notice(db::Connection& connection, const QString& id, const QString& title,
            const QString& publisher, const QString& start, const QString& end,
            const QString& status, const QString& content = "内容")
{
    connection.execute(
        "insert into 电子公告 (ID, 标题, 发布人, 起始时间, 结束时间, 内容, 发布状态) "
        "values (?, ?, ?, ?, ?, ?, ?)",
        {id, title, publisher, start, end, content, status});
}

class NoticeTest : public ::testing::Test {
protected:
    // The clock is fixed before any window opens, so pickers that default to today show
    // 2024-05-10. Both people belong to unit 1010.
    NoticeTest()
    {
        seams.setNow(kNow);
        database.unit("1010", "总部").person("P1", "zhang", "张三", "pw", "1010");
        database.person("P2", "li", "李四", "pw", "1010");
    }
    db::Connection& connection() { return database.connection(); }

    Seams seams;
    Fixture database;
};

class NoticeEditor : public NoticeTest {
protected:
    NoticeEditor()
    {
        notice(connection(), "N1", "停电通知", "P1", "2024-05-01", "2024-05-31", "已发布",
               "周六停电");
        // N1's two attachments, in this insertion order; the modify test expects them written back
        // in the same order.
        attachment(connection(), "N1", "a.doc", "甲", "100000000000000001");
        attachment(connection(), "N1", "b.doc", "乙", "100000000000000002");
    }

    // Each call replaces and deletes the previous editor. Mode, key and person are set before
    // openWindow so the window has them when it opens. The tests use 1 for add, 2 for modify and 3
    // for view.
    TEditGonggao& open(int mode, const QString& key = {}, const QString& empNo = "P2")
    {
        editor = std::make_unique<TEditGonggao>();
        editor->EditorMode = static_cast<EditorMode>(mode);
        editor->NoticeId = key;
        widgettest::openWindow(*editor, {.Conn = &connection(), .EmpNo = empNo});
        return *editor;
    }
    Ui::TEditGonggao& ui() const { return editor->ui(); }

    // Replaces the title and selects all of RichEdit1 so typing overwrites the old text. It then
    // picks the status by combo index, where -1 leaves no status chosen.
    void fill(const QString& title, const QString& text, int status)
    {
        retype(ui().Edit2, title);
        ui().RichEdit1->selectAll();
        typeText(ui().RichEdit1, text);
        ui().ComboBox1->setCurrentIndex(status);
    }

    // One string per matching notice: title|publisher|start|end|content|status.
    QStringList stored(const QString& id)
    {
        return dbtest::stored(
            connection(),
            "select 标题 || '|' || 发布人 || '|' || 起始时间 || '|' || 结束时间 || '|' || "
            "内容 || '|' || 发布状态 from 电子公告 where ID = ?",
            {id});
    }
    // One owner's attachment rows in insertion order, as file name|description|stored name in 关联.
    QStringList attachmentsOf(const QString& id)
    {
        return dbtest::stored(
            connection(),
            "select 文件名称 || '|' || 说明 || '|' || 关联 from 附件 where 编号 = ? "
            "order by rowid",
            {id});
    }

    std::unique_ptr<TEditGonggao> editor;
};

TEST_F(NoticeEditor, AddStoresTheChosenDatesThePublisherAndTheAttachmentsInOrder)
{
    // Opened by P1 in add mode: the start picker defaults to today, no status is chosen, and the
    // attachment marker Image5 is hidden.
    open(1, {}, "P1");
    EXPECT_EQ(ui().DateTimePicker1->date(), kNow.date());
    EXPECT_EQ(ui().ComboBox1->currentIndex(), -1);
    EXPECT_FALSE(ui().Image5->isVisible());
    // The list is set on the editor directly instead of through the dialog. Each entry is stored
    // name, file name and description, in that order, as the rows read back below show.
    editor->Attachments = {{"100000000000000009", "x.png", "图"},
                           {"100000000000000008", "y.txt", ""}};
    // The stored row shows the title's trailing spaces and the content's trailing blank lines
    // dropped on save, with status index 0 saved as 未发布.
    fill("检修通知  ", "线路检修\n\n", 0);
    // A start after the end is stored as chosen.
    ui().DateTimePicker1->setDate(QDate(2024, 6, 2));
    ui().DateTimePicker2->setDate(QDate(2024, 6, 1));
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"添加数据成功！"});
    EXPECT_FALSE(editor->isVisible());
    // The editor generates the new key: exactly one row besides N1, and its key has 18 characters.
    const QStringList keys =
        dbtest::stored(connection(), "select ID from 电子公告 where ID <> 'N1'");
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys[0].size(), 18);
    EXPECT_EQ(stored(keys[0]), QStringList{"检修通知|P1|2024-06-02|2024-06-01|线路检修|未发布"});
    EXPECT_EQ(attachmentsOf(keys[0]),
              QStringList({"x.png|图|100000000000000009", "y.txt||100000000000000008"}));
}

TEST_F(NoticeEditor, MissingTitleStatusOrTextIsRefused)
{
    open(1);
    // Three refusals, one each for no status (-1), a blank title and whitespace-only text; each
    // gives the same warning box.
    for (const auto& [title, text, status] :
         {std::tuple{"标题", "内容", -1}, {"   ", "内容", 1}, {"标题", " \n ", 1}}) {
        fill(title, text, status);
        click(ui().Image1);
    }
    EXPECT_EQ(seams.boxTexts(), QStringList(3, "数据填写不正确，请检查！"));
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONWARNING);
    EXPECT_TRUE(editor->isVisible());
    // Still only N1, so none of the three attempts inserted a row.
    EXPECT_EQ(database.count("电子公告"), 1);
}

TEST_F(NoticeEditor, ModifyByAnotherPersonKeepsThePublisherAndRewritesTheAttachmentsInOrder)
{
    // P2 edits P1's notice. The saved publisher stays P1, so modifying does not replace the
    // publisher with the current person.
    open(2, "N1", "P2");
    EXPECT_EQ(ui().Edit2->text(), "停电通知");
    EXPECT_EQ(ui().DateTimePicker1->date(), QDate(2024, 5, 1));
    EXPECT_EQ(ui().DateTimePicker2->date(), QDate(2024, 5, 31));
    EXPECT_EQ(ui().ComboBox1->currentText(), "已发布");
    // With stored attachments, the marker Image5 is shown and the attachment button Image4 is
    // enabled.
    EXPECT_TRUE(ui().Image5->isVisible());
    EXPECT_TRUE(ui().Image4->isEnabled());
    fill("停电通知(改)", "周日停电", 0);
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"修改数据成功！"});
    // Index 0 saves 未发布 here too, and both attachments are written back in their original order.
    EXPECT_EQ(stored("N1"), QStringList{"停电通知(改)|P1|2024-05-01|2024-05-31|周日停电|未发布"});
    EXPECT_EQ(attachmentsOf("N1"),
              QStringList({"a.doc|甲|100000000000000001", "b.doc|乙|100000000000000002"}));
}

TEST_F(NoticeEditor, OddStoredValuesLoadAsTheyCan)
{
    // The start uses slashes, the end is empty and the status is empty.
    notice(connection(), "N2", "旧公告", "P1", "2024/05/01", "", "");
    open(2, "N2");
    // Pickers keep their date for a stored date not in "YYYY-MM-DD"; any status but 未发布 shows
    // 已发布 and is saved so.
    EXPECT_EQ(ui().Edit2->text(), "旧公告");
    EXPECT_EQ(ui().DateTimePicker1->date(), QDate(2000, 1, 1));
    EXPECT_EQ(ui().DateTimePicker2->date(), QDate(2000, 1, 1));
    EXPECT_EQ(ui().ComboBox1->currentText(), "已发布");
    EXPECT_EQ(ui().RichEdit1->toPlainText(), "内容");
    // Saving without changes writes 已发布 over the empty status.
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"修改数据成功！"});
    EXPECT_EQ(dbtest::stored(connection(), "select 发布状态 from 电子公告 where ID = 'N2'"),
              QStringList{"已发布"});
}

TEST_F(NoticeEditor, FailuresWriteNothingAndKeepTheDialogOpen)
{
    // The insert of the second attachment, b.doc, is made to fail. The whole modify must then
    // leave the notice row and both old attachments as they were.
    refuse(connection(), "no_second", "insert", "附件", "NEW.文件名称 = 'b.doc'");
    open(2, "N1");
    fill("新标题", "新内容", 1);
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts(), QStringList{"修改数据失败！"});
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONERROR);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(stored("N1"), QStringList{"停电通知|P1|2024-05-01|2024-05-31|周六停电|已发布"});
    EXPECT_EQ(attachmentsOf("N1").size(), 2);

    // Deleted meanwhile: the update changes no row.
    connection().execute("delete from 电子公告");
    // The table stays empty afterwards, so a failed update does not insert the notice again.
    click(ui().Image1);
    EXPECT_EQ(seams.boxTexts().last(), "修改数据失败！");
    EXPECT_EQ(database.count("电子公告"), 0);
}

TEST_F(NoticeEditor, ViewModeIsLockedAndSaveOnlyCloses)
{
    // N3 has no attachments, so in view mode Image4 is disabled and Image5 hidden; N1, opened
    // below, has two and enables both.
    notice(connection(), "N3", "无附件", "P1", "2024-05-01", "2024-05-02", "已发布");
    open(3, "N3");
    EXPECT_TRUE(ui().Edit2->isReadOnly());
    EXPECT_TRUE(ui().RichEdit1->isReadOnly());
    EXPECT_FALSE(ui().DateTimePicker1->isEnabled());
    EXPECT_FALSE(ui().ComboBox1->isEnabled());
    EXPECT_FALSE(ui().Image4->isEnabled());
    EXPECT_FALSE(ui().Image5->isVisible());
    // In view mode Save only closes the dialog, with no box and no write.
    click(ui().Image1);
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_FALSE(editor->isVisible());

    open(3, "N1");
    EXPECT_TRUE(ui().Image4->isEnabled());
    EXPECT_TRUE(ui().Image5->isVisible());
}

class NoticeManager : public NoticeTest {
protected:
    NoticeManager()
    {
        // N1 belongs to P1 and runs today only, N2 belongs to P2, and N3 belongs to P1 and lies in
        // April. The lists below show them earliest start first: 张二, 李一, 张一.
        notice(connection(), "N1", "张一", "P1", "2024-05-10", "2024-05-10", "已发布");
        notice(connection(), "N2", "李一", "P2", "2024-05-01", "2024-05-31", "未发布");
        notice(connection(), "N3", "张二", "P1", "2024-04-01", "2024-04-30", "未发布");
    }

    // roleNames is a comma-separated list of role names, as the cases below pass. With 10 rows per
    // page, all three notices fit on one page.
    void open(const QString& empNo, const QString& roleNames)
    {
        window = std::make_unique<TManager>();
        widgettest::openWindow(
            *window,
            {.Conn = &connection(), .EmpNo = empNo, .RoleNames = roleNames, .PageRows = 10},
            {900, 520});
    }
    Ui::TManager& ui() const { return window->ui(); }
    // Titles are in column 1; column 2 holds the publisher's name.
    QStringList titles() const { return column(ui().ListView1, 1); }

    std::unique_ptr<TManager> window;
};

TEST_F(NoticeManager, AListOpensWithTheOwnNoticesUnlessTheRoleIsAdministrator)
{
    struct Case {
        QString roles;
        QStringList titles;
    };
    // Only the exact role 系统管理员 in the list shows every notice. A name that merely contains it,
    // like 区系统管理员X, shows only the person's own. The first list ignores the date pickers: N3 from
    // April appears although the pickers show today.
    for (const Case& c : {Case{"", {"张二", "张一"}}, Case{"区系统管理员X", {"张二", "张一"}},
                          Case{"操作员,系统管理员", {"张二", "李一", "张一"}}}) {
        open("P1", c.roles);
        EXPECT_EQ(titles(), c.titles) << c.roles.toStdString();
        // Row 0 is 张二, published by P1, so column 2 shows P1's name 张三.
        EXPECT_EQ(column(ui().ListView1, 2).value(0), "张三");
    }
    EXPECT_EQ(ui().COL2->text(), "| 发布人 ");
    EXPECT_EQ(ui().DateTimePicker1->date(), kNow.date());
}

TEST_F(NoticeManager, ForeignRowsAreSkippedByModifyAndDeleteButShownInView)
{
    open("P1", "");
    // Searching for 李 across all of 2024 finds P2's notice, even though P1 has no administrator
    // role.
    retype(ui().Edit3, "");
    typeText(ui().Edit3, "李");
    ui().DateTimePicker1->setDate(QDate(2024, 1, 1));
    ui().DateTimePicker2->setDate(QDate(2024, 12, 31));
    click(ui().Image9);
    ASSERT_EQ(titles(), QStringList{"李一"});

    clickRow(ui().ListView1, 0);
    // Modify stays enabled on another person's row, but clicking it opens no editor.
    EXPECT_TRUE(ui().Image10->isEnabled());
    {
        // The count covers editors shown inside this scope; processEvents lets a queued show
        // happen before the count is read.
        ShownWindows<TEditGonggao> editors;
        click(ui().Image10);
        QCoreApplication::processEvents();
        EXPECT_EQ(editors.count(), 0);
    }

    bool viewed = false;
    // A double click opens the other person's notice in the read-only view editor.
    whenShown<TEditGonggao>([&viewed](TEditGonggao& editor) {
        viewed = editor.windowTitle() == "查看公告" && editor.ui().Edit2->isReadOnly();
    });
    doubleClickRow(ui().ListView1, 0);
    EXPECT_TRUE(viewed);

    // A mix of own and foreign ticked rows: only the own one goes.
    retype(ui().Edit3, "");
    click(ui().Image9);
    ASSERT_EQ(titles(), QStringList({"张二", "李一", "张一"}));
    // Delete stays disabled until a row is ticked.
    EXPECT_FALSE(ui().Image2->isEnabled());
    // Ticks 张二 (N3, P1's own) and 李一 (N2, P2's). After the confirmation, N3 is the only one
    // deleted.
    tick(ui().ListView1, 0);
    tick(ui().ListView1, 1);
    EXPECT_TRUE(ui().Image2->isEnabled());
    click(ui().Image2);
    EXPECT_EQ(seams.boxTexts().last(), "是否删除指定的数据？");
    EXPECT_EQ(stored(connection(), "select ID from 电子公告 order by ID"),
              QStringList({"N1", "N2"}));
}

TEST_F(NoticeManager, AdministratorModifiesAnyNotice)
{
    // P2 as administrator selects row 2, P1's 张一 (N1), and Modify opens it.
    open("P2", "系统管理员");
    bool opened = false;
    whenShown<TEditGonggao>([&opened](TEditGonggao& editor) {
        opened = editor.windowTitle() == "修改公告" && editor.NoticeId == "N1";
    });
    clickRow(ui().ListView1, 2);
    click(ui().Image10);
    EXPECT_TRUE(opened);
}

TEST_F(NoticeManager, SearchWithStatusAndDatesAndTheRangeCheck)
{
    open("P1", "系统管理员");
    // Both pickers at today: only what starts and ends today.
    click(ui().Image9);
    EXPECT_EQ(titles(), QStringList{"张一"});
    ui().DateTimePicker1->setDate(QDate(2024, 1, 1));
    ui().DateTimePicker2->setDate(QDate(2024, 12, 31));
    // Status index 1 keeps only 未发布 (N3 and N2); index 0 takes every status.
    ui().ComboBox1->setCurrentIndex(1);
    click(ui().Image9);
    EXPECT_EQ(titles(), QStringList({"张二", "李一"}));
    ui().ComboBox1->setCurrentIndex(0);
    click(ui().Image9);
    EXPECT_EQ(titles().size(), 3);

    // An end before the start moves the start there.
    ui().DateTimePicker2->setDate(QDate(2023, 12, 1));
    // The box appears on the date change itself, before any search.
    EXPECT_EQ(seams.boxTexts(), QStringList{"开始时间不能大于结束时间，请再次输入！"});
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(ui().DateTimePicker1->date(), QDate(2023, 12, 1));
    // A start after the end is refused by the search.
    ui().DateTimePicker1->setDate(QDate(2024, 2, 1));
    // Unlike the end picker, the start picker shows no box by itself.
    EXPECT_EQ(seams.boxes().size(), 1);
    click(ui().Image9);
    EXPECT_EQ(seams.boxes().size(), 2);
    // The refused search keeps the previous list of three.
    EXPECT_EQ(titles().size(), 3);
}

class NoticeReader : public NoticeTest {
protected:
    void open(int pageRows = 2)
    {
        window = std::make_unique<TXuexiGongGao>();
        // Two rows per page unless the test passes another size.
        widgettest::openWindow(*window, {.Conn = &connection(), .PageRows = pageRows}, {900, 520});
    }
    Ui::TXuexiGongGao& ui() const { return window->ui(); }
    QStringList titles() const { return column(ui().ListView1, 0); }

    std::unique_ptr<TXuexiGongGao> window;
};

TEST_F(NoticeReader, ListsPublishedNoticesOnlyAndGoToDropsTheSearch)
{
    // N5 is from 2020, N3 is a draft, and N4's publisher P9 has no person row.
    notice(connection(), "N5", "旧的", "P1", "2020-01-01", "2020-01-31", "已发布");
    notice(connection(), "N2", "今天", "P1", "2024-05-10", "2024-05-10", "已发布");
    notice(connection(), "N3", "草稿", "P1", "2024-05-10", "2024-05-10", "未发布");
    notice(connection(), "N4", "无人", "P9", "2024-05-10", "2024-05-10", "已发布");
    open(2);
    EXPECT_EQ(ui().ListView1->columnCount(), 5);
    // The draft is left out: the label counts the three published notices at two per page, so
    // there are two pages.
    EXPECT_EQ(titles(), QStringList({"旧的", "无人"}));
    // A publisher with no person row shows an empty name, and the row is still listed.
    EXPECT_EQ(column(ui().ListView1, 1), QStringList({"张三", ""}));
    EXPECT_EQ(ui().Label1->text(), "共3条 每页2条  共2页  第1页");
    // Reader rows have no check box.
    EXPECT_FALSE(ui().ListView1->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);

    open(1);
    click(ui().Image9); // today to today: neither the old notice nor the draft
    EXPECT_EQ(ui().Label1->text(), "共2条 每页1条  共2页  第1页");
    click(ui().Image5);
    EXPECT_EQ(titles(), QStringList{"今天"}) << "the next page keeps the search";

    // Going to page 2 by number shows page 2 of every published notice.
    retype(ui().Edit1, "2");
    click(ui().Image7);
    EXPECT_EQ(titles(), QStringList{"无人"});
    EXPECT_EQ(ui().Label1->text(), "共3条 每页1条  共3页  第2页");

    // Page 4 is past the last of three pages, so the reader refuses it with a box.
    retype(ui().Edit1, "4");
    click(ui().Image7);
    EXPECT_EQ(seams.boxTexts(), QStringList{"输入的页码不对，请再次输入！"});
}

TEST_F(NoticeReader, EmptyListAndTheReadOnlyEditor)
{
    notice(connection(), "N3", "草稿", "P1", "2024-05-10", "2024-05-10", "未发布");
    open();
    EXPECT_EQ(ui().ListView1->topLevelItemCount(), 0);
    // With no published notice, every number in the label is 0, and Image3 is disabled.
    EXPECT_EQ(ui().Label1->text(), "共0条 每页0条  共0页  第0页");

    EXPECT_FALSE(ui().Image3->isEnabled());

    notice(connection(), "N5", "发布", "P1", "2024-05-10", "2024-05-10", "已发布");
    open();
    ASSERT_EQ(titles(), QStringList{"发布"});
    bool readOnly = false;
    // The handler also clicks Save in the view editor, which only closes it; the table still has
    // both rows.
    whenShown<TEditGonggao>([&readOnly](TEditGonggao& editor) {
        readOnly = editor.windowTitle() == "查看公告" && editor.ui().Edit2->isReadOnly();
        click(editor.ui().Image1);
    });
    doubleClickRow(ui().ListView1, 0);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(database.count("电子公告"), 2);
}

} // namespace
