// The class library's streamed component format ("TPF0"): one object with its published
// property values, as hosts store a control's design-time properties.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QVariant>

#include <optional>

namespace platform {

// Values: Integer an int (stored in 8, 16 or 32 bits), String and Identifier a QByteArray of
// the stored bytes, Boolean a bool, Set a QByteArrayList of element identifiers.
struct StreamedProperty {
    QByteArray name;
    QVariant value;
    enum Kind { Integer, String, Identifier, Boolean, Set } kind;
};

struct StreamedObject {
    QByteArray className;
    QByteArray objectName;
    QList<StreamedProperty> properties;

    // The value of the first property of that name, or an invalid QVariant.
    QVariant property(const QByteArray& name) const;
};

// The object with an empty list of children. Each integer takes the smallest type that holds
// it. Empty when the object cannot be written: an empty class or property name, a name, string
// or set element longer than 255 bytes, an empty set element, or an integer beyond 32 bits.
QByteArray writeStreamedObject(const StreamedObject& object);

// nullopt on any malformed or unsupported input: a wrong signature, data running past the end,
// an unknown value type, children, or bytes after the end of the object.
std::optional<StreamedObject> readStreamedObject(const QByteArray& data);

} // namespace platform
