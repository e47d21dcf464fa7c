/*
 * Turns a stream of text and escape sequences into changes to a screen model and a PC attribute.
 * interpret_ansi routes each byte by the current stage: text goes to the glyph and control
 * handling, the byte after ESC to feed_escape, and the rest of a CSI sequence to feed_csi, which
 * gathers parameters until a final byte hands them to run_sequence. Stage, parameters, saved
 * cursor and margins live in AnsiInterpreter, so one object must serve the whole stream.
 * InterpretEffects tells the caller when the attribute was set or a real terminal's cursor may
 * differ from the model's.
 */
#include "kit/ansi_interpreter.h"

#include "common/ansi_encoder.h"
#include "common/screen_cells.h"

#include <algorithm>

namespace {

constexpr int max_parameters = 8;

struct Numbers {
    int values[max_parameters] = {};
    int count = 0;
    // A parameter of 0 counts as left out, so ESC[0A moves up one row just as ESC[A does.
    int get(int index, int fallback) const
    {
        return index < count && values[index] > 0 ? values[index] : fallback;
    }
};

// An empty field becomes 0: ";5" gives 0 and 5, "5;" gives 5 and 0, while text without digits or
// semicolons gives a count of 0. Other characters are skipped.
Numbers parse_numbers(std::string_view text)
{
    Numbers numbers;
    int value = 0;
    bool any = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // Capping at every digit keeps a long run of digits from overflowing the int.
            value = std::min(value * 10 + (c - '0'), 9999);
            // One slot stays free for the value after the last semicolon, which is stored once the
            // loop ends.
            any = true;
        } else if (c == ';' && numbers.count < max_parameters - 1) {
            numbers.values[numbers.count++] = value;
            value = 0;
            any = true;
        }
    }
    if (any)
        numbers.values[numbers.count++] = value;
    return numbers;
}

// Bits 0-2 of the attribute are the foreground, bit 3 bright, bits 4-6 the background and bit 7
// blink; each code masks out just the bits it replaces. Reverse turns 0x1F (bright white on blue)
// into 0x79. A code not handled leaves the attribute as it was.
uint8_t sgr_one(uint8_t attribute, int code)
{
    int fg = attribute & 0x07, bg = (attribute >> 4) & 0x07;
    if (code == 0)
        return 0x07;
    if (code == 1)
        return attribute | 0x08;
    if (code == 2 || code == 22)
        return attribute & ~0x08;
    if (code == 5 || code == 6)
        return attribute | 0x80;
    if (code == 25)
        return attribute & 0x7F;
    if (code == 7) // reverse: the colours change places, bright and blink stay
        return static_cast<uint8_t>((attribute & 0x88) | (fg << 4) | bg);
    if (code == 8) // concealed: the text in the background colour
        return static_cast<uint8_t>((attribute & 0xF8) | bg);
    if (code >= 30 && code <= 37)
        return static_cast<uint8_t>((attribute & 0xF8) | pc_colour_of_ansi(code - 30));
    if (code == 39)
        return static_cast<uint8_t>((attribute & 0xF8) | 7);
    if (code >= 40 && code <= 47)
        return static_cast<uint8_t>((attribute & 0x8F) | (pc_colour_of_ansi(code - 40) << 4));
    if (code == 49)
        return attribute & 0x8F;
    if (code >= 90 && code <= 97)
        return static_cast<uint8_t>((attribute & 0xF0) | 0x08 | pc_colour_of_ansi(code - 90));
    // Bit 7 means blink here, so there is no bit for a bright background: 100-107 set the same
    // colours as 40-47.
    if (code >= 100 && code <= 107)
        return static_cast<uint8_t>((attribute & 0x8F) | (pc_colour_of_ansi(code - 100) << 4));
    return attribute;
}

void erase_display(ScreenCells& screen, uint8_t attribute, int mode, InterpretEffects& effects)
{
    if (mode == 0)
        cells_clear_below(screen, attribute);
    else if (mode == 1)
        cells_clear_above(screen, attribute);
    else if (mode == 2) {
        // ANSI.SYS homes the cursor, VT100 terminals leave it: the model homes it.
        cells_clear(screen, attribute);
        effects.cursor_unsure = true;
    }
}

void erase_line(ScreenCells& screen, uint8_t attribute, int mode)
{
    if (mode == 0)
        cells_clear_to_eol(screen, attribute);
    else if (mode == 1)
        cells_clear_line_start(screen, attribute);
    else if (mode == 2) {
        // cells_clear_to_eol starts at the cursor, so the cursor goes to column 1 for the call and
        // is put back, as EL must not move it.
        int column = screen.cursor_column;
        screen.cursor_column = 1;
        cells_clear_to_eol(screen, attribute);
        screen.cursor_column = column;
    }
}

