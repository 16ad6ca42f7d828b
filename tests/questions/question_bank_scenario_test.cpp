// Through the real main form an administrator keeps the question bank of a library with books:
// lists, searches, pages and deletes the questions of each type, adds, renames and deletes a
// speciality, and assigns and removes its entries.
#include "questions/kstmM.h"
#include "questions/kszyM.h"
#include "questions/shitiM.h"
#include "shell/ModuleEntries.h"
#include "shell/rezovezImpl1.h"
#include "tests/questions/question_bank_support.h"
#include "tests/support/Seams.h"
#include "ui_kstmM.h"
#include "ui_kszyM.h"
#include "ui_shitiM.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace banktest;

// Builds a library, one administrator, page settings and nine types of questions, then shows the
// real main form for each test. The 3 given to settings shows up below as three rows per page in
// Label1.
class QuestionBankScenario : public ::testing::Test {
protected:
    QuestionBankScenario()
    {
        seams.setProgramFolder(database.folder());
        addLibrary(database);
        // The role number is looked up by its name, so the person is tied to the administrator
        // role whatever number it was stored under.
        const QString administratorRole =
            stored(database, "select 角色编号 from 角色 where 角色名称 = '系统管理员'").value(0);
        database.unit("1010", "总部")
            .person("P1", "admin1", "李管理", "pass1", "1010", administratorRole);
        database.settings(3, "1", "0");
        // Five questions of every type by two authors, and one imported.
        for (int type = 0; type < 9; ++type) {
            for (int number = 0; number < 6; ++number) {
                const QString key = QStringLiteral("Q%1%2").arg(type).arg(number);
                // Keys are Q<type><number>. Numbers 0 to 4 alternate between authors P0 and P1,
                // and number 5 has no author. Odd numbers go to book B1 and entry E1, even numbers
                // to B2 and E9. The difficulty is number % 3. So every type has three B1 questions
                // (1, 3, 5) and three B2 questions (0, 2, 4).
                database.question({key, QString::number(type),
                                   number == 5 ? "" : "P" + QString::number(number % 2),
                                   QStringLiteral("第%1类第%2题 线路").arg(type).arg(number),
                                   number % 2 ? "B1" : "B2", number % 2 ? "E1" : "E9",
                                   QString::number(number % 3)});
            }
        }
        registerModuleWindows();
        form = std::make_unique<Trezovez>();
        form->resize(1100, 720);
        form->show();
    }
    ~QuestionBankScenario() override { form.reset(); }

    // findChild searches the whole form by object name. It returns null when the name is absent or
    // the widget has another type.
    template <class Widget = QWidget> Widget* control(const QString& name) const
    {
        return form->findChild<Widget*>(name);
    }

    void logIn(const QString& name, const QString& password)
    {
        control<QLineEdit>("Edit1")->setText(name);
        control<QLineEdit>("Edit2")->setText(password);
        click(control("Image7"));
        // Image7 submits the two boxes; the login counts as done only when Panel1 is hidden.
        ASSERT_FALSE(control("Panel1")->isVisible()) << "logged in as " << name.toStdString();
    }

    // Opens the window of the menu item `place` through the menu label that drops it down.
    template <class Window> Window* openMenuItem(const QString& place)
    {
        auto* item = form->findChild<QAction*>(place);
        if (!item) {
            ADD_FAILURE() << "no menu item " << place.toStdString();
            return nullptr;
        }
        // Each visible label mk1 to mk9 is clicked to drop its popup. If the popup holds the
        // action, its centre is clicked and the module it opened is returned. Otherwise the popup
        // is closed and the next label is tried.
        for (int number = 1; number <= 9; ++number) {
            auto* label = control<QLabel>(QString("mk%1").arg(number));
            if (!label || !label->isVisible())
                continue;
            click(label);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu && menu->actions().contains(item)) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                // qobject_cast gives null when the opened module is another window type, and the
                // caller's ASSERT_TRUE catches that.
                return qobject_cast<Window*>(CurrentModule.data());
            }
            if (menu)
                menu->close();
        }
        ADD_FAILURE() << "no menu holds " << place.toStdString();
        return nullptr;
    }

    Seams seams;
    Fixture database;
    std::unique_ptr<Trezovez> form;
};

