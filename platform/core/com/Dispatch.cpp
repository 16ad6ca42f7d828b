// Automation values and their coercion, type descriptions and connection points.
#include "platform/core/com/Dispatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace com {

VARIANT boolVariant(bool value)
{
    VARIANT variant;
    variant.vt = VT_BOOL;
    variant.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return variant;
}

VARIANT longVariant(int32_t value)
{
    VARIANT variant;
    variant.vt = VT_I4;
    variant.lVal = value;
    return variant;
}

VARIANT unsignedVariant(uint32_t value)
{
    VARIANT variant;
    variant.vt = VT_UI4;
    variant.ulVal = value;
    return variant;
}

VARIANT doubleVariant(double value)
{
    VARIANT variant;
    variant.vt = VT_R8;
    variant.dblVal = value;
    return variant;
}

VARIANT stringVariant(const QString& value)
{
    VARIANT variant;
    variant.vt = VT_BSTR;
    variant.bstrVal = value;
    return variant;
}

VARIANT dispatchVariant(IDispatch* value)
{
    VARIANT variant;
    variant.vt = VT_DISPATCH;
    variant.pdispVal = ComPtr<IDispatch>(value);
    return variant;
}

// The variant keeps the caller's pointer, not the value, so the int16_t must outlive the variant;
// numberOf reads through it when the conversion runs.
VARIANT shortReference(int16_t* value)
{
    VARIANT variant;
    variant.vt = VT_BYREF | VT_I2;
    variant.piVal = value;
    return variant;
}

