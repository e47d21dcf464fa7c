#pragma once
// Texts with a cursor mark for the text store's tests. In a marked text "|" is the cursor,
// "\r\n" a hard return, "\n" a soft return, "\xFF" a line break mark, and "{c*N}" stands for N
// copies of the character c (so "{a*78}" is a full line of a's).

#include "door/text/text_store.h"

#include <string>
#include <string_view>

struct Editor {
    TextStore text;
    EditCursor cursor;
};

// Expands the "{c*N}" runs.
std::string expand(std::string_view pattern);
// A store holding the marked text exactly as written (the table rebuilt from it) with the cursor
// at the mark, or at the start without one; window at the top.
Editor make_editor(std::string_view marked, int max_lines = max_text_lines);
// The text with "|" where the cursor stands.
std::string marked_text(const Editor& editor);
// Applies one key as the main loop would: '\b' Backspace, '\r' Enter, '\n' Ctrl-J, '\x19' Ctrl-Y,
// '\x7f' Del, '\x03' Ctrl-C, '\x14' Ctrl-T, '\x16' insert/overwrite toggle, any other byte typed.
EditResult press(Editor& editor, char key);
// Presses every key in turn, checking the invariants after each; the result of the last one.
EditResult press_keys(Editor& editor, std::string_view keys);
