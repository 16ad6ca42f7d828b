// The font object: a live view of a widget's font, read and written through late-bound calls.
#include "platform/widgets/FontObject.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace com;

// Looks up the DISPID by name, then makes a property get with no arguments. EXPECT rather than
// ASSERT lets the caller go on, so it still checks the returned value after a failure.
VARIANT readProperty(IDispatch* object, const BSTR& name)
{
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
    VARIANT value;
    DISPPARAMS none;
    EXPECT_EQ(
        object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr),
        S_OK);
    return value;
}

HRESULT writeProperty(IDispatch* object, const BSTR& name, VARIANT value)
{
    DISPID id = DISPID_UNKNOWN;
    object->GetIDsOfNames(IID_NULL, &name, 1, 0, &id);
    // A property put must pass its single argument as the named argument DISPID_PROPERTYPUT, so
    // the DISPPARAMS hold one argument and one name.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    return object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                          nullptr);
}

TEST(FontObject, ReadsAndWritesTheWidgetsCurrentFont)
{
    auto widget = std::make_unique<QWidget>();
    QFont font("DejaVu Sans", 9);
    font.setBold(true);
    widget->setFont(font);
    ComPtr<IFontDisp> object = createFontObject(widget.get());

    // "size" and "Size" both resolve, so name lookup ignores case.
    EXPECT_EQ(readProperty(object.get(), "Name").bstrVal, "DejaVu Sans");
    EXPECT_EQ(readProperty(object.get(), "size").dblVal, 9);
    EXPECT_EQ(readProperty(object.get(), "Bold").boolVal, VARIANT_TRUE);

    // The object reads the widget's current font on each call, so a font set after its creation is
    // seen.
    font.setItalic(true);
    widget->setFont(font);
    EXPECT_EQ(readProperty(object.get(), "Italic").boolVal, VARIANT_TRUE);

    ASSERT_EQ(writeProperty(object.get(), "Underline", boolVariant(true)), S_OK);
    ASSERT_EQ(writeProperty(object.get(), "Size", longVariant(12)), S_OK);
    EXPECT_TRUE(widget->font().underline());
    EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), 12);
    // A size of 0 is rejected with E_INVALIDARG, while the earlier put of 12 reached the widget.
    EXPECT_EQ(writeProperty(object.get(), "Size", longVariant(0)), E_INVALIDARG);

    QWidget copy;
    ASSERT_EQ(applyFontObject(object.get(), &copy), S_OK);
    EXPECT_EQ(copy.font().family(), "DejaVu Sans");
    EXPECT_TRUE(copy.font().bold() && copy.font().italic() && copy.font().underline());
    EXPECT_DOUBLE_EQ(copy.font().pointSizeF(), 12);

    // Once the widget is destroyed, the object still exists, but both a read and applyFontObject
    // give E_UNEXPECTED.
    widget.reset();
    VARIANT value;
    DISPPARAMS none;
    EXPECT_EQ(object->Invoke(0, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr),
              E_UNEXPECTED);
    EXPECT_EQ(applyFontObject(object.get(), &copy), E_UNEXPECTED);
}

} // namespace
