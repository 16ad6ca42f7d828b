// Class identifiers in text, reference counting, interface identity, the class factory and the
// server lock count.
#include "platform/core/com/Com.h"
#include "platform/core/com/OleControl.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

using namespace com;

// Lower-case hex is accepted, and toString writes upper case inside braces. Parsing the text
// toString produces gives back the same identifier.
TEST(Guid, ReadsEitherCaseAndWritesUpperCaseWithBraces)
{
    const std::optional<Guid> guid = Guid::parse("{20bcac91-b282-46ff-84cb-5404d7479d72}");
    ASSERT_TRUE(guid);
    EXPECT_EQ(guid->data1, 0x20BCAC91u);
    EXPECT_EQ(guid->data2, 0xB282u);
    EXPECT_EQ(guid->data3, 0x46FFu);
    EXPECT_EQ(guid->data4[0], 0x84u);
    EXPECT_EQ(guid->data4[7], 0x72u);
    EXPECT_EQ(guid->toString(), "{20BCAC91-B282-46FF-84CB-5404D7479D72}");
    EXPECT_EQ(IID_IClassFactory.toString(), "{00000001-0000-0000-C000-000000000046}");
    EXPECT_EQ(Guid::parse(IID_IPersistStreamInit.toString()), IID_IPersistStreamInit);
}

struct GuidText {
    const char* name;
    const char* text;
};

class BadGuidText : public ::testing::TestWithParam<GuidText> {};

TEST_P(BadGuidText, IsRefused)
{
    EXPECT_FALSE(Guid::parse(GetParam().text));
}

// Each malformed text differs from a valid identifier in one respect, and parse must return an
// empty optional for each.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadGuidText,
    ::testing::Values(GuidText{"Empty", ""},
                      GuidText{"NoBraces", "20BCAC91-B282-46FF-84CB-5404D7479D72"},
                      GuidText{"NoClosingBrace", "{20BCAC91-B282-46FF-84CB-5404D7479D72"},
                      GuidText{"TextAfterTheBrace", "{20BCAC91-B282-46FF-84CB-5404D7479D72}x"},
                      GuidText{"HyphenMoved", "{20BCAC91-B282-46FF-84CB5404D7479D72-}"},
                      GuidText{"FirstGroupTooLong", "{20BCAC91B-282-46FF-84CB-5404D7479D72}"},
                      GuidText{"NotAHexDigit", "{20BCAC9G-B282-46FF-84CB-5404D7479D72}"},
                      GuidText{"LastGroupTooShort", "{20BCAC91-B282-46FF-84CB-5404D7479D7}"},
                      GuidText{"SignInAGroup", "{+0BCAC91-B282-46FF-84CB-5404D7479D72}"},
                      GuidText{"BlanksForHyphens", "{20BCAC91 B282 46FF 84CB 5404D7479D72}"}),
    [](const auto& info) { return std::string(info.param.name); });

