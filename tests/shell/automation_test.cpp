// The control's automation interface as a host uses it: creation by class identifier and
// ProgID, the table order of Irezovez, late-bound calls by identifier and by name, the form's
// properties, errors that escape a member, and the events raised to a connected sink.
#include "platform/core/com/Activation.h"
#include "platform/core/com/Registry.h"
#include "platform/widgets/FontObject.h"
#include "tests/shell/automation_host.h"
#include "ui_rezovezImpl1.h"

#include <QLayout>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <stdexcept>

namespace {

using namespace com;
namespace dispid = rezovez::dispid;
namespace eventid = rezovez::eventid;

// Upper bound in milliseconds for each qWaitFor below. Paint and activation events arrive through
// the event loop, not during the call that causes them.
constexpr int kDeadline = 5000;

// ---- Creation by class identifier and ProgID ----

TEST(ControlCreation, AHostFindsTheControlByProgIdAndBindsItsMembersByName)
{
    // The configuration home is pointed at a throwaway folder before DllRegisterServer runs, and
    // the saved value is put back at the end of the test.
    QTemporaryDir config;
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // RTLD_NOW resolves every symbol at load time, so a library that cannot be bound fails here
    // with dlerror's text instead of at a later call.
    void* library = ::dlopen(CONTROL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(library) << ::dlerror();
    auto registerServer = reinterpret_cast<ServerFunction>(::dlsym(library, "DllRegisterServer"));
    ASSERT_EQ(registerServer(), S_OK);

    Guid classId{};
    // The ProgID resolves only after the registration above.
    ASSERT_EQ(CLSIDFromProgID("dudavuzAvur1.rezovez", &classId), S_OK);
    ComPtr<Irezovez> control;
    QString error;
    ASSERT_EQ(CoCreateInstance(classId, nullptr, rezovez::kInterfaceId, control.putVoid(), &error),
              S_OK)
        << error.toStdString();

    ComPtr<IDispatch> dispatch;
    ASSERT_EQ(control->QueryInterface(IID_IDispatch, dispatch.putVoid()), S_OK);
    // Irezovez is itself the dispatch interface, so asking for IDispatch must give back the same
    // object address.
    EXPECT_EQ(static_cast<void*>(dispatch.get()), static_cast<void*>(control.get()));
    const TypeDescription* type = nullptr;
    ASSERT_EQ(dispatch->GetTypeInfo(0, 0, &type), S_OK);
    EXPECT_EQ(type->name, "Irezovez");
    EXPECT_EQ(type->helpString, "Dispatch interface for rezovez Control");

    // The first name is the member and the rest are its parameters. LoginSystem resolves to 18,
    // and its parameters get their positions: UserName is 0 and UserPass is 1.
    const BSTR names[] = {"loginsystem", "UserPass", "UserName"};
    DISPID ids[3] = {};
    ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 3, 0, ids), S_OK);
    EXPECT_EQ(ids[0], 18);
    EXPECT_EQ(ids[1], 1);
    EXPECT_EQ(ids[2], 0);

    // Without a window there is no form yet: a value set now is kept for it, and a method that
    // works on the form refuses.
    EXPECT_EQ(control->ServerIP("10.0.0.1"), S_OK);
    // Run needs the form and refuses without it, while CheckSystem succeeds even with no form.
    EXPECT_EQ(control->Run(), E_UNEXPECTED);
    EXPECT_EQ(control->CheckSystem(), S_OK);

    ComPtr<IProvideClassInfo> classInfo;
    ASSERT_EQ(control->QueryInterface(IID_IProvideClassInfo, classInfo.putVoid()), S_OK);
    const ClassDescription* described = nullptr;
    ASSERT_EQ(classInfo->GetClassInfo(&described), S_OK);
    EXPECT_EQ(described->name, "rezovez");
    EXPECT_EQ(described->clsid, rezovez::kClassId);
    EXPECT_EQ(described->helpString, "rezovez Control");
    EXPECT_EQ(described->flags, ClassDescription::Creatable | ClassDescription::Control);
    ASSERT_TRUE(described->defaultInterface && described->defaultSource);
    EXPECT_EQ(described->defaultInterface->iid, rezovez::kInterfaceId);
    EXPECT_EQ(described->defaultSource->iid, rezovez::kEventsId);

    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(control->QueryInterface(IID_IConnectionPointContainer, container.putVoid()), S_OK);
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(rezovez::kEventsId, point.put()), S_OK);
    // The property-change point is offered too. The control's own interface is not an outgoing
    // one, so asking for it gives CONNECT_E_NOCONNECTION.
    EXPECT_EQ(container->FindConnectionPoint(IID_IPropertyNotifySink, point.put()), S_OK);
    EXPECT_EQ(container->FindConnectionPoint(rezovez::kInterfaceId, point.put()),
              CONNECT_E_NOCONNECTION);
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

