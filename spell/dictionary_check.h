#pragma once
// Whether a main dictionary is whole, before lexload builds a new one from it. A merge reads the
// old dictionary's code stream from its start and keeps every word it decodes, so a damaged file
// (a random one, a cut copy, a header that does not belong to its stream) would become a
// dictionary of whatever it decoded to, silently. The check reads the whole stream once and
// holds it against the header: records made of word characters and ended, words of three to 30
// characters in strictly rising word order, the first record of every bucket whole and at the
// code the header names, and as many words in every bucket as the header counts. Zero codes
// after the last record are the padding of its last byte.

#include "spell/dictionary_file.h"

#include <string>

// "" when the dictionary is whole, else what is wrong, in words for the sysop. Reads the file's
// code stream from code 0 to its end; the caller seeks the reader again before using it.
std::string dictionary_damage(DictionaryFile& dictionary);
