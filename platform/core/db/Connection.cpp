// Opening and closing the encrypted database file, statements without result rows, and
// creating a new keyed file.
#include "platform/core/db/Connection.h"
#include "platform/core/db/LockWait.h"
#include "platform/core/db/PreparedStatement.h"
#include "platform/core/db/Statement.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringView>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace db {

Error::Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

namespace {

const QString dataSourceKey = QStringLiteral("Data Source");
// Another program holding the file for a moment delays a statement instead of failing it.
constexpr int kBusyTimeoutMilliseconds = 5000;
const QString passwordKey = QStringLiteral("Jet OLEDB:Database Password");

LockWaitHook& lockWaitHook()
{
    static LockWaitHook hook;
    return hook;
}
bool lockWaitReported = false;

// SQLite's own busy timeout, pause for pause, with the hook told when the first pause begins.
int waitForLock(void*, int count)
{
    // Milliseconds of each pause and the milliseconds waited before it.
    constexpr int pauses[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int waitedBefore[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int last = int(std::size(pauses)) - 1;
    int pause = pauses[std::min(count, last)];
    const int waited =
        count <= last ? waitedBefore[count] : waitedBefore[last] + pauses[last] * (count - last);
    if (waited + pause > kBusyTimeoutMilliseconds) {
        pause = kBusyTimeoutMilliseconds - waited;
        if (pause <= 0)
            return 0;
    }
    if (!lockWaitReported && lockWaitHook()) {
        lockWaitReported = true;
        lockWaitHook()(true);
    }
    sqlite3_sleep(pause);
    return 1;
}

// The value of one key of a "key=value;..." text, or a null QString when the key is absent.
// Keys compare case-insensitively and without surrounding blanks; a value wrapped in " or '
// may hold ';' and the quote itself doubled.
QString connectionStringValue(const QString& text, const QString& key)
{
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), position);
        if (equals < 0)
            break;
        const QString name = text.mid(position, equals - position).trimmed();
        qsizetype cursor = equals + 1;
        while (cursor < text.size() && text.at(cursor) == QLatin1Char(' '))
            ++cursor;
        QString value;
        if (cursor < text.size() &&
            (text.at(cursor) == QLatin1Char('"') || text.at(cursor) == QLatin1Char('\''))) {
            const QChar quote = text.at(cursor++);
            while (cursor < text.size()) {
                if (text.at(cursor) == quote) {
                    if (cursor + 1 < text.size() && text.at(cursor + 1) == quote) {
                        value += quote;
                        cursor += 2;
                        continue;
                    }
                    ++cursor;
                    break;
                }
                value += text.at(cursor++);
            }
            const qsizetype end = text.indexOf(QLatin1Char(';'), cursor);
            position = end < 0 ? text.size() : end + 1;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), cursor);
            value = text.mid(cursor, end < 0 ? -1 : end - cursor).trimmed();
            position = end < 0 ? text.size() : end + 1;
        }
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value.isNull() ? QString(QLatin1String("")) : value;
    }
    return {};
}

// Applies the key and proves it by a first read; SQLITE_NOTADB when the key is wrong.
int applyKey(sqlite3* handle, const QString& password)
{
    if (!password.isEmpty()) {
        QByteArray key = password.toUtf8();
        const int result = sqlite3_key(handle, key.constData(), int(key.size()));
        key.fill('\0');
        if (result != SQLITE_OK)
            return result;
    }
    // A fixed page cache of 256 MiB keeps the decrypted pages of a working set (a list's count and
    // its page, a statistics run) between statements.
    sqlite3_exec(handle, "pragma cache_size = -262144", nullptr, nullptr, nullptr);
    return sqlite3_exec(handle, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
}

int comparePinyin(void* collator, int leftBytes, const void* left, int rightBytes,
                  const void* right)
{
    const QStringView leftText(static_cast<const char16_t*>(left), leftBytes / 2);
    const QStringView rightText(static_cast<const char16_t*>(right), rightBytes / 2);
    return static_cast<QCollator*>(collator)->compare(leftText, rightText);
}

void deleteCollator(void* collator)
{
    delete static_cast<QCollator*>(collator);
}

int registerPinyin(sqlite3* handle)
{
    auto* collator = new QCollator(QLocale(QLocale::Chinese, QLocale::China));
    // SQLite calls deleteCollator also when registration fails.
    return sqlite3_create_collation_v2(handle, "PINYIN", SQLITE_UTF16, collator, comparePinyin,
                                       deleteCollator);
}

// CONTAINS_TEXT(text, part): 1 where the UTF-8 bytes of part occur in text, 0 where not, NULL
// where either is NULL.
void containsText(sqlite3_context* context, int, sqlite3_value** values)
{
    if (sqlite3_value_type(values[0]) == SQLITE_NULL ||
        sqlite3_value_type(values[1]) == SQLITE_NULL)
        return;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const std::string_view haystack(text ? text : "", size_t(sqlite3_value_bytes(values[0])));
    const auto* part = reinterpret_cast<const char*>(sqlite3_value_text(values[1]));
    const std::string_view needle(part ? part : "", size_t(sqlite3_value_bytes(values[1])));
    sqlite3_result_int(context, haystack.find(needle) != std::string_view::npos ? 1 : 0);
}

int registerContainsText(sqlite3* handle)
{
    return sqlite3_create_function_v2(handle, "CONTAINS_TEXT", 2,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, containsText,
                                      nullptr, nullptr, nullptr);
}

} // namespace

