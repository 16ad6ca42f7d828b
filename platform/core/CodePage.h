// Code page 936 (GBK) text, for bytes that must be in that code page.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

QByteArray toCodePage936(const QString& text);    // characters outside the code page become '?'
QString fromCodePage936(const QByteArray& bytes); // invalid sequences become U+FFFD

} // namespace platform
