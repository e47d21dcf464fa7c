/*
 * Builds the door's help as one string: a fixed block first, then the help lines held in the
 * option table, then a wrapped list of the names the settings file accepts. Both later parts are
 * read from door_option_table(), so a new table entry appears here without a change to this code,
 * in table order.
 */
#include "door/startup/command_line_help.h"

#include "door/startup/door_options.h"

namespace
{

// The widest a line of settings names may get, indent included.
constexpr size_t help_width = 78;

std::string fixed_help_text()
{
    // There is no line end after the last line; whatever is appended must begin with its own.
    return "\n"
           " -L or -LOCAL     - Causes door to operate in local mode, without requiring a\n"
           "                    door information (drop) file.\n"
           " -D or -DROPFILE  - Door information file directory and/or filename.\n"
           " -O x             - Node directory containing MSGTMP, MSGINF, and drop file.\n"
           " -F x             - File to load in at startup.\n"
           " -MAXLINES x      - Maximum lines of text allowed, over-rides SCRIVLET.CFG.\n"
           " -N x or -NODE x  - Sets the node number to use.\n"
           " -B x or -BPS x   - Sets the serial port <---> modem bps (baud) rate to use.\n"
           " -P x or -PORT x  - Sets the serial port to use. For COM1: use -P 0 or -P COM1,\n"
           "                    for COM2: use -P 1 or -P COM2, ctc.\n"
           " -ADDRESS x       - Sets the serial port address in HEXIDECIMAL\n"
           "                    (only has effect if FOSSIL driver is not being used).\n"
           " -IRQ x           - Sets the serial port IRQ line (if FOSSIL is not used).\n"
           " -NOFOSSIL        - Disables use of FOSSIL driver, even if available.\n"
           " -NOFIFO          - Disables use of 16550 FIFO buffers (only if no FOSSIL).\n"
           " -MAXTIME x       - Sets the maximum number of minutes that any user will be\n"
           "                    permitted to access Scrivlet, regardless of time left.\n"
           " -SILENT          - Operate in silent mode, with no local display.\n"
           " -BBSNAME x       - Name of BBS.\n"
           " -USERNAME x      - Name of user who is currently online.\n"
           " -TIMELEFT x      - User's time remaining online.\n"
           " -SECURITY x      - User's security level.\n"
           " -LOCATION x      - Location from which user is calling.";
}

} // namespace

std::string command_line_help_text()
{
    std::string help = fixed_help_text();
    for (const DoorOption& option : door_option_table()) {
        // Entries with empty help, such as F and MAXTIME, are already described in the fixed text.
        if (!option.help.empty())
            help.append("\n").append(option.help);
    }
    help += "\n SCRIVLET.INI beside the program may set these once, one a line (\"ROWS 24\"):\n  ";
    // Counts the two-space indent just written; it must change together with that indent.
    size_t width = 2;
    for (const DoorOption& option : door_option_table()) {
        if (option.place != OptionPlace::also_settings_file)
            continue;
        // The 1 is the space before the name. MAXLINES to DELISDEL bring the width to 74; UTF8
        // would make it 79, so it starts the next line.
        if (width + option.name.size() + 1 > help_width) {
            help += "\n  ";
            width = 2;
        }
        help.append(" ").append(option.name);
        width += option.name.size() + 1;
    }
    return help;
}