// ---- Table order ----

// The table entry a virtual member function occupies (Itanium C++ ABI: a pointer to a virtual
// member holds 1 plus the entry's offset in bytes).
template <class Member> std::ptrdiff_t tableEntry(Member member)
{
    // Layout of a member-function pointer under that ABI: the pointer word first, then the
    // adjustment added to this.
    struct {
        std::uintptr_t pointer;
        std::ptrdiff_t adjustment;
    } representation;
    // Fails to compile if the member pointer does not have this two-word layout.
    static_assert(sizeof member == sizeof representation);
    std::memcpy(&representation, &member, sizeof representation);
    // The low bits tell a virtual member apart. For example, entry 6 with 8-byte pointers is
    // stored as 1 + 48 = 49, and (49 - 1) / 8 gives back 6.
    EXPECT_EQ(representation.pointer % sizeof(void*), 1u) << "not a virtual member";
    return std::ptrdiff_t((representation.pointer - 1) / sizeof(void*));
}

// Each member's name and dispatch identifier, with its table entries in declaration order.
struct TableMember {
    const char* name;
    DISPID id;
    std::vector<std::ptrdiff_t> entries; // getter, setter, by-reference setter; or the method
};

TEST(IrezovezTable, FollowsTheDispatchEntriesInTheDeclaredOrderWithLoginSystemLast)
{
    // IUnknown takes entries 0 to 2, so IDispatch's four members run from 3 to 6 and Irezovez's
    // first entry must be 7.
    EXPECT_EQ(tableEntry(&IDispatch::GetTypeInfoCount), 3);
    EXPECT_EQ(tableEntry(&IDispatch::Invoke), 6);

    // Properties give a getter then a setter, and Font also has a by-reference setter. Read-only
    // properties and methods give one entry. Dispatch identifiers do not follow table order:
    // LoginSystem is 18 but comes after CheckSystem, which is 21.
    const std::vector<TableMember> members = {
        {"Visible", 1, {tableEntry(&Irezovez::get_Visible), tableEntry(&Irezovez::put_Visible)}},
        {"AutoScroll",
         2,
         {tableEntry(&Irezovez::get_AutoScroll), tableEntry(&Irezovez::put_AutoScroll)}},
        {"AutoSize", 3, {tableEntry(&Irezovez::get_AutoSize), tableEntry(&Irezovez::put_AutoSize)}},
        {"AxBorderStyle",
         4,
         {tableEntry(&Irezovez::get_AxBorderStyle), tableEntry(&Irezovez::put_AxBorderStyle)}},
        {"BorderWidth",
         5,
         {tableEntry(&Irezovez::get_BorderWidth), tableEntry(&Irezovez::put_BorderWidth)}},
        {"Caption", -518, {tableEntry(&Irezovez::get_Caption), tableEntry(&Irezovez::put_Caption)}},
        {"Color", -501, {tableEntry(&Irezovez::get_Color), tableEntry(&Irezovez::put_Color)}},
        {"Font",
         -512,
         {tableEntry(&Irezovez::get_Font), tableEntry(&Irezovez::put_Font),
          tableEntry(&Irezovez::putref_Font)}},
        {"KeyPreview",
         6,
         {tableEntry(&Irezovez::get_KeyPreview), tableEntry(&Irezovez::put_KeyPreview)}},
        {"PixelsPerInch",
         7,
         {tableEntry(&Irezovez::get_PixelsPerInch), tableEntry(&Irezovez::put_PixelsPerInch)}},
        {"PrintScale",
         8,
         {tableEntry(&Irezovez::get_PrintScale), tableEntry(&Irezovez::put_PrintScale)}},
        {"Scaled", 9, {tableEntry(&Irezovez::get_Scaled), tableEntry(&Irezovez::put_Scaled)}},
        {"Active", 10, {tableEntry(&Irezovez::get_Active)}},
        {"DropTarget",
         11,
         {tableEntry(&Irezovez::get_DropTarget), tableEntry(&Irezovez::put_DropTarget)}},
        {"HelpFile",
         12,
         {tableEntry(&Irezovez::get_HelpFile), tableEntry(&Irezovez::put_HelpFile)}},
        {"DoubleBuffered",
         13,
         {tableEntry(&Irezovez::get_DoubleBuffered), tableEntry(&Irezovez::put_DoubleBuffered)}},
        {"AlignDisabled", 14, {tableEntry(&Irezovez::get_AlignDisabled)}},
        {"VisibleDockClientCount", 15, {tableEntry(&Irezovez::get_VisibleDockClientCount)}},
        {"Enabled", -514, {tableEntry(&Irezovez::get_Enabled), tableEntry(&Irezovez::put_Enabled)}},
        {"ServerIP", 16, {tableEntry(&Irezovez::ServerIP)}},
        {"LinkUrl", 17, {tableEntry(&Irezovez::LinkUrl)}},
        {"Run", 19, {tableEntry(&Irezovez::Run)}},
        {"ExamClose", 20, {tableEntry(&Irezovez::ExamClose)}},
        {"CheckSystem", 21, {tableEntry(&Irezovez::CheckSystem)}},
        {"LoginSystem", 18, {tableEntry(&Irezovez::LoginSystem)}},
    };

    const TypeDescription& described = rezovez::irezovezDescription();
    ASSERT_EQ(described.members.size(), members.size());
    // Each entry must be exactly one past the previous one, so the description's order matches the
    // table with no gap or swap.
    std::ptrdiff_t next = 7;
    for (size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(members[i].name);
        EXPECT_EQ(described.members[i].name, members[i].name);
        EXPECT_EQ(described.members[i].id, members[i].id);
        // The description must claim as many table entries as the list gives, so a missing setter
        // shows up here.
        EXPECT_EQ(described.members[i].tableEntries(), int(members[i].entries.size()));
        for (std::ptrdiff_t entry : members[i].entries)
            EXPECT_EQ(entry, next++);
    }
    // Checks LoginSystem's position directly as well, independent of the description.
    EXPECT_EQ(tableEntry(&Irezovez::LoginSystem), tableEntry(&Irezovez::CheckSystem) + 1);
}

