// The person editor driven through its widgets: the refusals of a save, an add and a modify with
// what they store, the role picker's OK and cancel, a row deleted meanwhile, and view mode.
#include "organisation/EditEmpM.h"
#include "organisation/JiaoseListM.h"
#include "platform/core/PasswordHash.h"
#include "shell/rules/Login.h"
#include "tests/fixtures/Fixture.h"
#include "tests/organisation/person_role_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_EditEmpM.h"
#include "ui_JiaoseListM.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace peopletest;

// One row of 人员 as read back by stored(); passwordHash is the raw 密码 column.
struct StoredPerson {
    QString unit, name, loginName, sex, birthDate, education, idCard, roles, passwordHash;
};

class PersonEditor : public ::testing::Test {
protected:
    PersonEditor()
    {
        // Two departments under 1010. P1 is given, in order: id, login name, name, password, unit,
        // roles, sex, birth date and education. The modify test reads each of these back from the
        // editor's widgets.
        database.unit("1010", "总部").unit("101001", "一部", "1010").unit("101002", "二部", "1010");
        database.role("R1", "教员", ",stgl").role("R2", "阅卷人", ",yjpf");
        database.person("P1", "zhang", "张三", "old", "101001", "R1", "1", "1980-02-03", "2");
    }

    // Mode, person and preset unit are set before openWindow. The Modify and View tests check the
    // loaded person right after open, and the delete-meanwhile test relies on the person having
    // been read already.
    std::unique_ptr<TEditEmp> open(EditorMode mode, const QString& person = {},
                                   const QString& presetUnit = {})
    {
        auto editor = std::make_unique<TEditEmp>();
        editor->EditorMode = mode;
        editor->PersonId = person;
        editor->PresetUnitNo = presetUnit;
        widgettest::openWindow(
            *editor, {.Conn = &database.connection(), .RootUnitNo = "1010", .UnitTreeMode = 1});
        return editor;
    }

    std::optional<StoredPerson> stored(const QString& column, const QString& value)
    {
        // The column name is joined into the SQL and the value is bound. The function returns
        // nullopt when no row matches, which the tests turn into a failed ASSERT.
        db::Query row(database.connection(), "select * from 人员 where " + column + " = ?",
                      {value});
        if (!row.next())
            return std::nullopt;
        return StoredPerson{row.text("所属单位"), row.text("姓名"),     row.text("工号"),
                            row.text("性别"),     row.text("出生日期"), row.text("学历"),
                            row.text("身份证"),   row.text("角色"),     row.text("密码")};
    }

    // Opens the role picker from the role box, ticks `rows` and leaves it by OK or cancel.
    void pickRoles(TEditEmp& editor, QList<int> rows, bool ok)
    {
        // The handler copies rows and ok, is registered before the Edit4 click that opens the
        // picker, and runs during that click. Image1 leaves the picker by OK, Image2 by cancel.
        whenShown<TJiaoseList>([rows, ok](TJiaoseList& picker) {
            for (int row : rows)
                tick(picker.ui().ListView1, row);
            click(ok ? picker.ui().Image1 : picker.ui().Image2);
        });
        click(editor.ui().Edit4);
    }

    Seams seams;
    Fixture database;
};

// One refused add. unitChosen presets unit 101002 or none, and message is the single warning
// expected.
struct Refusal {
    const char* name;
    const char* loginName;
    const char* personName;
    const char* password;
    const char* confirmation;
    bool unitChosen;
    // P0 is inserted before the editor opens, so the editor's check for a taken login name can
    // find it.
    bool namelessPersonExists; // a person whose login name is empty
    const char* message;
};

// Gives gtest the case's name to print instead of a dump of the struct's bytes.
void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.name;
}