bool in_region(const AnsiInterpreter& interpreter, const ScreenCells& screen, int row)
{
    return row >= interpreter.top_margin && row <= interpreter.bottom(screen);
}

// CUU and CUD stop at the region's margin when they start inside it (or on the far side of it).
int moved_row(const AnsiInterpreter& interpreter, const ScreenCells& screen, int row, int count)
{
    // With a region of 5 to 20, moving up 10 from row 8 stops at 5, but from row 3, above the
    // region, it stops at 1.
    if (count < 0)
        return std::max(row + count, row >= interpreter.top_margin ? interpreter.top_margin : 1);
    // Going down, a start below the region may run to the screen's last row; any other start stops
    // at the region's bottom.
    const int bottom = interpreter.bottom(screen);
    return std::min(row + count, row <= bottom ? bottom : screen.rows);
}

// IL and DL: from the cursor's row to the region's bottom, only when the cursor is inside it.
void move_lines_at_cursor(const AnsiInterpreter& interpreter, ScreenCells& screen, uint8_t attribute,
                          int count, InterpretEffects& effects)
{
    if (!in_region(interpreter, screen, screen.cursor_row))
        return;
    // A positive count pushes the rows down (IL), a negative one pulls them up (DL).
    cells_move_rows(screen, screen.cursor_row, interpreter.bottom(screen), count, attribute);
    effects.cursor_unsure = true;
}

void set_region(AnsiInterpreter& interpreter, ScreenCells& screen, const Numbers& numbers,
                InterpretEffects& effects)
{
    const int top = numbers.get(0, 1);
    const int bottom = std::min(numbers.get(1, screen.rows), screen.rows);
    if (top >= bottom)
        return; // a terminal ignores a region of less than two rows
    interpreter.top_margin = top;
    // The full screen is stored as a bottom of 0, the form whole_screen_region tests for; ESC[r
    // without parameters therefore restores plain line feeds.
    interpreter.bottom_margin = top == 1 && bottom == screen.rows ? 0 : bottom;
    cells_set_cursor(screen, 1, 1);
    effects.cursor_unsure = true;
}

// Obeys one complete CSI sequence. Row and column are read before anything moves, so relative
// moves and the saved position start from where the cursor stood when the final byte came.
void run_sequence(AnsiInterpreter& interpreter, ScreenCells& screen, uint8_t& attribute, char final,
                  InterpretEffects& effects)
{
    std::string_view text(interpreter.parameters.data(), static_cast<size_t>(interpreter.length));
    if (!text.empty() && (text[0] == '?' || text[0] == '=' || text[0] == '>'))
        return; // private modes: nothing the model shows
    Numbers numbers = parse_numbers(text);
    int row = screen.cursor_row, column = screen.cursor_column;
    switch (final) {
    case 'H':
    case 'f': cells_set_cursor(screen, numbers.get(0, 1), numbers.get(1, 1)); break;
    case 'A': cells_set_cursor(screen, moved_row(interpreter, screen, row, -numbers.get(0, 1)), column); break;
    case 'B': cells_set_cursor(screen, moved_row(interpreter, screen, row, numbers.get(0, 1)), column); break;
    case 'C': cells_set_cursor(screen, row, column + numbers.get(0, 1)); break;
    case 'D': cells_set_cursor(screen, row, column - numbers.get(0, 1)); break;
    case 'J':
        erase_display(screen, attribute, numbers.count ? numbers.values[0] : 0, effects);
        break;
    case 'K': erase_line(screen, attribute, numbers.count ? numbers.values[0] : 0); break;
    case 'm':
        // SGR gets the raw text, since apply_sgr must tell an empty list from a list of codes.
        attribute = apply_sgr(attribute, text);
        effects.attribute_set = true;
        break;
    case 'L': move_lines_at_cursor(interpreter, screen, attribute, numbers.get(0, 1), effects); break;
    case 'M': move_lines_at_cursor(interpreter, screen, attribute, -numbers.get(0, 1), effects); break;
    case 'S':
        cells_move_rows(screen, interpreter.top_margin, interpreter.bottom(screen),
                        -numbers.get(0, 1), attribute);
        break;
    case 'T':
        if (numbers.count <= 1) // with more parameters it is xterm's mouse tracking
            cells_move_rows(screen, interpreter.top_margin, interpreter.bottom(screen),
                            numbers.get(0, 1), attribute);
        break;
    case 'r': set_region(interpreter, screen, numbers, effects); break;
    case 's':
        interpreter.saved_row = row;
        interpreter.saved_column = column;
        break;
    case 'u': cells_set_cursor(screen, interpreter.saved_row, interpreter.saved_column); break;
    default: break;
    }
}

