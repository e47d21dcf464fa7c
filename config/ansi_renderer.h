#pragma once
// Turns the text screen into the bytes that bring a terminal up to date: cursor placement, SGR
// colours (common/ansi_encoder.h) and the characters of the cells that changed since the last
// frame, the cursor placed and shown or hidden at the end. In a UTF-8 locale the CP437
// characters go out as UTF-8; otherwise as their bytes, the control-byte glyphs as plain ASCII
// stand-ins (the terminal would act on them). On a terminal of 24 rows, the size most terminals
// open at, the screen's row 24 (nothing but the background pattern on every screen of the
// program) is left out and its status row 25 is the terminal's last.

#include "config/text_screen.h"

#include <string>

class AnsiRenderer {
public:
    explicit AnsiRenderer(bool utf8) : utf8_(utf8) {}
    // The bytes for this frame; the first one (and one after invalidate) clears and draws all.
    std::string update(const TextScreen& screen);
    // The terminal's content is unknown (resized, redrawn by someone else): draw all next time.
    void invalidate() { valid_ = false; }
    // The rows of the terminal (24, or 25 and more).
    void set_terminal_rows(int rows);

private:
    void move_to(std::string& out, int column, int row); // 1-based
    void set_attribute(std::string& out, uint8_t attribute);
    void put_glyph(std::string& out, uint8_t character) const;
    void place_cursor(std::string& out, const TextScreen& screen);
    // Where a row of the screen stands on the terminal; 0 when it is left out.
    int terminal_row(int row) const;

    bool utf8_;
    bool valid_ = false;
    bool short_terminal_ = false; // 24 rows
    ScreenCells shown_; // what the terminal shows
    int attribute_ = -1;  // the terminal's current attribute, -1 unknown
    int column_ = 0;      // where the terminal's cursor stands, 0 unknown
    int row_ = 0;
    int cursor_visible_ = -1; // -1 unknown
    bool solid_ = false;      // a block cursor was asked for
};

// The sequences that leave the terminal as the program found it: colours reset, screen cleared,
// cursor at the top and shown.
std::string terminal_restore_sequence();
