#pragma once
// What a change of the caller's window draws again: the screen open at that moment, for the rows
// the screen has now. The editing screen is the one at the bottom, drawn again with its prompt
// line as it stood (a menu, a prompt, a message, typed input) and the cursor where it was. A
// command that shows a screen of its own while it waits for keys (the quote window, the spell
// check, the tagline screen, a help page, the preview) holds a ScreenRedraw for as long as that
// screen is open; the innermost one draws.

#include "door/context/door_context.h"

#include <functional>

enum class PromptLine {
    redrawn, // the screen's drawing covers row 2 as well
    kept,    // row 2 holds the editing screen's prompt line: it comes back as it stood
};

class ScreenRedraw {
public:
    ScreenRedraw(DoorContext& door, std::function<void()> redraw,
                 PromptLine prompt_line = PromptLine::redrawn);
    ~ScreenRedraw();
    ScreenRedraw(const ScreenRedraw&) = delete;
    ScreenRedraw& operator=(const ScreenRedraw&) = delete;

private:
    DoorContext& door_;
};

// Draws the screen open now, then puts back the attribute in force (and, where the screen keeps
// the prompt line, row 2 and the cursor on it).
void redraw_open_screen(DoorContext& door);

// A full screen drawn by draw, shown until a key comes (help pages, the code chart, the message
// information): the key, no key when the run has ended. A window change meanwhile draws it again.
Key show_until_key(DoorContext& door, const std::function<void()>& draw);
