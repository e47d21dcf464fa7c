#pragma once
// Whether an environment's locale speaks UTF-8.

// The locale of this process (LC_ALL, else LC_CTYPE, else LANG): its character set when the C
// library has the locale, else what its name says (a terminal set to en_US.UTF-8 on a system
// with only C.UTF-8 installed still sends UTF-8). Nothing of the program's own locale changes.
bool locale_is_utf8();

// Whether a locale's or a character set's name says UTF-8 ("en_US.UTF-8", "C.utf8", "UTF-8"), in
// any letter case.
bool name_says_utf8(const char* value);
