/*
 * Moves the page start in steps of five and switches the two buttons at the ends.
 */
#include "shell/page_cursor.h"

#include <algorithm>

int PageCursor::shownCount() const { return std::clamp(count_ - pageStart_, 0, PageSize); }

void PageCursor::next()
{
    if (pageStart_ < count_)
        pageStart_ += PageSize;
    // With 7 entries, the first press reaches 5, and 7 < 10 disables Next.
    if (count_ < pageStart_ + PageSize)
        nextEnabled_ = false;
    backEnabled_ = true;
}

void PageCursor::back()
{
    if (pageStart_ > PageSize - 1)
        pageStart_ -= PageSize;
    if (pageStart_ < PageSize - 1)
        backEnabled_ = false;
    nextEnabled_ = true;
}
