// Interfaces a host uses to place a control in one of its windows and to hand it the property
// data stored with that window.
#pragma once

#include "platform/core/com/Com.h"

class QByteArray;
class QWidget;

namespace com {

// In-place activation: the control lives as a child window of the host's window.
struct IOleInPlaceActivation : IUnknown {
    // Creates the control's window as a child filling parentWindow and shows it.
    virtual HRESULT InPlaceActivate(QWidget* parentWindow) = 0;
    // Destroys the control's window.
    virtual HRESULT InPlaceDeactivate() = 0;
    // The control's window while active, else nullptr.
    virtual QWidget* Window() = 0;

protected:
    ~IOleInPlaceActivation() = default;
};

// Initialisation of a new control, either empty or from its stored property data.
struct IPersistStreamInit : IUnknown {
    virtual HRESULT InitNew() = 0;
    virtual HRESULT Load(const QByteArray& stream) = 0;

protected:
    ~IPersistStreamInit() = default;
};

inline constexpr Guid IID_IOleInPlaceActivation{
    0xE7198E36, 0x0DC8, 0x4780, {0xA8, 0xF6, 0xA6, 0x14, 0x95, 0x65, 0xF0, 0x07}};
inline constexpr Guid IID_IPersistStreamInit{
    0x7FD52380, 0x4E07, 0x101B, {0xAE, 0x2D, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};

} // namespace com