class PersonEditorRefusals : public PersonEditor, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PersonEditorRefusals, WarnAndStoreNothing)
{
    const Refusal& refusal = GetParam();
    if (refusal.namelessPersonExists)
        database.person("P0", "", "无名", "x", "101001");
    // An empty preset leaves the unit box unchosen, which the noUnit case relies on.
    auto editor = open(EditorMode::Add, {}, refusal.unitChosen ? "101002" : "");
    const auto& ui = editor->ui();
    type(ui.Edit2, QString::fromUtf8(refusal.loginName));
    type(ui.Edit1, QString::fromUtf8(refusal.personName));
    type(ui.Edit5, QString::fromUtf8(refusal.password));
    type(ui.Edit6, QString::fromUtf8(refusal.confirmation));
    click(ui.Image1);

    // A refusal shows exactly one box and writes nothing. The count stays at P1 alone, or at P1
    // and P0 when the nameless person was added.
    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, QString::fromUtf8(refusal.message));
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONWARNING);
    // The editor stays visible so the input can be corrected.
    EXPECT_EQ(database.count("人员"), refusal.namelessPersonExists ? 2 : 1);
    EXPECT_TRUE(editor->isVisible()) << "the input stays for a correction";
}

const char* const kIncomplete = "数据填写不正确，请检查！";
const char* const kTaken = "该员工工号已经存在，请检查！";
const char* const kDiffer = "两次输入的密码不统一，请重新输入！";

// The taken login name is tested first, then the passwords, then the empty boxes.
INSTANTIATE_TEST_SUITE_P(
    , PersonEditorRefusals,
    ::testing::Values(
        Refusal{"existingLoginName", "zhang", "李四", "pw", "pw", true, false, kTaken},
        Refusal{"existingLoginNameWithoutPasswords", "zhang", "李四", "", "", true, false, kTaken},
        Refusal{"existingLoginNameWithDifferentPasswords", "zhang", "", "pw", "pv", false, false,
                kTaken},
        Refusal{"emptyLoginNameThatAPersonHas", "", "李四", "pw", "pw", true, true, kTaken},
        Refusal{"passwordsDiffer", "li", "李四", "pw", "pv", true, false, kDiffer},
        Refusal{"confirmationMissing", "li", "李四", "pw", "", true, false, kDiffer},
        Refusal{"passwordsDifferAndNameMissing", "li", "", "pw", "pv", true, false, kDiffer},
        Refusal{"noLoginName", "", "李四", "pw", "pw", true, false, kIncomplete},
        Refusal{"blankLoginName", "  ", "李四", "pw", "pw", true, false, kIncomplete},
        Refusal{"noName", "li", "", "pw", "pw", true, false, kIncomplete},
        Refusal{"noPassword", "li", "李四", "", "", true, false, kIncomplete},
        Refusal{"noUnit", "li", "李四", "pw", "pw", false, false, kIncomplete}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PersonEditor, AddStoresEveryColumnAndOnlyTheHashOfThePassword)
{
    auto editor = open(EditorMode::Add, {}, "101002");
    const auto& ui = editor->ui();
    // The preset unit is shown as "  : 二部". No sex is preselected, and the role box starts empty.
    EXPECT_EQ(ui.ComboBox1->currentText(), "  : 二部") << "the preset unit is chosen";
    EXPECT_EQ(ui.ComboBox2->currentText(), "博士");
    EXPECT_FALSE(ui.RadioButton1->isChecked() || ui.RadioButton2->isChecked());
    EXPECT_TRUE(ui.Edit4->text().isEmpty());

    type(ui.Edit2, "li'4");
    type(ui.Edit1, "李四");
    click(ui.RadioButton1);
    ui.DateTimePicker1->setFocus();
    ui.DateTimePicker1->setDate(QDate(1990, 7, 8));
    choose(ui.ComboBox2, 2);
    // The picker lists the delivered administrator role first, then R1 and R2.
    pickRoles(*editor, {2}, true);
    EXPECT_EQ(ui.Edit4->text(), "阅卷人");
    type(ui.Edit5, "secret 1");
    type(ui.Edit6, "secret 1");
    // The password boxes mask their text: eight asterisks for the eight characters of "secret 1".
    EXPECT_EQ(ui.Edit5->displayText(), "********");
    EXPECT_EQ(ui.Edit6->displayText(), "********");
    click(ui.Image1);

    ASSERT_EQ(seams.boxes().size(), 1);
    EXPECT_EQ(seams.boxes()[0].text, "添加数据成功！");
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONINFORMATION);
    // A successful add hides the editor.
    EXPECT_FALSE(editor->isVisible());
    const auto added = stored("工号", "li'4");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->unit, "101002");
    EXPECT_EQ(added->name, "李四");
    EXPECT_EQ(added->sex, "1");
    EXPECT_EQ(added->birthDate, "1990-07-08");
    EXPECT_EQ(added->education, "2");
    // Edit3 was never typed into, so the id card column is stored empty.
    EXPECT_EQ(added->idCard, "");
    EXPECT_EQ(added->roles, "R2");
    // The stored value is not the plain password, yet it verifies against it.
    EXPECT_NE(added->passwordHash, "secret 1");
    EXPECT_TRUE(platform::verifyPassword(added->passwordHash, "secret 1"));
    db::Query key(database.connection(), "select 人员编号 from 人员 where 工号 = ?", {"li'4"});
    ASSERT_TRUE(key.next());
    // The record key is generated by the add, 18 characters long, not taken from any box.
    EXPECT_EQ(key.text(0).size(), 18) << "a new record key";
}