// ---- Late-bound methods ----

class Automation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Seeds one unit, a role with the permission list ",dwgl,stgl" and the person p1, who logs
        // in as "zhang" with "pw". The control is activated only after this, so the form starts on
        // that data.
        host.database.unit("1010", "总部")
            .role("1", "管理员", ",dwgl,stgl")
            .person("p1", "zhang", "张三", "pw", "1010", "1");
        host.activate();
    }

    AutomationHost host;
};

TEST_F(Automation, LoginSystemByIdentifier18LogsInWithoutTouchingTheLoginBoxes)
{
    // The stored password is "pw", and the trailing spaces passed here do not stop the login.
    ASSERT_EQ(host.call(18, {stringVariant("zhang"), stringVariant("pw  ")}), S_OK);

    Trezovez& form = host.form();
    EXPECT_EQ(form.context.EmpName, "张三");
    EXPECT_EQ(form.context.EmpNo, "p1");
    EXPECT_TRUE(form.context.Permissions.contains("dwgl"));
    EXPECT_EQ(form.LoginAttempts, 1);
    EXPECT_FALSE(form.ui().Panel1->isVisible());
    EXPECT_TRUE(form.ui().Panel5->isVisible());
    // The login boxes are not filled with the name and password passed in.
    EXPECT_EQ(form.ui().Edit1->text(), "qelto");
    EXPECT_EQ(form.ui().Edit2->text(), "qelto");
    EXPECT_TRUE(host.seams.boxes().isEmpty());
}

TEST_F(Automation, LoginSystemByNameTakesNamedArgumentsInAnyOrder)
{
    // Name lookup ignores case for the member and for its parameters.
    const BSTR names[] = {"LOGINSYSTEM", "userpass", "username"};
    DISPID ids[3] = {};
    ASSERT_EQ(host.control->GetIDsOfNames(IID_NULL, names, 3, 0, ids), S_OK);

    // The values are given password first. invoke moves the named ones to the front of rgvarg with
    // ids {UserPass, UserName}: arguments [pw, zhang] reverse to [zhang, pw], and taking and
    // re-reversing the two named ones gives [pw, zhang]. The control must match them by id, not
    // position.
    ASSERT_EQ(host.invoke(ids[0], DISPATCH_METHOD, {stringVariant("pw"), stringVariant("zhang")},
                          nullptr, nullptr, nullptr, {ids[1], ids[2]}),
              S_OK);
    EXPECT_EQ(host.form().context.EmpName, "张三");
}

TEST_F(Automation, ARefusedLoginStillSucceedsAndCountsTheAttempt)
{
    // A refused login still returns S_OK. The refusal shows only as the message box and the
    // unchanged login panel.
    EXPECT_EQ(host.control->LoginSystem("zhang", "wrong"), S_OK);
    EXPECT_EQ(host.seams.boxTexts(), QStringList{"输入的员工号和密码不匹配，请检查！"});
    EXPECT_EQ(host.form().LoginAttempts, 1);
    EXPECT_TRUE(host.form().context.EmpName.isEmpty());
    EXPECT_TRUE(host.form().ui().Panel1->isVisible());
}

