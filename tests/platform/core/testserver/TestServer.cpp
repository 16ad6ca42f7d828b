// A minimal in-process server for the COM layer's tests: one class whose objects answer
// IPersistStreamInit and accept only the stream "ok".
#include "platform/core/com/Com.h"
#include "platform/core/com/OleControl.h"

#include <QByteArray>

using namespace com;

namespace {

// {824880F4-7BD6-4788-9D35-444C23B0B6D1}
constexpr Guid kTestClassId{
    0x824880F4, 0x7BD6, 0x4788, {0x9D, 0x35, 0x44, 0x4C, 0x23, 0xB0, 0xB6, 0xD1}};

class TestObject final : public Object<TestObject, IPersistStreamInit> {
public:
    void* findInterface(const Guid& iid)
    {
        return iid == IID_IPersistStreamInit ? static_cast<IPersistStreamInit*>(this) : nullptr;
    }
    HRESULT InitNew() override { return S_OK; }
    HRESULT Load(const QByteArray& stream) override { return stream == "ok" ? S_OK : E_FAIL; }
};

} // namespace

extern "C" __attribute__((visibility("default"))) HRESULT
DllGetClassObject(const Guid& clsid, const Guid& iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (clsid != kTestClassId)
        return CLASS_E_CLASSNOTAVAILABLE;
    return createInstance<ClassFactory<TestObject>>(iid, object);
}
