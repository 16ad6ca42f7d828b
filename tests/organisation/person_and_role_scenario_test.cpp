// On a new database the maintenance login creates a unit and an administrator through the real
// windows of the main form; the administrator logs in, creates a role of its own, takes it on,
// and reaches every management entry of the control's module table.
#include "organisation/EditEmpM.h"
#include "organisation/EditJiaoseM.h"
#include "organisation/JiaoseListM.h"
#include "organisation/JiaoseM.h"
#include "organisation/danweiManager.h"
#include "organisation/renyuanManagr.h"
#include "platform/core/PasswordHash.h"
#include "platform/core/Settings.h"
#include "shared/rules/ProcessState.h"
#include "shell/ModuleEntries.h"
#include "shell/rezovezImpl1.h"
#include "tests/fixtures/Fixture.h"
#include "tests/organisation/person_role_support.h"
#include "tests/support/MainFormDriver.h"
#include "tests/support/Seams.h"
#include "ui_EditEmpM.h"
#include "ui_EditJiaoseM.h"
#include "ui_JiaoseListM.h"
#include "ui_JiaoseM.h"
#include "ui_danweiManager.h"
#include "ui_renyuanManagr.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace peopletest;

// The refusal text for a module entry the login may not manage. After the maintenance login opens
// Panel19, this must be the only box shown.
const QString kNotGranted = "对不起，你没有该模块的管理权限！";

// Derives from both gtest's Test and MainFormDriver, so the test body calls the driver's logIn,
// click, control, openEntryOf and choose directly. These act on the form that showForm opens.
class PeopleAndRolesScenario : public ::testing::Test, public widgettest::MainFormDriver {
protected:
    PeopleAndRolesScenario()
    {
        // Set before showForm, so the form that opens next already has the fixture's folder as its
        // program folder.
        seams.setProgramFolder(database.folder());
        showForm();
    }
    // The destructor body runs before the members are destroyed. The form therefore goes away
    // while the seams and the database it was shown with still exist.
    ~PeopleAndRolesScenario() override { form.reset(); }

    // Declared before database, so the seams are built first and torn down last.
    Seams seams;
    Fixture database;
};