TEST_F(Automation, ServerIpAndLinkUrlKeepTheirTextsUnchangedAndCheckSystemChangesNothing)
{
    const BSTR names[] = {"serverip", "linkurl", "checksystem"};
    DISPID ids[3] = {};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(host.control->GetIDsOfNames(IID_NULL, &names[i], 1, 0, &ids[i]), S_OK);
    EXPECT_EQ(ids[0], 16);
    EXPECT_EQ(ids[1], 17);
    EXPECT_EQ(ids[2], 21);

    // The leading and trailing spaces must survive: the host text is stored exactly as given.
    ASSERT_EQ(host.call(ids[0], {stringVariant(" 10.1.2.3 ")}), S_OK);
    ASSERT_EQ(host.call(ids[1], {stringVariant("http://站点/")}), S_OK);
    // The configuration is copied before CheckSystem and compared byte for byte afterwards.
    const ConfigBlock before = host.form().Config;
    ASSERT_EQ(host.call(ids[2]), S_OK);

    EXPECT_EQ(host.form().context.ServerHost, " 10.1.2.3 ");
    EXPECT_EQ(host.form().context.SiteHost, "http://站点/");
    EXPECT_EQ(std::memcmp(&before, &host.form().Config, sizeof before), 0);
    EXPECT_TRUE(host.seams.boxes().isEmpty());
    EXPECT_EQ(host.form().LoginAttempts, 0);
}

struct BadCall {
    const char* name;
    DISPID member;
    uint16_t flags;
    std::vector<VARIANT> arguments;
    HRESULT expected;
};

// Lets gtest print the case name instead of dumping the VARIANTs.
void PrintTo(const BadCall& call, std::ostream* out)
{
    *out << call.name;
}

class AutomationBadCall : public Automation, public ::testing::WithParamInterface<BadCall> {};

TEST_P(AutomationBadCall, IsRefusedBeforeTheMemberRuns)
{
    const BadCall& bad = GetParam();
    // No attempt counted and no box shown means each call was refused before the member's body
    // ran.
    EXPECT_EQ(host.invoke(bad.member, bad.flags, bad.arguments), bad.expected);
    EXPECT_EQ(host.form().LoginAttempts, 0);
    EXPECT_TRUE(host.seams.boxes().isEmpty());
}