namespace {

// The value of a numeric or boolean variant, or of a text that reads as a number or a
// boolean word.
HRESULT numberOf(const VARIANT& source, double* number)
{
    // Each successful case writes *number before returning S_OK, and a boolean reads as -1 or 0 to
    // match VARIANT_TRUE and VARIANT_FALSE.
    switch (source.vt) {
    case VT_EMPTY:
        *number = 0;
        return S_OK;
    case VT_I2:
        *number = source.iVal;
        return S_OK;
    case VT_BYREF | VT_I2:
        if (!source.piVal)
            return E_POINTER;
        *number = *source.piVal;
        return S_OK;
    case VT_I4:
        *number = source.lVal;
        return S_OK;
    case VT_UI4:
        *number = source.ulVal;
        return S_OK;
    case VT_R8:
        *number = source.dblVal;
        return S_OK;
    case VT_BOOL:
        *number = source.boolVal ? -1 : 0;
        return S_OK;
    case VT_BSTR: {
        // Whitespace around the text is dropped, so " true " reads as -1. The boolean words are
        // tried before the text is parsed as a number.
        const QString text = source.bstrVal.trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            *number = -1;
            return S_OK;
        }
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            *number = 0;
            return S_OK;
        }
        bool ok = false;
        *number = text.toDouble(&ok);
        // Values that are not finite are refused here, so toInteger and the VT_R8 target never
        // receive infinity or NaN.
        return ok && std::isfinite(*number) ? S_OK : DISP_E_TYPEMISMATCH;
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

template <class Integer> HRESULT toInteger(double number, Integer* value)
{
    // nearbyint follows the current floating-point rounding mode; under the default to-nearest
    // mode 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(number); // to even, as automation rounds
    // The range is checked after rounding. For VT_I2, 32767.4 rounds to 32767 and fits, but
    // 32767.6 rounds to 32768 and overflows. For VT_UI4, -0.4 rounds to -0, which is not below 0,
    // so it gives 0.
    if (rounded < static_cast<double>(std::numeric_limits<Integer>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Integer>::max()))
        return DISP_E_OVERFLOW;
    *value = static_cast<Integer>(rounded);
    return S_OK;
}

} // namespace

// The value is built in a local and written to *result only on success, so a failed coercion
// leaves *result as it was. Because source is read in full before that write, result may point at
// source.
HRESULT VariantChangeType(VARIANT* result, const VARIANT& source, VARTYPE type)
{
    if (!result)
        return E_POINTER;
    // A by-reference request never converts: the whole variant is copied, so the result shares the
    // caller's pointer, not the value it points to.
    if (type & VT_BYREF) {
        if (source.vt != type)
            return DISP_E_TYPEMISMATCH;
        *result = source;
        return S_OK;
    }
    VARIANT converted;
    converted.vt = type;
    double number = 0;
    HRESULT status = S_OK;
    switch (type) {
    // Any source becomes an empty variant.
    case VT_EMPTY:
        break;
    case VT_I2:
        status = numberOf(source, &number);
        if (SUCCEEDED(status))
            status = toInteger(number, &converted.iVal);
        break;
    case VT_I4:
        status = numberOf(source, &number);
        if (SUCCEEDED(status))
            status = toInteger(number, &converted.lVal);
        break;
    case VT_UI4:
        status = numberOf(source, &number);
        if (SUCCEEDED(status))
            status = toInteger(number, &converted.ulVal);
        break;
    case VT_R8:
        // Texts are accepted here only when they parse to a finite number.
        status = numberOf(source, &converted.dblVal);
        break;
    case VT_BOOL:
        // boolVal is set even when numberOf fails, but the failed status returns before converted
        // is used. For example, "-2" gives true, "0.0" gives false and "False" gives false.
        status = numberOf(source, &number);
        converted.boolVal = number != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_BSTR:
        switch (source.vt) {
        case VT_BSTR:
            converted.bstrVal = source.bstrVal;
            break;
        // An empty source becomes an empty text.
        case VT_EMPTY:
            break;
        case VT_BOOL:
            converted.bstrVal = QLatin1String(source.boolVal ? "True" : "False");
            break;
        case VT_R8:
            // Fifteen significant digits: 0.1 gives "0.1" and 1.0/3 gives "0.333333333333333".
            converted.bstrVal = QString::number(source.dblVal, 'g', 15);
            break;
        default:
            status = numberOf(source, &number);
            // Integers and by-reference shorts go through double and back to a whole number
            // exactly. For sources with no number, numberOf fails, and the text built here is
            // discarded.
            converted.bstrVal = QString::number(static_cast<qint64>(number));
        }
        break;
    case VT_DISPATCH:
        // An unknown becomes a dispatch only when QueryInterface returns exactly S_OK; a null
        // unknown, or any other type, is a mismatch.
        if (source.vt == VT_DISPATCH)
            converted.pdispVal = source.pdispVal;
        else if (source.vt == VT_UNKNOWN && source.punkVal)
            status =
                source.punkVal->QueryInterface(IID_IDispatch, converted.pdispVal.putVoid()) == S_OK
                    ? S_OK
                    : DISP_E_TYPEMISMATCH;
        else
            status = DISP_E_TYPEMISMATCH;
        break;
    case VT_UNKNOWN:
        if (source.vt == VT_UNKNOWN)
            converted.punkVal = source.punkVal;
        else if (source.vt == VT_DISPATCH)
            converted.punkVal = ComPtr<IUnknown>(source.pdispVal.get());
        else
            status = DISP_E_TYPEMISMATCH;
        break;
    case VT_ERROR:
        if (source.vt == VT_ERROR)
            converted.scode = source.scode;
        else
            status = DISP_E_TYPEMISMATCH;
        break;
    // Unlisted types, including VT_UI4 combined with other flags, return before result is touched.
    default:
        return DISP_E_BADVARTYPE;
    }
    if (FAILED(status))
        return status;
    *result = std::move(converted);
    return S_OK;
}

// A method takes one entry, and a property takes one entry per accessor it has. For example, get
// with put gives 2 and get alone gives 1. A property whose access also carries DISPATCH_METHOD is
// not a method, and that bit is not counted.
int MemberDescription::tableEntries() const
{
    if (isMethod())
        return 1;
    int entries = 0;
    for (uint16_t accessor : {DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT, DISPATCH_PROPERTYPUTREF})
        entries += (access & accessor) ? 1 : 0;
    return entries;
}

// Linear search in members order, so if ids repeat, the first member wins.
const MemberDescription* TypeDescription::member(DISPID id) const
{
    for (const MemberDescription& candidate : members)
        if (candidate.id == id)
            return &candidate;
    return nullptr;
}

// Names compare without regard to case, and the first match in members order wins.
const MemberDescription* TypeDescription::member(const QString& name) const
{
    for (const MemberDescription& candidate : members)
        if (candidate.name.compare(name, Qt::CaseInsensitive) == 0)
            return &candidate;
    return nullptr;
}

// With count 0 the call succeeds before the pointers are checked. A parameter's id is its index in
// parameters, and a repeated parameter name gets its last index. For example, for Move(x, y), the
// names {"move", "Y"} give {Move's id, 1}. Every slot is filled even after a miss, and an unknown
// member leaves all of them DISPID_UNKNOWN.
HRESULT TypeDescription::GetIDsOfNames(const BSTR* names, unsigned count, DISPID* ids) const
{
    if (count == 0)
        return S_OK;
    if (!names || !ids)
        return E_POINTER;
    const MemberDescription* found = member(names[0]);
    HRESULT status = S_OK;
    ids[0] = found ? found->id : DISPID_UNKNOWN;
    if (!found)
        status = DISP_E_UNKNOWNNAME;
    for (unsigned i = 1; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
        if (!found)
            continue;
        for (size_t index = 0; index < found->parameters.size(); ++index)
            if (found->parameters[index].name.compare(names[i], Qt::CaseInsensitive) == 0)
                ids[i] = static_cast<DISPID>(index);
        if (ids[i] == DISPID_UNKNOWN)
            status = DISP_E_UNKNOWNNAME;
    }
    return status;
}

HRESULT TypeDescription::prepareCall(DISPID id, uint16_t flags, const DISPPARAMS* params,
                                     PreparedCall* call, unsigned* argumentError) const
{
    if (!call)
        return E_POINTER;
    const MemberDescription* found = member(id);
    if (!found)
        return DISP_E_MEMBERNOTFOUND;
    uint16_t access = 0;
    // Flags choose the accessor. A method needs DISPATCH_METHOD, so METHOD|PROPERTYGET on a method
    // selects the method. On a property, put flags take precedence over get, and when both put
    // flags are present and the property has both accessors, putref is chosen. If put is asked of
    // a get-only property, get is not considered, and the call fails.
    if (found->isMethod()) {
        if (flags & DISPATCH_METHOD)
            access = DISPATCH_METHOD;
    } else if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        if ((flags & DISPATCH_PROPERTYPUTREF) && (found->access & DISPATCH_PROPERTYPUTREF))
            access = DISPATCH_PROPERTYPUTREF;
        else if ((flags & DISPATCH_PROPERTYPUT) && (found->access & DISPATCH_PROPERTYPUT))
            access = DISPATCH_PROPERTYPUT;
    } else if ((flags & DISPATCH_PROPERTYGET) && (found->access & DISPATCH_PROPERTYGET)) {
        access = DISPATCH_PROPERTYGET;
    }
    if (!access)
        return DISP_E_MEMBERNOTFOUND;

