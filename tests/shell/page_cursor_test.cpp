/*
 * Walks a PageCursor through a string of presses and compares the description of every page with
 * the expected list, so that a failure shows at which step the walk went wrong.
 */
#include "shell/page_cursor.h"

#include "support/param_name.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A walk of presses ('n' next, 'b' back) and the page after each: "start/shown/next/back".
struct PagingCase {
    const char* name;
    int count;
    const char* presses;
    // One entry longer than presses, because the first describes the page before any press.
    std::vector<std::string> pages;
};

std::string describe(const PageCursor& c)
{
    return std::to_string(c.pageStart()) + '/' + std::to_string(c.shownCount()) + '/' + (c.nextEnabled() ? "N" : "-") +
           (c.backEnabled() ? "B" : "-");
}

class PageCursorTest : public ::testing::TestWithParam<PagingCase> {};

TEST_P(PageCursorTest, PagesFiveAtATime)
{
    PageCursor cursor(GetParam().count);
    std::vector<std::string> pages{describe(cursor)};
    for (const char* p = GetParam().presses; *p; ++p) {
        if (*p == 'n')
            cursor.next();
        else
            cursor.back();
        pages.push_back(describe(cursor));
    }
    EXPECT_EQ(pages, GetParam().pages);
}

// The first page offers Next even with 3 topics or none; a later page does so only when it shows a
// full five. With 10 topics, 5/5 still has Next and leads to 10/0, where it ends. With none, Next
// leaves the start at 0 but turns Back on, so Back cannot be derived from the start alone.
INSTANTIATE_TEST_SUITE_P(
    Walks, PageCursorTest,
    ::testing::Values(PagingCase{"Twelve", 12, "nnbb", {"0/5/N-", "5/5/NB", "10/2/-B", "5/5/NB", "0/5/N-"}},
                      PagingCase{"Seven", 7, "nb", {"0/5/N-", "5/2/-B", "0/5/N-"}},
                      PagingCase{"TenEndsOnAnEmptyPage", 10, "nnb", {"0/5/N-", "5/5/NB", "10/0/-B", "5/5/NB"}},
                      PagingCase{"FiveShowsAnEmptySecondPage", 5, "n", {"0/5/N-", "5/0/-B"}},
                      PagingCase{"ThreeShowsAnEmptySecondPage", 3, "nb", {"0/3/N-", "5/0/-B", "0/3/N-"}},
                      PagingCase{"NoneAtAll", 0, "n", {"0/0/N-", "0/0/-B"}},
                      PagingCase{"BackOnTheFirstPageStays", 12, "b", {"0/5/N-", "0/5/N-"}}),
    ParamName());

}  // namespace
