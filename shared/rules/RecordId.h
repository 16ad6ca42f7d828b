// Record keys: the 18-digit keys every new record and every stored attachment gets.
#pragma once

#include <QString>

#include <mutex>

inline constexpr int kRecordIdLength = 18;

// Local time as "yyyyMMddHHmmss" followed by the milliseconds as four digits, 18 characters that
// sort by creation. Keys of one generator strictly increase: when the clock has not moved on past
// the last key (same millisecond, or set back), the next millisecond after the last key is taken.
// The keys follow platform::now().
class RecordIdGenerator {
public:
    QString next();

private:
    std::mutex mutex_;
    bool issued_ = false;
    qint64 lastWallMilliseconds_ = 0; // the last key's local date and time as a count
};

// A new key from the process's one generator.
QString NewRecordId();
