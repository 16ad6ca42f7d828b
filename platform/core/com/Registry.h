// The per-user registration file: keys with named text values, as in-process servers record
// where they live and hosts look them up.
#pragma once

#include <QList>
#include <QString>

namespace com {

// Keys are paths such as "CLSID\\{...}\\InprocServer32"; keys and value names compare without
// regard to case and keep the spelling they were first written with. A key exists when it was
// created or holds a value, and so do all keys above it.
class Registry {
public:
    // $XDG_CONFIG_HOME (default ~/.config) + "/com/registry".
    static QString defaultPath();

    explicit Registry(QString path = defaultPath());

    QString path() const { return path_; }

    // Replaces the contents with the file's. A missing file reads as empty; a file that another
    // user owns or that group or others may write is refused, as is a malformed one.
    bool load(QString* error = nullptr);
    // Writes the file atomically with mode 0600 in a folder of mode 0700.
    bool save(QString* error = nullptr);

    void createKey(const QString& key);
    // name "" is the key's default value.
    void setValue(const QString& key, const QString& name, const QString& value);
    QString value(const QString& key, const QString& name = {}) const;
    bool hasKey(const QString& key) const;
    // Removes the key and every key below it.
    void removeTree(const QString& key);

private:
    struct Value {
        QString name;
        QString text;
    };
    struct Key {
        QString path;
        QList<Value> values;
    };

    Key* findKey(const QString& key);
    const Key* findKey(const QString& key) const;

    QString path_;
    QList<Key> keys_;
};

} // namespace com
