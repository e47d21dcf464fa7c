// DOOR.SYS, the GAP format: 31 lines in the original, 52 in the extended one.
#include "kit/drop_file.h"

#include "kit/text_values.h"

#include <algorithm>

namespace {

// The largest signed 16-bit value; a writer limited to it cannot express more than 546 whole
// minutes in seconds.
constexpr long sixteen_bit_cap = 32767;

enum Line {
    baud = 2,
    node = 4,
    security = 15,
    seconds_left = 18,
    minutes_left = 19,
    page_length = 21,
    user_number = 26,
};

} // namespace

void read_door_sys(const DropFileText& text, DropFileData& data)
{
    data.baud_rate = std::max(0L, number_or(drop_file_line(text, baud), data.baud_rate));
    // A Linux BBS may write COM0: for a telnet caller: only a speed of 0 makes the run local.
    data.local = data.baud_rate == 0;
    long value = 0;
    if (leading_number(drop_file_line(text, node), value))
        data.node_number = clamp_node(value);
    data.user_security = clamp_security(number_or(drop_file_line(text, security), 0));
    // Starts below zero so that the fallback further down can tell a missing value from a caller
    // with 0 seconds left.
    long seconds = -1;
    leading_number(drop_file_line(text, seconds_left), seconds);
    data.capped_seconds = seconds == sixteen_bit_cap;
    // The minutes line wins because the seconds may be capped; seconds are used only when it has
    // no number, rounded down, so 119 gives 1 minute.
    if (leading_number(drop_file_line(text, minutes_left), value))
        data.minutes_left = clamp_minutes(value);
    else if (seconds >= 0)
        data.minutes_left = clamp_minutes(seconds / 60);
    data.screen_rows = screen_rows_value(drop_file_line(text, page_length));
    data.user_number = clamp_user_number(number_or(drop_file_line(text, user_number), 0));
}

void update_door_sys(DropFileText& text, const DropFileData& read, const DropFileUpdate& update)
{
    if (update.locked_out)
        set_drop_file_line(text, security, "0");
    // With the minutes unchanged both lines stay as they were, which keeps a seconds value such as
    // 3599 from being rounded to whole minutes.
    if (update.minutes_left == read.minutes_left)
        return;
    long seconds = update.minutes_left * 60L;
    // A file that came with the cap gets it again: 600 minutes are 36000 seconds, written as
    // 32767, while the minutes line still says 600.
    if (read.capped_seconds)
        seconds = std::min(seconds, sixteen_bit_cap);
    set_drop_file_line(text, seconds_left, std::to_string(seconds));
    set_drop_file_line(text, minutes_left, std::to_string(update.minutes_left));
}
