// The control object: in-place activation of the main form, its stored properties, the
// automation interface by vtable and by dispatch identifier, and the form's events.
#include "shell/ControlObject.h"
#include "platform/widgets/FontObject.h"

#include "platform/widgets/Colour.h"
#include "shared/widgets/WindowColours.h"
#include "shell/rezovezImpl1.h"
#include "shell/rules/ControlIdentity.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <type_traits>

using namespace com;
namespace dispid = rezovez::dispid;
namespace eventid = rezovez::eventid;

namespace {

// Turns a C++ bool into the VARIANT_BOOL values the getters return.
VARIANT_BOOL flag(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

// The properties kept as the form's dynamic properties, with the value a new form starts with.
struct StoredProperty {
    const char* name;
    QVariant initial;
};
const std::vector<StoredProperty>& storedProperties()
{
    // A function-local static, built once. Each initial value's type decides how
    // seedStoredProperties converts stored data; Int entries also accept enumeration identifiers.
    static const std::vector<StoredProperty> properties = {
        {"AutoScroll", false},     {"AutoSize", false},   {"AxBorderStyle", afbSingle},
        {"KeyPreview", false},     {"PixelsPerInch", 96}, {"PrintScale", poProportional},
        {"Scaled", true},          {"DropTarget", false}, {"HelpFile", QString()},
        {"DoubleBuffered", false},
    };
    return properties;
}

template <class T> T storedValue(const QObject& holder, const char* name)
{
    // A property that was never set gives an invalid QVariant, so the read yields T's default
    // value: false, 0 or an empty string.
    return holder.property(name).value<T>();
}

// The enumeration identifiers a host's stored data may name.
std::optional<int> enumerationValue(const QByteArray& identifier)
{
    static const QHash<QByteArray, int> values = {
        {"afbNone", afbNone},
        {"afbSingle", afbSingle},
        {"afbSunken", afbSunken},
        {"afbRaised", afbRaised},
        {"poNone", poNone},
        {"poProportional", poProportional},
        {"poPrintToFit", poPrintToFit},
    };
    // An unknown identifier gives nullopt, and the caller keeps the property's initial value.
    const auto found = values.constFind(identifier);
    return found == values.constEnd() ? std::nullopt : std::optional<int>(*found);
}

// A value in the form a property's VARIANT holds it.
VARIANT toVariant(VARIANT_BOOL value)
{
    // readOnly picks one of these overloads from the getter's type T.
    return boolVariant(value != 0);
}
VARIANT toVariant(int32_t value)
{
    return longVariant(value);
}
VARIANT toVariant(uint32_t value)
{
    return unsignedVariant(value);
}
VARIANT toVariant(const QString& value)
{
    return stringVariant(value);
}
// No AddRef is made here: the VARIANT takes over the reference the getter handed out, such as the
// one get_Font detaches.
VARIANT toVariant(IDispatch* value)
{
    VARIANT variant;
    variant.vt = VT_DISPATCH;
    variant.pdispVal.attach(value); // the getter's reference
    return variant;
}
// enable_if limits this overload to enumerations, which travel as 32-bit longs.
template <class Enumeration, class = std::enable_if_t<std::is_enum_v<Enumeration>>>
VARIANT toVariant(Enumeration value)
{
    return longVariant(static_cast<int32_t>(value));
}

// A value from a VARIANT already coerced to the property's declared type.
void fromVariant(const VARIANT& variant, VARIANT_BOOL* value)
{
    *value = variant.boolVal;
}
void fromVariant(const VARIANT& variant, int32_t* value)
{
    *value = variant.lVal;
}
void fromVariant(const VARIANT& variant, uint32_t* value)
{
    *value = variant.ulVal;
}
void fromVariant(const VARIANT& variant, QString* value)
{
    *value = variant.bstrVal;
}
void fromVariant(const VARIANT& variant, IDispatch** value)
{
    *value = variant.pdispVal.get();
}
template <class Enumeration, class = std::enable_if_t<std::is_enum_v<Enumeration>>>
void fromVariant(const VARIANT& variant, Enumeration* value)
{
    *value = static_cast<Enumeration>(variant.lVal);
}

// The form's Qt events as the control's events: its own paint, clicks on its own surface,
// activation of its window, and the characters typed to it (with KeyPreview, also those typed
// to its controls, before they receive them).
class FormEventRelay final : public QObject {
public:
    // The relay is parented to the form, so it is deleted with it. It filters the whole
    // application because KeyPreview needs keys that go to the form's controls.
    FormEventRelay(TrezovezImpl& control, Trezovez& form)
        : QObject(&form), control_(control), form_(&form)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Once the form is gone, form_ is null and every event passes through untouched.
        if (!form_ || !receiver->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(receiver);
        switch (event->type()) {
        case QEvent::KeyPress:
            // Key presses are looked at for any widget; keyPress decides whether the form or one
            // of its descendants is involved.
            return keyPress(widget, static_cast<QKeyEvent*>(event));
        case QEvent::Paint:
            // Paint and activation are raised only for the form itself, not for its controls.
            return widget == form_ && raise(eventid::OnPaint, event);
        case QEvent::WindowActivate:
            return widget == form_ && raise(eventid::OnActivate, event);
        case QEvent::WindowDeactivate:
            return widget == form_ && raise(eventid::OnDeactivate, event);
        case QEvent::MouseButtonDblClick:
            if (onOwnSurface(widget, event)) {
                // The flag marks the release that follows, so it raises no OnClick.
                endsDoubleClick_ = true;
                return raise(eventid::OnDblClick, event);
            }
            return false;
        case QEvent::MouseButtonRelease:
            // The release that ends a double click is no click of its own.
            if (widget != form_ || std::exchange(endsDoubleClick_, false))
                return false;
            // Only a release on the form's own surface, which no control covers, raises OnClick.
            return onOwnSurface(widget, event) && raise(eventid::OnClick, event);
        default:
            return false;
        }
    }

private:
    // A left-button event on the form itself, at a point that none of its controls covers
    // (events that controls ignore reach the form too).
    bool onOwnSurface(QWidget* receiver, QEvent* event) const
    {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        // childAt returns null where no child control covers the point.
        return receiver == form_ && mouse->button() == Qt::LeftButton &&
               form_->rect().contains(point) && !form_->childAt(point);
    }

    // Raises the event; when a sink's call ended the control (and with it the form and this
    // relay), the Qt event goes no further.
    bool raise(DISPID id, QEvent* event)
    {
        // The relay is a child of the form, so the pointer goes null if a sink's call destroyed
        // the control. While the relay lives, the event continues as usual.
        QPointer<FormEventRelay> alive(this);
        control_.RaiseEvent(id);
        if (alive)
            return false;
        event->accept();
        return true;
    }

    bool keyPress(QWidget* receiver, QKeyEvent* event)
    {
        // redelivering_ keeps the filter from raising the key event it sends itself. Keys with no
        // text, such as arrows or modifiers alone, are never raised.
        if (redelivering_ || event->text().isEmpty())
            return false;
        const bool toForm = receiver == form_;
        // A key sent to a control is raised only when KeyPreview is on and the control lies inside
        // the form.
        const bool previewed =
            !toForm && form_->property("KeyPreview").toBool() && form_->isAncestorOf(receiver);
        if (!toForm && !previewed)
            return false;

        // Only the first UTF-16 unit of the typed text reaches the sinks, as a 16-bit value.
        const int16_t typed = static_cast<int16_t>(event->text().at(0).unicode());
        int16_t key = typed;
        QPointer<FormEventRelay> alive(this);
        // Sinks receive the key by reference and may replace it.
        control_.RaiseKeyPress(&key);
        if (!alive || key == 0) { // the control is gone, or a sink swallowed the key
            event->accept();
            return true;
        }
        // An unchanged key sent to the form itself goes on as the original event. A changed key is
        // sent below as a new event.
        if (toForm && key == typed)
            return false;

        // The receiver gets the key once, as the sinks left it; the form does not raise it
        // again when it passes up from the receiver.
        const QChar character(static_cast<char16_t>(key));
        // An unchanged key keeps its original key code; a changed one gets a code derived from its
        // character.
        QKeyEvent delivered(QEvent::KeyPress, key == typed ? event->key() : keyCode(character),
                            event->modifiers(), QString(character), event->isAutoRepeat(),
                            event->count());
        redelivering_ = true;
        QCoreApplication::sendEvent(receiver, &delivered);
        // When a sink destroyed the relay during the send, its members are gone and must not be
        // written.
        if (alive)
            redelivering_ = false;
        event->accept();
        return true;
    }

    // Control characters map to their keys, for example 13 to Key_Return. Letters map to their
    // upper-case code, so 'a' gives 'A', which is Key_A. Characters that are not letters, digits,
    // punctuation or spaces give Key_unknown.
    static int keyCode(QChar character)
    {
        switch (character.unicode()) {
        case 8:
            return Qt::Key_Backspace;
        case 9:
            return Qt::Key_Tab;
        case 13:
            return Qt::Key_Return;
        case 27:
            return Qt::Key_Escape;
        default:
            return character.isLetterOrNumber() || character.isPunct() || character.isSpace()
                       ? int(character.toUpper().unicode())
                       : int(Qt::Key_unknown);
        }
    }

    // Both the control and the relay die with the form, which the control deletes in
    // InPlaceDeactivate.
    TrezovezImpl& control_;
    // A plain widget: events still arrive while the form is being destroyed, when it is no
    // longer a Trezovez.
    QPointer<QWidget> form_;
    bool redelivering_ = false;
    bool endsDoubleClick_ = false;
};

} // namespace

TrezovezImpl::TrezovezImpl()
    : events_(*this, rezovez::kEventsId, true),
      propertyNotifications_(*this, IID_IPropertyNotifySink, false)
{
}

TrezovezImpl::~TrezovezImpl()
{
    // Set before the form is deleted. The OnDestroy raised from the form's destroyed signal then
    // takes no reference on an object already being torn down.
    destroying_ = true;
    InPlaceDeactivate();
}

void* TrezovezImpl::findInterface(const Guid& iid)
{
    // IDispatch and the control's own interface share one object, so both are served by the
    // Irezovez base. Any other interface gives null.
    if (iid == rezovez::kInterfaceId || iid == IID_IDispatch)
        return static_cast<Irezovez*>(this);
    if (iid == IID_IOleInPlaceActivation)
        return static_cast<IOleInPlaceActivation*>(this);
    if (iid == IID_IPersistStreamInit)
        return static_cast<IPersistStreamInit*>(this);
    if (iid == IID_IConnectionPointContainer)
        return static_cast<IConnectionPointContainer*>(this);
    if (iid == IID_IErrorInfoSource)
        return static_cast<IErrorInfoSource*>(this);
    if (iid == IID_IProvideClassInfo)
        return static_cast<IProvideClassInfo*>(this);
    return nullptr;
}

// ---- Running a member's body ----

template <class Body> HRESULT TrezovezImpl::onForm(Body&& body)
{
    // The error is cleared at the start of each call, so TakeErrorInfo reports only this call's
    // failure.
    lastError_.reset();
    if (!form_)
        return E_UNEXPECTED;
    try {
        // A body that returns nothing gives S_OK; a body that returns an HRESULT passes it back.
        if constexpr (std::is_void_v<std::invoke_result_t<Body, Trezovez&>>) {
            body(*form_);
            return S_OK;
        } else {
            return body(*form_);
        }
    } catch (const std::exception& error) {
        lastError_ = QString::fromUtf8(error.what());
    } catch (...) {
        // An exception of unknown type still sets lastError_, with an empty text. TakeErrorInfo
        // then reports it with an empty description.
        lastError_ = QString();
    }
    return DISP_E_EXCEPTION;
}

QWidget& TrezovezImpl::propertyHolder()
{
    if (form_)
        return *form_;
    if (!standIn_) {
        standInParent_ = std::make_unique<QWidget>();
        standIn_ = new QWidget(standInParent_.get());
        auto* layout = new QVBoxLayout(standIn_);
        layout->setContentsMargins(0, 0, 0, 0);
        standIn_->show(); // visible as the form will be, though its parent never shows
        seedStoredProperties(*standIn_);
    }
    return *standIn_;
}

template <class Body> HRESULT TrezovezImpl::onProperties(Body&& body)
{
    lastError_.reset();
    try {
        QWidget& holder = propertyHolder();
        if constexpr (std::is_void_v<std::invoke_result_t<Body, QWidget&>>) {
            body(holder);
            return S_OK;
        } else {
            return body(holder);
        }
    } catch (const std::exception& error) {
        lastError_ = QString::fromUtf8(error.what());
    } catch (...) {
        lastError_ = QString();
    }
    return DISP_E_EXCEPTION;
}

template <class Body> HRESULT TrezovezImpl::setProperty(DISPID id, Body&& body)
{
    const bool beforeActivation = !form_;
    const HRESULT status = onProperties(std::forward<Body>(body));
    // A DISPID is recorded once, in the order of its first successful put before activation.
    // Failed puts are not recorded.
    if (SUCCEEDED(status) && beforeActivation &&
        std::find(setBeforeActivation_.begin(), setBeforeActivation_.end(), id) ==
            setBeforeActivation_.end())
        setBeforeActivation_.push_back(id);
    return status;
}

// Reads what a host set before activation from the stand-in and sets it on the new form, through
// the same members, so the form ends as if the host had set it there.
void TrezovezImpl::carryPropertiesTo(Trezovez& form)
{
    std::vector<std::pair<const MemberDescription*, VARIANT>> carried;
    const QPointer<Trezovez> made(&form);
    form_ = nullptr;
    for (DISPID id : setBeforeActivation_) {
        const MemberDescription* member = rezovez::irezovezDescription().member(id);
        VARIANT value;
        // A property whose getter fails is not carried.
        if (member && SUCCEEDED(invokeMember({member, DISPATCH_PROPERTYGET, {}}, &value)))
            carried.emplace_back(member, std::move(value));
    }
    // With form_ restored, the same puts now land on the new form. Their results are ignored.
    form_ = made;
    for (auto& [member, value] : carried) {
        VARIANT none;
        invokeMember({member, DISPATCH_PROPERTYPUT, {std::move(value)}}, &none);
    }
    // Puts made from here on go straight to the form, so the list is no longer needed.
    setBeforeActivation_.clear();
    if (serverHostBeforeActivation_)
        form.context.ServerHost = *std::exchange(serverHostBeforeActivation_, std::nullopt);
    if (siteHostBeforeActivation_)
        form.context.SiteHost = *std::exchange(siteHostBeforeActivation_, std::nullopt);
    standInParent_.reset();
}

template <class T, class Read> HRESULT TrezovezImpl::read(T* value, Read&& reader)
{
    // A null out-pointer fails with E_POINTER before any property is touched.
    if (!value)
        return E_POINTER;
    return onProperties([&](QWidget& form) { *value = reader(form); });
}

HRESULT TrezovezImpl::readStoredFlag(VARIANT_BOOL* value, const char* name)
{
    return read(value, [name](QWidget& form) { return flag(storedValue<bool>(form, name)); });
}

HRESULT TrezovezImpl::writeStored(DISPID id, const char* name, const QVariant& value)
{
    return setProperty(id, [&](QWidget& form) { form.setProperty(name, value); });
}

HRESULT TrezovezImpl::GetClassInfo(const ClassDescription** info)
{
    if (!info)
        return E_POINTER;
    *info = &rezovez::rezovezDescription();
    return S_OK;
}

HRESULT TrezovezImpl::TakeErrorInfo(EXCEPINFO* info)
{
    if (!info)
        return E_POINTER;
    *info = EXCEPINFO();
    // S_FALSE means there is no error to report.
    if (!lastError_)
        return S_FALSE;
    info->bstrSource = QString::fromLatin1(rezovez::kProgId);
    // The error is taken out, so a second call returns S_FALSE.
    info->bstrDescription = *std::exchange(lastError_, std::nullopt);
    info->scode = E_FAIL;
    return S_OK;
}

// ---- IDispatch ----

HRESULT TrezovezImpl::GetTypeInfoCount(unsigned* count)
{
    if (!count)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT TrezovezImpl::GetTypeInfo(unsigned index, LCID, const TypeDescription** type)
{
    if (!type)
        return E_POINTER;
    *type = nullptr;
    if (index != 0)
        return DISP_E_BADINDEX;
    *type = &rezovez::irezovezDescription();
    return S_OK;
}

HRESULT TrezovezImpl::GetIDsOfNames(const Guid& iid, const BSTR* names, unsigned count, LCID,
                                    DISPID* ids)
{
    // Only IID_NULL is accepted, as IDispatch requires.
    if (iid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    return rezovez::irezovezDescription().GetIDsOfNames(names, count, ids);
}

HRESULT TrezovezImpl::Invoke(DISPID member, const Guid& iid, LCID, uint16_t flags,
                             DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                             unsigned* argumentError)
{
    if (iid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    PreparedCall call;
    // prepareCall checks the member, the access kind and the arguments before anything runs.
    // invokeMember relies on that check when it indexes arguments directly.
    const HRESULT checked =
        rezovez::irezovezDescription().prepareCall(member, flags, params, &call, argumentError);
    if (FAILED(checked))
        return checked;
    VARIANT value;
    const HRESULT status = invokeMember(call, &value);
    // Error details are filled only for DISP_E_EXCEPTION and only when the caller gave a buffer.
    // The result is filled only on success.
    if (status == DISP_E_EXCEPTION && exception)
        TakeErrorInfo(exception);
    if (SUCCEEDED(status) && result)
        *result = std::move(value);
    return status;
}

template <class T>
HRESULT TrezovezImpl::property(const PreparedCall& call, VARIANT* value,
                               HRESULT (Irezovez::*getter)(T*), HRESULT (Irezovez::*setter)(T))
{
    // Every access other than a get, including putref, goes to the setter.
    if (call.access == DISPATCH_PROPERTYGET)
        return readOnly(value, getter);
    // The argument starts value-initialised: false, 0, empty, null or the first enumerator.
    T argument{};
    fromVariant(call.arguments[0], &argument);
    return (this->*setter)(argument);
}

template <class T> HRESULT TrezovezImpl::readOnly(VARIANT* value, HRESULT (Irezovez::*getter)(T*))
{
    T current{};
    const HRESULT status = (this->*getter)(&current);
    if (SUCCEEDED(status))
        *value = toVariant(current);
    return status;
}

HRESULT TrezovezImpl::invokeMember(const PreparedCall& call, VARIANT* value)
{
    const std::vector<VARIANT>& arguments = call.arguments;
    switch (call.member->id) {
    case dispid::Visible:
        return property(call, value, &Irezovez::get_Visible, &Irezovez::put_Visible);
    case dispid::AutoScroll:
        return property(call, value, &Irezovez::get_AutoScroll, &Irezovez::put_AutoScroll);
    case dispid::AutoSize:
        return property(call, value, &Irezovez::get_AutoSize, &Irezovez::put_AutoSize);
    case dispid::AxBorderStyle:
        return property(call, value, &Irezovez::get_AxBorderStyle, &Irezovez::put_AxBorderStyle);
    case dispid::BorderWidth:
        return property(call, value, &Irezovez::get_BorderWidth, &Irezovez::put_BorderWidth);
    case dispid::Caption:
        return property(call, value, &Irezovez::get_Caption, &Irezovez::put_Caption);
    case dispid::Color:
        return property(call, value, &Irezovez::get_Color, &Irezovez::put_Color);
    case dispid::Font:
        // putref forwards to put_Font, so both accesses behave the same.
        return property(call, value, &Irezovez::get_Font,
                        call.access == DISPATCH_PROPERTYPUTREF ? &Irezovez::putref_Font
                                                               : &Irezovez::put_Font);
    case dispid::KeyPreview:
        return property(call, value, &Irezovez::get_KeyPreview, &Irezovez::put_KeyPreview);
    case dispid::PixelsPerInch:
        return property(call, value, &Irezovez::get_PixelsPerInch, &Irezovez::put_PixelsPerInch);
    case dispid::PrintScale:
        return property(call, value, &Irezovez::get_PrintScale, &Irezovez::put_PrintScale);
    case dispid::Scaled:
        return property(call, value, &Irezovez::get_Scaled, &Irezovez::put_Scaled);
    case dispid::Active:
        // Active, AlignDisabled and VisibleDockClientCount take only the getter.
        return readOnly(value, &Irezovez::get_Active);
    case dispid::DropTarget:
        return property(call, value, &Irezovez::get_DropTarget, &Irezovez::put_DropTarget);
    case dispid::HelpFile:
        return property(call, value, &Irezovez::get_HelpFile, &Irezovez::put_HelpFile);
    case dispid::DoubleBuffered:
        return property(call, value, &Irezovez::get_DoubleBuffered, &Irezovez::put_DoubleBuffered);
    case dispid::AlignDisabled:
        return readOnly(value, &Irezovez::get_AlignDisabled);
    case dispid::VisibleDockClientCount:
        return readOnly(value, &Irezovez::get_VisibleDockClientCount);
    case dispid::Enabled:
        return property(call, value, &Irezovez::get_Enabled, &Irezovez::put_Enabled);
    case dispid::ServerIP:
        // Methods return no value, so value stays empty and Invoke hands back an empty result.
        return ServerIP(arguments[0].bstrVal);
    case dispid::LinkUrl:
        return LinkUrl(arguments[0].bstrVal);
    case dispid::Run:
        return Run();
    case dispid::ExamClose:
        return ExamClose();
    case dispid::CheckSystem:
        return CheckSystem();
    case dispid::LoginSystem:
        return LoginSystem(arguments[0].bstrVal, arguments[1].bstrVal);
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

// ---- Properties ----

HRESULT TrezovezImpl::get_Visible(VARIANT_BOOL* Value)
{
    return read(Value, [](QWidget& form) { return flag(!form.isHidden()); });
}

HRESULT TrezovezImpl::put_Visible(VARIANT_BOOL Value)
{
    return setProperty(dispid::Visible, [&](QWidget& form) { form.setVisible(Value != 0); });
}

HRESULT TrezovezImpl::get_AutoScroll(VARIANT_BOOL* Value)
{
    return readStoredFlag(Value, "AutoScroll");
}

HRESULT TrezovezImpl::put_AutoScroll(VARIANT_BOOL Value)
{
    return writeStored(dispid::AutoScroll, "AutoScroll", Value != 0);
}

HRESULT TrezovezImpl::get_AutoSize(VARIANT_BOOL* Value)
{
    return readStoredFlag(Value, "AutoSize");
}

HRESULT TrezovezImpl::put_AutoSize(VARIANT_BOOL Value)
{
    return writeStored(dispid::AutoSize, "AutoSize", Value != 0);
}

HRESULT TrezovezImpl::get_AxBorderStyle(TxActiveFormBorderStyle* Value)
{
    return read(Value, [](QWidget& form) {
        return static_cast<TxActiveFormBorderStyle>(storedValue<int>(form, "AxBorderStyle"));
    });
}

HRESULT TrezovezImpl::put_AxBorderStyle(TxActiveFormBorderStyle Value)
{
    // Values outside afbNone to afbRaised are refused, leaving the stored style unchanged.
    if (Value < afbNone || Value > afbRaised)
        return E_INVALIDARG;
    return writeStored(dispid::AxBorderStyle, "AxBorderStyle", int(Value));
}

HRESULT TrezovezImpl::get_BorderWidth(int32_t* Value)
{
    return read(Value, [](QWidget& form) {
        // The left margin stands for all four sides. A holder with no layout reads 0.
        return form.layout() ? form.layout()->contentsMargins().left() : 0;
    });
}

HRESULT TrezovezImpl::put_BorderWidth(int32_t Value)
{
    if (Value < 0)
        return E_INVALIDARG;
    return setProperty(dispid::BorderWidth, [&](QWidget& form) {
        // On a form with no layout the put stores nothing but still succeeds and is recorded.
        if (form.layout()) {
            form.layout()->setContentsMargins(Value, Value, Value, Value);
            // Activating the layout applies the new margins at once instead of waiting for the
            // next layout pass.
            form.layout()->activate();
        }
    });
}

HRESULT TrezovezImpl::get_Caption(BSTR* Value)
{
    return read(Value, [](QWidget& form) { return form.windowTitle(); });
}

HRESULT TrezovezImpl::put_Caption(BSTR Value)
{
    return setProperty(dispid::Caption, [&](QWidget& form) { form.setWindowTitle(Value); });
}

HRESULT TrezovezImpl::get_Color(OLE_COLOR* Value)
{
    return read(Value, [](QWidget& form) {
        return platform::toWindowsColour(form.palette().color(QPalette::Window));
    });
}

HRESULT TrezovezImpl::put_Color(OLE_COLOR Value)
{
    // Any bit in the top byte is refused; only plain 0x00BBGGRR colours are accepted.
    if (Value & 0xFF000000u)
        return E_INVALIDARG;
    return setProperty(dispid::Color, [&](QWidget& form) {
        setColour(&form, QPalette::Window, platform::fromWindowsColour(Value));
    });
}

HRESULT TrezovezImpl::get_Font(IFontDisp** Value)
{
    // Each read builds a new font object and detaches its reference, which the VARIANT then takes
    // over.
    return read(Value, [](QWidget& form) { return createFontObject(&form).detach(); });
}

HRESULT TrezovezImpl::put_Font(IFontDisp* Value)
{
    if (!Value)
        return E_POINTER;
    // applyFontObject's HRESULT becomes the put's result and decides whether the put is recorded
    // before activation.
    return setProperty(dispid::Font, [&](QWidget& form) { return applyFontObject(Value, &form); });
}

HRESULT TrezovezImpl::putref_Font(IFontDisp* Value)
{
    return put_Font(Value);
}

HRESULT TrezovezImpl::get_KeyPreview(VARIANT_BOOL* Value)
{
    return readStoredFlag(Value, "KeyPreview");
}

HRESULT TrezovezImpl::put_KeyPreview(VARIANT_BOOL Value)
{
    return writeStored(dispid::KeyPreview, "KeyPreview", Value != 0);
}

HRESULT TrezovezImpl::get_PixelsPerInch(int32_t* Value)
{
    return read(Value, [](QWidget& form) { return storedValue<int>(form, "PixelsPerInch"); });
}

HRESULT TrezovezImpl::put_PixelsPerInch(int32_t Value)
{
    // Zero and negative values are refused.
    if (Value <= 0)
        return E_INVALIDARG;
    return writeStored(dispid::PixelsPerInch, "PixelsPerInch", Value);
}

HRESULT TrezovezImpl::get_PrintScale(TxPrintScale* Value)
{
    return read(Value, [](QWidget& form) {
        return static_cast<TxPrintScale>(storedValue<int>(form, "PrintScale"));
    });
}

HRESULT TrezovezImpl::put_PrintScale(TxPrintScale Value)
{
    if (Value < poNone || Value > poPrintToFit)
        return E_INVALIDARG;
    return writeStored(dispid::PrintScale, "PrintScale", int(Value));
}

HRESULT TrezovezImpl::get_Scaled(VARIANT_BOOL* Value)
{
    return readStoredFlag(Value, "Scaled");
}

HRESULT TrezovezImpl::put_Scaled(VARIANT_BOOL Value)
{
    return writeStored(dispid::Scaled, "Scaled", Value != 0);
}

HRESULT TrezovezImpl::get_Active(VARIANT_BOOL* Value)
{
    return read(Value, [](QWidget& form) { return flag(form.isActiveWindow()); });
}

HRESULT TrezovezImpl::get_DropTarget(VARIANT_BOOL* Value)
{
    return readStoredFlag(Value, "DropTarget");
}

HRESULT TrezovezImpl::put_DropTarget(VARIANT_BOOL Value)
{
    return writeStored(dispid::DropTarget, "DropTarget", Value != 0);
}

HRESULT TrezovezImpl::get_HelpFile(BSTR* Value)
{
    return read(Value, [](QWidget& form) { return storedValue<QString>(form, "HelpFile"); });
}

HRESULT TrezovezImpl::put_HelpFile(BSTR Value)
{
    return writeStored(dispid::HelpFile, "HelpFile", Value);
}

HRESULT TrezovezImpl::get_DoubleBuffered(VARIANT_BOOL* Value)
{
    return readStoredFlag(Value, "DoubleBuffered");
}

HRESULT TrezovezImpl::put_DoubleBuffered(VARIANT_BOOL Value)
{
    return writeStored(dispid::DoubleBuffered, "DoubleBuffered", Value != 0);
}

HRESULT TrezovezImpl::get_AlignDisabled(VARIANT_BOOL* Value)
{
    // These two values are fixed: false and 0.
    return read(Value, [](QWidget&) { return VARIANT_FALSE; });
}

HRESULT TrezovezImpl::get_VisibleDockClientCount(int32_t* Value)
{
    return read(Value, [](QWidget&) { return int32_t{0}; });
}

HRESULT TrezovezImpl::get_Enabled(VARIANT_BOOL* Value)
{
    return read(Value, [](QWidget& form) { return flag(form.isEnabled()); });
}

HRESULT TrezovezImpl::put_Enabled(VARIANT_BOOL Value)
{
    return setProperty(dispid::Enabled, [&](QWidget& form) { form.setEnabled(Value != 0); });
}

// ---- Methods ----

HRESULT TrezovezImpl::ServerIP(BSTR ip)
{
    // Before activation the host is kept and handed to the form by carryPropertiesTo. Clearing
    // lastError_ keeps the rule that every call starts without an error.
    if (!form_) {
        lastError_.reset();
        serverHostBeforeActivation_ = ip;
        return S_OK;
    }
    return onForm([&](Trezovez& form) { form.context.ServerHost = ip; });
}

HRESULT TrezovezImpl::LinkUrl(BSTR url)
{
    if (!form_) {
        lastError_.reset();
        siteHostBeforeActivation_ = url;
        return S_OK;
    }
    return onForm([&](Trezovez& form) { form.context.SiteHost = url; });
}

HRESULT TrezovezImpl::Run()
{
    // Fails with E_UNEXPECTED before activation, since there is no form to connect.
    return onForm([](Trezovez& form) { form.ConnectDatabase(); });
}

HRESULT TrezovezImpl::ExamClose()
{
    return onForm([](Trezovez& form) { form.ExamClose(); });
}

HRESULT TrezovezImpl::CheckSystem()
{
    // Does nothing but succeed, whether or not the control is active.
    lastError_.reset();
    return S_OK;
}

HRESULT TrezovezImpl::LoginSystem(BSTR UserName, BSTR UserPass)
{
    return onForm([&](Trezovez& form) { form.LoginSystem(UserName, UserPass); });
}

// ---- Events ----

HRESULT TrezovezImpl::FindConnectionPoint(const Guid& iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (iid == events_.iid())
        *point = &events_;
    else if (iid == propertyNotifications_.iid())
        *point = &propertyNotifications_;
    else
        return CONNECT_E_NOCONNECTION;
    (*point)->AddRef();
    return S_OK;
}

void TrezovezImpl::RaiseEvent(DISPID event)
{
    DISPPARAMS none;
    // A sink may release the last reference to the control while it is being called.
    ComPtr<IUnknown> keepAlive(destroying_ ? nullptr : identity());
    events_.invoke(event, none);
}

void TrezovezImpl::RaiseKeyPress(int16_t* key)
{
    // The key travels by reference, so a sink's change is visible in *key when invoke returns.
    VARIANT argument = shortReference(key);
    // One positional argument and no named ones.
    DISPPARAMS params{&argument, nullptr, 1, 0};
    ComPtr<IUnknown> keepAlive(destroying_ ? nullptr : identity());
    events_.invoke(eventid::OnKeyPress, params);
}

// ---- Activation and stored properties ----

HRESULT TrezovezImpl::InPlaceActivate(QWidget* parentWindow)
{
    if (!parentWindow)
        return E_POINTER;
    // A repeat call with the same parent succeeds without doing anything; a different parent is
    // refused.
    if (form_)
        return form_->parentWidget() == parentWindow ? S_OK : E_UNEXPECTED;
    try {
        form_ = new Trezovez(parentWindow);
        QLayout* layout = parentWindow->layout();
        // A host window without a layout gets one with no margins and no spacing, so the form
        // fills it.
        if (!layout) {
            layout = new QVBoxLayout(parentWindow);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
        }
        layout->addWidget(form_);
        // The order matters. Defaults and stored data are applied first, then the relay is
        // attached and the form shown, and last the host's pre-activation puts are carried. So the
        // host's values win over stored data.
        seedStoredProperties(*form_);
        if (stored_)
            form_->ApplyStoredProperties(*stored_);
        // OnDestroy is raised whenever the form is deleted, including by InPlaceDeactivate during
        // destruction.
        QObject::connect(form_, &QObject::destroyed, [this] { RaiseEvent(eventid::OnDestroy); });
        new FormEventRelay(*this, *form_);
        form_->show();
        carryPropertiesTo(*form_);
    } catch (...) {
        // On failure the form is deleted and OnCreate is not raised.
        delete form_;
        return E_FAIL;
    }
    RaiseEvent(eventid::OnCreate);
    return S_OK;
}

HRESULT TrezovezImpl::InPlaceDeactivate()
{
    // Deleting a null form does nothing, so deactivating twice is harmless.
    delete form_;
    return S_OK;
}

QWidget* TrezovezImpl::Window()
{
    return form_;
}

HRESULT TrezovezImpl::InitNew()
{
    stored_.reset();
    return S_OK;
}

HRESULT TrezovezImpl::Load(const QByteArray& stream)
{
    std::optional<platform::StreamedObject> stored = platform::readStreamedObject(stream);
    // Data that cannot be read fails without replacing the earlier stored data.
    if (!stored)
        return E_FAIL;
    stored_ = std::move(stored);
    if (form_) {
        try {
            seedStoredProperties(*form_);
            form_->ApplyStoredProperties(*stored_);
        } catch (...) {
            return E_FAIL;
        }
    } else if (standIn_) {
        seedStoredProperties(*standIn_);
    }
    return S_OK;
}

void TrezovezImpl::seedStoredProperties(QObject& holder)
{
    // Every property is written on each call. Re-seeding after a Load therefore also replaces
    // values the host had set.
    for (const StoredProperty& property : storedProperties()) {
        QVariant value = property.initial;
        if (stored_) {
            const QVariant stored = stored_->property(property.name);
            // An Int property given as bytes is looked up only as an enumeration identifier.
            // "afbRaised" gives afbRaised, while "120" for PixelsPerInch keeps 96.
            if (stored.typeId() == QMetaType::QByteArray &&
                property.initial.typeId() == QMetaType::Int) {
                if (const std::optional<int> known = enumerationValue(stored.toByteArray()))
                    value = *known;
            } else if (stored.isValid() && stored.canConvert(property.initial.metaType())) {
                value = stored;
                value.convert(property.initial.metaType());
            }
        }
        holder.setProperty(property.name, value);
    }
}
