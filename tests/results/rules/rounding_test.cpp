// Average and pass rate of the statistics: the double's exact value rounded half away from zero.
#include "results/rules/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct RateCase {
    int passed;
    int sat;
    const char* text;
};

// gtest calls this to print a failing parameter, so a failure names the counts instead of dumping
// the struct's bytes.
void PrintTo(const RateCase& rate, std::ostream* out)
{
    *out << rate.passed << " of " << rate.sat;
}

class PassRates : public testing::TestWithParam<RateCase> {};

TEST_P(PassRates, TwoDecimalsAndPercent)
{
    EXPECT_EQ(passRateText(GetParam().passed, GetParam().sat), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Table, PassRates,
                         testing::Values(RateCase{2, 3, "66.67%"},
                                         RateCase{1, 32, "3.13%"},    // 3.125, printf 3.12
                                         RateCase{23, 160, "14.37%"}, // the double lies below
                                         RateCase{3, 3, "100.00%"}, RateCase{0, 5, "0.00%"},
                                         RateCase{0, 0, "0.00%"}));

struct AverageCase {
    std::int64_t sum;
    int sat;
    const char* text;
};

void PrintTo(const AverageCase& average, std::ostream* out)
{
    *out << average.sum << " / " << average.sat;
}

class Averages : public testing::TestWithParam<AverageCase> {};

TEST_P(Averages, TwoDecimals)
{
    EXPECT_EQ(averageText(GetParam().sum, GetParam().sat), QString::fromUtf8(GetParam().text));
}

// Averages use the same rounding: 601 / 8 is exactly 75.125 and shows 75.13, while 2899 / 40 has a
// double under 72.475 and shows 72.47. A count of zero gives 0.00 even when the sum is not zero.
INSTANTIATE_TEST_SUITE_P(Table, Averages,
                         testing::Values(AverageCase{70 + 75, 2, "72.50"},
                                         AverageCase{601, 8, "75.13"},   // printf 75.12
                                         AverageCase{2899, 40, "72.47"}, // the double lies below
                                         AverageCase{5, 8, "0.63"}, AverageCase{200, 3, "66.67"},
                                         AverageCase{0, 4, "0.00"}, AverageCase{0, 0, "0.00"},
                                         AverageCase{120, 0, "0.00"}));

struct ValueCase {
    double value;
    const char* text;
};

void PrintTo(const ValueCase& value, std::ostream* out)
{
    *out << value.text;
}

class ExactValues : public testing::TestWithParam<ValueCase> {};

TEST_P(ExactValues, RoundHalfAwayFromZero)
{
    EXPECT_EQ(roundedTwoDecimals(GetParam().value), QString::fromUtf8(GetParam().text));
}

// The stored binary value is rounded, not the decimal literal: 1.005 and 2.675 are stored slightly
// below and round down, while 0.005 is stored slightly above and rounds up. Negative zero and tiny
// negatives show 0.00 with no minus sign, and large values keep every integer digit.
INSTANTIATE_TEST_SUITE_P(Table, ExactValues,
                         testing::Values(ValueCase{0.0, "0.00"}, ValueCase{-0.0, "0.00"},
                                         ValueCase{0.125, "0.13"}, ValueCase{-75.125, "-75.13"},
                                         ValueCase{0.005, "0.01"}, // just above
                                         ValueCase{1.005, "1.00"},
                                         ValueCase{2.675, "2.67"}, // just below
                                         ValueCase{99.995, "100.00"}, ValueCase{9.995, "9.99"},
                                         ValueCase{1e-300, "0.00"}, ValueCase{-0.004, "0.00"},
                                         ValueCase{123456789.125, "123456789.13"},
                                         ValueCase{1152921504606846976.0, "1152921504606846976.00"},
                                         ValueCase{1e20, "100000000000000000000.00"}));

// glibc prints a double's exact decimal expansion when given enough digits; rounding that text
// half up by hand is an independent reference.
std::string referenceRounding(double value)
{
    // 512 bytes hold a three-digit integer part, the point and 400 decimals, enough for the values
    // from 0 to 100 that the loop below feeds.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.400f", value);
    std::string exact = buffer;
    const std::size_t point = exact.find('.');
    // kept holds the integer digits and the first two decimals with the point removed, so a carry
    // can run from the decimals into the integer part as on plain digits.
    std::string kept = exact.substr(0, point) + exact.substr(point + 1, 2);
    // Because the expansion is exact, the third decimal alone decides half up. Example: 0.125
    // gives kept "012" and third digit 5, so it becomes "013" and returns 0.13.
    if (exact[point + 3] >= '5') {
        std::size_t i = kept.size();
        // Nines turn to zeros while the carry moves left. When every digit was a nine, a leading 1
        // is added: "9999" becomes "10000", which returns 100.00.
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    // The point goes back before the last two digits.
    return kept.substr(0, kept.size() - 2) + "." + kept.substr(kept.size() - 2);
}

// For each count sat from 1 to 200, every pass count from 0 to sat is checked, and so are sums in
// steps of 7 up to an average of 100. The reference rounds the same double passed / sat * 100 or
// sum / sat.
TEST(ExactValues, AgreeWithTheExactExpansionForEveryCount)
{
    for (int sat = 1; sat <= 200; ++sat) {
        for (int passed = 0; passed <= sat; ++passed) {
            const double rate = double(passed) / sat * 100;
            // ASSERT stops at the first mismatch, so one wrong rounding rule does not flood the
            // output with thousands of failures.
            ASSERT_EQ(passRateText(passed, sat).toStdString(), referenceRounding(rate) + "%")
                << passed << " of " << sat;
        }
        for (std::int64_t sum = 0; sum <= 100 * sat; sum += 7) {
            ASSERT_EQ(averageText(sum, sat).toStdString(), referenceRounding(double(sum) / sat))
                << sum << " / " << sat;
        }
    }
}

} // namespace
