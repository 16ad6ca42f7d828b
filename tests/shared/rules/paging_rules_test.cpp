// The paging rules without a window, case by case for rows per page 0, 1 and 10 and results of
// 0, 9, 10 and 11 rows: the page label, the page each button leads to, which buttons are on and
// what a typed page number does.
#include "shared/rules/PageArithmetic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using paging::GoTo;

// The expected enable state of the buttons that lead to an earlier page and of those that lead to
// a later one.
struct Buttons {
    bool backward;
    bool forward;
};

struct PagingCase {
    int pageRows;
    int total;
    int lastPage;           // the page index of the last page (0 without rows)
    const char* firstLabel; // on the first page; the empty label without rows
    const char* lastLabel;
    // For example, 11 rows at 10 per page leave 1 row on the last page, and 10 rows leave 10, not
    // 0.
    int rowsOnLastPage;
    Buttons onFirstPage;
    Buttons onLastPage;
};

void PrintTo(const PagingCase& paging, std::ostream* out)
{
    *out << paging.pageRows << " per page, " << paging.total << " rows";
}

// Names the instance after its setting and total, for example rows10_total11.
std::string caseName(const ::testing::TestParamInfo<PagingCase>& info)
{
    return "rows" + std::to_string(info.param.pageRows) + "_total" +
           std::to_string(info.param.total);
}

// The label shown when there are no rows, with zero for every number.
const char* const kEmpty = "共0条 每页0条  共0页  第0页";

// A setting below 1 pages as 1: rows per page 0 and 1 page alike.
const std::vector<PagingCase> kCases = {
    {0, 0, 0, kEmpty, kEmpty, 0, {false, false}, {false, false}},
    {0,
     9,
     8,
     "共9条 每页1条  共9页  第1页",
     "共9条 每页1条  共9页  第9页",
     1,
     {false, true},
     {true, false}},
    {0,
     10,
     9,
     "共10条 每页1条  共10页  第1页",
     "共10条 每页1条  共10页  第10页",
     1,
     {false, true},
     {true, false}},
    {0,
     11,
     10,
     "共11条 每页1条  共11页  第1页",
     "共11条 每页1条  共11页  第11页",
     1,
     {false, true},
     {true, false}},
    {1, 0, 0, kEmpty, kEmpty, 0, {false, false}, {false, false}},
    {1,
     9,
     8,
     "共9条 每页1条  共9页  第1页",
     "共9条 每页1条  共9页  第9页",
     1,
     {false, true},
     {true, false}},
    {1,
     10,
     9,
     "共10条 每页1条  共10页  第1页",
     "共10条 每页1条  共10页  第10页",
     1,
     {false, true},
     {true, false}},
    {1,
     11,
     10,
     "共11条 每页1条  共11页  第1页",
     "共11条 每页1条  共11页  第11页",
     1,
     {false, true},
     {true, false}},
    {10, 0, 0, kEmpty, kEmpty, 0, {false, false}, {false, false}},
    // One page that is not full, and one that is exactly full: no button is on.
    {10,
     9,
     0,
     "共9条 每页10条  共1页  第1页",
     "共9条 每页10条  共1页  第1页",
     9,
     {false, false},
     {false, false}},
    {10,
     10,
     0,
     "共10条 每页10条  共1页  第1页",
     "共10条 每页10条  共1页  第1页",
     10,
     {false, false},
     {false, false}},
    {10,
     11,
     1,
     "共11条 每页10条  共2页  第1页",
     "共11条 每页10条  共2页  第2页",
     1,
     {false, true},
     {true, false}},
};

class PagingRules : public ::testing::TestWithParam<PagingCase> {};

// The empty label is used for zero rows; otherwise pageLabel takes a zero-based index and shows it
// from one, so index 8 of 9 rows at one per page reads 第9页.
QString label(const PagingCase& paging, int pageIndex)
{
    return paging.total == 0 ? paging::emptyPageLabel()
                             : paging::pageLabel(paging.total, paging.pageRows, pageIndex);
}