TEST_F(PeopleAndRolesScenario, TheMaintenanceLoginSetsUpAnAdministratorWhoReachesEveryEntry)
{
    // Starts from an empty person table, so the administrator made below is the only person and
    // column checks can compare whole lists.
    ASSERT_EQ(database.count("人员"), 0);
    logIn(platform::settings::maintenanceUser(), platform::settings::maintenancePassword());
    click(control("Panel19"));
    EXPECT_EQ(seams.boxTexts(), QStringList{kNotGranted}) << "no notices for maintenance";

    // A unit under the top unit, which the unit manager creates in the empty table.
    TunitManager* units = openEntryOf<TunitManager>();
    // ASSERT rather than EXPECT, because every later step dereferences units.
    ASSERT_TRUE(units);
    clickNode(units->ui().TreeView1, "1010");
    // Image1 starts a new unit under the selected 1010. Edit2 takes only the new code's own two
    // digits: "01" under 1010 gives 101001, the node the person step clicks next. Image3 saves it.
    click(units->ui().Image1);
    type(units->ui().Edit2, "01");
    type(units->ui().Edit3, "安全部");
    click(units->ui().Image3);
    EXPECT_EQ(seams.boxTexts().last(), "数据保存成功！");

    // A person of that unit holding the delivered administrator role.
    TempManager* people = openEntryOf<TempManager>();
    ASSERT_TRUE(people);
    clickNode(people->ui().TreeView1, "101001");
    // The handler is registered before the click that opens the editor (Image1 below), and it runs
    // inside that click. The picker's handler is registered the same way, inside the editor's
    // handler and before the Edit4 click that opens the picker.
    whenShown<TEditEmp>([](TEditEmp& editor) {
        type(editor.ui().Edit2, "admin1");
        type(editor.ui().Edit1, "李管理");
        whenShown<TJiaoseList>([](TJiaoseList& picker) {
            // At this point the delivered administrator role is the only role, so the picker lists
            // exactly one row.
            ASSERT_EQ(column(picker.ui().ListView1, 0), QStringList{"系统管理员"});
            tick(picker.ui().ListView1, 0);
            click(picker.ui().Image1);
        });
        click(editor.ui().Edit4);
        type(editor.ui().Edit5, "pass1");
        type(editor.ui().Edit6, "pass1");
        click(editor.ui().Image1);
    });
    click(people->ui().Image1);
    EXPECT_EQ(seams.boxTexts().last(), "添加数据成功！");
    // Columns 2, 4 and 5 of the list are the name, the unit's name and the role names.
    ASSERT_EQ(column(people->ui().ListView1, 2), QStringList{"李管理"});
    EXPECT_EQ(column(people->ui().ListView1, 4), QStringList{"安全部"});
    EXPECT_EQ(column(people->ui().ListView1, 5), QStringList{"系统管理员"});

    // The administrator logs in and creates a role of its own.
    click(control("Panel8"));
    logIn("admin1", "pass1");
    EXPECT_EQ(form->context.EmpName, "李管理");
    EXPECT_EQ(form->context.RoleNames, "系统管理员");
    click(control("Panel19"));
    TJiaoseManager* roles = openEntryOf<TJiaoseManager>();
    ASSERT_TRUE(roles);
    whenShown<TEditJiaose>([](TEditJiaose& editor) {
        type(editor.ui().Edit2, "出题人");
        tick(editor.ui().ListView1, 6);
        tick(editor.ui().ListView1, 9);
        click(editor.ui().Image1);
    });
    click(roles->ui().Image1);
    EXPECT_EQ(seams.boxTexts().last(), "添加数据成功！");
    EXPECT_EQ(column(roles->ui().ListView1, 1), QStringList({"系统管理员", "出题人"}));
    EXPECT_EQ(column(roles->ui().ListView1, 2).last(), "试题管理,试卷管理");

    // ... and takes it on besides the administrator role.
    people = openEntryOf<TempManager>();
    ASSERT_TRUE(people);
    clickNode(people->ui().TreeView1, "101001");
    // A row must be selected before Image10 (modify) opens the editor for that person.
    clickRow(people->ui().ListView1, 0);
    whenShown<TEditEmp>([](TEditEmp& editor) {
        whenShown<TJiaoseList>([](TJiaoseList& picker) {
            tick(picker.ui().ListView1, 0);
            tick(picker.ui().ListView1, 1);
            click(picker.ui().Image1);
        });
        click(editor.ui().Edit4);
        // The password boxes are left empty here. The final check shows the stored password still
        // verifies against pass1, so it is kept.
        click(editor.ui().Image1);
    });
    click(people->ui().Image10);
    EXPECT_EQ(seams.boxTexts().last(), "修改数据成功！");
    EXPECT_EQ(column(people->ui().ListView1, 5), QStringList{"系统管理员,出题人"});

    click(control("Panel8"));
    // Logging in again is what makes the context carry the role just taken on.
    logIn("admin1", "pass1");
    EXPECT_EQ(form->context.RoleNames, "系统管理员,出题人");
    click(control("Panel19"));
    // The boxes counted before the loop are cut off by mid(), so only boxes raised while choosing
    // entries are compared with the empty list.
    const qsizetype boxesBefore = seams.boxes().size();
    for (const modules::ModuleEntry& entry : modules::entries()) {
        // Entries with an empty code are skipped; only entries that have a code are opened and
        // checked.
        if (entry.code.isEmpty())
            continue;
        choose(entry);
        ASSERT_TRUE(CurrentModule) << entry.place.toStdString();
        // Each entry must open a module whose Qt class name equals the class the entry names, and
        // the module must be visible. entry.place identifies a failing entry.
        EXPECT_EQ(QString::fromLatin1(CurrentModule->metaObject()->className()), entry.className)
            << entry.place.toStdString();
        EXPECT_TRUE(CurrentModule->isVisible()) << entry.place.toStdString();
    }
    EXPECT_EQ(seams.boxTexts().mid(boxesBefore), QStringList()) << "no entry is refused";

    // The password is bound as a parameter. The stored column holds a hash, which must still
    // verify against pass1 after the modify that left the boxes empty.
    db::Query stored(database.connection(), "select 密码 from 人员 where 工号 = ?", {"admin1"});
    ASSERT_TRUE(stored.next());
    EXPECT_TRUE(platform::verifyPassword(stored.text(0), "pass1"));
}

} // namespace
