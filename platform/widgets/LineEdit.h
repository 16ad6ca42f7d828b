// Line edits that take digits only, typed or pasted, as a numeric edit box does.
#pragma once

class QLineEdit;

namespace platform {

// Lets box take only digits, at most maxDigits of them when maxDigits is above 0. A typed key or
// a paste that would leave anything else is refused whole; text the program sets is kept as is.
void allowDigitsOnly(QLineEdit* box, int maxDigits = 0);

} // namespace platform
