// CHAIN.TXT of WWIV: 30 to 37 lines; no node number; the time left in seconds.
#include "kit/drop_file.h"

#include "kit/text_values.h"

#include <algorithm>

namespace {

// Line numbers in the file, counted from 1.
enum Line {
    user_number = 1,
    screen_lines = 10,
    security = 11,
    remote = 15,
    seconds_left = 16,
    baud = 20,
    com_baud = 31,
};

} // namespace

void read_chain_txt(const DropFileText& text, DropFileData& data)
{
    data.user_number = clamp_user_number(number_or(drop_file_line(text, user_number), 0));
    data.screen_rows = screen_rows_value(drop_file_line(text, screen_lines));
    data.user_security = clamp_security(number_or(drop_file_line(text, security), 0));
    long seconds = 0;
    // "2880.00" seconds become 48 minutes; without a number the earlier value stays.
    if (leading_number(drop_file_line(text, seconds_left), seconds))
        data.minutes_left = clamp_minutes(seconds / 60);
    std::string_view speed = drop_file_line(text, baud);
    bool keyboard = equals_ignoring_case(trim(speed), "KB");
    long rate = 0;
    // The second speed line is read only when the first has no number, as with "KB".
    if (leading_number(speed, rate) || leading_number(drop_file_line(text, com_baud), rate))
        data.baud_rate = std::max(0L, rate);
    // A missing remote line counts as 1, so it does not make the caller local; "KB", a 0 there or
    // a speed of 0 does.
    data.local = keyboard || number_or(drop_file_line(text, remote), 1) == 0 || data.baud_rate == 0;
    if (data.local)
        data.baud_rate = 0;
}

void update_chain_txt(DropFileText& text, const DropFileData& read, const DropFileUpdate& update)
{
    if (update.locked_out)
        set_drop_file_line(text, security, "0");
    // Written only on a change, since whole minutes would lose the odd seconds: 2899 would come
    // back as 2880.00.
    if (update.minutes_left != read.minutes_left)
        set_drop_file_line(text, seconds_left, std::to_string(update.minutes_left * 60L) + ".00");
}
