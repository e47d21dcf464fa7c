// DOOR32.SYS: 11 lines, with the kind of connection and its handle first.
#include "kit/drop_file.h"

#include "kit/bbs_quirks.h"
#include "kit/text_values.h"

#include <algorithm>

namespace {

enum Line {
    comm_type = 1,
    comm_handle = 2,
    baud = 3,
    bbs_name = 4,
    user_number = 5,
    security = 8,
    minutes_left = 9,
    node = 11,
};

} // namespace

void read_door32_sys(const DropFileText& text, DropFileData& data)
{
    data.comm_type =
        static_cast<int>(std::clamp(number_or(drop_file_line(text, comm_type), 0), 0L, 9L));
    // -1 stands for a handle that is missing or unreadable, since 0 is a valid descriptor.
    data.comm_handle = number_or(drop_file_line(text, comm_handle), -1);
    data.baud_rate = std::max(0L, number_or(drop_file_line(text, baud), data.baud_rate));
    // Only a speed read as 0 or less ends up local; an unreadable line keeps the default speed and
    // so stays remote.
    data.local = data.baud_rate == 0;
    data.bbs_name = std::string(drop_file_line(text, bbs_name));
    data.user_number = clamp_user_number(number_or(drop_file_line(text, user_number), 0));
    data.user_security = clamp_security(number_or(drop_file_line(text, security), 0));
    // Needs bbs_name from above, so the name has to be read before this line.
    data.seconds_left = (bbs_quirks(data.bbs_name) & bbs_quirk_door32_seconds_left) != 0;
    // Only a number really read is divided, so the default minutes are never taken for seconds.
    // With the quirk, 3600 becomes 60; without it, the clamp would make it 1440.
    long time_left = data.minutes_left;
    if (leading_number(drop_file_line(text, minutes_left), time_left) && data.seconds_left)
        time_left /= 60;
    // Another writer of seconds, not known by name: the clamp keeps that from giving days.
    data.minutes_left = clamp_minutes(time_left);
    long value = 0;
    // clamp_node would turn 0 into 1, so a missing line must skip it to leave node_number at 0,
    // "not in the file".
    if (leading_number(drop_file_line(text, node), value))
        data.node_number = clamp_node(value);
}

void update_door32_sys(DropFileText& text, const DropFileData& read, const DropFileUpdate& update)
{
    if (update.locked_out)
        set_drop_file_line(text, security, "0");
    // Written back in the unit it was read in: 45 minutes go out as 2700 when the line held
    // seconds.
    if (update.minutes_left != read.minutes_left)
        set_drop_file_line(text, minutes_left,
                           std::to_string(read.seconds_left ? update.minutes_left * 60L
                                                            : update.minutes_left));
}
