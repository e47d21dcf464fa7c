#include "door/commands/view.h"

#include "door/commands/help.h"
#include "door/screen/menu_character.h"
#include "door/screen/screen.h"
#include "door/screen/screen_redraw.h"

#include <array>
#include <cstdio>

namespace {

constexpr uint8_t plain_attribute = 7;
constexpr uint8_t header_attribute = 11;
constexpr int header_rows = 6; // four header lines, a blank line, and the row the text starts on

constexpr std::array<const char*, 12> month_names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 7> weekday_names = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

template <size_t count>
const char* name_of(const std::array<const char*, count>& names, int index)
{
    return index >= 0 && index < static_cast<int>(count) ? names[static_cast<size_t>(index)] : "???";
}

void draw_view_prompt(DoorContext& door)
{
    const DoorSettings& settings = door.settings;
    kit_set_cursor(door.kit, prompt_row, 1);
    kit_set_attribute(door.kit, settings.normal_menu_colour);
    kit_clear_to_eol(door.kit);
    kit_set_attribute(door.kit, settings.bold_menu_colour);
    kit_put_string(door.kit, " View Command : ");
    draw_hotkey_text(door, "^Redraw  ^Preview  ^Help", settings.normal_menu_colour, settings.bold_menu_colour);
}

void draw_preview_header(DoorContext& door)
{
    const std::time_t now = door.now();
    std::tm time{};
    localtime_r(&now, &time);
    kit_set_attribute(door.kit, plain_attribute);
    kit_clear_screen(door.kit);
    kit_set_attribute(door.kit, header_attribute);
    kit_put_string(door.kit, "Subj : " + shown_outside_text(door.header.subject) + "\r\n");
    kit_put_string(door.kit, "To   : " + shown_outside_text(door.header.to) + "\r\n");
    kit_put_string(door.kit, "From : " + shown_outside_text(door.header.from) + "\r\n");
    kit_put_string(door.kit, preview_time_text(time));
    kit_put_string(door.kit, time.tm_isdst > 0 ? " EDT\r\n\r\n" : "\r\n\r\n");
    kit_set_attribute(door.kit, plain_attribute);
}

// The preview so far, for a window change at one of its pauses to show again.
struct Preview {
    DoorContext& door;
    int listed = 0; // the text's lines listed
    PauseMode pause = PauseMode::continue_or_escape;
};

void list_line(DoorContext& door, int line)
{
    draw_line(door, line_start(door.text, line), LineDisplay::interpreted);
    kit_put_string(door.kit, "\r\n");
}

// The screen at the pause, for the rows there are now: the header and every line listed when
// they fit above the pause's row, else the last lines that do; then the pause's text.
void redraw_preview(Preview& preview)
{
    DoorContext& door = preview.door;
    const int room = door.settings.screen_rows - 1;
    int first = 0;
    if (header_rows - 1 + preview.listed <= room) {
        draw_preview_header(door);
    } else {
        kit_set_attribute(door.kit, plain_attribute);
        kit_clear_screen(door.kit);
        first = preview.listed - room;
    }
    for (int line = first; line < preview.listed; ++line)
        list_line(door, line);
    draw_pause_text(door, preview.pause);
}

// The text with its colour codes applied, pausing whenever a screenful has been written. False
// when the caller left it with Esc at a pause (or the run ended).
bool list_text(Preview& preview)
{
    DoorContext& door = preview.door;
    int row = header_rows;
    for (int line = 0; line < door.text.line_count(); ++line) {
        list_line(door, line);
        preview.listed = line + 1;
        kit_sleep(door.kit, 0);
        if (++row < door.settings.screen_rows - 1)
            continue;
        if (pause_prompt(door, PauseMode::continue_or_escape) == Key::escape)
            return false;
        row = 0;
    }
    return true;
}

} // namespace

std::string preview_time_text(const std::tm& time)
{
    // Hours 0 and 12 both leave remainder 0 and show as 12, while 13 shows as 1.
    const int hour = time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so only the year needs an offset; the month is
    // used directly as an index.
    std::snprintf(text, sizeof text, "Time : %s %s %02d %d %02d:%02d %s", name_of(weekday_names, time.tm_wday),
                  name_of(month_names, time.tm_mon), time.tm_mday, time.tm_year + 1900, hour, time.tm_min,
                  time.tm_hour < 12 ? "am" : "pm");
    return text;
}

void preview_message(DoorContext& door)
{
    draw_preview_header(door);
    Preview preview{door};
    const ScreenRedraw open(door, [&preview] { redraw_preview(preview); });
    if (!list_text(preview))
        return;
    preview.pause = PauseMode::hit_a_key;
    pause_prompt(door, PauseMode::hit_a_key);
}

ViewResult view_command(DoorContext& door)
{
    draw_view_prompt(door);
    for (;;) {
        const Key key = kit_get_key(door.kit, true);
        if (key.is_none())
            return view_left; // the run has ended
        switch (menu_character(key)) {
        case menu_character(Key::escape): return view_left;
        case 'R': return view_redraw_screen;
        case 'P': preview_message(door); return view_redraw_screen;
        case 'H':
            show_help_file(door, help_view);
            draw_view_prompt(door);
            break;
        default: break;
        }
    }
}