    // A null params means a call with no arguments.
    const DISPPARAMS none;
    const DISPPARAMS& given = params ? *params : none;
    // These checks come before any array is indexed.
    if (given.cNamedArgs > given.cArgs || (given.cArgs && !given.rgvarg) ||
        (given.cNamedArgs && !given.rgdispidNamedArgs))
        return E_INVALIDARG;

    // A method takes its parameter types, a put takes the property's type, and a get takes no
    // arguments.
    std::vector<VARTYPE> types;
    if (access == DISPATCH_METHOD)
        for (const ParameterDescription& parameter : found->parameters)
            types.push_back(parameter.type);
    else if (access != DISPATCH_PROPERTYGET)
        types.push_back(found->type);
    // The count must match exactly: no parameter is optional.
    if (given.cArgs != types.size())
        return DISP_E_BADPARAMCOUNT;

    // Where each parameter's argument sits in rgvarg.
    std::vector<int> places(types.size(), -1);
    // A put must name its single argument DISPID_PROPERTYPUT, and with cArgs equal to 1 that
    // argument is rgvarg[0].
    if (access == DISPATCH_PROPERTYPUT || access == DISPATCH_PROPERTYPUTREF) {
        if (given.cNamedArgs != 1 || given.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTFOUND;
        places[0] = 0;
    } else {
        // Positional arguments are the last entries of rgvarg, in reverse order. With cArgs 3 and
        // cNamedArgs 1, parameter 0 is rgvarg[2], parameter 1 is rgvarg[1], and rgvarg[0] goes to
        // the parameter that rgdispidNamedArgs[0] names.
        const unsigned positional = given.cArgs - given.cNamedArgs;
        for (unsigned index = 0; index < positional; ++index)
            places[index] = static_cast<int>(given.cArgs - 1 - index);
        for (unsigned named = 0; named < given.cNamedArgs; ++named) {
            const DISPID index = given.rgdispidNamedArgs[named];
            // A named index that is out of range, repeated, or already filled positionally fails.
            // Since named arguments come first in rgvarg, the error index named is also their
            // rgvarg index. Positional plus named slots equal types.size() and each fill is
            // distinct, so every place is set after this loop.
            if (index < 0 || static_cast<size_t>(index) >= places.size() || places[index] != -1) {
                if (argumentError)
                    *argumentError = named;
                return DISP_E_PARAMNOTFOUND;
            }
            places[index] = static_cast<int>(named);
        }
    }

    std::vector<VARIANT> arguments(types.size());
    for (size_t index = 0; index < types.size(); ++index) {
        const HRESULT status =
            VariantChangeType(&arguments[index], given.rgvarg[places[index]], types[index]);
        if (FAILED(status)) {
            if (argumentError)
                *argumentError = static_cast<unsigned>(places[index]);
            // E_POINTER can come only from numberOf on a null by-reference short, and it is
            // reported as a type mismatch. *call is written only after every argument converts.
            return status == E_POINTER ? DISP_E_TYPEMISMATCH : status;
        }
    }
    call->member = found;
    call->access = access;
    call->arguments = std::move(arguments);
    return S_OK;
}

namespace {

// A snapshot of connections that the enumerator owns. Each pUnk gains a reference on construction
// and loses it on destruction, so every pUnk must be non-null. A clone copies the list and
// position and takes references of its own.
class ConnectionEnumerator final : public Object<ConnectionEnumerator, IEnumConnections> {
public:
    explicit ConnectionEnumerator(std::vector<CONNECTDATA> connections, size_t position = 0)
        : connections_(std::move(connections)), position_(position)
    {
        for (CONNECTDATA& connection : connections_)
            connection.pUnk->AddRef();
    }
    ~ConnectionEnumerator() override
    {
        for (CONNECTDATA& connection : connections_)
            connection.pUnk->Release();
    }
    void* findInterface(const Guid& iid)
    {
        return iid == IID_IEnumConnections ? static_cast<IEnumConnections*>(this) : nullptr;
    }

