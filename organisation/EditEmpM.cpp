// The person editor window: the unit combo, the person's fields, the role picker and the save.
#include "organisation/EditEmpM.h"

#include "ui_EditEmpM.h"

#include "organisation/JiaoseListM.h"
#include "platform/core/PasswordHash.h"
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PasswordChar.h"
#include "shared/rules/Lookup.h"
#include "shared/rules/RecordId.h"
#include "shared/widgets/SaveReport.h"
#include "shared/widgets/ShellTexts.h"
#include "shared/widgets/UnitTree.h"
#include "shared/widgets/WindowColours.h"

#include <algorithm>

namespace {

// The text form of 出生日期, used both when it is read and when it is written.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

TEditEmp::TEditEmp(QWidget* parent) : TMyForm(parent), ui_(std::make_unique<Ui::TEditEmp>())
{
    ui_->setupUi(this);
    platform::setPasswordChar(ui_->Edit5, QLatin1Char('*'));
    platform::setPasswordChar(ui_->Edit6, QLatin1Char('*'));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint);
    fillBackground(this, WindowColour::White);
    platform::showChineseLongDates({ui_->DateTimePicker1});
    // Starts with no education chosen. FormShow picks item 0 for an add, and LoadPerson picks the
    // stored item.
    ui_->ComboBox2->setCurrentIndex(-1);

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(ui_->Image1, &Button::clicked, this, [this] { SavePerson(); });
    connectGuarded(ui_->Image2, &Button::clicked, this, [this] { CloseClick(); });
    // Clicking the role box opens the role picker, but only in add or modify mode; see Edit4Click.
    platform::onClick(ui_->Edit4, this, [this] { Edit4Click(); });
}

TEditEmp::~TEditEmp() = default;

void TEditEmp::FormShow()
{
    // Without a connection nothing is loaded, and every box stays editable.
    if (!connected())
        return;
    // Must run before LoadPerson, which maps the stored unit through PageKeys onto this combo's
    // items.
    BuildUnitTree();
    if (EditorMode == EditorMode::Add)
        ui_->ComboBox2->setCurrentIndex(0);
    else
        LoadPerson();

    // View mode locks every box and choice. The role box still takes clicks, but Edit4Click
    // ignores them.
    if (EditorMode == EditorMode::View) {
        for (QLineEdit* box :
             {ui_->Edit2, ui_->Edit1, ui_->Edit3, ui_->Edit4, ui_->Edit5, ui_->Edit6})
            box->setReadOnly(true);
        for (QWidget* choice :
             std::initializer_list<QWidget*>{ui_->DateTimePicker1, ui_->ComboBox1, ui_->ComboBox2,
                                             ui_->RadioButton1, ui_->RadioButton2})
            choice->setEnabled(false);
    } else if (EditorMode == EditorMode::Modify) {
        // In modify mode the login name cannot change, which is why only an add checks it with
        // IsWorkNoFree.
        ui_->Edit2->setReadOnly(true);
    }
}

void TEditEmp::BuildUnitTree()
{
    ::BuildUnitTree(*this, {nullptr, ui_->ComboBox1, nullptr, PresetUnitNo});
}

// The stored password is never shown: both password boxes stay empty, and a modify with both
// empty keeps it.
void TEditEmp::LoadPerson()
{
    db::Query person(*Conn, QStringLiteral("select * from 人员 where 人员编号 = ?"), {PersonId});
    // With no matching row the unit list is built but every field stays empty.
    if (!person.next())
        return;
    // PageKeys has room for every unit; the entries past the combo's items stay empty.
    const qsizetype unitItem = PageKeys.indexOf(person.text(QStringLiteral("所属单位")));
    // An unknown unit gives -1 from indexOf, which leaves no item chosen. So does an index past
    // the combo's items.
    ui_->ComboBox1->setCurrentIndex(unitItem < ui_->ComboBox1->count() ? int(unitItem) : -1);
    // A login name stored longer than the box takes is shown and written back whole.
    const QString loginName = person.text(QStringLiteral("工号"));
    ui_->Edit2->setMaxLength(std::max(ui_->Edit2->maxLength(), int(loginName.size())));
    ui_->Edit2->setText(loginName);
    ui_->Edit1->setText(person.text(QStringLiteral("姓名")));
    // 性别 1 checks the first button, and any other value checks the second. SavePerson maps them
    // back to "1" and "0".
    if (person.integer(QStringLiteral("性别")) == 1)
        ui_->RadioButton1->setChecked(true);
    else
        ui_->RadioButton2->setChecked(true);
    // A birth date that is no "YYYY-MM-DD" leaves the picker as it is.
    const QDate birthDate = QDate::fromString(person.text(QStringLiteral("出生日期")), kDateFormat);
    if (birthDate.isValid())
        ui_->DateTimePicker1->setDate(birthDate);
    bool isNumber = false;
    // 学历 holds the education item's index as text. "2" picks the third item, while "x", or "7"
    // with fewer items, chooses none.
    const int education = person.text(QStringLiteral("学历")).toInt(&isNumber);
    const bool listed = isNumber && education >= 0 && education < ui_->ComboBox2->count();
    ui_->ComboBox2->setCurrentIndex(listed ? education : -1);
    ui_->Edit3->setText(person.text(QStringLiteral("身份证")));
    // The raw id list is kept for saving, and the box shows only the names.
    RoleIdList = person.text(QStringLiteral("角色"));
    ui_->Edit4->setText(GetRoleNames(RoleIdList));
}

