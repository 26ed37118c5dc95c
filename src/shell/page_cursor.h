#pragma once
// Paging through a list five entries at a time, as the glossary and the quest chooser do. "Next"
// starts enabled whatever the count, and is disabled only after a press that reaches the last
// page; so when the entries end exactly at the end of a page, one more press shows an empty page.
class PageCursor {
public:
    static constexpr int PageSize = 5;

    explicit PageCursor(int count) : count_(count) {}

    int pageStart() const { return pageStart_; }
    // The number of entries on the current page (0 to 5); entry j is pageStart() + j.
    int shownCount() const;
    bool nextEnabled() const { return nextEnabled_; }
    bool backEnabled() const { return backEnabled_; }

    void next();
    void back();

private:
    int count_;
    int pageStart_ = 0;
    bool nextEnabled_ = true;
    bool backEnabled_ = false;
};