// A line feed on the region's bottom margin scrolls the region; elsewhere it moves down (and
// scrolls the whole screen at its last row).
void line_feed(const AnsiInterpreter& interpreter, ScreenCells& screen, uint8_t attribute)
{
    // Three cases: without a region the screen model does it all; on the region's bottom row only
    // the region scrolls and the cursor stays; elsewhere the cursor goes down, except on the
    // screen's last row below the region, where nothing happens.
    if (interpreter.whole_screen_region())
        cells_line_feed(screen, attribute);
    else if (screen.cursor_row == interpreter.bottom(screen))
        cells_move_rows(screen, interpreter.top_margin, interpreter.bottom(screen), -1, attribute);
    else if (screen.cursor_row != screen.rows)
        cells_line_feed(screen, attribute);
}

// Bell and NUL change nothing on the model. Control bytes without a case of their own are drawn as
// glyphs; ESC does not get here, as interpret_ansi takes it first.
void put_text_byte(const AnsiInterpreter& interpreter, ScreenCells& screen, uint8_t attribute,
                   uint8_t byte, InterpretEffects& effects)
{
    switch (byte) {
    case 13: cells_carriage_return(screen); break;
    case 10: line_feed(interpreter, screen, attribute); break;
    case 8: cells_backspace(screen); break;
    case 9: cells_tab(screen); break;
    case 7:
    case 0: break;
    default:
        // A true result marks the cursor as unsure, because terminals differ in where they stand
        // after a wrap.
        if (cells_put_glyph(screen, byte, attribute))
            effects.cursor_unsure = true;
        break;
    }
}

void feed_escape(AnsiInterpreter& interpreter, ScreenCells& screen, uint8_t byte)
{
    // Back to text first, so that an unsupported byte after ESC is swallowed and the stream goes
    // on as text; only '[' opens a longer sequence.
    interpreter.stage = AnsiInterpreter::Stage::text;
    if (byte == '[') {
        interpreter.stage = AnsiInterpreter::Stage::csi;
        interpreter.length = 0;
        interpreter.overflow = false;
    } else if (byte == '7') {
        // ESC 7 and ESC 8 share the saved position with CSI s and CSI u, so either pair can
        // restore what the other saved.
        interpreter.saved_row = screen.cursor_row;
        interpreter.saved_column = screen.cursor_column;
    } else if (byte == '8') {
        cells_set_cursor(screen, interpreter.saved_row, interpreter.saved_column);
    }
}

void feed_csi(AnsiInterpreter& interpreter, ScreenCells& screen, uint8_t& attribute, uint8_t byte,
              InterpretEffects& effects)
{
    // A byte from 0x40 to 0x7E ends the sequence. One whose parameters overflowed is still read to
    // this point, so its tail is not drawn as text, but it is not obeyed.
    if (byte >= 0x40 && byte <= 0x7E) {
        interpreter.stage = AnsiInterpreter::Stage::text;
        if (!interpreter.overflow)
            run_sequence(interpreter, screen, attribute, static_cast<char>(byte), effects);
        return;
    }
    if (byte < 0x20 || byte > 0x3F) { // not part of a sequence: it ends here unobeyed
        interpreter.stage = AnsiInterpreter::Stage::text;
        return;
    }
    // The buffer holds 32 bytes; the 33rd sets the overflow flag instead of being stored.
    if (interpreter.length == static_cast<int>(interpreter.parameters.size()))
        interpreter.overflow = true;
    else
        interpreter.parameters[interpreter.length++] = static_cast<char>(byte);
}

} // namespace

// Codes apply from left to right, each on the result of the one before: "1;31" takes 0x07 to 0x0F
// and then to 0x0C. An empty list means a reset.
uint8_t apply_sgr(uint8_t attribute, std::string_view parameters)
{
    Numbers numbers = parse_numbers(parameters);
    if (numbers.count == 0)
        return 0x07;
    for (int i = 0; i < numbers.count; ++i)
        attribute = sgr_one(attribute, numbers.values[i]);
    return attribute;
}

// Effects are only ever set here, never cleared, so they add up over calls until the caller starts
// a fresh InterpretEffects.
void interpret_ansi(AnsiInterpreter& interpreter, ScreenCells& screen, uint8_t& attribute,
                    std::string_view text, InterpretEffects& effects)
{
    for (char c : text) {
        uint8_t byte = static_cast<uint8_t>(c);
        switch (interpreter.stage) {
        case AnsiInterpreter::Stage::text:
            if (byte == 27)
                interpreter.stage = AnsiInterpreter::Stage::escape;
            else
                put_text_byte(interpreter, screen, attribute, byte, effects);
            break;
        case AnsiInterpreter::Stage::escape: feed_escape(interpreter, screen, byte); break;
        case AnsiInterpreter::Stage::csi:
            feed_csi(interpreter, screen, attribute, byte, effects);
            break;
        }
    }
}
