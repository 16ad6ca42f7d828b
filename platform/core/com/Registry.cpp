// Reading and writing the per-user registration file (a JSON object: key -> {name: value}).
#include "platform/core/com/Registry.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace com {

namespace {

// Key paths and value names match without regard to case, so "clsid" finds a key stored as
// "CLSID".
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True only when path lies strictly below key: path must start with key and continue with a
// backslash right after it. For key "CLSID", "CLSID\\{x}" is below, while "CLSID" itself and
// "CLSIDX" are not; the size check comes first so at() never reads past the end.
bool isBelow(const QString& path, const QString& key)
{
    return path.size() > key.size() && path.at(key.size()) == QLatin1Char('\\') &&
           path.startsWith(key, Qt::CaseInsensitive);
}

// Stores text in error when the caller passed one and returns false, so each failure path ends in
// a single return.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Gives for example "cannot read <path>: <message for code>", with strerror's message taken in the
// local encoding.
QString systemError(const QString& what, const QString& path, int code)
{
    return QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(code)));
}

// Creates the missing folders of `folder` with mode 0700 and sets the last one to 0700.
bool makePrivateFolder(const QString& folder, QString* error)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    // The search starts at index 1 so a leading root slash yields no empty prefix; each pass
    // creates one prefix, e.g. "/a/b/c" tries "/a", "/a/b", then the whole path once slash is
    // negative. A folder that already exists (EEXIST) is passed over.
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return fail(error, systemError(QStringLiteral("cannot create folder"), folder, errno));
        if (slash < 0)
            break;
    }
    // The last folder is set to 0700 even when it already existed with wider rights; the folders
    // above it keep their modes.
    if (::chmod(path.constData(), 0700) != 0)
        return fail(error, systemError(QStringLiteral("cannot protect folder"), folder, errno));
    return true;
}

// Loops until every byte is written, since write may take fewer bytes than asked; EINTR retries
// the call. Other errors and zero-byte writes return false with errno left for the caller.
bool writeAll(int descriptor, const QByteArray& data)
{
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t result =
            ::write(descriptor, data.constData() + written, data.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return false;
        written += result;
    }
    return true;
}

} // namespace

QString Registry::defaultPath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/com/registry");
}

Registry::Registry(QString path) : path_(std::move(path)) {}

bool Registry::load(QString* error)
{
    // Cleared first, so a missing file leaves the registry empty, and so does every failure below.
    keys_.clear();
    const QByteArray fileName = QFile::encodeName(path_);
    const int descriptor = ::open(fileName.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT)
            return true;
        return fail(error, systemError(QStringLiteral("cannot read"), path_, errno));
    }
    struct stat status {};
    QByteArray data;
    bool readOk = ::fstat(descriptor, &status) == 0;
    // Content is read only from a regular file owned by the effective user that group and others
    // cannot write; anything else is refused without reading.
    if (readOk && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
        (status.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
        char buffer[65536];
        for (;;) {
            // Reads in 64 KiB chunks until end of file (count 0); EINTR retries, any other error
            // marks the read failed and stops.
            const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                readOk = false;
            if (count <= 0)
                break;
            data.append(buffer, count);
        }
    } else if (readOk) {
        ::close(descriptor);
        return fail(error,
                    QStringLiteral("refused %1: not a private file of this user").arg(path_));
    }
    ::close(descriptor);
    // Also reached when fstat failed, so a file whose status cannot be taken is reported as
    // unreadable.
    if (!readOk)
        return fail(error, QStringLiteral("cannot read %1").arg(path_));

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    // The file must hold one JSON object whose members are objects of strings; each failed check
    // clears the keys already added, so no partial contents remain.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return fail(error, QStringLiteral("malformed registration file %1").arg(path_));
    const QJsonObject root = document.object();
    for (auto key = root.begin(); key != root.end(); ++key) {
        if (!key.value().isObject()) {
            keys_.clear();
            return fail(error, QStringLiteral("malformed registration file %1").arg(path_));
        }
        // Creating the key before its values keeps a key that was stored with an empty object.
        createKey(key.key());
        const QJsonObject values = key.value().toObject();
        for (auto value = values.begin(); value != values.end(); ++value) {
            if (!value.value().isString()) {
                keys_.clear();
                return fail(error, QStringLiteral("malformed registration file %1").arg(path_));
            }
            // setValue merges names that differ only in case, so the later text overwrites the
            // earlier one under the first spelling.
            setValue(key.key(), value.key(), value.value().toString());
        }
    }
    return true;
}

