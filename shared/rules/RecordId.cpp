// The record key generator and the process's one instance of it.
#include "shared/rules/RecordId.h"

#include "platform/core/Clock.h"

QString RecordIdGenerator::next()
{
    const QDateTime now = platform::now();
    // The local date and time counted as if it were UTC, so that counts compare as keys do.
    const qint64 wall = QDateTime(now.date(), now.time(), Qt::UTC).toMSecsSinceEpoch();
    const std::lock_guard lock(mutex_);
    if (!issued_ || wall > lastWallMilliseconds_)
        lastWallMilliseconds_ = wall;
    else
        ++lastWallMilliseconds_;
    issued_ = true;
    const QDateTime key = QDateTime::fromMSecsSinceEpoch(lastWallMilliseconds_, Qt::UTC);
    return key.toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral("%1").arg(key.time().msec(), 4, 10, QLatin1Char('0'));
}

QString NewRecordId()
{
    static RecordIdGenerator generator;
    return generator.next();
}
