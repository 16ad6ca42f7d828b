// The notice lists' shared pieces.
#include "study/NoticeList.h"

#include "platform/core/Clock.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/MessageBox.h"
#include "shared/rules/Lookup.h"
#include "study/EditGongGaoM.h"

#include <QDateEdit>
#include <QSignalBlocker>

namespace noticelist {

QStringList cells(db::Connection* connection, const db::Query& row)
{
    return {row.text(QStringLiteral("标题")),
            GetPersonName(connection, row.text(QStringLiteral("发布人"))),
            row.text(QStringLiteral("起始时间")), row.text(QStringLiteral("结束时间")),
            row.text(QStringLiteral("发布状态"))};
}

void setToday(QDateEdit* start, QDateEdit* end)
{
    for (QDateEdit* picker : {start, end}) {
        // Blocking the picker's signals keeps dateChanged handlers, such as the manager's
        // CheckDateRange on DateTimePicker2, from running while both pickers are reset. The
        // blocker lifts at the end of each pass of the loop.
        const QSignalBlocker blocker(picker);
        picker->setDate(platform::today());
    }
}

QString dateText(const QDateEdit* picker)
{
    // The pattern pads month and day to two digits, so the text always has the same length and
    // order.
    return picker->date().toString(QStringLiteral("yyyy-MM-dd"));
}

bool rangeInOrder(TMyForm& form, const QDateEdit* start, const QDateEdit* end)
{
    // Equal dates count as in order, so a range of a single day passes.
    if (start->date() <= end->date())
        return true;
    form.systemMessage(QStringLiteral("开始时间不能大于结束时间，请再次输入！"),
                       platform::MB_OK | platform::MB_ICONERROR);
    return false;
}

TMyForm* createEditor(EditorMode mode, const QString& key)
{
    // The editor is created without a parent and is not shown here, so the caller decides its
    // parent, its lifetime and how it is opened.
    auto* editor = new TEditGonggao;
    editor->EditorMode = mode;
    editor->NoticeId = key;
    return editor;
}

} // namespace noticelist
