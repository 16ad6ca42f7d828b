// Writing and reading one object in the streamed component format.
#include "platform/core/StreamedProperties.h"

#include <QtEndian>

#include <limits>

namespace platform {

namespace {

// Every written object starts with these four bytes, and readStreamedObject rejects data that does
// not.
const QByteArray signature("TPF0");

// Each value is preceded by one of these tag bytes; readValue returns nullopt for any other tag.
enum ValueType : char {
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    StringValue = 6,
    IdentifierValue = 7,
    FalseValue = 8,
    TrueValue = 9,
    SetValue = 11,
};

// One length byte and the bytes; false when longer than 255.
bool appendShortString(QByteArray& out, const QByteArray& text)
{
    // The length must fit in the single length byte, so a 256-byte text is refused instead of
    // being cut short.
    if (text.size() > 255)
        return false;
    out.append(char(text.size()));
    out.append(text);
    return true;
}

template <class Integer> void appendLittleEndian(QByteArray& out, Integer value)
{
    char bytes[sizeof(Integer)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

// Picks the narrowest tag that holds the number: 100 is written as Int8 and one byte, 300 as Int16
// and two bytes, and 70000 as Int32 and four bytes. A number beyond 32 bits, or a value that does
// not convert to an integer, fails.
bool appendInteger(QByteArray& out, const QVariant& value)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok)
        return false;
    if (number >= std::numeric_limits<qint8>::min() &&
        number <= std::numeric_limits<qint8>::max()) {
        out.append(char(Int8));
        out.append(char(qint8(number)));
    } else if (number >= std::numeric_limits<qint16>::min() &&
               number <= std::numeric_limits<qint16>::max()) {
        out.append(char(Int16));
        appendLittleEndian(out, qint16(number));
    } else if (number >= std::numeric_limits<qint32>::min() &&
               number <= std::numeric_limits<qint32>::max()) {
        out.append(char(Int32));
        appendLittleEndian(out, qint32(number));
    } else {
        return false;
    }
    return true;
}

bool appendValue(QByteArray& out, const StreamedProperty& property)
{
    // Writes the tag and then the payload; a false return can leave a partly written value, but
    // writeStreamedObject then discards the whole buffer.
    switch (property.kind) {
    case StreamedProperty::Integer:
        return appendInteger(out, property.value);
    case StreamedProperty::String:
        out.append(char(StringValue));
        return appendShortString(out, property.value.toByteArray());
    case StreamedProperty::Identifier:
        out.append(char(IdentifierValue));
        return appendShortString(out, property.value.toByteArray());
    case StreamedProperty::Boolean:
        out.append(char(property.value.toBool() ? TrueValue : FalseValue));
        return true;
    case StreamedProperty::Set:
        out.append(char(SetValue));
        // Each element is a short string, and an empty element is refused because a zero-length
        // string marks the end of the set.
        for (const QByteArray& element : property.value.value<QByteArrayList>()) {
            if (element.isEmpty() || !appendShortString(out, element))
                return false;
        }
        // This zero length byte is the empty short string that ends the set.
        out.append('\0');
        return true;
    }
    // Reached only for a kind value outside the enum.
    return false;
}

// Bounds-checked reading from the front of the data.
class Reader {
public:
    // Keeps a reference to data, so the array must outlive the Reader; reading starts at position
    // 0.
    explicit Reader(const QByteArray& data) : data_(data) {}

    // True only once every byte has been consumed, which readStreamedObject uses to reject
    // trailing bytes.
    bool atEnd() const { return position_ == data_.size(); }

