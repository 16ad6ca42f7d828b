// Files written and read whole, for tests that check what a window or a rule stored on disk.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace filetest {

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The whole file; "<unreadable>" when it cannot be read.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace filetest