// 99 is unknown. One argument is short of LoginSystem's two. A null dispatch cannot become text. A
// method cannot be read as a property. Active (10) has no setter. A put without the
// DISPID_PROPERTYPUT named argument, which invoke leaves out here, gives DISP_E_PARAMNOTFOUND.
INSTANTIATE_TEST_SUITE_P(
    Calls, AutomationBadCall,
    ::testing::Values(
        BadCall{"UnknownIdentifier", 99, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND},
        BadCall{"OneArgumentTooFew",
                18,
                DISPATCH_METHOD,
                {stringVariant("zhang")},
                DISP_E_BADPARAMCOUNT},
        BadCall{"ArgumentWithoutText",
                18,
                DISPATCH_METHOD,
                {stringVariant("zhang"), dispatchVariant(nullptr)},
                DISP_E_TYPEMISMATCH},
        BadCall{"MethodReadAsProperty", 18, DISPATCH_PROPERTYGET, {}, DISP_E_MEMBERNOTFOUND},
        BadCall{"ReadOnlyPropertySet",
                10,
                DISPATCH_PROPERTYPUT,
                {boolVariant(true)},
                DISP_E_MEMBERNOTFOUND},
        BadCall{"SetWithoutTheNamedValue",
                1,
                DISPATCH_PROPERTYPUT,
                {boolVariant(false)},
                DISP_E_PARAMNOTFOUND}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Automation, AnExceptionEscapingABodyComesBackWithItsMessage)
{
    // Every message box now throws, so a login that would show a box throws from inside the
    // member's body.
    platform::setMessageBoxHandler(
        [](const platform::MessageBoxCall&) -> int { throw std::runtime_error("消息框失败"); });

    EXCEPINFO late;
    // On the late-bound path the exception becomes DISP_E_EXCEPTION, and the EXCEPINFO carries the
    // message plus the ProgID as its source.
    EXPECT_EQ(host.call(dispid::LoginSystem, {stringVariant(""), stringVariant("")}, &late),
              DISP_E_EXCEPTION);
    EXPECT_EQ(late.bstrDescription, "消息框失败");
    EXPECT_EQ(late.bstrSource, "dudavuzAvur1.rezovez");

    ComPtr<IErrorInfoSource> errors;
    ASSERT_EQ(host.control->QueryInterface(IID_IErrorInfoSource, errors.putVoid()), S_OK);
    // A direct call has no EXCEPINFO, so the same error is kept for TakeErrorInfo. It can be taken
    // once, and the second take gives S_FALSE.
    EXPECT_EQ(host.control->LoginSystem("", ""), DISP_E_EXCEPTION);
    EXCEPINFO bound;
    ASSERT_EQ(errors->TakeErrorInfo(&bound), S_OK);
    EXPECT_EQ(bound.bstrDescription, "消息框失败");
    EXPECT_EQ(errors->TakeErrorInfo(&bound), S_FALSE);

    // A call that succeeds leaves no error behind to take.
    EXPECT_EQ(host.control->CheckSystem(), S_OK);
    EXPECT_EQ(errors->TakeErrorInfo(&bound), S_FALSE);
}

// ---- Properties ----

TEST_F(Automation, PropertiesReadAndSetTheFormsOwnProperties)
{
    Trezovez& form = host.form();

    ASSERT_EQ(host.put(dispid::Caption, stringVariant("考试系统")), S_OK);
    EXPECT_EQ(form.windowTitle(), "考试系统");
    EXPECT_EQ(host.get(dispid::Caption).bstrVal, "考试系统");

    // The colour is 0x00BBGGRR: 0x00332211 gives red 0x11, green 0x22 and blue 0x33. A value with
    // the top byte set is refused with E_INVALIDARG.
    ASSERT_EQ(host.put(dispid::Color, unsignedVariant(0x00332211)), S_OK);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(host.get(dispid::Color).ulVal, 0x00332211u);
    EXPECT_EQ(host.put(dispid::Color, unsignedVariant(0x8000000F)), E_INVALIDARG);

    // One border width sets all four margins of the form's layout.
    ASSERT_EQ(host.put(dispid::BorderWidth, longVariant(6)), S_OK);
    EXPECT_EQ(form.layout()->contentsMargins(), QMargins(6, 6, 6, 6));
    EXPECT_EQ(host.get(dispid::BorderWidth).lVal, 6);

    // A host may pass any value that converts: a number for a boolean.
    ASSERT_EQ(host.put(dispid::Enabled, longVariant(0)), S_OK);
    EXPECT_FALSE(form.isEnabled());
    EXPECT_EQ(host.get(dispid::Enabled).boolVal, VARIANT_FALSE);
    ASSERT_EQ(host.put(dispid::Visible, boolVariant(false)), S_OK);
    EXPECT_TRUE(form.isHidden());
    EXPECT_EQ(host.get(dispid::Visible).boolVal, VARIANT_FALSE);

    // The slot is preset to 99 so the check shows the control wrote 0, the index of the argument
    // that failed. The failed put leaves the margins at 6.
    unsigned argumentError = 99;
    EXPECT_EQ(host.put(dispid::BorderWidth, stringVariant("wide"), &argumentError),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argumentError, 0u);
    EXPECT_EQ(form.layout()->contentsMargins(), QMargins(6, 6, 6, 6));
}

TEST(AutomationStoredData, PropertiesWithoutAQtCounterpartStartFromTheHostsStoredData)
{
    // Stored data the host hands over before activation counts for the form made then.
    AutomationHost other;
    using Kind = platform::StreamedProperty::Kind;
    // Stored data is loaded into the control before activation, while no form exists yet.
    ComPtr<IPersistStreamInit> persist;
    other.control->QueryInterface(IID_IPersistStreamInit, persist.putVoid());
    ASSERT_EQ(persist->Load(platform::writeStreamedObject(
                  {"Trezovez",
                   "rezovez",
                   {{"AxBorderStyle", QByteArray("afbNone"), Kind::Identifier},
                    {"PixelsPerInch", 120, Kind::Integer},
                    {"KeyPreview", true, Kind::Boolean}}})),
              S_OK);
    other.activate();

    EXPECT_EQ(other.get(dispid::AxBorderStyle).lVal, afbNone);
    EXPECT_EQ(other.get(dispid::PixelsPerInch).lVal, 120);
    EXPECT_EQ(other.get(dispid::KeyPreview).boolVal, VARIANT_TRUE);
    // Properties missing from the stored data read back their defaults.
    EXPECT_EQ(other.get(dispid::PrintScale).lVal, poProportional);
    EXPECT_EQ(other.get(dispid::Scaled).boolVal, VARIANT_TRUE);
    EXPECT_EQ(other.get(dispid::VisibleDockClientCount).lVal, 0);

    ASSERT_EQ(other.put(dispid::HelpFile, stringVariant("帮助.hlp")), S_OK);
    EXPECT_EQ(other.get(dispid::HelpFile).bstrVal, "帮助.hlp");
    // 7 is outside PrintScale's range and is refused, while a named value of that range is taken.
    EXPECT_EQ(other.put(dispid::PrintScale, longVariant(7)), E_INVALIDARG);
    ASSERT_EQ(other.put(dispid::PrintScale, longVariant(poPrintToFit)), S_OK);
    EXPECT_EQ(other.get(dispid::PrintScale).lVal, poPrintToFit);
}

// A host may set properties, ServerIP and LinkUrl before it activates the control in place.
TEST(AutomationBeforeActivation, WhatAHostSetsBeforeTheFormExistsReachesTheForm)
{
    AutomationHost host;
    using Kind = platform::StreamedProperty::Kind;
    ComPtr<IPersistStreamInit> persist;
    host.control->QueryInterface(IID_IPersistStreamInit, persist.putVoid());
    ASSERT_EQ(persist->Load(platform::writeStreamedObject(
                  {"Trezovez",
                   "rezovez",
                   {{"PixelsPerInch", 120, Kind::Integer}, {"KeyPreview", true, Kind::Boolean}}})),
              S_OK);

    // Each of these is kept until the form exists and is then applied to it.
    ASSERT_EQ(host.call(dispid::ServerIP, {stringVariant(" 10.0.0.9 ")}), S_OK);
    ASSERT_EQ(host.control->LinkUrl("http://站点/"), S_OK);
    ASSERT_EQ(host.put(dispid::Caption, stringVariant("考试系统")), S_OK);
    ASSERT_EQ(host.put(dispid::Color, unsignedVariant(0x00332211)), S_OK);
    ASSERT_EQ(host.put(dispid::BorderWidth, longVariant(4)), S_OK);
    ASSERT_EQ(host.put(dispid::PixelsPerInch, longVariant(144)), S_OK);
    ASSERT_EQ(host.put(dispid::Enabled, boolVariant(false)), S_OK);
    QWidget source;
    source.setFont(QFont("WenQuanYi Micro Hei", 13));
    ComPtr<IFontDisp> font = createFontObject(&source);
    ASSERT_EQ(host.control->put_Font(font.get()), S_OK);
    // Before activation, reads come from the kept values. Visible has not been set here and reads
    // true.
    EXPECT_EQ(host.get(dispid::Caption).bstrVal, "考试系统") << "read back before activation";
    EXPECT_EQ(host.get(dispid::PixelsPerInch).lVal, 144);
    EXPECT_EQ(host.get(dispid::KeyPreview).boolVal, VARIANT_TRUE) << "from the stored data";
    EXPECT_EQ(host.get(dispid::Visible).boolVal, VARIANT_TRUE);
    // LoginSystem needs the form, unlike the setters above, and refuses without it.
    EXPECT_EQ(host.control->LoginSystem("zhang", "pw"), E_UNEXPECTED) << "needs the form";

    host.activate();
    Trezovez& form = host.form();
    EXPECT_EQ(form.context.ServerHost, " 10.0.0.9 ");
    EXPECT_EQ(form.context.SiteHost, "http://站点/");
    EXPECT_EQ(form.windowTitle(), "考试系统");
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(form.layout()->contentsMargins(), QMargins(4, 4, 4, 4));
    EXPECT_FALSE(form.isEnabled());
    EXPECT_EQ(form.font().family(), "WenQuanYi Micro Hei");
    EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 13);
    // The value set by the host after loading wins over the stored 120.
    EXPECT_EQ(host.get(dispid::PixelsPerInch).lVal, 144) << "the host's value over the stored one";
    EXPECT_EQ(host.get(dispid::KeyPreview).boolVal, VARIANT_TRUE);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(host.seams.boxes().isEmpty());
}

