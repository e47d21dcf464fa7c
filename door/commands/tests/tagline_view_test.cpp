// Moving through the tagline list: which tagline is selected, which are shown, and what the
// screen must draw. A screen of 25 rows shows 23 taglines at a time.
#include "door/commands/tagline_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The last index shown is not part of the state before a move, because view_at derives it from the
// other fields.
struct MoveCase {
    const char* name;
    int count;
    int selected, first; // before
    std::function<ViewChange(TaglineView&)> move;
    ViewChange change;
    int selected_after, first_after, last_after;
};

TaglineView view_at(int count, int selected, int first)
{
    TaglineView view = start_view(count, 25);
    view.first = first;
    // Both indices are inclusive, hence the - 1. Near the end the page is short: first 46 of 50
    // would give 46 + 23 - 1 = 68, which is capped at 49.
    view.last = std::min(first + view.page - 1, count - 1);
    view.selected = selected;
    return view;
}

// The draw is scaled by count * draw / 32767 and capped at the last index: of 50 taglines, 3000
// gives 4, while 32767 gives 50, which becomes 49.
ViewChange pick(TaglineView& view, int draw) { return random_tagline(view, draw); }

ViewChange refit(TaglineView& view, int screen_rows)
{
    fit_view(view, screen_rows);
    // The result is fixed here, so the cases that use it check the positions alone and not the
    // change.
    return ViewChange::redraw;
}

TEST(TaglineView, MovesPagesAndEnds)
{
    using V = ViewChange;
    // A single step off the page scrolls by up to a page but keeps the page full: next from 45
    // would start at 46, but stops at 50 - 23 = 27. Page down and random may leave a short page,
    // such as 46 to 49.
    const MoveCase cases[] = {
        {"previous at 0 rings", 50, 0, 0, previous_tagline, V::bell, 0, 0, 22},
        {"previous on the page", 50, 5, 0, previous_tagline, V::select, 4, 0, 22},
        {"previous scrolls a page back", 50, 23, 23, previous_tagline, V::redraw, 22, 0, 22},
        {"previous scrolls to 0 at most", 50, 30, 30, previous_tagline, V::redraw, 29, 7, 29},
        {"next at the last rings", 50, 49, 27, next_tagline, V::bell, 49, 27, 49},
        {"next on the page", 50, 3, 0, next_tagline, V::select, 4, 0, 22},
        {"next scrolls a page on", 50, 22, 0, next_tagline, V::redraw, 23, 23, 45},
        {"next scrolls to the end at most", 50, 45, 23, next_tagline, V::redraw, 46, 27, 49},
        {"page up at 0 rings", 50, 0, 0, page_up, V::bell, 0, 0, 22},
        {"page up on the first page", 50, 9, 0, page_up, V::select, 0, 0, 22},
        {"page up", 50, 30, 23, page_up, V::redraw, 7, 0, 22},
        {"page down at the last rings", 50, 49, 46, page_down, V::bell, 49, 46, 49},
        {"page down on the last page", 50, 30, 27, page_down, V::select, 49, 27, 49},
        {"page down", 50, 5, 0, page_down, V::redraw, 28, 23, 45},
        {"page down onto a short page", 50, 30, 23, page_down, V::redraw, 49, 46, 49},
        {"home", 50, 30, 23, first_on_screen, V::select, 23, 23, 45},
        {"home when there", 50, 23, 23, first_on_screen, V::none, 23, 23, 45},
        {"end", 50, 30, 23, last_on_screen, V::select, 45, 23, 45},
        {"end on a short list", 5, 0, 0, last_on_screen, V::select, 4, 0, 4},
        {"random on the page", 50, 0, 0, [](TaglineView& v) { return pick(v, 3000); }, V::select, 4, 0, 22},
        {"random off the page", 50, 0, 0, [](TaglineView& v) { return pick(v, 26214); }, V::redraw, 40, 40, 49},
        {"random at most the last", 50, 0, 0, [](TaglineView& v) { return pick(v, 32767); }, V::redraw, 49, 49, 49},
        {"random of one", 1, 0, 0, [](TaglineView& v) { return pick(v, 32767); }, V::select, 0, 0, 0},
        // A screen of another length: 38 taglines to a page on 40 rows, 10 on 12.
        {"a longer screen from the first shown", 100, 30, 23, [](TaglineView& v) { return refit(v, 40); },
         V::redraw, 30, 23, 60},
        {"a shorter screen keeps the selection shown", 100, 40, 23,
         [](TaglineView& v) { return refit(v, 12); }, V::redraw, 40, 40, 49},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        TaglineView view = view_at(c.count, c.selected, c.first);
        EXPECT_EQ(c.move(view), c.change);
        EXPECT_EQ(view.selected, c.selected_after);
        EXPECT_EQ(view.first, c.first_after);
        EXPECT_EQ(view.last, c.last_after);
        // Whatever the move, the selection must stay within the page, or no row could show the
        // highlight.
        EXPECT_GE(view.selected, view.first);
        EXPECT_LE(view.selected, view.last);
    }
}

TEST(TaglineView, StartsOnTheFirstPage)
{
    const TaglineView many = start_view(100, 25);
    EXPECT_EQ(many.page, 23);
    EXPECT_EQ(many.last, 22);
    // Index 0 is on row 2, below the title. The title and the key line are the two rows by which a
    // page is shorter than the screen, so 24 rows show 22 taglines, 0 to 21.
    EXPECT_EQ(many.selected_row(), 2);
    EXPECT_EQ(start_view(3, 25).last, 2);
    EXPECT_EQ(start_view(30, 24).last, 21);
}

} // namespace
