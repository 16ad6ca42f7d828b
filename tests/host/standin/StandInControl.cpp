// A stand-in for the control in the host's window tests: answers the control's class identifier
// with an empty child window, so that the host window can be made without a database.
#include "platform/core/com/Com.h"
#include "platform/core/com/OleControl.h"

#include <QByteArray>
#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

using namespace com;

namespace {

// The class identifier that DllGetClassObject accepts. The title bar tests register this same
// value under CLSID in the registry.
constexpr Guid kControlClassId{
    0x20BCAC91, 0xB282, 0x46FF, {0x84, 0xCB, 0x54, 0x04, 0xD7, 0x47, 0x9D, 0x72}};

// Gives the host the two interfaces it asks for. Initialisation and Load read nothing and return
// S_OK, so the only visible effect is the empty child window.
class StandInControl final
    : public Object<StandInControl, IOleInPlaceActivation, IPersistStreamInit> {
public:
    // m_window is a QPointer, so it is null once the widget is gone. This covers deletion by
    // InPlaceDeactivate or by the parent window, and the delete here then does nothing.
    ~StandInControl() override { delete m_window; }

    void* findInterface(const Guid& iid)
    {
        if (iid == IID_IOleInPlaceActivation)
            return static_cast<IOleInPlaceActivation*>(this);
        if (iid == IID_IPersistStreamInit)
            return static_cast<IPersistStreamInit*>(this);
        return nullptr;
    }
    // The child fills the parent. A QVBoxLayout is created only when the parent has no layout yet,
    // and its margins are zeroed either way.
    HRESULT InPlaceActivate(QWidget* parentWindow) override
    {
        m_window = new QWidget(parentWindow);
        m_window->setObjectName(QStringLiteral("standInControl"));
        if (!parentWindow->layout())
            new QVBoxLayout(parentWindow);
        parentWindow->layout()->setContentsMargins(0, 0, 0, 0);
        parentWindow->layout()->addWidget(m_window);
        m_window->show();
        return S_OK;
    }
    HRESULT InPlaceDeactivate() override
    {
        delete m_window;
        return S_OK;
    }
    QWidget* Window() override { return m_window; }
    HRESULT InitNew() override { return S_OK; }
    HRESULT Load(const QByteArray&) override { return S_OK; }

private:
    QPointer<QWidget> m_window;
};

} // namespace

extern "C" __attribute__((visibility("default"))) HRESULT
DllGetClassObject(const Guid& clsid, const Guid& iid, void** object)
{
    // Returns E_POINTER when there is nowhere to write. Otherwise the out pointer is cleared
    // first, so a caller sees nullptr after CLASS_E_CLASSNOTAVAILABLE.
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (clsid != kControlClassId)
        return CLASS_E_CLASSNOTAVAILABLE;
    return createInstance<ClassFactory<StandInControl>>(iid, object);
}
