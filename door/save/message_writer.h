#pragma once
// The message file the BBS reads back: the text translated from the text store's vocabulary into
// the BBS byte format, CR LF, then the tag.
//
//   hard return (CR LF)             CR LF
//   soft return (lone LF)           space + 141 (the soft carriage return of BBS message bases);
//                                   CR LF when it is the text's last byte, or the first after a
//                                   Ctrl-A code was translated (that code may have changed the
//                                   caller's screen, so the line really ends), or always, for a
//                                   BBS that stores byte 141 as it is and shows it as a letter
//                                   (-HARDCR)
//   fixed space (2)                 space
//   line break mark (255)           nothing
//   Ctrl-A code (1 + code)          kept as it is for a BBS that reads Ctrl-A codes (SBBSNODE
//                                   set), else its ANSI text; a code without one is kept as it is
//   include line (local runs)       "%name%" names a file whose content replaces the rest of the
//                                   line, its line end included; once in a save
//   any other byte                  unchanged; with utf8 (-SAVEUTF8) a CP437 character above 127
//                                   is written as its UTF-8 form (the soft return's 141 stays
//                                   itself: message bases tell it from the letter that way)

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

// How a word-wrapped line's end is written.
enum class SoftReturnForm {
    soft_carriage_return, // space + 141
    hard_return,          // CR LF
};

struct MessageWriterOptions {
    SoftReturnForm soft_returns = SoftReturnForm::soft_carriage_return;
    bool sbbsnode_set = false;
    bool local_mode = false;
    bool utf8 = false;
    uint8_t attribute = 7; // the current display attribute (decides Ctrl-A "-" and "_")
    std::time_t now = 0;   // Ctrl-A "D" and "T"
};

// Reads the file an include line names into content; false when it cannot be opened.
using IncludeReader = std::function<bool(const std::string& name, std::string& content)>;

std::string message_file_bytes(std::string_view text, const MessageWriterOptions& options,
                               const IncludeReader& read_include, std::string_view tag);