QString TEditEmp::GetRoleNames(const QString& roleList)
{
    return ::GetRoleNames(Conn, roleList);
}

void TEditEmp::Edit4Click()
{
    if (EditorMode != EditorMode::Add && EditorMode != EditorMode::Modify)
        return;
    // A modal picker on the stack, gone when this method returns. Only a confirmed pick replaces
    // both the names and the ids.
    TJiaoseList picker;
    picker.Conn = Conn;
    picker.ShowModal();
    // Cancelling keeps the roles the person had.
    if (!picker.Confirmed)
        return;
    ui_->Edit4->setText(picker.PickedRoleNames);
    RoleIdList = picker.PickedRoleIds;
}

bool TEditEmp::IsWorkNoFree(const QString& workNo)
{
    db::Query person(*Conn, QStringLiteral("select * from 人员 where 工号 = ?"), {workNo});
    // Any existing row with this 工号 counts as taken.
    return !person.next();
}

QString TEditEmp::chosenUnitCode() const
{
    const int item = ui_->ComboBox1->currentIndex();
    // No choice (-1), or an index beyond PageKeys, gives an empty unit code.
    return item >= 0 && item < PageKeys.size() ? PageKeys[item] : QString();
}

void TEditEmp::SavePerson()
{
    if (!connected())
        return;
    // In view mode the save button only closes the window.
    if (EditorMode == EditorMode::View) {
        close();
        return;
    }
    const bool adding = EditorMode == EditorMode::Add;
    const QString loginName = platform::trimTrailing(ui_->Edit2->text());
    const QString name = platform::trimTrailing(ui_->Edit1->text());
    const QString idCard = platform::trimTrailing(ui_->Edit3->text());
    const QString password = platform::trimTrailing(ui_->Edit5->text());
    const QString confirmation = platform::trimTrailing(ui_->Edit6->text());
    // A taken login name is refused first, even when other boxes are empty or differ.
    if (adding && !IsWorkNoFree(loginName)) {
        systemMessage(QStringLiteral("该员工工号已经存在，请检查！"),
                      platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    const QString sex = ui_->RadioButton1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");

    // A password mismatch is reported before the check for empty required boxes.
    if (password != confirmation) {
        systemMessage(QStringLiteral("两次输入的密码不统一，请重新输入！"),
                      platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    // With no item chosen this writes "-1".
    const QString education = QString::number(ui_->ComboBox2->currentIndex());
    // A modify with both password boxes empty keeps the stored password.
    const bool keepsPassword = !adding && password.isEmpty();
    // Example: a modify with both password boxes empty passes and keeps the hash, while an add
    // with them empty is refused.
    if (loginName.isEmpty() || name.isEmpty() || (password.isEmpty() && !keepsPassword) ||
        ui_->ComboBox1->currentIndex() < 0) {
        systemMessage(QStringLiteral("数据填写不正确，请检查！"),
                      platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }

    const QString unit = chosenUnitCode();
    const QString birthDate = ui_->DateTimePicker1->date().toString(kDateFormat);
    int written = 0;
    try {
        if (adding) {
            // A new person gets an id from NewRecordId, and the password is stored only as the
            // result of hashPassword.
            written = Conn->execute(
                QStringLiteral("INSERT INTO 人员(人员编号, 所属单位,姓名,工号,性别,出生日期,学历,"
                               "身份证,角色,密码) VALUES(?,?,?,?,?,?,?,?,?,?)"),
                {NewRecordId(), unit, name, loginName, sex, birthDate, education, idCard,
                 RoleIdList, platform::hashPassword(password)});
        } else {
            // The statement and its values grow together, so the placeholders stay in order: eight
            // columns, then the optional 密码, then the key last.
            QString sql = QStringLiteral("UPDATE 人员 set 所属单位=?, 姓名=?, 工号=?, 性别=?, "
                                         "出生日期=?, 学历=?, 身份证=?, 角色=?");
            QVariantList values{unit,      name,      loginName, sex,
                                birthDate, education, idCard,    RoleIdList};
            if (!keepsPassword) {
                sql += QStringLiteral(", 密码=?");
                values << platform::hashPassword(password);
            }
            sql += QStringLiteral(" where 人员编号=?");
            values << PersonId;
            written = Conn->execute(sql, values);
        }
    } catch (const std::exception&) {
        // Any exception counts as no row written.
        written = 0;
    }
    // reportSave receives the row count, so a failed statement and an update that matched no row
    // both report 0.
    reportSave(this, saveOperation(adding), written);
}

void TEditEmp::CloseClick()
{
    close();
}