// pageCount is 0 without rows and otherwise lastPage + 1; for example 11 rows at 10 per page give
// 2 pages.
TEST_P(PagingRules, LabelShowsTotalRowsPerPagePagesAndThePage)
{
    const PagingCase& paging = GetParam();
    EXPECT_EQ(paging::pageCount(paging.total, paging.pageRows),
              paging.total == 0 ? 0 : paging.lastPage + 1);
    EXPECT_EQ(label(paging, 0), QString::fromUtf8(paging.firstLabel));
    EXPECT_EQ(label(paging, paging.lastPage), QString::fromUtf8(paging.lastLabel));
}

// Every move stays inside the result: next from the only page stays on page 0, previous from page
// 0 stays there, and keeping a page beyond the end falls back to the last page. rowsOnPage past
// the last page is 0.
TEST_P(PagingRules, EachMoveStaysWithinTheResult)
{
    const PagingCase& paging = GetParam();
    const int last = paging.lastPage;
    const auto after = [&](int move, int from) {
        return paging::pageAfterMove(move, from, paging.total, paging.pageRows);
    };
    EXPECT_EQ(after(paging::FirstPage, last), 0);
    EXPECT_EQ(after(paging::LastPage, 0), last);
    EXPECT_EQ(after(paging::NextPage, 0), std::min(1, last));
    EXPECT_EQ(after(paging::NextPage, last), last);
    EXPECT_EQ(after(paging::PreviousPage, last), std::max(0, last - 1));
    EXPECT_EQ(after(paging::PreviousPage, 0), 0);
    EXPECT_EQ(after(paging::KeepPage, last), last);
    EXPECT_EQ(after(paging::KeepPage, last + 1), last) << "a page beyond a shorter result";
    EXPECT_EQ(paging::rowsOnPage(last, paging.total, paging.pageRows), paging.rowsOnLastPage);
    EXPECT_EQ(paging::rowsOnPage(last + 1, paging.total, paging.pageRows), 0);
}

// Compares the button states on the first and on the last page with the table. A single page, full
// or not, enables neither side.
TEST_P(PagingRules, BackwardButtonsNeedAnEarlierPageForwardButtonsALaterOne)
{
    const PagingCase& paging = GetParam();
    const auto first = paging::pageButtonStates(0, paging.total, paging.pageRows);
    EXPECT_EQ(first.backward, paging.onFirstPage.backward);
    EXPECT_EQ(first.forward, paging.onFirstPage.forward);
    const auto last = paging::pageButtonStates(paging.lastPage, paging.total, paging.pageRows);
    EXPECT_EQ(last.backward, paging.onLastPage.backward);
    EXPECT_EQ(last.forward, paging.onLastPage.forward);
}

// Typed page numbers count from one and may carry a trailing space. Blank text does nothing, while
// 0, non-numeric text and one past the last page are refused. With no rows there are 0 pages, so
// "1" is one past the end and is refused.
TEST_P(PagingRules, GoToAcceptsOnlyTheNumberOfAnExistingPage)
{
    const PagingCase& paging = GetParam();
    const auto goTo = [&](const QString& typed) {
        return paging::goToPage(typed, paging.total, paging.pageRows);
    };
    const int pages = paging.total == 0 ? 0 : paging.lastPage + 1;
    EXPECT_EQ(goTo(QString()).outcome, GoTo::Nothing);
    EXPECT_EQ(goTo(QStringLiteral("  ")).outcome, GoTo::Nothing);
    EXPECT_EQ(goTo(QStringLiteral("0")).outcome, GoTo::Refused);
    EXPECT_EQ(goTo(QStringLiteral("x")).outcome, GoTo::Refused);
    EXPECT_EQ(goTo(QString::number(pages + 1)).outcome, GoTo::Refused);
    if (pages > 0) {
        const GoTo first = goTo(QStringLiteral("1"));
        EXPECT_EQ(first.outcome, GoTo::Accepted);
        EXPECT_EQ(first.pageIndex, 0);
        const GoTo last = goTo(QString::number(pages) + QStringLiteral(" "));
        EXPECT_EQ(last.outcome, GoTo::Accepted);
        EXPECT_EQ(last.pageIndex, paging.lastPage);
    } else {
        EXPECT_EQ(goTo(QStringLiteral("1")).outcome, GoTo::Refused) << "no page to go to";
    }
}

// caseName gives each instance a readable name in place of its index.
INSTANTIATE_TEST_SUITE_P(, PagingRules, ::testing::ValuesIn(kCases), caseName);

} // namespace
