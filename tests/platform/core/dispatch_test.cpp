// Late-bound calls: value coercion, member and parameter lookup by name, checking a call's
// arguments and connection points with their sinks.
#include "platform/core/com/Dispatch.h"

#include <gtest/gtest.h>

namespace {

using namespace com;

// ---- Coercion ----

struct Coercion {
    const char* name;
    // source is the value converted, target the VARTYPE asked for, and expected the HRESULT
    // VariantChangeType must give.
    VARIANT source;
    VARTYPE target;
    HRESULT expected;
    VARIANT result; // meaningful when expected is S_OK
};

// gtest finds this overload by argument-dependent lookup and prints a failing parameter by its
// name instead of dumping its bytes.
void PrintTo(const Coercion& coercion, std::ostream* out)
{
    *out << coercion.name;
}

// The type tags must match first; then only the union member that tag selects is compared. Types
// not listed, such as VT_EMPTY or VT_DISPATCH, count as equal once their tags match.
bool sameValue(const VARIANT& left, const VARIANT& right)
{
    if (left.vt != right.vt)
        return false;
    switch (left.vt) {
    case VT_I2:
        return left.iVal == right.iVal;
    case VT_I4:
        return left.lVal == right.lVal;
    case VT_UI4:
        return left.ulVal == right.ulVal;
    case VT_R8:
        return left.dblVal == right.dblVal;
    case VT_BOOL:
        return left.boolVal == right.boolVal;
    case VT_BSTR:
        // BSTR values are compared with BSTR's own ==.
        return left.bstrVal == right.bstrVal;
    default:
        return true;
    }
}

// Each Coercion becomes one test, named by its name field through the lambda that closes the
// instantiation.
class VariantCoercion : public ::testing::TestWithParam<Coercion> {};

TEST_P(VariantCoercion, ConvertsAsAutomationDoes)
{
    const Coercion& coercion = GetParam();
    // The destination starts as a known text so that, on a refused conversion, the test can check
    // it was left untouched.
    VARIANT result = stringVariant("untouched");
    // The argument order is destination, source, then target type.
    EXPECT_EQ(VariantChangeType(&result, coercion.source, coercion.target), coercion.expected);
    if (coercion.expected == S_OK)
        EXPECT_TRUE(sameValue(result, coercion.result));
    else
        EXPECT_EQ(result.bstrVal, "untouched");
}

// A namespace-scope short, so the reference built by shortReference stays valid for the whole run.
int16_t sharedKey = 7;

// Worked cases: true becomes -1, and any nonzero number becomes true. The text " false " parses
// despite its spaces, and 2.5 rounds to the even 2. An empty VARIANT becomes 0. 40000 exceeds the
// short maximum 32767, and -1 has no unsigned value, so both overflow. A by-reference target type
// is refused, while a by-reference source is read through to its 7.
INSTANTIATE_TEST_SUITE_P(
    Values, VariantCoercion,
    ::testing::Values(
        Coercion{"TrueToLong", boolVariant(true), VT_I4, S_OK, longVariant(-1)},
        Coercion{"ZeroToBoolean", longVariant(0), VT_BOOL, S_OK, boolVariant(false)},
        Coercion{"NumberToBoolean", doubleVariant(0.25), VT_BOOL, S_OK, boolVariant(true)},
        Coercion{"TextToBoolean", stringVariant(" false "), VT_BOOL, S_OK, boolVariant(false)},
        Coercion{"TextToLong", stringVariant(" 42 "), VT_I4, S_OK, longVariant(42)},
        Coercion{"HalfRoundsToEven", doubleVariant(2.5), VT_I4, S_OK, longVariant(2)},
        Coercion{"LongToText", longVariant(-12), VT_BSTR, S_OK, stringVariant("-12")},
        Coercion{"EmptyToLong", VARIANT(), VT_I4, S_OK, longVariant(0)},
        Coercion{"WordToLong", stringVariant("wide"), VT_I4, DISP_E_TYPEMISMATCH, {}},
        Coercion{"TooBigForShort", longVariant(40000), VT_I2, DISP_E_OVERFLOW, {}},
        Coercion{"NegativeToUnsigned", longVariant(-1), VT_UI4, DISP_E_OVERFLOW, {}},
        Coercion{"NoInterfaceToText", dispatchVariant(nullptr), VT_BSTR, DISP_E_TYPEMISMATCH, {}},
        Coercion{"LongToInterface", longVariant(1), VT_DISPATCH, DISP_E_TYPEMISMATCH, {}},
        Coercion{"ValueForAReference",
                 longVariant(1),
                 VARTYPE(VT_BYREF | VT_I2),
                 DISP_E_TYPEMISMATCH,
                 {}},
        Coercion{"ReferenceToLong", shortReference(&sharedKey), VT_I4, S_OK, longVariant(7)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Descriptions and call checking ----

const TypeDescription& sample()
{
    // A function-local static, built once on first use and shared by every test. Each member lists
    // its name, DISPID, allowed access flags, result type and parameters in order. Title adds put
    // to get, Picture adds putref as well, and Move takes Left, Top and Note.
    static const TypeDescription description{
        "Sample",
        IID_NULL,
        "A sample interface",
        true,
        {
            {"Count", 1, DISPATCH_PROPERTYGET, VT_I4, {}},
            {"Title", 2, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, VT_BSTR, {}},
            {"Picture",
             3,
             DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF,
             VT_DISPATCH,
             {}},
            {"Move",
             4,
             DISPATCH_METHOD,
             VT_EMPTY,
             {{"Left", VT_I4}, {"Top", VT_I4}, {"Note", VT_BSTR}}},
        }};
    return description;
}

TEST(TypeDescription, FindsMembersAndTheirParametersWithoutRegardToCase)
{
    // The first name is the member and the rest are that member's parameters, all matched without
    // regard to case. Parameters get their positions, so NOTE is 2 and left is 0. Width is no
    // parameter of Move, so it gets DISPID_UNKNOWN and the call reports DISP_E_UNKNOWNNAME while
    // still filling the ids it knows.
    const BSTR names[] = {"move", "NOTE", "left", "Width"};
    DISPID ids[4] = {};
    EXPECT_EQ(sample().GetIDsOfNames(names, 4, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 4);
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(ids[2], 0);
    EXPECT_EQ(ids[3], DISPID_UNKNOWN);

    // When the member name itself is unknown, every id is DISPID_UNKNOWN, including "Left", which
    // would otherwise match.
    const BSTR unknown[] = {"Resize", "Left"};
    EXPECT_EQ(sample().GetIDsOfNames(unknown, 2, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], DISPID_UNKNOWN);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);

    // The index counts from 0, so members[2] is Picture, with three access flags, and members[3]
    // is Move, with one.
    EXPECT_EQ(sample().members[2].tableEntries(), 3);
    EXPECT_EQ(sample().members[3].tableEntries(), 1);
}

// A call's arguments given first to last; `named` names the leading ones.
struct CallCase {
    const char* name;
    DISPID member;
    uint16_t flags;
    std::vector<VARIANT> arguments;
    // Each entry is the parameter DISPID given to the argument at the same position at the front
    // of arguments.
    std::vector<DISPID> named;
    HRESULT expected;
    uint16_t access;               // when accepted
    std::vector<VARIANT> prepared; // when accepted: first to last, coerced
    unsigned argumentError = 0;    // for a refused argument: its index in rgvarg
};

void PrintTo(const CallCase& call, std::ostream* out)
{
    *out << call.name;
}

class CallChecking : public ::testing::TestWithParam<CallCase> {};

TEST_P(CallChecking, AcceptsWellFormedCallsAndSaysWhatIsWrongWithOthers)
{
    const CallCase& given = GetParam();
    // rgvarg: named arguments first, then the positional ones last to first.
    const size_t namedCount = given.named.size();
    // The named arguments are copied in their given order, then the remaining ones are appended
    // reversed. For the three positional arguments 1, "2", "three", rgvarg holds "three", "2", 1.
    std::vector<VARIANT> rgvarg(given.arguments.begin(),
                                given.arguments.begin() + long(namedCount));
    rgvarg.insert(rgvarg.end(), given.arguments.rbegin(),
                  given.arguments.rend() - long(namedCount));
    std::vector<DISPID> named = given.named;
    // The counts tell prepareCall how many rgvarg entries there are and how many of them, from the
    // front, are named.
    DISPPARAMS params{rgvarg.data(), named.data(), unsigned(rgvarg.size()), unsigned(namedCount)};

    PreparedCall call;
    // This sentinel shows whether prepareCall wrote an index. It is checked only for a type
    // mismatch.
    unsigned argumentError = 99;
    EXPECT_EQ(sample().prepareCall(given.member, given.flags, &params, &call, &argumentError),
              given.expected);
    // An accepted call records the member, the one access chosen from the flags, and the arguments
    // in parameter order after coercion.
    if (given.expected == S_OK) {
        EXPECT_EQ(call.member->id, given.member);
        EXPECT_EQ(call.access, given.access);
        ASSERT_EQ(call.arguments.size(), given.prepared.size());
        for (size_t i = 0; i < given.prepared.size(); ++i)
            EXPECT_TRUE(sameValue(call.arguments[i], given.prepared[i])) << "argument " << i;
    } else if (given.expected == DISP_E_TYPEMISMATCH) {
        EXPECT_EQ(argumentError, given.argumentError);
    }
}

// The named DISPID that marks the value of a property put. A put without it is refused, as in
// PutWithoutTheNamedValue.
const DISPID kPut = DISPID_PROPERTYPUT;

// NamedInAnyOrder puts "n" as Note (2) and 5 as Top (1), leaving 6 positional for Left, hence the
// order 6, 5, "n". Naming 1 twice, or naming 0 while a positional argument fills it, is
// DISP_E_PARAMNOTFOUND. In ArgumentOfTheWrongKind, rgvarg is "n", "two", 1, so the refused "two"
// has index 1. Get wins over method, and putref is chosen only where the member offers it.
INSTANTIATE_TEST_SUITE_P(
    Calls, CallChecking,
    ::testing::Values(
        CallCase{"PositionalInOrder",
                 4,
                 DISPATCH_METHOD,
                 {longVariant(1), stringVariant("2"), stringVariant("three")},
                 {},
                 S_OK,
                 DISPATCH_METHOD,
                 {longVariant(1), longVariant(2), stringVariant("three")}},
        CallCase{"NamedInAnyOrder",
                 4,
                 DISPATCH_METHOD,
                 {stringVariant("n"), longVariant(5), longVariant(6)},
                 {2, 1},
                 S_OK,
                 DISPATCH_METHOD,
                 {longVariant(6), longVariant(5), stringVariant("n")}},
        CallCase{"NamedTwice",
                 4,
                 DISPATCH_METHOD,
                 {longVariant(1), longVariant(2), stringVariant("n")},
                 {1, 1},
                 DISP_E_PARAMNOTFOUND,
                 0,
                 {}},
        CallCase{"NamedOverAPositional",
                 4,
                 DISPATCH_METHOD,
                 {longVariant(1), longVariant(2), stringVariant("n")},
                 {0},
                 DISP_E_PARAMNOTFOUND,
                 0,
                 {}},
        CallCase{"TooFewArguments",
                 4,
                 DISPATCH_METHOD,
                 {longVariant(1)},
                 {},
                 DISP_E_BADPARAMCOUNT,
                 0,
                 {}},
        CallCase{"ArgumentOfTheWrongKind",
                 4,
                 DISPATCH_METHOD,
                 {longVariant(1), stringVariant("two"), stringVariant("n")},
                 {},
                 DISP_E_TYPEMISMATCH,
                 0,
                 {},
                 1},
        CallCase{"GetAlsoFlaggedAsMethod",
                 1,
                 DISPATCH_PROPERTYGET | DISPATCH_METHOD,
                 {},
                 {},
                 S_OK,
                 DISPATCH_PROPERTYGET,
                 {}},
        CallCase{
            "PropertyCalledAsMethod", 1, DISPATCH_METHOD, {}, {}, DISP_E_MEMBERNOTFOUND, 0, {}},
        CallCase{"PutOfAReadOnlyProperty",
                 1,
                 DISPATCH_PROPERTYPUT,
                 {longVariant(1)},
                 {kPut},
                 DISP_E_MEMBERNOTFOUND,
                 0,
                 {}},
        CallCase{"PutCoercesTheValue",
                 2,
                 DISPATCH_PROPERTYPUT,
                 {longVariant(3)},
                 {kPut},
                 S_OK,
                 DISPATCH_PROPERTYPUT,
                 {stringVariant("3")}},
        CallCase{"PutWithoutTheNamedValue",
                 2,
                 DISPATCH_PROPERTYPUT,
                 {stringVariant("t")},
                 {},
                 DISP_E_PARAMNOTFOUND,
                 0,
                 {}},
        CallCase{"PutRefWhereOffered",
                 3,
                 DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF,
                 {dispatchVariant(nullptr)},
                 {kPut},
                 S_OK,
                 DISPATCH_PROPERTYPUTREF,
                 {dispatchVariant(nullptr)}},
        CallCase{"PutRefFallsBackToPut",
                 2,
                 DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF,
                 {stringVariant("t")},
                 {kPut},
                 S_OK,
                 DISPATCH_PROPERTYPUT,
                 {stringVariant("t")}},
        CallCase{"UnknownMember", 9, DISPATCH_METHOD, {}, {}, DISP_E_MEMBERNOTFOUND, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Connection points ----

// A sink for the dispatch interface kEventsIid that records the members it is called with.
const Guid kEventsIid{0x96965DD2, 0x2FBB, 0x45BC, {0xA6, 0xC2, 0xD9, 0x01, 0x7C, 0x97, 0x80, 0xCF}};

class RecordingSink final : public Object<RecordingSink, IDispatch> {
public:
    explicit RecordingSink(std::vector<std::pair<int, DISPID>>* calls, int number)
        : calls_(calls), number_(number)
    {
    }
    void* findInterface(const Guid& iid)
    {
        return iid == kEventsIid || iid == IID_IDispatch ? static_cast<IDispatch*>(this) : nullptr;
    }
    HRESULT GetTypeInfoCount(unsigned*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(unsigned, LCID, const TypeDescription**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const Guid&, const BSTR*, unsigned, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    HRESULT Invoke(DISPID member, const Guid&, LCID, uint16_t, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                   unsigned*) override
    {
        // Each call records the sink's number and the member, then runs onCall, which a test can
        // use to act from inside a round.
        calls_->push_back({number_, member});
        if (onCall)
            onCall();
        return E_FAIL; // a failing sink does not stop the others
    }

    // Empty unless a test sets it.
    std::function<void()> onCall;

private:
    // The vector belongs to the fixture; the sink only points at it.
    std::vector<std::pair<int, DISPID>>* calls_;
    int number_;
};

// An object offering one point; it records its own destruction.
class Source final : public Object<Source, IConnectionPointContainer> {
public:
    explicit Source(bool* destroyed) : destroyed_(destroyed) {}
    // Setting the flag lets a test observe exactly when the last reference to the container goes.
    ~Source() override { *destroyed_ = true; }
    void* findInterface(const Guid& iid)
    {
        return iid == IID_IConnectionPointContainer ? static_cast<IConnectionPointContainer*>(this)
                                                    : nullptr;
    }
    // Only kEventsIid is offered. The embedded point gets a reference before it is handed out,
    // which the caller's ComPtr later releases.
    HRESULT FindConnectionPoint(const Guid& iid, IConnectionPoint** point) override
    {
        if (iid != kEventsIid)
            return CONNECT_E_NOCONNECTION;
        *point = &point_;
        point_.AddRef();
        return S_OK;
    }

    // Embedded in the container and public so tests can call invoke directly. Holding it keeps the
    // Source alive, as KeepTheirContainerAliveAndAnswerForIt shows.
    ConnectionPoint point_{*this, kEventsIid, true};

private:
    bool* destroyed_;
};

class ConnectionPoints : public ::testing::Test {
protected:
    void SetUp() override
    {
        // created takes the first reference, and the copy into source keeps the object alive after
        // created goes.
        ComPtr<Source> created(new Source(&destroyed));
        source = created;
        ASSERT_EQ(source->FindConnectionPoint(kEventsIid, point.put()), S_OK);
    }

    // The ComPtr returned here is a temporary in each Advise statement and is released when that
    // statement ends. A sink therefore stays alive only through the reference its connection
    // holds.
    ComPtr<RecordingSink> sink(int number)
    {
        return ComPtr<RecordingSink>(new RecordingSink(&calls, number));
    }

    // Declared first, so it is destroyed last. Source's destructor can still write to it while
    // source and point are released.
    bool destroyed = false;
    ComPtr<Source> source;
    ComPtr<IConnectionPoint> point;
    std::vector<std::pair<int, DISPID>> calls;
};

TEST_F(ConnectionPoints, CallEverySinkInTheOrderTheyConnectedUntilTheyDisconnect)
{
    uint32_t first = 0, second = 0, third = 0;
    ASSERT_EQ(point->Advise(sink(1).get(), &first), S_OK);
    ASSERT_EQ(point->Advise(sink(2).get(), &second), S_OK);
    ASSERT_EQ(point->Advise(sink(3).get(), &third), S_OK);
    // Each Advise hands back its own cookie, which Unadvise later uses to name the connection.
    EXPECT_NE(first, second);

    DISPPARAMS none;
    // Sinks are called in the order they were advised, and a failing Invoke does not stop the
    // round.
    source->point_.invoke(5, none);
    EXPECT_EQ(calls, (std::vector<std::pair<int, DISPID>>{{1, 5}, {2, 5}, {3, 5}}));

    ASSERT_EQ(point->Unadvise(second), S_OK);
    // A cookie already given back is no longer a connection.
    EXPECT_EQ(point->Unadvise(second), CONNECT_E_NOCONNECTION);
    calls.clear();
    source->point_.invoke(6, none);
    EXPECT_EQ(calls, (std::vector<std::pair<int, DISPID>>{{1, 6}, {3, 6}}));
}

TEST_F(ConnectionPoints, ASinkThatDisconnectsAnotherDuringACallDoesNotDisturbTheRound)
{
    uint32_t first = 0, second = 0;
    ComPtr<RecordingSink> disconnecting = sink(1);
    ASSERT_EQ(point->Advise(disconnecting.get(), &first), S_OK);
    ASSERT_EQ(point->Advise(sink(2).get(), &second), S_OK);
    // While answering call 5, sink 1 disconnects itself and sink 2.
    disconnecting->onCall = [&] {
        point->Unadvise(first);
        point->Unadvise(second);
    };

    DISPPARAMS none;
    source->point_.invoke(5, none);
    // Sink 2 is still called in that round, so a round works on the connections as they were when
    // it started. The next round finds none.
    EXPECT_EQ(calls, (std::vector<std::pair<int, DISPID>>{{1, 5}, {2, 5}}));
    calls.clear();
    source->point_.invoke(6, none);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ConnectionPoints, RefuseASinkWithoutTheInterface)
{
    class Other final : public Object<Other, IPropertyNotifySink> {
    public:
        void* findInterface(const Guid& iid)
        {
            return iid == IID_IPropertyNotifySink ? static_cast<IPropertyNotifySink*>(this)
                                                  : nullptr;
        }
        HRESULT OnChanged(DISPID) override { return S_OK; }
        HRESULT OnRequestEdit(DISPID) override { return S_OK; }
    };
    ComPtr<Other> other(new Other);
    uint32_t cookie = 5;
    // Other offers only IPropertyNotifySink, not the event interface. Advise refuses it and writes
    // 0 over the cookie's earlier 5.
    EXPECT_EQ(point->Advise(other.get(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    // A null sink is E_POINTER, not CONNECT_E_CANNOTCONNECT.
    EXPECT_EQ(point->Advise(nullptr, &cookie), E_POINTER);
}

TEST_F(ConnectionPoints, KeepTheirContainerAliveAndAnswerForIt)
{
    Guid iid{};
    ASSERT_EQ(point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, kEventsIid);
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(point->GetConnectionPointContainer(container.put()), S_OK);
    // The pointers are compared as void* because they have different interface types.
    EXPECT_EQ(static_cast<void*>(container.get()), static_cast<void*>(source.get()));
    container.reset();

    // Releasing source does not destroy it: the point's reference keeps it alive until point is
    // released.
    source.reset();
    EXPECT_FALSE(destroyed);
    point.reset();
    EXPECT_TRUE(destroyed);
}

TEST_F(ConnectionPoints, EnumerateTheirConnectionsAsTheyWereWhenAsked)
{
    uint32_t first = 0, second = 0;
    ComPtr<RecordingSink> one = sink(1);
    ASSERT_EQ(point->Advise(one.get(), &first), S_OK);
    ASSERT_EQ(point->Advise(sink(2).get(), &second), S_OK);
    ComPtr<IEnumConnections> connections;
    ASSERT_EQ(point->EnumConnections(connections.put()), S_OK);
    // The enumerator was taken before this Unadvise, so it still lists the second connection.
    point->Unadvise(second);

    CONNECTDATA data[3];
    uint32_t fetched = 0;
    // Asking for 3 where there are 2 gives S_FALSE with fetched set to 2.
    EXPECT_EQ(connections->Next(3, data, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(data[0].dwCookie, first);
    EXPECT_EQ(static_cast<void*>(data[0].pUnk), static_cast<void*>(one.get()));
    EXPECT_EQ(data[1].dwCookie, second);
    // Each returned pUnk carries a reference that the caller must release.
    for (uint32_t i = 0; i < fetched; ++i)
        data[i].pUnk->Release();

    ComPtr<IEnumConnections> copy;
    ASSERT_EQ(connections->Reset(), S_OK);
    // After Reset and Skip(1) the position is on the second connection, and Clone copies that
    // position.
    ASSERT_EQ(connections->Skip(1), S_OK);
    ASSERT_EQ(connections->Clone(copy.put()), S_OK);
    // The copy starts where the original stood, so it yields the second connection. A null fetched
    // pointer is accepted when asking for one.
    EXPECT_EQ(copy->Next(1, data, nullptr), S_OK);
    EXPECT_EQ(data[0].dwCookie, second);
    data[0].pUnk->Release();
    // Only one connection remains after position 1, so skipping 2 gives S_FALSE.
    EXPECT_EQ(connections->Skip(2), S_FALSE);
}

} // namespace
