/*
 * Moves a selection through a list shown a page at a time and returns what the screen must draw
 * afterwards. start_view makes the view, with count at least 1, and fit_view adapts it to another
 * screen length; after each move first <= selected <= last. A move that leaves the page sets the
 * new window through show_from, except next_tagline, which works from the window's end.
 */
#include "door/commands/tagline_view.h"

#include <algorithm>
#include <cstdint>

namespace {

// The last shown for a first shown: a page on, but not beyond the last tagline.
void show_from(TaglineView& view, int first)
{
    view.first = std::clamp(first, 0, view.count - 1);
    view.last = std::min(view.first + view.page - 1, view.count - 1);
}

ViewChange select(TaglineView& view, int index)
{
    if (index == view.selected)
        return ViewChange::none;
    view.selected = index;
    return ViewChange::select;
}

} // namespace

TaglineView start_view(int count, int screen_rows)
{
    TaglineView view;
    // An empty list counts as one tagline, because the clamp in show_from needs an upper bound of
    // at least 0.
    view.count = std::max(count, 1);
    fit_view(view, screen_rows);
    return view;
}

void fit_view(TaglineView& view, int screen_rows)
{
    view.page = std::max(screen_rows - 2, 1);
    show_from(view, view.first);
    // A shorter page can lose the selection: with first 0 and selected 20, 12 rows give page 10
    // and last 9, so the page restarts at 20.
    if (view.selected > view.last)
        show_from(view, view.selected);
}

ViewChange previous_tagline(TaglineView& view)
{
    if (view.selected == 0)
        return ViewChange::bell;
    if (view.selected != view.first) {
        --view.selected;
        return ViewChange::select;
    }
    --view.selected;
    show_from(view, view.first - view.page);
    return ViewChange::redraw;
}

ViewChange next_tagline(TaglineView& view)
{
    if (view.selected == view.count - 1)
        return ViewChange::bell;
    if (view.selected != view.last) {
        ++view.selected;
        return ViewChange::select;
    }
    ++view.selected;
    // Working from the end keeps the last page full: with 50 taglines and a page of 23, leaving
    // 23-45 shows 27-49, where page_down would show 46-49.
    view.last = std::min(view.last + view.page, view.count - 1);
    view.first = std::max(view.last - (view.page - 1), 0);
    return ViewChange::redraw;
}

ViewChange page_up(TaglineView& view)
{
    if (view.selected == 0)
        return ViewChange::bell;
    if (view.first == 0) {
        view.selected = 0;
        return ViewChange::select;
    }
    show_from(view, view.first - view.page);
    view.selected = std::max(view.selected - view.page, view.first);
    return ViewChange::redraw;
}

ViewChange page_down(TaglineView& view)
{
    if (view.selected == view.count - 1)
        return ViewChange::bell;
    if (view.last == view.count - 1) {
        view.selected = view.last;
        return ViewChange::select;
    }
    show_from(view, view.first + view.page);
    view.selected = std::min(view.selected + view.page, view.last);
    return ViewChange::redraw;
}

ViewChange first_on_screen(TaglineView& view) { return select(view, view.first); }

ViewChange last_on_screen(TaglineView& view) { return select(view, view.last); }

ViewChange random_tagline(TaglineView& view, int draw)
{
    // A draw of 32767 gives count itself, which the next line lowers to the last index.
    const auto scaled = static_cast<int32_t>(view.count) * std::clamp(draw, 0, 32767) / 32767;
    const int index = std::min(static_cast<int>(scaled), view.count - 1);
    view.selected = index;
    if (index < view.first || index > view.last) {
        show_from(view, index);
        return ViewChange::redraw;
    }
    return ViewChange::select;
}
