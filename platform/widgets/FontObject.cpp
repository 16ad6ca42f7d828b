// The standard font object of automation as a live view of a widget's font.
#include "platform/widgets/FontObject.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <tuple>

namespace com {

namespace {

// These are the member ids that Invoke receives, and fontDescription maps the member names to
// them.
enum FontMember : DISPID {
    FontName = 0,
    FontSize = 2,
    FontBold = 3,
    FontItalic = 4,
    FontUnderline = 5,
    FontStrikethrough = 6,
};

const TypeDescription& fontDescription()
{
    // Every member can be both read and written.
    constexpr uint16_t readWrite = DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT;
    // The description is static and built on the first call, so GetTypeInfo can hand out a pointer
    // that stays valid for the rest of the program.
    static const TypeDescription description{
        QStringLiteral("Font"),
        IID_IFontDisp,
        {},
        false,
        {
            {QStringLiteral("Name"), FontName, readWrite, VT_BSTR, {}},
            {QStringLiteral("Size"), FontSize, readWrite, VT_R8, {}},
            {QStringLiteral("Bold"), FontBold, readWrite, VT_BOOL, {}},
            {QStringLiteral("Italic"), FontItalic, readWrite, VT_BOOL, {}},
            {QStringLiteral("Underline"), FontUnderline, readWrite, VT_BOOL, {}},
            {QStringLiteral("Strikethrough"), FontStrikethrough, readWrite, VT_BOOL, {}},
        }};
    return description;
}

// Point size of a font given in points or in pixels (at the widget's resolution).
double pointSize(const QFont& font, const QWidget& widget)
{
    // A font set in pixels has no positive point size. For that case, 16 px at a vertical logical
    // DPI of 96 gives 16 × 72 / 96 = 12 points.
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    return font.pixelSize() * 72.0 / widget.logicalDpiY();
}

// The object holds only a QPointer to the widget and never a font of its own. Each Invoke reads
// widget_->font() anew, so a get sees the widget's current font and a put changes the widget at
// once.
class FontObject final : public Object<FontObject, IDispatch> {
public:
    explicit FontObject(QWidget* widget) : widget_(widget) {}

    void* findInterface(const Guid& iid)
    {
        // IID_IDispatch and IID_IFontDisp give the same IDispatch pointer; any other interface
        // gives null.
        return iid == IID_IDispatch || iid == IID_IFontDisp ? static_cast<IDispatch*>(this)
                                                            : nullptr;
    }