TEST(AutomationBeforeActivation, AFormHiddenBeforeActivationStaysHidden)
{
    AutomationHost host;
    // Setting Visible to false before the form exists means activation makes the form hidden
    // rather than shown.
    ASSERT_EQ(host.put(dispid::Visible, boolVariant(false)), S_OK);
    EXPECT_EQ(host.get(dispid::Visible).boolVal, VARIANT_FALSE);
    host.activate();
    EXPECT_TRUE(host.form().isHidden());
    EXPECT_EQ(host.get(dispid::Visible).boolVal, VARIANT_FALSE);
}

TEST_F(Automation, EachFlagPropertyChangesOnlyItself)
{
    const std::vector<DISPID> flags = {dispid::AutoScroll, dispid::AutoSize,
                                       dispid::KeyPreview, dispid::Scaled,
                                       dispid::DropTarget, dispid::DoubleBuffered};
    // Reads all six flags so a single put can be checked against every other flag.
    auto readAll = [&] {
        std::vector<VARIANT_BOOL> values;
        for (DISPID id : flags)
            values.push_back(host.get(id).boolVal);
        return values;
    };
    // Each round builds its expectation from a fresh read, so the earlier flips are kept and only
    // flag i may change.
    for (size_t i = 0; i < flags.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<VARIANT_BOOL> expected = readAll();
        expected[i] = expected[i] ? VARIANT_FALSE : VARIANT_TRUE;
        ASSERT_EQ(host.put(flags[i], boolVariant(expected[i] != 0)), S_OK);
        EXPECT_EQ(readAll(), expected);
    }
    // lastStatus records only the last get, not every read in the loop.
    EXPECT_EQ(host.get(dispid::AlignDisabled).boolVal, VARIANT_FALSE);
    EXPECT_EQ(host.lastStatus, S_OK);
}

