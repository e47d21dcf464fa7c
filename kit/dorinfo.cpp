// DORINFOx.DEF: 13 lines (many writers give 12); x is the node. The caller's speed sits in line
// 5 as "<baud> BAUD,N,8,1".
#include "kit/drop_file.h"

#include "kit/text_values.h"

#include <algorithm>

namespace {

enum Line {
    baud = 5,
    security = 11,
    minutes_left = 12,
};

} // namespace

void read_dorinfo(const DropFileText& text, DropFileData& data)
{
    data.baud_rate = std::max(0L, number_or(drop_file_line(text, baud), data.baud_rate));
    data.local = data.baud_rate == 0;
    data.user_number = 0; // the format has none
    data.user_security = clamp_security(number_or(drop_file_line(text, security), 0));
    data.minutes_left =
        clamp_minutes(number_or(drop_file_line(text, minutes_left), data.minutes_left));
}

void update_dorinfo(DropFileText& text, const DropFileData& read, const DropFileUpdate& update)
{
    if (update.locked_out)
        set_drop_file_line(text, security, "0");
    if (update.minutes_left != read.minutes_left)
        set_drop_file_line(text, minutes_left, std::to_string(update.minutes_left));
}
