// The streamed component format of a control's stored properties: the host's 262-byte data,
// integer sizes, and refusal of malformed input.
#include "platform/core/StreamedProperties.h"

#include <gtest/gtest.h>

namespace {

using platform::StreamedObject;
using platform::StreamedProperty;
using Kind = StreamedProperty::Kind;

// A control's stored properties in the exact order and kinds that must stream to 262 bytes. The
// order matters because properties are written and read back in list order.
StreamedObject hostControlData()
{
    StreamedObject object;
    object.className = "Trezovez";
    object.objectName = "rezovez";
    object.properties = {
        {"Left", 0, Kind::Integer},
        {"Top", 30, Kind::Integer},
        {"Width", 690, Kind::Integer},
        {"Height", 466, Kind::Integer},
        {"AxBorderStyle", QByteArray("afbNone"), Kind::Identifier},
        {"Caption", QByteArray("rezovez"), Kind::String},
        {"Color", QByteArray("clWhite"), Kind::Identifier},
        {"Font.Charset", QByteArray("DEFAULT_CHARSET"), Kind::Identifier},
        {"Font.Color", QByteArray("clWindowText"), Kind::Identifier},
        {"Font.Height", -11, Kind::Integer},
        {"Font.Name", QByteArray("MS Sans Serif"), Kind::String},
        {"Font.Style", QVariant::fromValue(QByteArrayList()), Kind::Set},
        {"OldCreateOrder", false, Kind::Boolean},
        {"PixelsPerInch", 96, Kind::Integer},
        {"TextHeight", 13, Kind::Integer},
    };
    return object;
}

TEST(StreamedProperties, TheHostsControlDataIs262BytesAndReadsBack)
{
    const StreamedObject original = hostControlData();
    const QByteArray data = platform::writeStreamedObject(original);
    ASSERT_EQ(data.size(), 262);
    EXPECT_TRUE(data.startsWith("TPF0"));
    // After the four-byte signature, the class name and the object name each appear as a length
    // byte followed by the text: 1+8 and 1+8 bytes, ending at offset 21.
    EXPECT_EQ(data.mid(4, 17), QByteArray("\x08Trezovez\x07rezovez"));
    // The first property and the closing bytes, as the class library streams them.
    EXPECT_EQ(data.mid(21, 7), QByteArray("\x04Left\x02\x00", 7));
    // 690 is 0x02B2 and needs two bytes, so it is written as type 3 followed by the value low byte
    // first: B2 02.
    EXPECT_TRUE(data.contains(QByteArray("\x05Width\x03\xB2\x02", 9)));
    // -11 fits in one signed byte: type 2, then 0xF5, which is 256 - 11 = 245.
    EXPECT_TRUE(data.contains(QByteArray("\x0B"
                                         "Font.Height\x02\xF5",
                                         14)));
    // An empty set is type byte 0x0B followed by a single zero that ends its element list.
    EXPECT_TRUE(data.contains(QByteArray("\x0A"
                                         "Font.Style\x0B\x00",
                                         13)));
    // The stream ends with TextHeight = 13 (type 2, value 0x0D) and two zeros. The first zero ends
    // the property list; the refusal test below inserts a child object in place of the last zero.
    EXPECT_TRUE(data.endsWith(QByteArray("\x0ATextHeight\x02\x0D\x00\x00", 15)));

    const std::optional<StreamedObject> read = platform::readStreamedObject(data);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->className, "Trezovez");
    EXPECT_EQ(read->objectName, "rezovez");
    ASSERT_EQ(read->properties.size(), original.properties.size());
    for (qsizetype i = 0; i < original.properties.size(); ++i) {
        const StreamedProperty& expected = original.properties.at(i);
        const StreamedProperty& actual = read->properties.at(i);
        EXPECT_EQ(actual.name, expected.name);
        EXPECT_EQ(actual.kind, expected.kind) << expected.name.constData();
        // Set values are held as a QByteArrayList inside the QVariant, so they are extracted
        // before comparing.
        if (expected.kind == Kind::Set)
            EXPECT_EQ(actual.value.value<QByteArrayList>(), expected.value.value<QByteArrayList>());
        else
            EXPECT_EQ(actual.value, expected.value) << expected.name.constData();
    }
    // property() looks a value up by name. A name that is absent gives an invalid QVariant.
    EXPECT_EQ(read->property("Width").toInt(), 690);
    EXPECT_EQ(read->property("Font.Height").toInt(), -11);
    EXPECT_EQ(read->property("Caption").toByteArray(), "rezovez");
    EXPECT_FALSE(read->property("Missing").isValid());
}

// One integer case: the value, the type byte expected for it, and how many value bytes follow that
// type byte.
struct IntegerCase {
    qint64 value;
    char type;
    int valueBytes;
};

class StreamedInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(StreamedInteger, TakesTheSmallestTypeAndReadsBack)
{
    const IntegerCase& integer = GetParam();
    const StreamedObject object{"TX", "x", {{"V", integer.value, Kind::Integer}}};
    const QByteArray data = platform::writeStreamedObject(object);
    // "TPF0", 3 + 2 bytes of names, 2 of the property name, then the type byte.
    ASSERT_EQ(data.size(), 4 + 3 + 2 + 2 + 1 + integer.valueBytes + 2);
    // Offset 11 is 4 + 3 + 2 + 2, the byte after the property name "V".
    EXPECT_EQ(data.at(11), integer.type);
    const std::optional<StreamedObject> read = platform::readStreamedObject(data);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->property("V").toLongLong(), integer.value);
}

// The edges of each width. 127 and -128 are the last one-byte values, and 128 and -129 the first
// two-byte ones. 32768 and -32769 need four bytes, and the int32 extremes are the largest values
// accepted; 2^31 is refused in the test below.
INSTANTIATE_TEST_SUITE_P(Ranges, StreamedInteger,
                         ::testing::Values(IntegerCase{127, 2, 1}, IntegerCase{-128, 2, 1},
                                           IntegerCase{128, 3, 2}, IntegerCase{-129, 3, 2},
                                           IntegerCase{32767, 3, 2}, IntegerCase{32768, 4, 4},
                                           IntegerCase{-32769, 4, 4}, IntegerCase{2147483647, 4, 4},
                                           IntegerCase{-2147483647 - 1, 4, 4}),
                         [](const auto& info) {
                             // Parameterised test names may not contain a minus sign, so the sign
                             // becomes a word. Negating -2147483648 does not overflow in qint64.
                             const qint64 value = info.param.value;
                             return (value < 0 ? "Minus" : "Plus") +
                                    std::to_string(value < 0 ? -value : value);
                         });

TEST(StreamedProperties, SetsAndBooleansReadBack)
{
    const StreamedObject object{
        "TX",
        "",
        {{"Font.Style", QVariant::fromValue(QByteArrayList{"fsBold", "fsItalic"}), Kind::Set},
         {"Visible", true, Kind::Boolean}}};
    const std::optional<StreamedObject> read =
        platform::readStreamedObject(platform::writeStreamedObject(object));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->property("Font.Style").value<QByteArrayList>(),
              (QByteArrayList{"fsBold", "fsItalic"}));
    EXPECT_EQ(read->property("Visible"), QVariant(true));
    // An empty object name is written and read back, unlike an empty class name.
    EXPECT_TRUE(read->objectName.isEmpty());
}

// Each object holds one thing the format cannot carry: an empty class name, an empty property
// name, 2^31 (beyond int32), a null value, a 256-byte string, a 256-byte name, or an empty set
// element. Writing then yields an empty array rather than a partial stream.
TEST(StreamedProperties, WhatTheFormatCannotHoldIsNotWritten)
{
    const QByteArray tooLong(256, 'x');
    const QList<StreamedObject> objects = {
        {"", "x", {}},
        {"TX", "x", {{"", 1, Kind::Integer}}},
        {"TX", "x", {{"V", qint64(1) << 31, Kind::Integer}}},
        {"TX", "x", {{"V", QVariant(), Kind::Integer}}},
        {"TX", "x", {{"V", tooLong, Kind::String}}},
        {"TX", "x", {{tooLong, 1, Kind::Integer}}},
        {"TX", "x", {{"V", QVariant::fromValue(QByteArrayList{"a", ""}), Kind::Set}}},
    };
    for (const StreamedObject& object : objects)
        EXPECT_TRUE(platform::writeStreamedObject(object).isEmpty());
}

// Every proper prefix of a valid stream, the empty one included, must be refused, so the reader
// checks the remaining length before each field.
TEST(StreamedProperties, EveryTruncationAndGarbledInputIsRefused)
{
    const QByteArray data = platform::writeStreamedObject(hostControlData());
    for (qsizetype length = 0; length < data.size(); ++length)
        EXPECT_FALSE(platform::readStreamedObject(data.left(length))) << "length " << length;

    QByteArray badSignature = data;
    // Changes the last signature byte.
    badSignature[3] = '1';
    QByteArray unknownType = data;
    unknownType[26] = '\x05'; // the type byte of Left
    QByteArray nameRunsPastEnd = data;
    // A name length of 0xFF for "Left" claims more bytes than remain.
    nameRunsPastEnd[21] = '\xFF';
    // Replaces the final zero with a nested object (class "TX", object "x", no properties, no
    // children) followed by a closing zero. The reader accepts a single object only.
    QByteArray withChild = data;
    withChild.chop(1);
    withChild.append(QByteArray("\x02TX\x01x\x00\x00\x00", 8));
    // A complete, minimal stream whose class name has length zero.
    QByteArray emptyClassName("TPF0\x00\x01x\x00\x00", 9);
    // A valid stream with one extra trailing byte is refused too, so the input must end exactly
    // where the object does.
    for (const QByteArray& garbled : {badSignature, unknownType, nameRunsPastEnd, withChild,
                                      data + QByteArray(1, '\0'), emptyClassName})
        EXPECT_FALSE(platform::readStreamedObject(garbled));
}

} // namespace