// Looks up a font property by name and reads it through late binding.
VARIANT fontProperty(IDispatch* font, const BSTR& name)
{
    DISPID id = DISPID_UNKNOWN;
    font->GetIDsOfNames(IID_NULL, &name, 1, 0, &id);
    VARIANT value;
    DISPPARAMS none;
    font->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
    return value;
}

TEST_F(Automation, TheFontIsALiveFontObjectAndTakesAnotherFontObjectsValues)
{
    Trezovez& form = host.form();
    // The Font property gives a dispatch font object. A size set through it changes the form's
    // font at once, so the object is bound to the form rather than a detached copy.
    const VARIANT font = host.get(dispid::Font);
    ASSERT_EQ(font.vt, VT_DISPATCH);
    EXPECT_EQ(fontProperty(font.pdispVal.get(), "Name").bstrVal, form.font().family());

    VARIANT size = doubleVariant(15);
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&size, &named, 1, 1};
    DISPID sizeId = DISPID_UNKNOWN;
    const BSTR sizeName = "Size";
    font.pdispVal->GetIDsOfNames(IID_NULL, &sizeName, 1, 0, &sizeId);
    ASSERT_EQ(font.pdispVal->Invoke(sizeId, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr,
                                    nullptr, nullptr),
              S_OK);
    EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 15);

    QWidget source;
    QFont sourceFont("WenQuanYi Micro Hei", 11);
    sourceFont.setItalic(true);
    source.setFont(sourceFont);
    ComPtr<IFontDisp> other = createFontObject(&source);
    // A by-reference put, with the named DISPID_PROPERTYPUT, makes the form take the other
    // object's family, italic style and size.
    ASSERT_EQ(host.invoke(dispid::Font, DISPATCH_PROPERTYPUTREF, {dispatchVariant(other.get())},
                          nullptr, nullptr, nullptr, {DISPID_PROPERTYPUT}),
              S_OK);
    EXPECT_EQ(form.font().family(), "WenQuanYi Micro Hei");
    EXPECT_TRUE(form.font().italic());
    EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 11);
}

// ---- Events ----

class AutomationEvents : public ::testing::Test {
protected:
    // The sink is connected before activation because OnCreate is raised during activation.
    // Waiting for exposure lets paint events follow.
    void SetUp() override
    {
        sink = host.connectSink();
        host.activate();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.window));
    }

    AutomationHost host;
    EventSink* sink = nullptr;
};

TEST_F(AutomationEvents, CreatePaintAndDestroyReachTheSinkAsTheFormRaisesThem)
{
    // OnCreate is the first event the sink sees.
    EXPECT_EQ(sink->events.front(), eventid::OnCreate);
    // The panels cover the whole form until a border leaves some of its own surface to paint.
    ASSERT_EQ(host.put(rezovez::dispid::BorderWidth, longVariant(4)), S_OK);
    // Cleared so that only paints caused by the update below count.
    sink->events.clear();

    host.form().update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sink->count(eventid::OnPaint) > 0; }, kDeadline));

    host.deactivate();
    // Deactivation raises OnDestroy exactly once, and no event call fails the check against the
    // events interface.
    EXPECT_EQ(sink->count(eventid::OnDestroy), 1);
    EXPECT_EQ(sink->malformed, 0);
}

