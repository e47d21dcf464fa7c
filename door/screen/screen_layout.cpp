/*
 * Draws the fixed rows around the text area: title, prompt, key help and status. The helpers set
 * the attribute before they write, labels in bold_menu_colour and values in normal_menu_colour, so
 * the order of calls decides the colours. The status line is cleared and filled as a whole, after
 * which its count, insert mode and clock can each be redrawn alone. The count last drawn is kept
 * in door.last_line_count_shown.
 */
#include "door/screen/screen.h"

#include "common/version.h"

#include <string>

namespace
{
constexpr std::string_view title_menu =
    "^File  ^Block  ^Search  SpellCh^k  Vie^w  ^Graphics  Hel^p";
constexpr uint8_t line_character = 196;
constexpr int header_field_width = 30;

int status_row(const DoorContext& door)
{
    return door.settings.screen_rows;
}

void put_rule(Kit& kit, int count)
{
    kit_put_string(kit, std::string(count, static_cast<char>(line_character)));
}

void put_label(DoorContext& door, std::string_view label)
{
    kit_set_attribute(door.kit, door.settings.bold_menu_colour);
    kit_put_string(door.kit, label);
}

void put_value(DoorContext& door, std::string_view value)
{
    kit_set_attribute(door.kit, door.settings.normal_menu_colour);
    kit_put_string(door.kit, value);
}

// Row cleared from column 1 in normal_menu_colour.
void clear_row(DoorContext& door, int row)
{
    kit_set_cursor(door.kit, row, 1);
    kit_set_attribute(door.kit, door.settings.normal_menu_colour);
    kit_clear_to_eol(door.kit);
}

void draw_key_help_line(DoorContext& door)
{
    // Line characters before each label, then the closing run: 4 + 13 + 6 + 13 + 7 + 14 + 6 + 13
    // + 4 = 80 columns.
    struct Piece {
        int rule;
        const char* label;
    };
    static constexpr Piece pieces[] = {
        {4, " CTRL+O=Save "}, {6, " CTRL+Q=Quit "}, {7, " CTRL+U=Quote "}, {6, " CTRL+P=Help "}};
    kit_set_cursor(door.kit, status_row(door) - 1, 1);
    for (const Piece& piece : pieces) {
        kit_set_attribute(door.kit, door.settings.normal_menu_colour);
        put_rule(door.kit, piece.rule);
        put_label(door, piece.label);
    }
    // The last label left the bold colour set, so the closing rule needs the normal one again.
    kit_set_attribute(door.kit, door.settings.normal_menu_colour);
    put_rule(door.kit, 4);
}

void draw_status_line(DoorContext& door)
{
    const int row = status_row(door);
    clear_row(door, row);
    kit_set_cursor(door.kit, row, 35);
    put_label(door, "ML : ");
    put_value(door, std::to_string(door.settings.max_lines));
    // The label is five columns wide, so the count after it starts at column 52, which is
    // line_count_column; draw_line_count later writes over the same place.
    kit_set_cursor(door.kit, row, 47);
    put_label(door, "NL : ");
    put_value(door, std::to_string(door.text.line_count()));
    door.last_line_count_shown = door.text.line_count();
    draw_insert_mode(door);
}
} // namespace

// Plain characters gather in run, which is written before each colour change so that it keeps the
// normal attribute. For "^File" the F goes out alone in bold and "ile" follows in normal.
void draw_hotkey_text(DoorContext& door, std::string_view text, uint8_t normal, uint8_t bold)
{
    std::string run;
    kit_set_attribute(door.kit, normal);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '^') {
            run += text[i];
            continue;
        }
        // A "^" at the very end has no character to mark and is dropped; the run gathered so far
        // is still written after the loop.
        if (++i == text.size())
            break;
        kit_put_string(door.kit, run);
        run.clear();
        kit_set_attribute(door.kit, bold);
        kit_put_char(door.kit, static_cast<uint8_t>(text[i]));
        kit_set_attribute(door.kit, normal);
    }
    kit_put_string(door.kit, run);
}

void draw_title_line(DoorContext& door)
{
    clear_row(door, 1);
    kit_put_string(door.kit, " Scrivlet v" + std::string(scrivlet_version) + " * ");
    put_label(door, "CTRL/");
    draw_hotkey_text(door, title_menu, door.settings.normal_menu_colour,
                     door.settings.bold_menu_colour);
}

void draw_prompt_header(DoorContext& door)
{
    // Both branches below reach the release; a return added between the two would leave the output
    // held.
    kit_hold_output(door.kit);
    clear_prompt_line(door);
    if (!door.header.header_present) {
        put_label(door, " Write/edit message text.");
    } else {
        put_label(door, " Title : ");
        // Both fields are cut to 30 bytes, and shown_outside_text replaces byte for byte, so the
        // header is at most 9 + 30 + 3 + 5 + 30 = 77 columns and stays on the row.
        put_value(door, shown_outside_text(door.header.subject.substr(0, header_field_width)) + "   ");
        put_label(door, "To : ");
        put_value(door, shown_outside_text(door.header.to.substr(0, header_field_width)));
    }
    kit_release_output(door.kit);
}

void draw_bottom_lines(DoorContext& door)
{
    draw_key_help_line(door);
    draw_status_line(door);
    // draw_status_line has just cleared the row, clock included. A changed-fields update within
    // the same minute would draw nothing and leave the clock blank, hence the full one.
    update_clock(door, ClockUpdate::full);
}

void draw_line_count(DoorContext& door)
{
    kit_set_cursor(door.kit, status_row(door), line_count_column);
    // The two blanks cover digits left over from a longer count, as when 100 lines become 99.
    put_value(door, std::to_string(door.text.line_count()) + "  ");
    door.last_line_count_shown = door.text.line_count();
}

void draw_insert_mode(DoorContext& door)
{
    kit_set_cursor(door.kit, status_row(door), insert_mode_column);
    // Both words are three columns wide, so either one fully covers the other.
    put_label(door, door.text.insert_mode() ? "INS" : "OVR");
}

void clear_prompt_line(DoorContext& door)
{
    clear_row(door, prompt_row);
}

void write_prompt_message(DoorContext& door, std::string_view message)
{
    kit_set_cursor(door.kit, prompt_row, 1);
    kit_set_attribute(door.kit, door.settings.bold_menu_colour);
    kit_clear_to_eol(door.kit);
    kit_put_string(door.kit, message);
}

// Blocks for the whole wait. Afterwards row 2 holds the header, whatever stood there before the
// message, so a caller with its own prompt must draw it again.
void show_prompt_message(DoorContext& door, std::string_view message, uint32_t milliseconds)
{
    write_prompt_message(door, message);
    kit_sleep(door.kit, milliseconds);
    draw_prompt_header(door);
}
