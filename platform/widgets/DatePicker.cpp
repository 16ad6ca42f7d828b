// The Chinese long-date form of date pickers.
#include "platform/widgets/DatePicker.h"

#include <QDateEdit>
#include <QLocale>

namespace platform {

void showChineseLongDates(std::initializer_list<QDateEdit*> pickers)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    for (QDateEdit* picker : pickers) {
        picker->setLocale(chinese);
        picker->setDisplayFormat(chinese.dateFormat(QLocale::LongFormat));
    }
}

} // namespace platform
