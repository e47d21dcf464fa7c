#pragma once
// How lines quoted from MSGTMP are marked: " > ", the author's initials (" JC> "), or not at all.
// A line that is already quoted keeps the marker it has.

enum class QuoteMarking { plain, initials, none };