// The login boxes take 20 characters: so do the editor's login name and password boxes, and the
// person added can log in with what the boxes kept.
TEST_F(PersonEditor, LoginNameAndPasswordBoxesTakeWhatTheLoginTakes)
{
    auto editor = open(EditorMode::Add, {}, "101001");
    const auto& ui = editor->ui();
    // Twenty-five characters are typed into boxes that keep 20, so the add and the login both see
    // only the first 20.
    const QString typedName = "abcdefghijklmnopqrstuvwxy";
    const QString typedPassword = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    type(ui.Edit2, typedName);
    type(ui.Edit1, "李四");
    type(ui.Edit5, typedPassword);
    type(ui.Edit6, typedPassword);
    for (QLineEdit* box : {ui.Edit2, ui.Edit5, ui.Edit6}) {
        EXPECT_EQ(box->maxLength(), 20) << box->objectName().toStdString();
        EXPECT_EQ(box->text().size(), 20) << box->objectName().toStdString();
    }
    click(ui.Image1);

    ASSERT_EQ(seams.boxTexts(), QStringList{"添加数据成功！"});
    // The login check uses the first 20 characters of each, showing the add stored exactly what
    // the boxes kept.
    EXPECT_TRUE(login::CheckCredentials(&database.connection(), typedName.left(20),
                                        typedPassword.left(20)));
}

TEST_F(PersonEditor, AModifyKeepsALongerStoredLoginNameWhole)
{
    const QString longName = "abcdefghijklmnopqrstuvwxy";
    // A stored login name of 25 characters, longer than the 20 an add allows. A modify shows it
    // whole and writes it back unchanged.
    database.person("P2", longName, "王五", "pw", "101001");
    auto editor = open(EditorMode::Modify, "P2");
    EXPECT_EQ(editor->ui().Edit2->text(), longName);
    retype(editor->ui().Edit1, "王六");
    click(editor->ui().Image1);
    ASSERT_EQ(seams.boxTexts(), QStringList{"修改数据成功！"});
    const auto changed = stored("人员编号", "P2");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->loginName, longName);
    EXPECT_EQ(changed->name, "王六");
}

TEST_F(PersonEditor, AnAddWithoutASexIsStoredAsFemale)
{
    auto editor = open(EditorMode::Add, {}, "101001");
    // Neither sex button is clicked and no education is chosen; the row gets sex "0" and education
    // "0".
    type(editor->ui().Edit2, "wang");
    type(editor->ui().Edit1, "王五");
    type(editor->ui().Edit5, "pw");
    type(editor->ui().Edit6, "pw");
    click(editor->ui().Image1);
    ASSERT_TRUE(stored("工号", "wang"));
    EXPECT_EQ(stored("工号", "wang")->sex, "0");
    EXPECT_EQ(stored("工号", "wang")->education, "0");
}

