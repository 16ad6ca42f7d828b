// Preparing statements with bound values, and errors from SQLite results.
#include "platform/core/db/Statement.h"

#include <QByteArray>

namespace db::detail {

void fail(sqlite3* handle, int code)
{
    throw Error(code, handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code));
}

void fail(int code)
{
    throw Error(code, sqlite3_errstr(code));
}

sqlite3* openHandle(const Connection& connection)
{
    sqlite3* handle = connection.handle();
    if (!handle)
        fail(SQLITE_MISUSE);
    return handle;
}

namespace {

// Returns SQLite's result code rather than throwing, and bind turns any code other than SQLITE_OK
// into an Error. An invalid or null QVariant binds SQL NULL, and a type not listed below gives
// SQLITE_MISMATCH.
int bindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        // Unsigned values are bound only when the conversion to a signed 64-bit number reports
        // that it fits; otherwise the result is SQLITE_RANGE.
        bool fits = false;
        const qlonglong number = value.toLongLong(&fits);
        return fits ? sqlite3_bind_int64(statement, index, number) : SQLITE_RANGE;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QString: {
        const QByteArray text = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which it needs because the local
        // QByteArray is destroyed when this case returns.
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    default:
        return SQLITE_MISMATCH;
    }
}

} // namespace

sqlite3_stmt* prepare(sqlite3* handle, const QString& sql, const QVariantList& params)
{
    const QByteArray text = sql.toUtf8();
    // The LockWaitEnd lives until prepare returns or throws, so the end of a lock wait that began
    // while preparing is reported on either path.
    const LockWaitEnd waitEnd;
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    int result = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, &tail);
    if (result != SQLITE_OK)
        fail(handle, result);
    // A text holding no statement, such as an empty text or only a comment, prepares without error
    // but yields a null statement.
    if (!statement)
        fail(SQLITE_MISUSE); // no statement in the text

    // A second statement would be silently ignored: refuse it.
    sqlite3_stmt* extra = nullptr;
    const char* end = text.constData() + text.size();
    // Preparing the text after the first statement detects a second one. "select 1;  " gives no
    // extra statement and passes, while "select 1; select 2" fails with SQLITE_MISUSE.
    if (tail && tail < end) {
        result = sqlite3_prepare_v2(handle, tail, int(end - tail), &extra, nullptr);
        sqlite3_finalize(extra);
        if (result != SQLITE_OK || extra) {
            sqlite3_finalize(statement);
            fail(SQLITE_MISUSE);
        }
    }

    // The statement is finalized when binding throws, so the caller never receives a statement it
    // must free.
    try {
        bind(statement, params);
    } catch (...) {
        sqlite3_finalize(statement);
        throw;
    }
    return statement;
}

void bind(sqlite3_stmt* statement, const QVariantList& params)
{
    // The counts must match exactly: two placeholders with three values fail with SQLITE_RANGE.
    // SQLite numbers its parameters from 1, hence i + 1.
    if (sqlite3_bind_parameter_count(statement) != params.size())
        fail(SQLITE_RANGE);
    for (int i = 0; i < params.size(); ++i) {
        const int result = bindValue(statement, i + 1, params.at(i));
        if (result != SQLITE_OK)
            fail(result);
    }
}

} // namespace db::detail
