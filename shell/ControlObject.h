// The control object that a host creates by class identifier: it owns the main form, places
// it in the host's window and hands it the host's stored property data.
#pragma once

#include "platform/StreamedProperties.h"
#include "platform/com/OleControl.h"

#include <QPointer>

#include <optional>

class Trezovez;

class TrezovezImpl final
    : public com::Object<TrezovezImpl, com::IOleInPlaceActivation, com::IPersistStreamInit> {
public:
    TrezovezImpl();
    ~TrezovezImpl() override;

    // The interfaces answered besides IUnknown.
    void* findInterface(const com::Guid& iid);

    com::HRESULT InPlaceActivate(QWidget* parentWindow) override;
    com::HRESULT InPlaceDeactivate() override;
    QWidget* Window() override;

    com::HRESULT InitNew() override;
    com::HRESULT Load(const QByteArray& stream) override;

private:
    std::optional<platform::StreamedObject> m_stored;
    QPointer<Trezovez> m_form;
};
