// The control's automation interface in table order with its dispatch identifiers, the events
// it raises to connected sinks, and the descriptions a host uses to bind them by name.
#pragma once

#include "platform/core/com/Dispatch.h"

enum TxActiveFormBorderStyle : int32_t { afbNone = 0, afbSingle = 1, afbSunken = 2, afbRaised = 3 };
enum TxPrintScale : int32_t { poNone = 0, poProportional = 1, poPrintToFit = 2 };
enum TxMouseButton : int32_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

namespace rezovez {

// Dispatch identifiers of Irezovez.
namespace dispid {
inline constexpr com::DISPID Visible = 1;
inline constexpr com::DISPID AutoScroll = 2;
inline constexpr com::DISPID AutoSize = 3;
inline constexpr com::DISPID AxBorderStyle = 4;
inline constexpr com::DISPID BorderWidth = 5;
inline constexpr com::DISPID Caption = -518;
inline constexpr com::DISPID Color = -501;
inline constexpr com::DISPID Font = -512;
inline constexpr com::DISPID KeyPreview = 6;
inline constexpr com::DISPID PixelsPerInch = 7;
inline constexpr com::DISPID PrintScale = 8;
inline constexpr com::DISPID Scaled = 9;
inline constexpr com::DISPID Active = 10;
inline constexpr com::DISPID DropTarget = 11;
inline constexpr com::DISPID HelpFile = 12;
inline constexpr com::DISPID DoubleBuffered = 13;
inline constexpr com::DISPID AlignDisabled = 14;
inline constexpr com::DISPID VisibleDockClientCount = 15;
inline constexpr com::DISPID Enabled = -514;
inline constexpr com::DISPID ServerIP = 16;
inline constexpr com::DISPID LinkUrl = 17;
inline constexpr com::DISPID LoginSystem = 18;
inline constexpr com::DISPID Run = 19;
inline constexpr com::DISPID ExamClose = 20;
inline constexpr com::DISPID CheckSystem = 21;
} // namespace dispid

// Dispatch identifiers of IrezovezEvents; OnKeyPress passes Key as VT_BYREF | VT_I2, which the
// sink may change.
namespace eventid {
inline constexpr com::DISPID OnActivate = 1;
inline constexpr com::DISPID OnClick = 2;
inline constexpr com::DISPID OnCreate = 3;
inline constexpr com::DISPID OnDblClick = 5;
inline constexpr com::DISPID OnDestroy = 6;
inline constexpr com::DISPID OnDeactivate = 7;
inline constexpr com::DISPID OnKeyPress = 11;
inline constexpr com::DISPID OnPaint = 16;
} // namespace eventid

// Members in table order, with their identifiers, types, accessors and hidden flags.
const com::TypeDescription& irezovezDescription();
const com::TypeDescription& irezovezEventsDescription();
// The control's class: creatable, a control, Irezovez by default and IrezovezEvents as source.
const com::ClassDescription& rezovezDescription();

} // namespace rezovez

// Dual interface: the seven dispatch entries, the 19 properties (getter before setter, Font's
// setter before its by-reference setter), then the six methods; LoginSystem comes last.
struct Irezovez : com::IDispatch {
    virtual com::HRESULT get_Visible(com::VARIANT_BOOL* Value) = 0;
    virtual com::HRESULT put_Visible(com::VARIANT_BOOL Value) = 0;
    virtual com::HRESULT get_AutoScroll(com::VARIANT_BOOL* Value) = 0;
    virtual com::HRESULT put_AutoScroll(com::VARIANT_BOOL Value) = 0;
    virtual com::HRESULT get_AutoSize(com::VARIANT_BOOL* Value) = 0;
    virtual com::HRESULT put_AutoSize(com::VARIANT_BOOL Value) = 0;
    virtual com::HRESULT get_AxBorderStyle(TxActiveFormBorderStyle* Value) = 0;
    virtual com::HRESULT put_AxBorderStyle(TxActiveFormBorderStyle Value) = 0;
    virtual com::HRESULT get_BorderWidth(int32_t* Value) = 0;
    virtual com::HRESULT put_BorderWidth(int32_t Value) = 0;
    virtual com::HRESULT get_Caption(com::BSTR* Value) = 0;
    virtual com::HRESULT put_Caption(com::BSTR Value) = 0;
    virtual com::HRESULT get_Color(com::OLE_COLOR* Value) = 0;
    virtual com::HRESULT put_Color(com::OLE_COLOR Value) = 0;
    virtual com::HRESULT get_Font(com::IFontDisp** Value) = 0;
    virtual com::HRESULT put_Font(com::IFontDisp* Value) = 0;
    virtual com::HRESULT putref_Font(com::IFontDisp* Value) = 0;
    virtual com::HRESULT get_KeyPreview(com::VARIANT_BOOL* Value) = 0;
    virtual com::HRESULT put_KeyPreview(com::VARIANT_BOOL Value) = 0;
    virtual com::HRESULT get_PixelsPerInch(int32_t* Value) = 0;
    virtual com::HRESULT put_PixelsPerInch(int32_t Value) = 0;
    virtual com::HRESULT get_PrintScale(TxPrintScale* Value) = 0;
    virtual com::HRESULT put_PrintScale(TxPrintScale Value) = 0;
    virtual com::HRESULT get_Scaled(com::VARIANT_BOOL* Value) = 0;
    virtual com::HRESULT put_Scaled(com::VARIANT_BOOL Value) = 0;
    virtual com::HRESULT get_Active(com::VARIANT_BOOL* Value) = 0;
    virtual com::HRESULT get_DropTarget(com::VARIANT_BOOL* Value) = 0;
    virtual com::HRESULT put_DropTarget(com::VARIANT_BOOL Value) = 0;
    virtual com::HRESULT get_HelpFile(com::BSTR* Value) = 0;
    virtual com::HRESULT put_HelpFile(com::BSTR Value) = 0;
    virtual com::HRESULT get_DoubleBuffered(com::VARIANT_BOOL* Value) = 0;
    virtual com::HRESULT put_DoubleBuffered(com::VARIANT_BOOL Value) = 0;
    virtual com::HRESULT get_AlignDisabled(com::VARIANT_BOOL* Value) = 0;
    virtual com::HRESULT get_VisibleDockClientCount(int32_t* Value) = 0;
    virtual com::HRESULT get_Enabled(com::VARIANT_BOOL* Value) = 0;
    virtual com::HRESULT put_Enabled(com::VARIANT_BOOL Value) = 0;

    virtual com::HRESULT ServerIP(com::BSTR ip) = 0;
    virtual com::HRESULT LinkUrl(com::BSTR url) = 0;
    virtual com::HRESULT Run() = 0;
    virtual com::HRESULT ExamClose() = 0;
    virtual com::HRESULT CheckSystem() = 0;
    virtual com::HRESULT LoginSystem(com::BSTR UserName, com::BSTR UserPass) = 0;

protected:
    ~Irezovez() = default;
};