    HRESULT Next(uint32_t count, CONNECTDATA* connections, uint32_t* fetched) override
    {
        // fetched may be null only when at most one connection is asked for.
        if (!connections || (count > 1 && !fetched))
            return E_POINTER;
        uint32_t given = 0;
        while (given < count && position_ < connections_.size()) {
            connections[given] = connections_[position_++];
            // Each CONNECTDATA handed out carries its own reference, which the receiver releases.
            connections[given].pUnk->AddRef();
            ++given;
        }
        if (fetched)
            *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(uint32_t count) override
    {
        // With 3 connections left, Skip(5) moves to the end and returns S_FALSE.
        const size_t left = connections_.size() - position_;
        position_ += std::min<size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override
    {
        position_ = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumConnections** copy) override
    {
        return createInstance<ConnectionEnumerator>(
            IID_IEnumConnections, reinterpret_cast<void**>(copy), connections_, position_);
    }

private:
    std::vector<CONNECTDATA> connections_; // each holding a reference
    size_t position_;
};

} // namespace

// container_ is a reference, so the point must not outlive the container it was built with.
ConnectionPoint::ConnectionPoint(IConnectionPointContainer& container, const Guid& iid,
                                 bool dispatchSinks)
    : container_(container), iid_(iid), dispatchSinks_(dispatchSinks)
{
}

ConnectionPoint::~ConnectionPoint() = default;

HRESULT ConnectionPoint::QueryInterface(const Guid& iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid != IID_IUnknown && iid != IID_IConnectionPoint) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

uint32_t ConnectionPoint::AddRef()
{
    return container_.AddRef();
}

uint32_t ConnectionPoint::Release()
{
    return container_.Release();
}

HRESULT ConnectionPoint::GetConnectionInterface(Guid* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = iid_;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = &container_;
    // The container is handed out with a reference the caller releases.
    container_.AddRef();
    return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, uint32_t* cookie)
{
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    ComPtr<IUnknown> answered;
    // The pointer the sink answers for iid_ is what the point stores, not the one passed in, and
    // the same sink may connect more than once under different cookies.
    if (sink->QueryInterface(iid_, answered.putVoid()) != S_OK || !answered)
        return CONNECT_E_CANNOTCONNECT;
    *cookie = nextCookie_++;
    connections_.push_back({*cookie, std::move(answered)});
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(uint32_t cookie)
{
    // An unknown cookie, or one already disconnected, gives CONNECT_E_NOCONNECTION.
    for (auto connection = connections_.begin(); connection != connections_.end(); ++connection) {
        if (connection->cookie == cookie) {
            // The sink is released after it has left the list: its release may call back.
            ComPtr<IUnknown> leaving = std::move(connection->sink);
            connections_.erase(connection);
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** connections)
{
    // The snapshot's raw pointers gain references in the enumerator's constructor, so a later
    // Unadvise does not leave them dangling.
    std::vector<CONNECTDATA> snapshot;
    for (const Connection& connection : connections_)
        snapshot.push_back({connection.sink.get(), connection.cookie});
    return createInstance<ConnectionEnumerator>(IID_IEnumConnections,
                                                reinterpret_cast<void**>(connections), snapshot);
}

void ConnectionPoint::invoke(DISPID member, DISPPARAMS& params)
{
    // Sinks of a non-dispatch interface are never called here.
    if (!dispatchSinks_)
        return;
    // The sinks are copied first, so an Unadvise during a call neither disturbs the loop nor frees
    // a sink still waiting its turn.
    std::vector<ComPtr<IUnknown>> sinks;
    for (const Connection& connection : connections_)
        sinks.push_back(connection.sink);
    for (const ComPtr<IUnknown>& sink : sinks) {
        // A dispatch interface's pointer is an IDispatch pointer.
        auto* dispatch = reinterpret_cast<IDispatch*>(sink.get());
        // Results are ignored, and every sink gets the same params, so a sink that writes through
        // a by-reference argument changes what later sinks see.
        dispatch->Invoke(member, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
}

} // namespace com