TEST_F(PersonEditor, ModifyShowsThePersonWithoutThePasswordAndKeepsItWhenBothBoxesStayEmpty)
{
    // The hash is read before the editor opens so it can be compared after the save.
    const QString oldHash = stored("人员编号", "P1")->passwordHash;
    auto editor = open(EditorMode::Modify, "P1");
    const auto& ui = editor->ui();
    EXPECT_EQ(ui.ComboBox1->currentText(), "  : 一部");
    EXPECT_EQ(ui.Edit2->text(), "zhang");
    EXPECT_TRUE(ui.Edit2->isReadOnly()) << "the login name never changes";
    EXPECT_EQ(ui.Edit1->text(), "张三");
    EXPECT_TRUE(ui.RadioButton1->isChecked());
    EXPECT_EQ(ui.DateTimePicker1->date(), QDate(1980, 2, 3));
    EXPECT_EQ(ui.ComboBox2->currentText(), "本科");
    EXPECT_EQ(ui.Edit4->text(), "教员");
    EXPECT_TRUE(ui.Edit5->text().isEmpty());
    EXPECT_TRUE(ui.Edit6->text().isEmpty());

    retype(ui.Edit1, "张三丰");
    choose(ui.ComboBox1, 2);
    click(ui.RadioButton2);
    choose(ui.ComboBox2, 5);
    // Picker rows 1 and 2 are R1 and R2, stored joined by a comma as "R1,R2".
    pickRoles(*editor, {1, 2}, true);
    click(ui.Image1);

    ASSERT_EQ(seams.boxTexts(), QStringList{"修改数据成功！"});
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONINFORMATION);
    const auto changed = stored("人员编号", "P1");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->unit, "101002");
    EXPECT_EQ(changed->name, "张三丰");
    EXPECT_EQ(changed->loginName, "zhang");
    EXPECT_EQ(changed->sex, "0");
    EXPECT_EQ(changed->education, "5");
    EXPECT_EQ(changed->roles, "R1,R2");
    // Both password boxes were left empty, so the stored hash is unchanged.
    EXPECT_EQ(changed->passwordHash, oldHash);
    // A modify updates the one row and adds none.
    EXPECT_EQ(database.count("人员"), 1);
}

TEST_F(PersonEditor, ModifyWithANewPasswordStoresItsHash)
{
    auto editor = open(EditorMode::Modify, "P1");
    type(editor->ui().Edit5, "new");
    type(editor->ui().Edit6, "new");
    click(editor->ui().Image1);
    ASSERT_EQ(seams.boxTexts(), QStringList{"修改数据成功！"});
    const QString hash = stored("人员编号", "P1")->passwordHash;
    EXPECT_TRUE(platform::verifyPassword(hash, "new"));
    EXPECT_FALSE(platform::verifyPassword(hash, "old"));
}

TEST_F(PersonEditor, CancellingThePickerKeepsThePersonsRoles)
{
    auto editor = open(EditorMode::Modify, "P1");
    // Cancel leaves both the shown names and RoleIdList as loaded. RoleIdList holds the id R1,
    // while Edit4 holds the name 教员.
    pickRoles(*editor, {2}, false);
    EXPECT_EQ(editor->ui().Edit4->text(), "教员");
    EXPECT_EQ(editor->RoleIdList, "R1");
    click(editor->ui().Image1);
    EXPECT_EQ(stored("人员编号", "P1")->roles, "R1");
}

TEST_F(PersonEditor, OkWithNothingTickedLeavesThePersonWithoutRoles)
{
    auto editor = open(EditorMode::Modify, "P1");
    // OK with nothing ticked empties the role box, and the save stores an empty role string.
    pickRoles(*editor, {}, true);
    EXPECT_TRUE(editor->ui().Edit4->text().isEmpty());
    click(editor->ui().Image1);
    EXPECT_EQ(stored("人员编号", "P1")->roles, "");
}

