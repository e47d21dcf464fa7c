// DORINFOx.DEF: 13 lines (many writers give 12); x is the node. The caller's speed sits in line
// 5 as "<baud> BAUD,N,8,1".
#include "kit/drop_file.h"

#include "kit/text_values.h"

#include <algorithm>

namespace {

enum Line {
    bbs_name = 1,
    baud = 5,
    first_name = 7,
    last_name = 8,
    location = 9,
    graphics = 10,
    security = 11,
    minutes_left = 12,
};

} // namespace

void read_dorinfo(const DropFileText& text, DropFileData& data)
{
    data.bbs_name = std::string(drop_file_line(text, bbs_name));
    data.baud_rate = std::max(0L, number_or(drop_file_line(text, baud), data.baud_rate));
    data.local = data.baud_rate == 0;
    std::string name(trim(drop_file_line(text, first_name)));
    std::string_view last = trim(drop_file_line(text, last_name));
    if (!last.empty()) {
        if (!name.empty())
            name += ' ';
        name += last;
    }
    data.user_name = name;
    data.user_alias = name;
    data.user_number = 0; // the format has none
    data.location = std::string(drop_file_line(text, location));
    data.ansi = number_or(drop_file_line(text, graphics), 1) != 0;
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