TEST_F(QuestionBankScenario, AnAdministratorKeepsQuestionsSpecialitiesAndTheirEntries)
{
    logIn("admin1", "pass1");
    click(control("Panel19"));

    auto* questions = openMenuItem<TshitiManager>("N11");
    ASSERT_TRUE(questions);
    const auto& list = questions->ui();
    const QList<QWidget*> typeButtons = {list.Image10, list.Image11, list.Image12,
                                         list.Image13, list.Image14, list.Image15,
                                         list.Image16, list.Image17, list.Image18};
    // Each type has six questions at three per page, so two pages. Page one lists the newest keys
    // 5, 4, 3. Image6 moves to page two with 2, 1, 0. Columns 2 and 3 follow the parity rule: 2
    // and 0 are in B2 with 配电总则, and 1 is in B1 with 安全总则.
    for (int shown = 0; shown < 9; ++shown) {
        const QString code = QString::number(shown);
        click(typeButtons[shown]);
        ASSERT_EQ(list.Label1->text(), "共6条 每页3条  共2页  第1页") << shown;
        EXPECT_EQ(questions->PageKeys,
                  QStringList({"Q" + code + "5", "Q" + code + "4", "Q" + code + "3"}));
        click(list.Image6);
        EXPECT_EQ(questions->PageKeys,
                  QStringList({"Q" + code + "2", "Q" + code + "1", "Q" + code + "0"}));
        EXPECT_EQ(column(list.ListView1, 2),
                  QStringList({"配电安全规程", "变电安全规程", "配电安全规程"}));
        EXPECT_EQ(column(list.ListView1, 3), QStringList({"配电总则", "安全总则", "配电总则"}));

        // Every content holds "题 线". The three keys that remain are exactly the odd numbers, the
        // questions stored under book B1.
        type(list.Edit2, "题 线");
        choose(list.ComboBox1, 0);
        click(list.Image9);
        ASSERT_EQ(questions->PageKeys,
                  QStringList({"Q" + code + "5", "Q" + code + "3", "Q" + code + "1"}));
        // Rows 0 and 2 are Q?5 and Q?1. Deleting them asks once per type and leaves Q?3 under the
        // unchanged search. Each type loses two of its six questions, hence 9 * 4.
        tick(list.ListView1, 0);
        tick(list.ListView1, 2);
        click(list.Image2);
        EXPECT_EQ(questions->PageKeys, QStringList{"Q" + code + "3"}) << "the search stays";
    }
    EXPECT_EQ(database.count("试题"), 9 * 4);

    auto* specialities = openMenuItem<TkszyManager>("N13");
    ASSERT_TRUE(specialities);
    const auto& kszy = specialities->ui();
    // Two specialities are added, each confirmed by a box. The one at row 0 is renamed through
    // Image19, and the one ticked at row 1 is deleted. Only 运行维护 remains.
    type(kszy.Edit2, "运行");
    click(kszy.Image1);
    widgettest::retype(kszy.Edit2, "调度");
    click(kszy.Image1);
    clickRow(kszy.ListView1, 0, 2);
    widgettest::retype(kszy.Edit2, "运行维护");
    click(kszy.Image19);
    tick(kszy.ListView1, 1);
    click(kszy.Image2);
    EXPECT_EQ(column(kszy.ListView1, 2), QStringList{"运行维护"});
    // The one speciality left is stored under book B1, and its id ties the entries checked below.
    const QStringList kept = database.specialityIds("B1");
    ASSERT_EQ(kept.size(), 1);

    auto* entries = openMenuItem<TkstmManager>("N14");
    ASSERT_TRUE(entries);
    const auto& kstm = entries->ui();
    // Entries 0 and 1 of ListBox1 are selected together with Ctrl and assigned with Image2.
    // Removing the first assigned entry leaves 倒闸操作, which addLibrary stores as E2.
    choose(kstm.ComboBox1, 0);
    choose(kstm.ComboBox2, 0);
    clickItem(kstm.ListBox1, 0);
    clickItem(kstm.ListBox1, 1, true);
    click(kstm.Image2);
    EXPECT_EQ(itemsOf(kstm.ListBox2), QStringList({"安全总则", "倒闸操作"}));
    clickItem(kstm.ListBox2, 0);
    click(kstm.Image1);
    EXPECT_EQ(itemsOf(kstm.ListBox2), QStringList{"倒闸操作"});
    EXPECT_EQ(stored(database, "select 条目编号 from 考试条目 where 专业编号 = ?",
                     {kept[0].toLongLong()}),
              QStringList{"E2"});

    // Nine delete confirmations come from the question loop. Then come two add notes and one
    // rename note, and one confirmation for the speciality delete. Assigning and removing entries
    // show no box.
    EXPECT_EQ(seams.boxTexts(),
              QStringList({"是否删除指定的数据？", "是否删除指定的数据？", "是否删除指定的数据？",
                           "是否删除指定的数据？", "是否删除指定的数据？", "是否删除指定的数据？",
                           "是否删除指定的数据？", "是否删除指定的数据？", "是否删除指定的数据？",
                           "专业添加成功！", "专业添加成功！", "专业修改成功！",
                           "是否删除指定的数据？"}));
}

} // namespace
