#pragma once
// The quote source: the message being answered, as the BBS left it in the node directory. Most
// BBSes put it in MSGTMP (which the door later overwrites with the reply); those that set SBBSNODE
// write QUOTES.TXT instead, already without the quote prefix, so the door puts " > " in front.
// MSGTMP holds the original text unquoted on most BBSes too: its lines get a quote marker (" > ",
// or the author's initials, " JC> ") unless they already begin with one, so that a reader can
// tell the caller's words from the quote, and a line too long for the marker is wrapped at a
// space onto further quoted lines rather than cut.
//
// The file is read untranslated into one block: at most buffer_size - 3 bytes, so that a CR LF
// and a terminating zero always fit after them. When the second-to-last byte read is not CR the
// block gets CR LF (so a last line without a line end is listed like the others, a lone LF at the
// end adds one empty line, and an empty file becomes one empty line). The block is then split into
// lines after each LF, zero byte or byte 255, at most line_limit of them; what lies beyond is not
// listed.

#include "common/file_io.h"
#include "door/context/quote_marking.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct QuoteLimits {
    uint32_t buffer_size = 41002;
    int line_limit = 500;
};

enum class QuoteStyle {
    message_text, // MSGTMP: the line as it stands, up to its CR or LF
    quote_file,   // QUOTES.TXT: " > " and the bytes up to the next CR
};

struct QuoteSource {
    std::string bytes;                 // what was read, CR LF when needed, then a zero byte
    std::vector<uint32_t> line_starts; // the offset of each listed line in bytes
    int line_count() const { return static_cast<int>(line_starts.size()); }
};

constexpr int quote_display_width = 76;   // characters of a source line the window shows
constexpr int quote_message_width = 78;   // bytes a MSGTMP line gives
constexpr int quote_file_width = 75;      // bytes a QUOTES.TXT line gives after the prefix
constexpr std::string_view quote_prefix = " > ";

// node_dir + "QUOTES.TXT" when SBBSNODE is set, else node_dir + "MSGTMP", in the BBS's letter
// case (door/node_files.h): an exact name, never another differing from it only in case.
std::string quote_source_path(const std::string& node_dir, bool sbbsnode_set);
QuoteStyle quote_style(bool sbbsnode_set);

// Room for the whole block before anything is read. False when the memory cannot be had.
bool reserve_quote_source(QuoteSource& source, QuoteLimits limits = {});
// How the file's bytes are taken: as they stand (CP437), or, when they are UTF-8 with characters
// beyond ASCII (is_multibyte_utf8: a BBS that stores UTF-8 gave the text) and nothing that is no
// UTF-8, decoded to CP437 as a UTF-8 caller's typing is, what CP437 cannot hold left out. Any
// other file is read as it stands.
enum class QuoteText { cp437, utf8_when_so };

// Reads what the file holds (up to the limit; a read error ends the reading and keeps what came)
// and splits it.
void read_quote_source(FileHandle& file, QuoteSource& source, QuoteText text = QuoteText::cp437,
                       QuoteLimits limits = {});
// The block and its lines from the bytes as read (cut to buffer_size - 3 bytes).
void split_quote_source(QuoteSource& source, std::string_view read, QuoteLimits limits = {});

// How the window shows a line: up to its first CR or zero byte, at most 76 characters; bytes 2 to
// 31 and 255 become byte 250, and a 255 ends the line after it is shown. Byte 1 stays as it is.
std::string displayed_quote_line(const QuoteSource& source, int line);
// The text that quoting a source line gives: one or more lines, each ending in CR LF. It never
// reaches past the block's terminating zero (nor any other zero byte).
//   QUOTES.TXT: " > " and the bytes up to the first CR or zero byte, at most 75 of them.
//   MSGTMP: the bytes up to the first CR, LF or zero byte. A line that is not blank and does not
//   already begin with a quote marker gets marker in front (none when marker is empty); the result
//   is wrapped at spaces (within a word too long for a line, at the width) into lines of at most
//   78 characters, each following line with the same marker (the line's own, when it was quoted
//   already).
std::string quoted_line(const QuoteSource& source, int line, QuoteStyle style,
                        std::string_view marker);

// The marker for MSGTMP lines: " > "; with initials " JC> " from the author's name (" > " when the
// name gives none); nothing with QuoteMarking::none.
std::string quote_marker(QuoteMarking marking, std::string_view author);

// "James Coyle" gives "JC": the first letter or digit of each word, upper-cased; of a name of more
// than three words the first two and the last. "" when no word holds a letter or a digit.
std::string author_initials(std::string_view name);

// The quote marker a line already begins with (" JC> ", "> ", ">> "): a ">" within its first six
// characters with only spaces and one word of letters or digits before it, together with the ">"
// and spaces that follow; "" when the line has none.
std::string_view existing_quote_marker(std::string_view line);