    std::optional<quint8> byte()
    {
        if (position_ >= data_.size())
            return std::nullopt;
        return quint8(data_.at(position_++));
    }
    std::optional<QByteArray> bytes(qsizetype count)
    {
        // Compares against the remaining count instead of adding to position, so a huge count
        // cannot overflow; a failed read leaves position where it was.
        if (count > data_.size() - position_)
            return std::nullopt;
        const QByteArray result = data_.mid(position_, count);
        position_ += count;
        return result;
    }
    std::optional<QByteArray> shortString()
    {
        // A length byte followed by that many bytes; length 0 gives an empty array, which callers
        // treat as a terminator.
        const std::optional<quint8> length = byte();
        if (!length)
            return std::nullopt;
        return bytes(*length);
    }
    template <class Integer> std::optional<Integer> littleEndian()
    {
        // Takes sizeof(Integer) bytes and decodes them little-endian, so the bytes 2C 01 read as
        // qint16 give 300.
        const std::optional<QByteArray> raw = bytes(sizeof(Integer));
        if (!raw)
            return std::nullopt;
        return qFromLittleEndian<Integer>(raw->constData());
    }

private:
    const QByteArray& data_;
    qsizetype position_ = 0;
};

std::optional<StreamedProperty> readValue(Reader& reader, const QByteArray& name)
{
    // Reads the tag and then its payload, pairing the value with name; an unknown tag or a short
    // payload gives nullopt.
    const std::optional<quint8> type = reader.byte();
    if (!type)
        return std::nullopt;
    switch (*type) {
    case Int8:
        // Every integer width comes back as an int of kind Integer, so the width it was stored in
        // is not kept.
        if (const auto value = reader.littleEndian<qint8>())
            return StreamedProperty{name, int(*value), StreamedProperty::Integer};
        return std::nullopt;
    case Int16:
        if (const auto value = reader.littleEndian<qint16>())
            return StreamedProperty{name, int(*value), StreamedProperty::Integer};
        return std::nullopt;
    case Int32:
        if (const auto value = reader.littleEndian<qint32>())
            return StreamedProperty{name, int(*value), StreamedProperty::Integer};
        return std::nullopt;
    case StringValue:
        if (const auto text = reader.shortString())
            return StreamedProperty{name, *text, StreamedProperty::String};
        return std::nullopt;
    case IdentifierValue:
        if (const auto text = reader.shortString())
            return StreamedProperty{name, *text, StreamedProperty::Identifier};
        return std::nullopt;
    case FalseValue:
        return StreamedProperty{name, false, StreamedProperty::Boolean};
    case TrueValue:
        return StreamedProperty{name, true, StreamedProperty::Boolean};
    // Gathers element identifiers up to an empty short string; if the data ends first, the whole
    // read fails.
    case SetValue: {
        QByteArrayList elements;
        for (;;) {
            const std::optional<QByteArray> element = reader.shortString();
            if (!element)
                return std::nullopt;
            if (element->isEmpty())
                break;
            elements.append(*element);
        }
        return StreamedProperty{name, QVariant::fromValue(elements), StreamedProperty::Set};
    }
    default:
        return std::nullopt;
    }
}

} // namespace

QVariant StreamedObject::property(const QByteArray& name) const
{
    // A linear search in list order, so when a name appears twice the first occurrence wins.
    for (const StreamedProperty& candidate : properties) {
        if (candidate.name == name)
            return candidate.value;
    }
    return {};
}

// Layout: signature, class name, object name, then name and value pairs, a zero byte ending the
// properties and a zero byte for no children. Any failure returns an empty array, never a partial
// one.
QByteArray writeStreamedObject(const StreamedObject& object)
{
    QByteArray out = signature;
    // An empty class name is refused because readStreamedObject rejects one; an empty object name
    // is allowed.
    if (object.className.isEmpty() || !appendShortString(out, object.className) ||
        !appendShortString(out, object.objectName))
        return {};
    for (const StreamedProperty& property : object.properties) {
        // An empty property name is refused because a zero-length name ends the property list.
        if (property.name.isEmpty() || !appendShortString(out, property.name) ||
            !appendValue(out, property))
            return {};
    }
    out.append('\0'); // end of the properties
    out.append('\0'); // end of the (empty) list of children
    return out;
}

std::optional<StreamedObject> readStreamedObject(const QByteArray& data)
{
    Reader reader(data);
    // A short read yields nullopt, which never equals the signature, so data shorter than four
    // bytes fails here.
    if (reader.bytes(signature.size()) != signature)
        return std::nullopt;
    StreamedObject object;
    const std::optional<QByteArray> className = reader.shortString();
    // The object name is read only after a class name was read; otherwise objectName is nullopt
    // and the check below fails.
    const std::optional<QByteArray> objectName = className ? reader.shortString() : std::nullopt;
    if (!objectName || className->isEmpty())
        return std::nullopt;
    object.className = *className;
    object.objectName = *objectName;
    for (;;) {
        const std::optional<QByteArray> name = reader.shortString();
        if (!name)
            return std::nullopt;
        // A zero-length name is the end of the properties.
        if (name->isEmpty())
            break;
        std::optional<StreamedProperty> property = readValue(reader, *name);
        if (!property)
            return std::nullopt;
        object.properties.append(std::move(*property));
    }
    const std::optional<quint8> children = reader.byte();
    // Only an empty child list, a single zero byte, is accepted, and nothing may follow it.
    if (children != quint8(0) || !reader.atEnd())
        return std::nullopt;
    return object;
}

} // namespace platform
