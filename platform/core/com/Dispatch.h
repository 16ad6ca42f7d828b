// Late-bound calls and outgoing events: the dispatch interface with its values and argument
// lists, type descriptions for finding members by name, and connection points for event
// sinks.
#pragma once

#include "platform/core/com/Com.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace com {

using DISPID = int32_t;
using LCID = uint32_t;
using VARTYPE = uint16_t;
// Automation text: UTF-16, as the platform's strings; Qt's shared string carries it.
using BSTR = QString;
using VARIANT_BOOL = int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;
// A colour as 0x00BBGGRR.
using OLE_COLOR = uint32_t;

inline constexpr Guid IID_NULL{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

enum InvokeKind : uint16_t {
    DISPATCH_METHOD = 0x1,
    DISPATCH_PROPERTYGET = 0x2,
    DISPATCH_PROPERTYPUT = 0x4,
    DISPATCH_PROPERTYPUTREF = 0x8,
};

enum VariantType : VARTYPE {
    VT_EMPTY = 0,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_UNKNOWN = 13,
    VT_UI4 = 19,
    VT_BYREF = 0x4000,
};

inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = detail::code(0x80020001);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = detail::code(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = detail::code(0x80020005);
inline constexpr HRESULT DISP_E_BADVARTYPE = detail::code(0x80020008);
inline constexpr HRESULT DISP_E_OVERFLOW = detail::code(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = detail::code(0x8002000B);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = detail::code(0x8002000E);
inline constexpr HRESULT CONNECT_E_NOCONNECTION = detail::code(0x80040200);
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = detail::code(0x80040202);

struct VARIANT;
struct DISPPARAMS;
struct EXCEPINFO;
struct TypeDescription;

struct IDispatch : IUnknown {
    // 1 when GetTypeInfo describes the interface, else 0.
    virtual HRESULT GetTypeInfoCount(unsigned* count) = 0;
    // This layer's type information is a TypeDescription that lives as long as the object's
    // library; DISP_E_BADINDEX for an index other than 0.
    virtual HRESULT GetTypeInfo(unsigned index, LCID locale, const TypeDescription** type) = 0;
    // names[0] is a member, the rest its parameters; unknown names get DISPID_UNKNOWN and the
    // call returns DISP_E_UNKNOWNNAME. Names compare without regard to case.
    virtual HRESULT GetIDsOfNames(const Guid& iid, const BSTR* names, unsigned count, LCID locale,
                                  DISPID* ids) = 0;
    // iid must be IID_NULL. On DISP_E_EXCEPTION, *exception says what failed; on a type
    // mismatch or a bad parameter, *argumentError is the index into params->rgvarg.
    virtual HRESULT Invoke(DISPID member, const Guid& iid, LCID locale, uint16_t flags,
                           DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                           unsigned* argumentError) = 0;

protected:
    ~IDispatch() = default;
};

// One automation value. Only the field that vt names is meaningful; interface fields hold a
// reference, so copies and destruction manage it.
struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    int16_t iVal = 0;                     // VT_I2
    int32_t lVal = 0;                     // VT_I4
    uint32_t ulVal = 0;                   // VT_UI4
    double dblVal = 0;                    // VT_R8
    VARIANT_BOOL boolVal = VARIANT_FALSE; // VT_BOOL
    HRESULT scode = 0;                    // VT_ERROR
    BSTR bstrVal;                         // VT_BSTR
    ComPtr<IUnknown> punkVal;             // VT_UNKNOWN
    ComPtr<IDispatch> pdispVal;           // VT_DISPATCH
    int16_t* piVal = nullptr;             // VT_BYREF | VT_I2: an in/out argument
};

VARIANT boolVariant(bool value);
VARIANT longVariant(int32_t value);
VARIANT unsignedVariant(uint32_t value);
VARIANT doubleVariant(double value);
VARIANT stringVariant(const QString& value);
VARIANT dispatchVariant(IDispatch* value);
VARIANT shortReference(int16_t* value);

// Coerces source to type as automation does: numbers, booleans and their texts convert into
// each other (a boolean true is -1, a fraction rounds to even), an unknown converts to a
// dispatch interface when it has one. DISP_E_TYPEMISMATCH when no conversion exists,
// DISP_E_OVERFLOW when the value does not fit. A by-reference type is matched only by itself.
HRESULT VariantChangeType(VARIANT* result, const VARIANT& source, VARTYPE type);

// Arguments last to first in rgvarg; the first cNamedArgs of them are named by
// rgdispidNamedArgs (parameter indexes, or DISPID_PROPERTYPUT for a property's new value).
struct DISPPARAMS {
    VARIANT* rgvarg = nullptr;
    DISPID* rgdispidNamedArgs = nullptr;
    unsigned cArgs = 0;
    unsigned cNamedArgs = 0;
};

struct EXCEPINFO {
    uint16_t wCode = 0;
    BSTR bstrSource;
    BSTR bstrDescription;
    HRESULT scode = 0;
};

struct ParameterDescription {
    QString name;
    VARTYPE type;
};

struct MemberDescription {
    QString name;
    DISPID id;
    // DISPATCH_METHOD, or the property's accessors: DISPATCH_PROPERTYGET, ...PUT, ...PUTREF.
    uint16_t access;
    // A property's type; a method returns only its status.
    VARTYPE type = VT_EMPTY;
    std::vector<ParameterDescription> parameters; // a method's
    bool hidden = false;

    bool isMethod() const { return access == DISPATCH_METHOD; }
    // Entries the member takes in a dual interface's table: one per accessor, one for a method.
    int tableEntries() const;
};

// A call checked against its member: the accessor chosen and the arguments first to last,
// coerced to their declared types (for a property put, the one new value).
struct PreparedCall {
    const MemberDescription* member = nullptr;
    uint16_t access = 0;
    std::vector<VARIANT> arguments;
};

struct TypeDescription {
    QString name;
    Guid iid;
    QString helpString;
    bool dual = false; // else reachable only through IDispatch
    // In table order for a dual interface.
    std::vector<MemberDescription> members;

    const MemberDescription* member(DISPID id) const;
    const MemberDescription* member(const QString& name) const;
    HRESULT GetIDsOfNames(const BSTR* names, unsigned count, DISPID* ids) const;
    // What Invoke checks before it runs a member: DISP_E_MEMBERNOTFOUND for an unknown member
    // or accessor, DISP_E_BADPARAMCOUNT, DISP_E_PARAMNOTFOUND for a named argument that is no
    // parameter, and the coercion's failure with *argumentError set.
    HRESULT prepareCall(DISPID id, uint16_t flags, const DISPPARAMS* params, PreparedCall* call,
                        unsigned* argumentError) const;
};

// What a type library says of a class: its interfaces and flags (the TYPEFLAG values).
struct ClassDescription {
    enum Flag : unsigned { Creatable = 0x2, Control = 0x20 };

    QString name;
    Guid clsid;
    QString helpString;
    unsigned flags = 0;
    const TypeDescription* defaultInterface = nullptr;
    const TypeDescription* defaultSource = nullptr; // the outgoing interface of its events
};

// An object's class description, for a host that inspects the control it holds.
struct IProvideClassInfo : IUnknown {
    // The description lives as long as the object's library.
    virtual HRESULT GetClassInfo(const ClassDescription** info) = 0;

protected:
    ~IProvideClassInfo() = default;
};

// Error information for callers that bound by vtable. Without a shared runtime that keeps a
// thread's error object, the object whose call failed keeps it.
struct IErrorInfoSource : IUnknown {
    // The source and description of the object's last call if it returned DISP_E_EXCEPTION;
    // S_FALSE with an empty info when there is none. Taking it clears it.
    virtual HRESULT TakeErrorInfo(EXCEPINFO* info) = 0;

protected:
    ~IErrorInfoSource() = default;
};

struct IConnectionPointContainer;

struct CONNECTDATA {
    IUnknown* pUnk = nullptr; // a reference the receiver releases
    uint32_t dwCookie = 0;
};

struct IEnumConnections : IUnknown {
    // Up to count connections into connections; S_FALSE when fewer remained.
    virtual HRESULT Next(uint32_t count, CONNECTDATA* connections, uint32_t* fetched) = 0;
    virtual HRESULT Skip(uint32_t count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumConnections** copy) = 0;

protected:
    ~IEnumConnections() = default;
};

struct IConnectionPoint : IUnknown {
    virtual HRESULT GetConnectionInterface(Guid* iid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
    // Connects a sink that answers the point's interface; the cookie disconnects it.
    virtual HRESULT Advise(IUnknown* sink, uint32_t* cookie) = 0;
    virtual HRESULT Unadvise(uint32_t cookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;

protected:
    ~IConnectionPoint() = default;
};

// The points are found by the identifier of their outgoing interface.
struct IConnectionPointContainer : IUnknown {
    virtual HRESULT FindConnectionPoint(const Guid& iid, IConnectionPoint** point) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

struct IPropertyNotifySink : IUnknown {
    virtual HRESULT OnChanged(DISPID member) = 0;
    virtual HRESULT OnRequestEdit(DISPID member) = 0;

protected:
    ~IPropertyNotifySink() = default;
};

// The standard font object is reachable only through IDispatch.
using IFontDisp = IDispatch;

inline constexpr Guid IID_IDispatch{
    0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr Guid IID_IConnectionPointContainer{
    0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr Guid IID_IConnectionPoint{
    0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr Guid IID_IEnumConnections{
    0xB196B287, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr Guid IID_IPropertyNotifySink{
    0x9BFBBC02, 0xEFF1, 0x101A, {0x84, 0xED, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr Guid IID_IFontDisp{
    0xBEF6E003, 0xA874, 0x101A, {0x8B, 0xBA, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
inline constexpr Guid IID_IProvideClassInfo{
    0xB196B283, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr Guid IID_IErrorInfoSource{
    0x4E1EDC8C, 0x4E70, 0x45CC, {0xA8, 0x7B, 0xE1, 0x84, 0x1B, 0x42, 0x19, 0xC1}};

// One connection point inside the object that offers it: its references are the container's,
// so the container lives while a host holds the point.
class ConnectionPoint final : public IConnectionPoint {
public:
    // Sinks are asked for iid when they connect; dispatchSinks says that iid is a dispatch
    // interface, so that invoke() can call them.
    ConnectionPoint(IConnectionPointContainer& container, const Guid& iid, bool dispatchSinks);
    ~ConnectionPoint();
    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;

    HRESULT QueryInterface(const Guid& iid, void** object) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    HRESULT GetConnectionInterface(Guid* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT Advise(IUnknown* sink, uint32_t* cookie) override;
    HRESULT Unadvise(uint32_t cookie) override;
    HRESULT EnumConnections(IEnumConnections** connections) override;

    const Guid& iid() const { return iid_; }
    // Calls member on every sink connected when the call starts, in the order they connected;
    // a sink that fails or disconnects meanwhile does not stop the others.
    void invoke(DISPID member, DISPPARAMS& params);

private:
    struct Connection {
        uint32_t cookie;
        ComPtr<IUnknown> sink; // the sink's pointer for iid_
    };

    IConnectionPointContainer& container_;
    Guid iid_;
    bool dispatchSinks_;
    uint32_t nextCookie_ = 1;
    std::vector<Connection> connections_;
};

} // namespace com
