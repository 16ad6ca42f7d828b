// Date pickers that show their date in Chinese, long form ("2024年5月1日星期三").
#pragma once

#include <initializer_list>

class QDateEdit;

namespace platform {

// Gives each picker the Chinese locale and shows its date in that locale's long date format.
void showChineseLongDates(std::initializer_list<QDateEdit*> pickers);

} // namespace platform
