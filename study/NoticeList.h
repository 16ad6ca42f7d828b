// What the notice manager and the notice reader share: the row cells, the date pickers and the
// editor they open.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <QString>
#include <QStringList>

class QDateEdit;
namespace db {
class Query;
}

namespace noticelist {

// 标题, the publisher's name, 起始时间, 结束时间 and 发布状态 of a 电子公告 row.
QStringList cells(db::Connection* connection, const db::Query& row);

// Both pickers to today, without the change handlers running.
void setToday(QDateEdit* start, QDateEdit* end);
// "YYYY-MM-DD".
QString dateText(const QDateEdit* picker);
// Refuses a start later than the end with the message; true when the range is in order.
bool rangeInOrder(TMyForm& form, const QDateEdit* start, const QDateEdit* end);

// The notice editor in `mode` on the notice `key`.
TMyForm* createEditor(EditorMode mode, const QString& key);

} // namespace noticelist