void setLockWaitHook(LockWaitHook hook)
{
    lockWaitHook() = std::move(hook);
}

detail::LockWaitEnd::~LockWaitEnd()
{
    if (!lockWaitReported)
        return;
    lockWaitReported = false;
    if (lockWaitHook())
        lockWaitHook()(false);
}

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

void Connection::setConnectionString(const QString& text)
{
    if (text == connectionString_)
        return;
    close();
    connectionString_ = text;
}

QString Connection::connectionString() const
{
    return connectionString_;
}

void Connection::open()
{
    if (handle_)
        return;
    const QString path = connectionStringValue(connectionString_, dataSourceKey);
    if (path.isEmpty())
        detail::fail(SQLITE_CANTOPEN);

    sqlite3* handle = nullptr;
    int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                                 SQLITE_OPEN_READWRITE, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_busy_handler(handle, waitForLock, nullptr);
    if (result == SQLITE_OK)
        result = applyKey(handle, connectionStringValue(connectionString_, passwordKey));
    if (result == SQLITE_OK)
        result = registerPinyin(handle);
    if (result == SQLITE_OK)
        result = registerContainsText(handle);
    if (result != SQLITE_OK) {
        const Error error(result, handle ? sqlite3_errmsg(handle) : sqlite3_errstr(result));
        sqlite3_close_v2(handle);
        throw error;
    }
    handle_ = handle;
}

bool Connection::isOpen() const
{
    return handle_ != nullptr;
}

void Connection::close()
{
    if (!handle_)
        return;
    // Queries still alive keep the file open until they are finalized.
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

int Connection::execute(const QString& sql, const QVariantList& params)
{
    return PreparedStatement(*this, sql).execute(params);
}

void Connection::executeScript(const QString& sql)
{
    sqlite3* handle = detail::openHandle(*this);
    const detail::LockWaitEnd waitEnd;
    const int result = sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (result != SQLITE_OK)
        detail::fail(handle, result);
}

qint64 Connection::lastInsertId() const
{
    return sqlite3_last_insert_rowid(detail::openHandle(*this));
}

sqlite3* Connection::handle() const
{
    return handle_;
}

void Connection::createFile(const QString& path, const QString& password)
{
    // An empty file made here, exclusively, is a valid empty database; SQLite then only
    // opens it, so an existing file is never touched.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        detail::fail(SQLITE_CANTOPEN);
    file.close();

    Connection connection;
    QString quoted = password;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    QString quotedPath = path;
    quotedPath.replace(QLatin1Char('"'), QLatin1String("\"\""));
    connection.setConnectionString(dataSourceKey + QLatin1String("=\"") + quotedPath +
                                   QLatin1String("\";") + passwordKey + QLatin1String("=\"") +
                                   quoted + QLatin1String("\""));
    try {
        connection.open();
        // The first write puts the keyed header into the file.
        connection.executeScript(QStringLiteral("create table new_file_marker(x); "
                                                "drop table new_file_marker;"));
        connection.close();
    } catch (...) {
        connection.close();
        QFile::remove(path);
        throw;
    }
}

} // namespace db
