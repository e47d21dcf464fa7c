#pragma once
// The caller's terminal in the end-to-end tests: libvterm, an emulator independent of the door's
// own screen model, fed with everything the door sends.

#include <cstdint>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

class CallerTerminal {
public:
    // utf8: the terminal decodes UTF-8 (a local run in a UTF-8 locale); otherwise every byte is one
    // character, read back as its CP437 byte.
    CallerTerminal(int rows, int columns, bool utf8);
    ~CallerTerminal();
    CallerTerminal(const CallerTerminal&) = delete;
    CallerTerminal& operator=(const CallerTerminal&) = delete;

    void feed(std::string_view bytes);
    // What the terminal answers to what it was fed (the cursor position report for ESC [ 6 n), as
    // a real one sends it back to the program; taken once.
    std::string take_answers();
    // The window changes size, as a terminal's does when the caller drags its corner. Terminals
    // differ in what they keep of the picture then (xterm and libvterm push rows into the
    // scrollback or pull them back): this one keeps nothing, so that what shows afterwards was
    // drawn again by the program.
    void resize(int rows, int columns);
    // The picture wiped, as another program would leave it.
    void clear();

    // A row (1-based). In UTF-8 mode the text is UTF-8; otherwise each cell is its byte.
    std::string row(int row) const;
    std::string screen_text() const; // every row, joined with '\n'
    bool contains(std::string_view text) const;
    uint32_t character_at(int row, int column) const; // the cell's code point
    // The cell's colours as PC attribute parts: foreground 0-15 (bold adds 8), background 0-7;
    // -1 when the cell has the terminal's default colour.
    int foreground_at(int row, int column) const;
    int background_at(int row, int column) const;
    // The same as a BBS caller's terminal shows them, whose own colours are light grey on black
    // (what SGR 0 gives there, and what the door takes it for).
    int shown_foreground_at(int row, int column) const;
    int shown_background_at(int row, int column) const;
    int cursor_row() const;
    int cursor_column() const;

private:
    VTerm* vt_;
    VTermScreen* screen_;
    int rows_;
    int columns_;
    bool utf8_;
};
