// The figures of the score statistics as text: average score and pass rate with two decimals.
#pragma once

#include <QString>

#include <cstdint>

// The exact binary value of value rounded to two decimals, ties away from zero ("75.13" for
// 75.125, where printf gives "75.12").
QString roundedTwoDecimals(double value);

// scoreSum / sat in double, two decimals; "0.00" when nobody sat.
QString averageText(std::int64_t scoreSum, int sat);

// passed / sat x 100 in double, two decimals and "%"; "0.00%" when nobody sat.
QString passRateText(int passed, int sat);
