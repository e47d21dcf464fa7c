#pragma once
// Which taglines the tagline screen shows and which one is selected. The list fills rows 2 to
// screen_rows - 1, so a page holds screen_rows - 2 taglines; the selected one stands on row
// selected - first + 2. Each move says what the screen must do to show its result.

enum class ViewChange {
    none,   // nothing to draw
    bell,   // a move past either end of the list
    select, // the old selection is drawn plain again and the new one highlighted
    redraw, // the page changed: the list is drawn again and the selection highlighted
};

struct TaglineView {
    int count = 0;    // taglines in the list, at least 1
    int page = 1;     // taglines shown at a time (screen_rows - 2)
    int selected = 0;
    int first = 0;    // first and last tagline shown
    int last = 0;

    int selected_row() const { return selected - first + 2; }
};

// Tagline 0 selected on the first page.
TaglineView start_view(int count, int screen_rows);
// The same selection on a screen of another length: the page from the first tagline shown, or
// from the selected one when that no longer fits on it.
void fit_view(TaglineView& view, int screen_rows);

ViewChange previous_tagline(TaglineView& view);   // Up, Left
ViewChange next_tagline(TaglineView& view);       // Down, Right
ViewChange page_up(TaglineView& view);            // PgUp, Ctrl-Z
ViewChange page_down(TaglineView& view);          // PgDn, Ctrl-X
ViewChange first_on_screen(TaglineView& view);    // Home, Ctrl-N
ViewChange last_on_screen(TaglineView& view);     // End, Ctrl-E
// Selects tagline count * draw / 32767 (at most the last) for a draw of 0-32767; when it is not
// shown, it becomes the first shown.
ViewChange random_tagline(TaglineView& view, int draw);
