#pragma once
// The quote window (Ctrl-U, and Q of the file command menu): the caller copies lines of the
// message being answered into the text, one line per Enter. It takes over the whole screen:
//   1                 title
//   2                 bar, "Message Text"
//   3 .. 7            up to five text lines around the insertion point; a blinking ">" marks the
//                     line the next quoted line goes in front of
//   8                 bar, "Quote Text"
//   9 .. rows - 1     the quote source, with "->" at the selected line
//   rows              the window's keys
// Enter quotes the selected line and moves the selection on, so repeated Enter quotes consecutive
// lines; Up, Down, PgUp (Ctrl-Z) and PgDn (Ctrl-X) move the selection, Ctrl-R redraws, H shows the
// window's help and Q leaves. ESC does nothing here.
//
// The source is read afresh at each opening and released on leaving; the quoted lines stay in the
// text.

#include "door/context/door_context.h"
#include "door/editor/editor_commands.h"

QuoteResult quote_window(DoorContext& door);
