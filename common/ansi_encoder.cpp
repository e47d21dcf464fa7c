/*
 * Appends ANSI terminal sequences to a string the caller owns. No terminal state is kept here, so
 * the caller must pass the attribute now in force, and cursor moves drop parameters that equal the
 * terminal's default.
 */
#include "common/ansi_encoder.h"

namespace {

constexpr uint8_t bright_bit = 0x08;
constexpr uint8_t blink_bit = 0x80;

void add_parameter(std::string& parameters, int value)
{
    if (!parameters.empty())
        parameters.push_back(';');
    parameters += std::to_string(value);
}

int foreground(int attribute)
{
    return attribute & 0x07;
}

int background(int attribute)
{
    return (attribute >> 4) & 0x07;
}

} // namespace

int ansi_colour_of_pc(int pc_colour)
{
    // PC colours hold blue in bit 0 and red in bit 2, ANSI the reverse: 1 becomes 4, 3 becomes 6.
    static constexpr int swap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return swap[pc_colour & 7];
}

int pc_colour_of_ansi(int ansi_colour)
{
    return ansi_colour_of_pc(ansi_colour); // swapping red and blue is its own inverse
}

// A negative from means the current attribute is unknown and forces a full restatement.
void append_sgr(std::string& out, int from, uint8_t to)
{
    if (from == to)
        return;
    std::string parameters;
    // Bright and blink are turned off through parameter 0, which also clears the colours, so
    // everything is sent again: 0x0F to 0x07 gives 0;37;40, but 0x07 to 0x0F only 1.
    bool reset = from < 0 || ((from & bright_bit) && !(to & bright_bit)) ||
                 ((from & blink_bit) && !(to & blink_bit));
    if (reset)
        add_parameter(parameters, 0);
    if ((to & bright_bit) && (reset || !(from & bright_bit)))
        add_parameter(parameters, 1);
    if ((to & blink_bit) && (reset || !(from & blink_bit)))
        add_parameter(parameters, 5);
    if (reset || foreground(from) != foreground(to))
        add_parameter(parameters, 30 + ansi_colour_of_pc(foreground(to)));
    if (reset || background(from) != background(to))
        add_parameter(parameters, 40 + ansi_colour_of_pc(background(to)));
    out += "\x1b[";
    out += parameters;
    out += 'm';
}

void append_cursor_position(std::string& out, int row, int column)
{
    out += "\x1b[";
    // Row 1 is still written when a column follows: 1,5 gives 1;5H, while 5,1 gives 5H.
    if (row != 1 || column != 1)
        out += std::to_string(row);
    if (column != 1) {
        out += ';';
        out += std::to_string(column);
    }
    out += 'H';
}

namespace {

void append_counted(std::string& out, char final_byte, int count)
{
    // A missing count means one step, so zero must send nothing.
    if (count <= 0)
        return;
    out += "\x1b[";
    if (count > 1)
        out += std::to_string(count);
    out += final_byte;
}

} // namespace

void append_cursor_step(std::string& out, CursorStep step, int count)
{
    append_counted(out, static_cast<char>(step), count);
}

void append_line_step(std::string& out, LineStep step, int count)
{
    append_counted(out, static_cast<char>(step), count);
}

void append_scroll_region(std::string& out, int top, int bottom)
{
    // Terminals also home the cursor on this sequence.
    out += "\x1b[";
    out += std::to_string(top);
    out += ';';
    out += std::to_string(bottom);
    out += 'r';
}

void append_scroll_region_reset(std::string& out)
{
    out += "\x1b[r";
}

void append_clear_screen(std::string& out)
{
    out += "\x1b[2J\x1b[H";
}

void append_clear_to_eol(std::string& out)
{
    out += "\x1b[K";
}