TEST_F(AutomationEvents, ADisconnectedSinkHearsNothingMore)
{
    // This reference keeps the first sink alive once Unadvise drops the connection point's
    // reference.
    ComPtr<EventSink> first(sink);
    ASSERT_EQ(host.eventPoint->Unadvise(host.cookie), S_OK);
    // A cookie works only once. Using it again after the disconnect fails.
    EXPECT_EQ(host.eventPoint->Unadvise(host.cookie), CONNECT_E_NOCONNECTION);
    first->events.clear();

    // connectSink replaces the host's cookie and point with those of the second sink.
    auto* second = host.connectSink();
    ASSERT_EQ(host.put(rezovez::dispid::BorderWidth, longVariant(4)), S_OK);
    host.form().update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return second->count(eventid::OnPaint) > 0; }, kDeadline));
    EXPECT_TRUE(first->events.empty());
}

TEST_F(AutomationEvents, ClicksOnTheFormsOwnSurfaceRaiseClickAndDoubleClick)
{
    ASSERT_EQ(host.put(rezovez::dispid::BorderWidth, longVariant(10)), S_OK);
    Trezovez& form = host.form();
    sink->events.clear();

    // Both clicks land on child widgets, the label and the qujian control, so the form itself
    // raises no click.
    QTest::mouseClick(form.ui().Label4, Qt::LeftButton); // a control's own click
    QTest::mouseClick(&form, Qt::LeftButton, {}, form.ui().qujian->geometry().center());
    EXPECT_EQ(sink->count(eventid::OnClick), 0);

    // (3, 3) lies inside the 10-pixel border set above, on the form's own surface.
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(sink->count(eventid::OnClick), 1);

    sink->events.clear();
    // A double click there raises OnDblClick once.
    QTest::mouseDClick(&form, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(sink->count(eventid::OnDblClick), 1);
    EXPECT_EQ(sink->malformed, 0);
}

TEST_F(AutomationEvents, ActivationOfTheHostWindowRaisesActivateAndDeactivate)
{
    // Active follows the host window's activation state.
    host.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sink->count(eventid::OnActivate) > 0; }, kDeadline));
    EXPECT_EQ(host.get(rezovez::dispid::Active).boolVal, VARIANT_TRUE);

    // Activating another top-level window takes activation from the host window, which raises
    // OnDeactivate and turns Active false.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sink->count(eventid::OnDeactivate) > 0; }, kDeadline));
    EXPECT_EQ(host.get(rezovez::dispid::Active).boolVal, VARIANT_FALSE);
}

// One key-preview setting and sink reply, with the resulting box text and event count.
struct KeyCase {
    const char* name;
    bool keyPreview;
    std::optional<int16_t> replacement; // what the sink hands back
    QString typedTail;                  // what the login box ends with afterwards
    int raised;                         // OnKeyPress events
};

void PrintTo(const KeyCase& keyCase, std::ostream* out)
{
    *out << keyCase.name;
}

class KeyPress : public AutomationEvents, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyPress, ReachesTheSinkOnceWhichMayChangeOrSwallowTheKey)
{
    const KeyCase& keyCase = GetParam();
    // Without preview the line edit keeps its key and nothing is raised. With preview the sink
    // sees the key first, and its reply is what reaches the box: 'Y' is typed instead, and 0
    // swallows the key.
    ASSERT_EQ(host.put(rezovez::dispid::KeyPreview, boolVariant(keyCase.keyPreview)), S_OK);
    sink->replacement = keyCase.replacement;
    QLineEdit* box = host.form().ui().Edit1;
    box->setText("ab");

    QTest::keyClick(box, Qt::Key_X);

    EXPECT_EQ(box->text(), "ab" + keyCase.typedTail);
    EXPECT_EQ(sink->count(eventid::OnKeyPress), keyCase.raised);
    if (keyCase.raised) {
        // Key_X without Shift arrives as a lower-case 'x'.
        EXPECT_EQ(sink->keys.front(), 'x');
    }
    EXPECT_EQ(sink->malformed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPress,
    ::testing::Values(KeyCase{"ControlsKeepTheirKeysWithoutPreview", false, std::nullopt, "x", 0},
                      KeyCase{"PreviewPassesTheKeyOn", true, std::nullopt, "x", 1},
                      KeyCase{"PreviewChangesTheKey", true, int16_t('Y'), "Y", 1},
                      KeyCase{"PreviewSwallowsTheKey", true, int16_t(0), "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutomationEvents, AKeyTypedToTheFormItselfRaisesKeyPress)
{
    sink->events.clear();
    // A key typed to the form itself raises OnKeyPress once, carrying a lower-case 'q'.
    QTest::keyClick(&host.form(), Qt::Key_Q);
    EXPECT_EQ(sink->count(eventid::OnKeyPress), 1);
    ASSERT_EQ(sink->keys.size(), 1u);
    EXPECT_EQ(sink->keys.front(), 'q');
}

} // namespace