    HRESULT GetTypeInfoCount(unsigned* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT GetTypeInfo(unsigned index, LCID, const TypeDescription** type) override
    {
        if (!type)
            return E_POINTER;
        *type = nullptr;
        // There is one type description, and only index 0 reaches it.
        if (index != 0)
            return DISP_E_BADINDEX;
        *type = &fontDescription();
        return S_OK;
    }
    HRESULT GetIDsOfNames(const Guid& iid, const BSTR* names, unsigned count, LCID,
                          DISPID* ids) override
    {
        // Only IID_NULL is accepted here, as IDispatch requires.
        if (iid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        return fontDescription().GetIDsOfNames(names, count, ids);
    }
    HRESULT Invoke(DISPID member, const Guid& iid, LCID, uint16_t flags, DISPPARAMS* params,
                   VARIANT* result, EXCEPINFO*, unsigned* argumentError) override
    {
        if (iid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        PreparedCall call;
        // The call is checked against fontDescription before the widget is looked at, and any
        // failure is returned unchanged.
        const HRESULT checked =
            fontDescription().prepareCall(member, flags, params, &call, argumentError);
        if (FAILED(checked))
            return checked;
        // Once the widget is destroyed, the QPointer is null, so every call that passes the checks
        // gets E_UNEXPECTED.
        if (!widget_)
            return E_UNEXPECTED;
        QFont font = widget_->font();
        if (call.access == DISPATCH_PROPERTYGET) {
            // A get without a result pointer still succeeds and returns nothing.
            if (result)
                *result = read(font, member);
            return S_OK;
        }
        // For a put, call.arguments[0] holds the new value.
        const VARIANT& value = call.arguments[0];
        switch (member) {
        case FontName:
            font.setFamily(value.bstrVal);
            break;
        case FontSize:
            // The negated test rejects NaN as well as zero and negative sizes.
            if (!(value.dblVal > 0))
                return E_INVALIDARG;
            font.setPointSizeF(value.dblVal);
            break;
        case FontBold:
            font.setBold(value.boolVal != 0);
            break;
        case FontItalic:
            font.setItalic(value.boolVal != 0);
            break;
        case FontUnderline:
            font.setUnderline(value.boolVal != 0);
            break;
        case FontStrikethrough:
            font.setStrikeOut(value.boolVal != 0);
            break;
        }
        // The whole edited copy is set back on the widget, so the attributes the put did not
        // change stay as they were.
        widget_->setFont(font);
        return S_OK;
    }

private:
    VARIANT read(const QFont& font, DISPID member) const
    {
        switch (member) {
        case FontName:
            return stringVariant(font.family());
        case FontSize:
            return doubleVariant(pointSize(font, *widget_));
        case FontBold:
            return boolVariant(font.bold());
        case FontItalic:
            return boolVariant(font.italic());
        case FontUnderline:
            return boolVariant(font.underline());
        // Strikethrough is answered by this default branch.
        default:
            return boolVariant(font.strikeOut());
        }
    }

    QPointer<QWidget> widget_;
};

// One property is read through the font object's own Invoke and converted to the type
// applyFontObject needs; for example, a Size handed back as an integer becomes VT_R8. A failure of
// either step is returned.
HRESULT readFontProperty(IFontDisp* font, DISPID member, VARTYPE type, VARIANT* value)
{
    DISPPARAMS none;
    VARIANT raw;
    const HRESULT status =
        font->Invoke(member, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &raw, nullptr, nullptr);
    if (FAILED(status))
        return status;
    return VariantChangeType(value, raw, type);
}

} // namespace

ComPtr<IFontDisp> createFontObject(QWidget* widget)
{
    ComPtr<IFontDisp> font;
    createInstance<FontObject>(IID_IFontDisp, font.putVoid(), widget);
    return font;
}

HRESULT applyFontObject(IFontDisp* font, QWidget* widget)
{
    if (!font || !widget)
        return E_POINTER;
    VARIANT name, size, bold, italic, underline, strikethrough;
    // All six properties are read before anything changes, and the first failure returns at once,
    // so the widget is left untouched unless every read succeeds.
    for (auto [member, type, value] :
         {std::tuple{FontName, VT_BSTR, &name}, std::tuple{FontSize, VT_R8, &size},
          std::tuple{FontBold, VT_BOOL, &bold}, std::tuple{FontItalic, VT_BOOL, &italic},
          std::tuple{FontUnderline, VT_BOOL, &underline},
          std::tuple{FontStrikethrough, VT_BOOL, &strikethrough}}) {
        const HRESULT status = readFontProperty(font, member, type, value);
        if (FAILED(status))
            return status;
    }
    // Size gets the same test as a put through Invoke: zero, negative and NaN are refused before
    // the widget changes.
    if (!(size.dblVal > 0))
        return E_INVALIDARG;
    // Starting from the widget's font keeps the attributes the font object does not carry.
    QFont changed = widget->font();
    changed.setFamily(name.bstrVal);
    changed.setPointSizeF(size.dblVal);
    changed.setBold(bold.boolVal != 0);
    changed.setItalic(italic.boolVal != 0);
    changed.setUnderline(underline.boolVal != 0);
    changed.setStrikeOut(strikethrough.boolVal != 0);
    widget->setFont(changed);
    return S_OK;
}

} // namespace com