bool Registry::save(QString* error)
{
    const QFileInfo file(path_);
    // A relative path is refused before any folder is made.
    if (!file.isAbsolute())
        return fail(error, QStringLiteral("registration file path is not absolute: %1").arg(path_));
    const QString folder = file.absolutePath();
    if (!makePrivateFolder(folder, error))
        return false;

    QJsonObject root;
    for (const Key& key : keys_) {
        QJsonObject values;
        for (const Value& value : key.values)
            values.insert(value.name, value.text);
        root.insert(key.path, values);
    }
    const QByteArray data = QJsonDocument(root).toJson(QJsonDocument::Indented);

    // The temporary file lives in the target folder, so the rename below replaces the file within
    // one file system in one step; readers see either the old file or the new one.
    QByteArray temporary = QFile::encodeName(folder + QStringLiteral("/.registry.XXXXXX"));
    const int descriptor = ::mkstemp(temporary.data()); // mode 0600
    if (descriptor < 0)
        return fail(error, systemError(QStringLiteral("cannot write in"), folder, errno));
    // fsync comes before close so the data is on disk before rename makes it the registration
    // file; errno is kept at once because close and unlink below may change it.
    bool written = writeAll(descriptor, data) && ::fsync(descriptor) == 0;
    int writeError = written ? 0 : errno;
    // A failing close counts only when writing itself succeeded, so the first error is the one
    // reported.
    if (::close(descriptor) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        ::unlink(temporary.constData());
        return fail(error, systemError(QStringLiteral("cannot write"), path_, writeError));
    }
    // On failure the temporary file is removed and the old file stays as it was.
    if (::rename(temporary.constData(), QFile::encodeName(path_).constData()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.constData());
        return fail(error, systemError(QStringLiteral("cannot replace"), path_, renameError));
    }
    return true;
}

// Linear, case-insensitive search returning the first match; the pointer stays valid only until
// keys_ next changes.
Registry::Key* Registry::findKey(const QString& key)
{
    for (Key& candidate : keys_) {
        if (sameName(candidate.path, key))
            return &candidate;
    }
    return nullptr;
}

const Registry::Key* Registry::findKey(const QString& key) const
{
    return const_cast<Registry*>(this)->findKey(key);
}

void Registry::createKey(const QString& key)
{
    // A key already present in any case is left alone, so its first spelling stays.
    if (!findKey(key))
        keys_.append(Key{key, {}});
}

void Registry::setValue(const QString& key, const QString& name, const QString& value)
{
    createKey(key);
    // Never null here, since createKey has just ensured the key.
    Key* entry = findKey(key);
    for (Value& existing : entry->values) {
        // A match updates the text but keeps the name's first spelling; otherwise the value is
        // appended.
        if (sameName(existing.name, name)) {
            existing.text = value;
            return;
        }
    }
    entry->values.append(Value{name, value});
}

QString Registry::value(const QString& key, const QString& name) const
{
    if (const Key* entry = findKey(key)) {
        for (const Value& value : entry->values) {
            if (sameName(value.name, name))
                return value.text;
        }
    }
    // A missing key or name gives a null QString.
    return {};
}

bool Registry::hasKey(const QString& key) const
{
    for (const Key& candidate : keys_) {
        // A key also exists when only keys below it are stored: with only "CLSID\\{x}" present,
        // hasKey("CLSID") is true.
        if (sameName(candidate.path, key) || isBelow(candidate.path, key))
            return true;
    }
    return false;
}

void Registry::removeTree(const QString& key)
{
    // Same test as hasKey, so "CLSID" removes "CLSID" and "CLSID\\..." but not "CLSIDX".
    keys_.removeIf([&key](const Key& candidate) {
        return sameName(candidate.path, key) || isBelow(candidate.path, key);
    });
}

} // namespace com
