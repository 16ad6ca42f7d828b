// Rounding of a double's exact value: the double is m x 2^e with an integer m of at most 53 bits,
// so hundredths and the remainder against one half are computed exactly in integers.
#include "results/rules/Rounding.h"

#include <cmath>
#include <limits>

namespace {

QString twoDecimals(bool negative, unsigned __int128 hundredths)
{
    const auto whole = hundredths / 100;
    const auto fraction = unsigned(hundredths % 100);
    QString digits;
    auto rest = whole;
    do {
        digits.prepend(QChar(u'0' + unsigned(rest % 10)));
        rest /= 10;
    } while (rest != 0);
    const QString sign = negative && hundredths != 0 ? QStringLiteral("-") : QString();
    return sign + digits + QLatin1Char('.') + QLatin1Char(char('0' + fraction / 10)) +
           QLatin1Char(char('0' + fraction % 10));
}

} // namespace

QString roundedTwoDecimals(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const bool negative = std::signbit(value);
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    // |value| = mantissa x 2^shift exactly.
    const auto mantissa = std::uint64_t(std::ldexp(fraction, 53));
    const int shift = exponent - 53;
    using Wide = unsigned __int128;
    const Wide scaled = Wide(mantissa) * 100; // below 2^60
    if (shift >= 0) {
        // An integer; beyond 2^67 the text would need more than 128 bits.
        if (shift > 60)
            return QString::number(value, 'f', 2);
        return twoDecimals(negative, scaled << shift);
    }
    const int right = -shift;
    if (right > 61) // below one two-hundredth: rounds to zero
        return twoDecimals(negative, 0);
    Wide hundredths = scaled >> right;
    const Wide remainder = scaled - (hundredths << right);
    if (remainder >= (Wide(1) << (right - 1)))
        ++hundredths;
    return twoDecimals(negative, hundredths);
}

QString averageText(std::int64_t scoreSum, int sat)
{
    if (sat <= 0)
        return QStringLiteral("0.00");
    const double average = double(scoreSum) / sat;
    return roundedTwoDecimals(average);
}

QString passRateText(int passed, int sat)
{
    if (sat <= 0)
        return QStringLiteral("0.00%");
    const double rate = double(passed) / sat * 100;
    return roundedTwoDecimals(rate) + QLatin1Char('%');
}
