// The status-line clock: "24-Dec25  10:05a". It is rewritten field by field so that a slow line
// carries two digits a minute, not the whole clock.
#include "door/screen/screen.h"

#include <array>
#include <cstdio>

namespace
{
constexpr std::array<const char*, 12> month_names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int date_width = 8;                              // "%2d-%s%2d"
// With clock_column at 63 the time starts at column 73 and the minutes at 76; the whole clock
// takes 16 columns, 63 to 78.
constexpr int time_column = clock_column + date_width + 2; // after the date and two spaces
constexpr int minute_column = time_column + 3;             // after "hh:"

// Hours 0 and 12 both give 12, and 13 gives 1.
int twelve_hour(int hour)
{
    return hour % 12 == 0 ? 12 : hour % 12;
}
char half_of_day(int hour)
{
    return hour < 12 ? 'a' : 'p';
}

std::tm local_time(std::time_t now)
{
    std::tm time{};
    localtime_r(&now, &time);
    return time;
}

void write_at(DoorContext& door, int column, const char* text)
{
    kit_set_cursor(door.kit, door.settings.screen_rows, column);
    kit_set_attribute(door.kit, door.settings.normal_menu_colour);
    kit_put_string(door.kit, text);
}

void remember(ClockState& clock, const std::string& date, const std::tm& time)
{
    clock.date = date;
    clock.hour = time.tm_hour;
    clock.minute = time.tm_min;
}
} // namespace

std::string clock_date_text(const std::tm& time)
{
    char date[32];
    // A month outside 0 to 11 falls back to January, which keeps the index inside month_names.
    const int month = time.tm_mon >= 0 && time.tm_mon < 12 ? time.tm_mon : 0;
    // Day and year are padded with a blank to two places, so the text stays date_width wide and
    // time_column holds.
    std::snprintf(date, sizeof date, "%2d-%s%2d", time.tm_mday,
                  month_names[static_cast<size_t>(month)], time.tm_year % 100);
    return date;
}

bool update_clock(DoorContext& door, ClockUpdate update)
{
    const std::tm time = local_time(door.now());
    const std::string date = clock_date_text(time);
    const int hour = twelve_hour(time.tm_hour);
    const char half = half_of_day(time.tm_hour);
    ClockState& clock = door.clock;
    char text[48];
    // The tests run from the widest change to the narrowest. Each branch also rewrites what stands
    // to its right, so one branch is enough: from 10:59 to 11:00 the hour branch writes "11:00a".
    // The hour compared is the 24-hour one, so 10 in the morning and 10 at night differ.
    if (update == ClockUpdate::full || date != clock.date) {
        const char* format = update == ClockUpdate::full ? "%s  %2d:%02d%c" : "%s  %02d:%02d%c";
        std::snprintf(text, sizeof text, format, date.c_str(), hour, time.tm_min, half);
        write_at(door, clock_column, text);
    } else if (time.tm_hour != clock.hour) {
        std::snprintf(text, sizeof text, "%02d:%02d%c", hour, time.tm_min, half);
        write_at(door, time_column, text);
    } else if (time.tm_min != clock.minute) {
        std::snprintf(text, sizeof text, "%02d", time.tm_min);
        write_at(door, minute_column, text);
    } else {
        // Nothing has changed, so the cursor and attribute stay where they were.
        return false;
    }
    remember(clock, date, time);
    return true;
}
