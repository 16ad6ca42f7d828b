// The type descriptions of the control's automation and event interfaces.
#include "shell/rules/Irezovez.h"

#include "shell/rules/ControlIdentity.h"

namespace rezovez {

using namespace com;

namespace {

// Combined accessor flags for property entries: read-write entries advertise both get and put,
// while read-only entries (Active, AlignDisabled, VisibleDockClientCount) match the members that
// have only a get_ method in Irezovez.
constexpr uint16_t kReadWrite = DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT;
constexpr uint16_t kReadOnly = DISPATCH_PROPERTYGET;

// The braces fill MemberDescription's fields by position: name, identifier, access, type,
// parameters, hidden. A property therefore never has parameters, and it is shown unless hidden is
// passed as true.
MemberDescription property(const char* name, DISPID id, VARTYPE type, uint16_t access,
                           bool hidden = false)
{
    return {QString::fromLatin1(name), id, access, type, {}, hidden};
}

// A method entry has DISPATCH_METHOD access and VT_EMPTY as its result type. Its hidden flag is
// left to the aggregate's default, and the parameter list is moved into the entry.
MemberDescription method(const char* name, DISPID id, std::vector<ParameterDescription> parameters)
{
    return {QString::fromLatin1(name), id, DISPATCH_METHOD, VT_EMPTY, std::move(parameters)};
}

} // namespace

// Built once on the first call as a function-local static, so the returned reference stays valid
// for the rest of the program. Entries follow the order of Irezovez's virtual functions, not
// identifier order: LoginSystem has identifier 18 but comes after Run, ExamClose and CheckSystem
// (19 to 21). Font alone adds DISPATCH_PROPERTYPUTREF, which matches its extra putref_Font.
const TypeDescription& irezovezDescription()
{
    static const TypeDescription description{
        QStringLiteral("Irezovez"),
        kInterfaceId,
        QStringLiteral("Dispatch interface for rezovez Control"),
        true,
        {
            property("Visible", dispid::Visible, VT_BOOL, kReadWrite, true),
            property("AutoScroll", dispid::AutoScroll, VT_BOOL, kReadWrite),
            property("AutoSize", dispid::AutoSize, VT_BOOL, kReadWrite),
            property("AxBorderStyle", dispid::AxBorderStyle, VT_I4, kReadWrite),
            property("BorderWidth", dispid::BorderWidth, VT_I4, kReadWrite),
            property("Caption", dispid::Caption, VT_BSTR, kReadWrite),
            property("Color", dispid::Color, VT_UI4, kReadWrite),
            property("Font", dispid::Font, VT_DISPATCH, kReadWrite | DISPATCH_PROPERTYPUTREF),
            property("KeyPreview", dispid::KeyPreview, VT_BOOL, kReadWrite),
            property("PixelsPerInch", dispid::PixelsPerInch, VT_I4, kReadWrite),
            property("PrintScale", dispid::PrintScale, VT_I4, kReadWrite),
            property("Scaled", dispid::Scaled, VT_BOOL, kReadWrite),
            property("Active", dispid::Active, VT_BOOL, kReadOnly, true),
            property("DropTarget", dispid::DropTarget, VT_BOOL, kReadWrite, true),
            property("HelpFile", dispid::HelpFile, VT_BSTR, kReadWrite, true),
            property("DoubleBuffered", dispid::DoubleBuffered, VT_BOOL, kReadWrite, true),
            property("AlignDisabled", dispid::AlignDisabled, VT_BOOL, kReadOnly, true),
            property("VisibleDockClientCount", dispid::VisibleDockClientCount, VT_I4, kReadOnly,
                     true),
            property("Enabled", dispid::Enabled, VT_BOOL, kReadWrite, true),
            method("ServerIP", dispid::ServerIP, {{QStringLiteral("ip"), VT_BSTR}}),
            method("LinkUrl", dispid::LinkUrl, {{QStringLiteral("url"), VT_BSTR}}),
            method("Run", dispid::Run, {}),
            method("ExamClose", dispid::ExamClose, {}),
            method("CheckSystem", dispid::CheckSystem, {}),
            method("LoginSystem", dispid::LoginSystem,
                   {{QStringLiteral("UserName"), VT_BSTR}, {QStringLiteral("UserPass"), VT_BSTR}}),
        }};
    return description;
}

// The event identifiers are not contiguous (4, 8 to 10 and 12 to 15 are absent), so an entry's
// position in this list does not give its identifier. OnKeyPress passes Key by reference so that a
// sink can change it.
const TypeDescription& irezovezEventsDescription()
{
    static const TypeDescription description{
        QStringLiteral("IrezovezEvents"),
        kEventsId,
        QStringLiteral("Events interface for rezovez Control"),
        false,
        {
            method("OnActivate", eventid::OnActivate, {}),
            method("OnClick", eventid::OnClick, {}),
            method("OnCreate", eventid::OnCreate, {}),
            method("OnDblClick", eventid::OnDblClick, {}),
            method("OnDestroy", eventid::OnDestroy, {}),
            method("OnDeactivate", eventid::OnDeactivate, {}),
            method("OnKeyPress", eventid::OnKeyPress,
                   {{QStringLiteral("Key"), VARTYPE(VT_BYREF | VT_I2)}}),
            method("OnPaint", eventid::OnPaint, {}),
        }};
    return description;
}

// Holds the addresses of the two function-local statics, which live as long as the program, so
// these pointers never dangle.
const ClassDescription& rezovezDescription()
{
    static const ClassDescription description{
        QStringLiteral("rezovez"),
        kClassId,
        QStringLiteral("rezovez Control"),
        ClassDescription::Creatable | ClassDescription::Control,
        &irezovezDescription(),
        &irezovezEventsDescription(),
    };
    return description;
}

} // namespace rezovez
