#pragma once
// A remote caller's character set, found out at the start of a run: the caller's terminal is
// sent one character in UTF-8 (three bytes, each a printable glyph in CP437 and in Latin-1) and
// asked where its cursor stands. A UTF-8 terminal moved one column, a CP437 one (or a BBS that
// shows the door's bytes as CP437 to a UTF-8 caller) moved three. The line is wiped again.

#include "kit/kit.h"

#include <optional>

// How long the caller's terminal has to answer: a terminal that never does (an ANSI.SYS-era one)
// holds the start of the run no longer than this.
constexpr int charset_answer_wait_ms = 250;

// Sends the question and waits for the answer, and sets the caller's character set: the one found,
// else without_answer. Whatever else the caller sends meanwhile is typing and is kept, in order,
// for the door, read in that character set. An answer that comes too late (a slow line) is no
// key; it still sets the character set, and when that changes, the caller's whole screen is sent
// again from the model. Returns what was found in time; none without an answer (or when the
// caller left).
std::optional<CallerCharset> kit_probe_charset(Kit& kit, CallerCharset without_answer);

// The key decoder took the late answer, with its column.
void kit_take_late_charset_answer(Kit& kit, int column);

// kit_init's part for a remote caller: door_control.charset_choice as given, or found out: the
// probe; without an answer, a UTF-8 character set that the BBS set for a door on standard I/O
// (LC_ALL or LC_CTYPE: LANG is the whole system's, UTF-8 on most, whatever the caller has); else
// CP437.
void kit_settle_charset(Kit& kit, bool standard_io);

// Whether LC_ALL, else LC_CTYPE, names a UTF-8 locale.
bool character_type_says_utf8();
