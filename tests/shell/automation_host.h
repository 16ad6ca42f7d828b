// A host for the control in tests: a window, the control made by its class factory on a fresh
// database, late-bound calls, and an event sink that records what the control raises.
#pragma once

#include "platform/core/com/Dispatch.h"
#include "shell/ControlObject.h"
#include "shell/rezovezImpl1.h"
#include "shell/rules/ControlIdentity.h"
#include "shell/rules/Irezovez.h"
#include "tests/fixtures/Fixture.h"
#include "tests/support/Seams.h"

#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

// Records the events it receives, after checking each call against the events interface.
class EventSink final : public com::Object<EventSink, com::IDispatch> {
public:
    void* findInterface(const com::Guid& iid)
    {
        return iid == com::IID_IDispatch || iid == rezovez::kEventsId
                   ? static_cast<com::IDispatch*>(this)
                   : nullptr;
    }
    com::HRESULT GetTypeInfoCount(unsigned* count) override
    {
        *count = 0;
        return com::S_OK;
    }
    com::HRESULT GetTypeInfo(unsigned, com::LCID, const com::TypeDescription**) override
    {
        return com::DISP_E_BADINDEX;
    }
    com::HRESULT GetIDsOfNames(const com::Guid&, const com::BSTR* names, unsigned count, com::LCID,
                               com::DISPID* ids) override
    {
        return rezovez::irezovezEventsDescription().GetIDsOfNames(names, count, ids);
    }
    com::HRESULT Invoke(com::DISPID member, const com::Guid&, com::LCID, uint16_t flags,
                        com::DISPPARAMS* params, com::VARIANT*, com::EXCEPINFO*, unsigned*) override
    {
        com::PreparedCall call;
        if (com::FAILED(rezovez::irezovezEventsDescription().prepareCall(member, flags, params,
                                                                         &call, nullptr))) {
            ++malformed;
            return com::S_OK;
        }
        events.push_back(member);
        if (member == rezovez::eventid::OnKeyPress) {
            int16_t* key = call.arguments[0].piVal;
            keys.push_back(*key);
            if (replacement)
                *key = *replacement;
        }
        return com::S_OK;
    }

    int count(com::DISPID event) const
    {
        return int(std::count(events.begin(), events.end(), event));
    }

    std::vector<com::DISPID> events;
    std::vector<int16_t> keys;          // OnKeyPress keys as they arrived
    std::optional<int16_t> replacement; // what OnKeyPress hands back
    int malformed = 0;                  // calls that do not fit the events interface
};

class AutomationHost {
public:
    // The control is made at once; activate() places it in the window (after a test has
    // connected its sinks, if it wants OnCreate).
    AutomationHost()
    {
        seams.setProgramFolder(database.folder());
        window.resize(802, 570);
        com::ComPtr<com::IClassFactory> factory;
        com::createInstance<com::ClassFactory<TrezovezImpl>>(com::IID_IClassFactory,
                                                             factory.putVoid());
        factory->CreateInstance(nullptr, rezovez::kInterfaceId, control.putVoid());
    }

    void activate()
    {
        com::ComPtr<com::IOleInPlaceActivation> activation;
        control->QueryInterface(com::IID_IOleInPlaceActivation, activation.putVoid());
        activation->InPlaceActivate(&window);
        window.show();
    }
    void deactivate()
    {
        com::ComPtr<com::IOleInPlaceActivation> activation;
        control->QueryInterface(com::IID_IOleInPlaceActivation, activation.putVoid());
        activation->InPlaceDeactivate();
    }

    Trezovez& form() const { return *window.findChild<Trezovez*>(); }

    // Connects a new sink to IrezovezEvents and returns it (the point holds a reference).
    EventSink* connectSink()
    {
        com::ComPtr<com::IConnectionPointContainer> container;
        control->QueryInterface(com::IID_IConnectionPointContainer, container.putVoid());
        container->FindConnectionPoint(rezovez::kEventsId, eventPoint.put());
        com::ComPtr<EventSink> sink(new EventSink);
        eventPoint->Advise(sink.get(), &cookie);
        return sink.get();
    }

    // A late-bound call with its arguments first to last; `named` names the first of them.
    com::HRESULT invoke(com::DISPID member, uint16_t flags,
                        std::vector<com::VARIANT> arguments = {}, com::VARIANT* result = nullptr,
                        com::EXCEPINFO* exception = nullptr, unsigned* argumentError = nullptr,
                        std::vector<com::DISPID> named = {})
    {
        std::vector<com::VARIANT> reversed(arguments.rbegin(), arguments.rend());
        // Named arguments lead rgvarg.
        std::vector<com::VARIANT> ordered(reversed.end() - long(named.size()), reversed.end());
        std::reverse(ordered.begin(), ordered.end());
        ordered.insert(ordered.end(), reversed.begin(), reversed.end() - long(named.size()));
        com::DISPPARAMS params{ordered.data(), named.data(), unsigned(ordered.size()),
                               unsigned(named.size())};
        return control->Invoke(member, com::IID_NULL, 0, flags, &params, result, exception,
                               argumentError);
    }
    com::HRESULT call(com::DISPID method, std::vector<com::VARIANT> arguments = {},
                      com::EXCEPINFO* exception = nullptr)
    {
        return invoke(method, com::DISPATCH_METHOD, std::move(arguments), nullptr, exception);
    }
    com::HRESULT put(com::DISPID property, com::VARIANT value, unsigned* argumentError = nullptr)
    {
        com::DISPID named = com::DISPID_PROPERTYPUT;
        com::DISPPARAMS params{&value, &named, 1, 1};
        return control->Invoke(property, com::IID_NULL, 0, com::DISPATCH_PROPERTYPUT, &params,
                               nullptr, nullptr, argumentError);
    }
    com::VARIANT get(com::DISPID property)
    {
        com::VARIANT value;
        com::DISPPARAMS none;
        lastStatus = control->Invoke(property, com::IID_NULL, 0,
                                     com::DISPATCH_PROPERTYGET | com::DISPATCH_METHOD, &none,
                                     &value, nullptr, nullptr);
        return value;
    }

    Seams seams;
    Fixture database;
    QWidget window;
    com::ComPtr<Irezovez> control;
    com::ComPtr<com::IConnectionPoint> eventPoint;
    uint32_t cookie = 0;
    com::HRESULT lastStatus = com::S_OK;
};
