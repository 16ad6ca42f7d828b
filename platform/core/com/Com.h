// Component object basics for in-process servers and their hosts: class identifiers, status
// codes, the IUnknown contract, a smart pointer and reference counting for implementers.
#pragma once

#include <atomic>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace com {

struct Guid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];

    // "{20BCAC91-B282-46FF-84CB-5404D7479D72}", hex digits in either case, braces required.
    static std::optional<Guid> parse(std::string_view text);
    // Upper case with braces, the form that parse() reads.
    std::string toString() const;

    friend bool operator==(const Guid&, const Guid&) = default;
};

using HRESULT = int32_t;

namespace detail {
constexpr HRESULT code(uint32_t value)
{
    return static_cast<HRESULT>(value);
}
} // namespace detail

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = detail::code(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = detail::code(0x80004002);
inline constexpr HRESULT E_POINTER = detail::code(0x80004003);
inline constexpr HRESULT E_FAIL = detail::code(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = detail::code(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = detail::code(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = detail::code(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = detail::code(0x80070057);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = detail::code(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = detail::code(0x80040111);
inline constexpr HRESULT REGDB_E_READREGDB = detail::code(0x80040150);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = detail::code(0x80040154);
inline constexpr HRESULT CO_E_CLASSSTRING = detail::code(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = detail::code(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = detail::code(0x800401F9);
inline constexpr HRESULT SELFREG_E_CLASS = detail::code(0x80040201);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = detail::code(0x80020003);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = detail::code(0x80020006);
inline constexpr HRESULT DISP_E_EXCEPTION = detail::code(0x80020009);

inline constexpr bool SUCCEEDED(HRESULT result)
{
    return result >= 0;
}
inline constexpr bool FAILED(HRESULT result)
{
    return result < 0;
}

struct IUnknown {
    virtual HRESULT QueryInterface(const Guid& iid, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** object) = 0;
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

inline constexpr Guid IID_IUnknown{
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr Guid IID_IClassFactory{
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The entry point an in-process server exports under the name "DllGetClassObject".
using GetClassObjectFunction = HRESULT (*)(const Guid& clsid, const Guid& iid, void** object);
// The entry points "DllCanUnloadNow", "DllRegisterServer" and "DllUnregisterServer".
using ServerFunction = HRESULT (*)();

// IClassFactory::LockServer: keeps the server loaded without a live object. An unlock without a
// matching lock is ignored.
void lockServer();
void unlockServer();
// Live objects plus server locks of this module (each shared library linking this layer has its
// own count); a server may be unloaded only while it is 0.
long serverLockCount();

namespace detail {
void objectCreated();
void objectDestroyed();
} // namespace detail

// Owns one reference. Construction from a raw pointer adds a reference; attach() does not.
template <class T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    explicit ComPtr(T* pointer) : pointer_(pointer)
    {
        if (pointer_)
            pointer_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.pointer_) {}
    ComPtr(ComPtr&& other) noexcept : pointer_(other.pointer_) { other.pointer_ = nullptr; }
    ~ComPtr() { reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(pointer_, other.pointer_);
        return *this;
    }

    T* get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    void reset()
    {
        if (T* old = pointer_) {
            pointer_ = nullptr;
            old->Release();
        }
    }
    // Takes over a reference the caller already owns.
    void attach(T* pointer)
    {
        reset();
        pointer_ = pointer;
    }
    // Hands the reference to the caller.
    T* detach()
    {
        T* pointer = pointer_;
        pointer_ = nullptr;
        return pointer;
    }
    // Out parameter: releases what is held and lets the callee store a new reference.
    T** put()
    {
        reset();
        return &pointer_;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }

private:
    T* pointer_ = nullptr;
};

// Reference counting for an object implementing Interfaces (each derived from IUnknown).
// Derived supplies `void* findInterface(const Guid& iid)` returning the interface pointer for
// iid, or nullptr; IUnknown itself is answered here with the first interface as identity.
// Every live object counts in serverLockCount().
template <class Derived, class First, class... Rest> class Object : public First, public Rest... {
public:
    HRESULT QueryInterface(const Guid& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object =
            iid == IID_IUnknown ? identity() : static_cast<Derived*>(this)->findInterface(iid);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return ++references_; }
    uint32_t Release() override
    {
        const uint32_t remaining = --references_;
        if (remaining == 0)
            delete this;
        return remaining;
    }

protected:
    Object() { detail::objectCreated(); }
    virtual ~Object() { detail::objectDestroyed(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    IUnknown* identity() { return static_cast<IUnknown*>(static_cast<First*>(this)); }

private:
    std::atomic<uint32_t> references_{0};
};

// Creates a T and asks it for iid; the new object lives only if that succeeds.
template <class T, class... Arguments>
HRESULT createInstance(const Guid& iid, void** object, Arguments&&... arguments)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    T* instance = nullptr;
    try {
        instance = new T(std::forward<Arguments>(arguments)...);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
    instance->AddRef();
    const HRESULT result = instance->QueryInterface(iid, object);
    instance->Release();
    return result;
}

// The class factory of an in-process server for objects of class T (default-constructible).
template <class T> class ClassFactory final : public Object<ClassFactory<T>, IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return createInstance<T>(iid, object);
    }
    HRESULT LockServer(bool lock) override
    {
        if (lock)
            lockServer();
        else
            unlockServer();
        return S_OK;
    }
    void* findInterface(const Guid& iid)
    {
        return iid == IID_IClassFactory ? static_cast<IClassFactory*>(this) : nullptr;
    }
};

} // namespace com
