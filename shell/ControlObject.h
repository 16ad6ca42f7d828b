// The control object that a host creates by class identifier: it owns the main form, places
// it in the host's window, hands it the host's stored property data, answers the automation
// interface Irezovez and raises the form's events to the sinks a host connects.
#pragma once

#include "platform/core/StreamedProperties.h"
#include "platform/core/com/Dispatch.h"
#include "platform/core/com/OleControl.h"
#include "shell/rules/Irezovez.h"

#include <QPointer>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class Trezovez;

class TrezovezImpl final
    : public com::Object<TrezovezImpl, Irezovez, com::IOleInPlaceActivation,
                         com::IPersistStreamInit, com::IConnectionPointContainer,
                         com::IErrorInfoSource, com::IProvideClassInfo> {
public:
    using HRESULT = com::HRESULT;
    using BSTR = com::BSTR;
    using VARIANT_BOOL = com::VARIANT_BOOL;

    TrezovezImpl();
    ~TrezovezImpl() override;

    // The interfaces answered besides IUnknown.
    void* findInterface(const com::Guid& iid);

    // IDispatch over Irezovez. Before in-place activation the properties, ServerIP and LinkUrl
    // keep what a host sets and hand it to the form when it is made; Run, ExamClose and
    // LoginSystem need the form and return E_UNEXPECTED. An exception escaping a member's body
    // gives DISP_E_EXCEPTION with its message.
    HRESULT GetTypeInfoCount(unsigned* count) override;
    HRESULT GetTypeInfo(unsigned index, com::LCID locale,
                        const com::TypeDescription** type) override;
    HRESULT GetIDsOfNames(const com::Guid& iid, const BSTR* names, unsigned count, com::LCID locale,
                          com::DISPID* ids) override;
    HRESULT Invoke(com::DISPID member, const com::Guid& iid, com::LCID locale, uint16_t flags,
                   com::DISPPARAMS* params, com::VARIANT* result, com::EXCEPINFO* exception,
                   unsigned* argumentError) override;

    // The form's properties. Those without a Qt counterpart are kept on the form as dynamic
    // properties of the same names, starting from the host's stored data or the defaults.
    HRESULT get_Visible(VARIANT_BOOL* Value) override;
    HRESULT put_Visible(VARIANT_BOOL Value) override;
    HRESULT get_AutoScroll(VARIANT_BOOL* Value) override;
    HRESULT put_AutoScroll(VARIANT_BOOL Value) override;
    HRESULT get_AutoSize(VARIANT_BOOL* Value) override;
    HRESULT put_AutoSize(VARIANT_BOOL Value) override;
    HRESULT get_AxBorderStyle(TxActiveFormBorderStyle* Value) override;
    HRESULT put_AxBorderStyle(TxActiveFormBorderStyle Value) override;
    HRESULT get_BorderWidth(int32_t* Value) override; // the margin around the form's panels
    HRESULT put_BorderWidth(int32_t Value) override;
    HRESULT get_Caption(BSTR* Value) override; // the window title
    HRESULT put_Caption(BSTR Value) override;
    HRESULT get_Color(com::OLE_COLOR* Value) override; // the palette's window colour
    HRESULT put_Color(com::OLE_COLOR Value) override;  // E_INVALIDARG for a system colour
    HRESULT get_Font(com::IFontDisp** Value) override; // a live font object on the form
    HRESULT put_Font(com::IFontDisp* Value) override;
    HRESULT putref_Font(com::IFontDisp* Value) override;
    HRESULT get_KeyPreview(VARIANT_BOOL* Value) override;
    HRESULT put_KeyPreview(VARIANT_BOOL Value) override;
    HRESULT get_PixelsPerInch(int32_t* Value) override;
    HRESULT put_PixelsPerInch(int32_t Value) override;
    HRESULT get_PrintScale(TxPrintScale* Value) override;
    HRESULT put_PrintScale(TxPrintScale Value) override;
    HRESULT get_Scaled(VARIANT_BOOL* Value) override;
    HRESULT put_Scaled(VARIANT_BOOL Value) override;
    HRESULT get_Active(VARIANT_BOOL* Value) override; // the form's window is the active one
    HRESULT get_DropTarget(VARIANT_BOOL* Value) override;
    HRESULT put_DropTarget(VARIANT_BOOL Value) override;
    HRESULT get_HelpFile(BSTR* Value) override;
    HRESULT put_HelpFile(BSTR Value) override;
    HRESULT get_DoubleBuffered(VARIANT_BOOL* Value) override;
    HRESULT put_DoubleBuffered(VARIANT_BOOL Value) override;
    HRESULT get_AlignDisabled(VARIANT_BOOL* Value) override;
    HRESULT get_VisibleDockClientCount(int32_t* Value) override;
    HRESULT get_Enabled(VARIANT_BOOL* Value) override;
    HRESULT put_Enabled(VARIANT_BOOL Value) override;

    HRESULT ServerIP(BSTR ip) override;
    HRESULT LinkUrl(BSTR url) override;
    HRESULT Run() override;
    HRESULT ExamClose() override;
    HRESULT CheckSystem() override;
    HRESULT LoginSystem(BSTR UserName, BSTR UserPass) override;

    HRESULT InPlaceActivate(QWidget* parentWindow) override;
    HRESULT InPlaceDeactivate() override;
    QWidget* Window() override;

    HRESULT InitNew() override;
    HRESULT Load(const QByteArray& stream) override;

    // Points for IrezovezEvents and for property notifications (IPropertyNotifySink).
    HRESULT FindConnectionPoint(const com::Guid& iid, com::IConnectionPoint** point) override;

    HRESULT TakeErrorInfo(com::EXCEPINFO* info) override;

    HRESULT GetClassInfo(const com::ClassDescription** info) override;

    // Raises an event of IrezovezEvents to the connected sinks.
    void RaiseEvent(com::DISPID event);
    // OnKeyPress: the sinks may change the key; 0 swallows it.
    void RaiseKeyPress(int16_t* key);

private:
    template <class Body> HRESULT onForm(Body&& body);
    // Property bodies run on the form, or before activation on a hidden stand-in that carries
    // the properties until the form is made.
    QWidget& propertyHolder();
    template <class Body> HRESULT onProperties(Body&& body);
    template <class Body> HRESULT setProperty(com::DISPID id, Body&& body);
    void carryPropertiesTo(Trezovez& form);
    template <class T, class Read> HRESULT read(T* value, Read&& reader);
    // The properties kept as the form's dynamic properties.
    HRESULT readStoredFlag(VARIANT_BOOL* value, const char* name);
    HRESULT writeStored(com::DISPID id, const char* name, const QVariant& value);
    HRESULT invokeMember(const com::PreparedCall& call, com::VARIANT* value);
    template <class T>
    HRESULT property(const com::PreparedCall& call, com::VARIANT* value,
                     HRESULT (Irezovez::*getter)(T*), HRESULT (Irezovez::*setter)(T));
    template <class T> HRESULT readOnly(com::VARIANT* value, HRESULT (Irezovez::*getter)(T*));
    void seedStoredProperties(QObject& holder);

    std::optional<platform::StreamedObject> stored_;
    QPointer<Trezovez> form_;
    std::unique_ptr<QWidget> standInParent_; // never shown, so the stand-in in it never shows
    QPointer<QWidget> standIn_;
    std::vector<com::DISPID> setBeforeActivation_; // properties a host set on the stand-in
    std::optional<QString> serverHostBeforeActivation_;
    std::optional<QString> siteHostBeforeActivation_;
    com::ConnectionPoint events_;
    com::ConnectionPoint propertyNotifications_;
    std::optional<QString> lastError_; // description of the last call that failed
    bool destroying_ = false;
};