TEST_F(PersonEditor, AModifyOfAPersonDeletedMeanwhileFailsAndStaysOpen)
{
    auto editor = open(EditorMode::Modify, "P1");
    // The row is deleted between loading and saving. The save then fails with an error box, the
    // editor stays open, and no row is written back (count 0).
    database.connection().execute("delete from 人员 where 人员编号 = ?", {"P1"});
    click(editor->ui().Image1);
    ASSERT_EQ(seams.boxTexts(), QStringList{"修改数据失败！"});
    EXPECT_EQ(seams.boxes()[0].caption, "系统提示");
    EXPECT_EQ(seams.boxes()[0].flags, MB_OK | MB_ICONERROR);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(database.count("人员"), 0);
}

TEST_F(PersonEditor, ViewShowsThePersonLockedAndOkOnlyCloses)
{
    // Created before the editor opens, so any picker shown afterwards is counted.
    ShownWindows<TJiaoseList> pickers;
    auto editor = open(EditorMode::View, "P1");
    const auto& ui = editor->ui();
    EXPECT_EQ(ui.Edit1->text(), "张三");
    for (QLineEdit* box : {ui.Edit2, ui.Edit1, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6})
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    for (QWidget* choice : std::initializer_list<QWidget*>{
             ui.DateTimePicker1, ui.ComboBox1, ui.ComboBox2, ui.RadioButton1, ui.RadioButton2})
        EXPECT_FALSE(choice->isEnabled()) << choice->objectName().toStdString();

    click(ui.Edit4);
    // qWait(0) lets pending events run, so a picker opened by a queued event would be counted as
    // well.
    QTest::qWait(0);
    EXPECT_EQ(pickers.count(), 0) << "the role box opens no picker";
    // In view mode OK closes the editor with no box and writes nothing; the name is unchanged.
    click(ui.Image1);
    EXPECT_TRUE(seams.boxes().isEmpty());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(stored("人员编号", "P1")->name, "张三");
}

// The raw sex, birth date and education stored for a person, the radio button and education text
// expected, and the education value a save writes back.
struct StoredValues {
    const char* name;
    const char* sex;
    const char* birthDate;
    const char* education;
    bool male;
    const char* educationShown;
    const char* educationSaved;
};

void PrintTo(const StoredValues& values, std::ostream* out)
{
    *out << values.name;
}

class PersonEditorStoredValues : public PersonEditor,
                                 public ::testing::WithParamInterface<StoredValues> {};

// How stored values are shown, and what a save without changes writes back.
TEST_P(PersonEditorStoredValues, AreShownAndWrittenBack)
{
    const StoredValues& values = GetParam();
    // P2 has no roles, and its sex, date and education come from the parameter.
    database.person("P2", "li", "李四", "pw", "101001", "", values.sex, values.birthDate,
                    values.education);
    auto editor = open(EditorMode::Modify, "P2");
    const auto& ui = editor->ui();
    // Even an empty or invalid birth date loads without any box.
    EXPECT_TRUE(seams.boxes().isEmpty()) << "the person is shown without failing";
    EXPECT_EQ(ui.RadioButton1->isChecked(), values.male);
    EXPECT_EQ(ui.RadioButton2->isChecked(), !values.male);
    EXPECT_EQ(ui.ComboBox2->currentText(), QString::fromUtf8(values.educationShown));
    click(ui.Image1);
    ASSERT_EQ(seams.boxTexts(), QStringList{"修改数据成功！"});
    // The sex written back is "1" only when RadioButton1 was checked at load, and "0" otherwise.
    EXPECT_EQ(stored("人员编号", "P2")->sex, values.male ? "1" : "0");
    EXPECT_EQ(stored("人员编号", "P2")->education, QString::fromUtf8(values.educationSaved));
}

INSTANTIATE_TEST_SUITE_P(
    , PersonEditorStoredValues,
    ::testing::Values(StoredValues{"female", "0", "1970-01-01", "2", false, "本科", "2"},
                      StoredValues{"otherSex", "7", "1970-01-01", "0", false, "博士", "0"},
                      StoredValues{"emptyDate", "1", "", "5", true, "高中", "5"},
                      StoredValues{"noDate", "1", "1970/13/40", "3", true, "专科", "3"},
                      StoredValues{"educationOutsideTheList", "1", "1970-01-01", "9", true, "",
                                   "-1"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