// An object with two interfaces that reports its destruction.
class Probe final : public Object<Probe, IOleInPlaceActivation, IPersistStreamInit> {
public:
    // The flag pointer is optional. When one is given, the destructor sets it, so tests can see
    // when the last release happened.
    explicit Probe(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Probe() override
    {
        if (destroyed_)
            *destroyed_ = true;
    }
    // Each interface is returned through its own cast, so the two pointers differ, as the identity
    // test checks. IUnknown is not listed here, yet queries for it succeed in the tests.
    void* findInterface(const Guid& iid)
    {
        if (iid == IID_IOleInPlaceActivation)
            return static_cast<IOleInPlaceActivation*>(this);
        if (iid == IID_IPersistStreamInit)
            return static_cast<IPersistStreamInit*>(this);
        return nullptr;
    }
    // The in-place methods report E_NOTIMPL, while InitNew and Load always report success.
    HRESULT InPlaceActivate(QWidget*) override { return E_NOTIMPL; }
    HRESULT InPlaceDeactivate() override { return E_NOTIMPL; }
    QWidget* Window() override { return nullptr; }
    HRESULT InitNew() override { return S_OK; }
    HRESULT Load(const QByteArray&) override { return S_OK; }

private:
    bool* destroyed_;
};

// The live object adds one server lock. Asking each interface for IUnknown gives the same pointer,
// although the two interface pointers differ. Four references are held, and only the fourth
// release destroys the object and returns the lock count.
TEST(Object, EveryInterfaceLeadsToTheSameIdentityAndTheLastReleaseDestroys)
{
    const long locksBefore = serverLockCount();
    bool destroyed = false;
    ComPtr<IPersistStreamInit> persist;
    ASSERT_EQ(createInstance<Probe>(IID_IPersistStreamInit, persist.putVoid(), &destroyed), S_OK);
    EXPECT_EQ(serverLockCount(), locksBefore + 1);

    ComPtr<IOleInPlaceActivation> activation;
    ASSERT_EQ(persist->QueryInterface(IID_IOleInPlaceActivation, activation.putVoid()), S_OK);
    ComPtr<IUnknown> fromPersist;
    ComPtr<IUnknown> fromActivation;
    ASSERT_EQ(persist->QueryInterface(IID_IUnknown, fromPersist.putVoid()), S_OK);
    ASSERT_EQ(activation->QueryInterface(IID_IUnknown, fromActivation.putVoid()), S_OK);
    EXPECT_EQ(fromPersist.get(), fromActivation.get());
    EXPECT_NE(static_cast<void*>(persist.get()), static_cast<void*>(activation.get()));

    // The out value starts non-null, so the test can see a failed query clear it.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(persist->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(persist->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

    persist.reset();
    activation.reset();
    fromPersist.reset();
    EXPECT_FALSE(destroyed);
    fromActivation.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(serverLockCount(), locksBefore);
}

// Creating for an interface the object lacks gives E_NOINTERFACE and a null out value. The new
// object is destroyed, and the lock count is unchanged.
TEST(Object, AnObjectAskedForAnInterfaceItLacksDoesNotSurvive)
{
    const long locksBefore = serverLockCount();
    bool destroyed = false;
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(createInstance<Probe>(IID_IClassFactory, &object, &destroyed), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(serverLockCount(), locksBefore);
}

// A copy adds a reference, and a move leaves its source empty. detach gives up ownership without a
// release, and attach takes it back without adding one. Otherwise the first object would be
// destroyed early or not when putVoid makes holder release it.
TEST(ComPtr, CopiesShareMovesTransferAndPutReleasesWhatWasHeld)
{
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    ComPtr<IPersistStreamInit> first;
    ASSERT_EQ(createInstance<Probe>(IID_IPersistStreamInit, first.putVoid(), &firstDestroyed),
              S_OK);
    {
        ComPtr<IPersistStreamInit> copy = first;
        ComPtr<IPersistStreamInit> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(moved.get(), first.get());
    }
    EXPECT_FALSE(firstDestroyed);

    IPersistStreamInit* raw = first.detach();
    EXPECT_FALSE(first);
    first.attach(raw);
    ComPtr<IPersistStreamInit> holder = first;
    first.reset();
    EXPECT_FALSE(firstDestroyed);
    ASSERT_EQ(createInstance<Probe>(IID_IPersistStreamInit, holder.putVoid(), &secondDestroyed),
              S_OK);
    EXPECT_TRUE(firstDestroyed);
    holder = nullptr;
    EXPECT_TRUE(secondDestroyed);
}

// The factory refuses an outer object with CLASS_E_NOAGGREGATION and refuses a null out value with
// E_POINTER. LockServer(true) keeps one lock after the factory itself is released. A new factory's
// LockServer(false) then removes it.
TEST(ClassFactory, RefusesAggregationAndKeepsTheServerLockedWhileAsked)
{
    const long locksBefore = serverLockCount();
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(createInstance<ClassFactory<Probe>>(IID_IClassFactory, factory.putVoid()), S_OK);

    ComPtr<IUnknown> outer;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, outer.putVoid()), S_OK);
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->CreateInstance(outer.get(), IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
    outer.reset();

    EXPECT_EQ(factory->LockServer(true), S_OK);
    factory.reset();
    EXPECT_EQ(serverLockCount(), locksBefore + 1);
    EXPECT_EQ(createInstance<ClassFactory<Probe>>(IID_IClassFactory, factory.putVoid()), S_OK);
    EXPECT_EQ(factory->LockServer(false), S_OK);
    factory.reset();
    EXPECT_EQ(serverLockCount(), locksBefore);
}

// Three unlocks with no matching locks leave the count at one above the start while an object
// lives. Releasing that object brings the count back to its starting value.
TEST(ServerLock, AnUnmatchedUnlockDoesNotHideLiveObjects)
{
    const long locksBefore = serverLockCount();
    ComPtr<IPersistStreamInit> live;
    ASSERT_EQ(createInstance<Probe>(IID_IPersistStreamInit, live.putVoid()), S_OK);
    for (int i = 0; i < 3; ++i)
        unlockServer();
    EXPECT_EQ(serverLockCount(), locksBefore + 1);
    live.reset();
    EXPECT_EQ(serverLockCount(), locksBefore);
}

} // namespace
