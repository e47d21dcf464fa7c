/*
 * Turns the configuration record, the SBBSNODE value and the command-line options into the
 * settings and paths of a run. apply_config has to come first, since settle_run_paths builds the
 * help file names from external_dir and starts from the configured line limit. Within
 * settle_run_paths the node directory is settled before the message file and the default drop
 * file, which are made from it. The functions after it change no settings: they return a path, or
 * a message that is empty when nothing is wrong.
 */
#include "door/startup/door_settings.h"

#include "common/exact_file.h"
#include "common/file_io.h"
#include "door/context/node_files.h"
#include "door/screen/layout.h"

#include <algorithm>
#include <climits>
#include <sys/stat.h>

namespace
{

constexpr int max_draft_days = 3650;

// Clearing bit 0x20 turns a lower-case ASCII letter into its capital: 'n' (0x6E) becomes 'N'
// (0x4E), so "none" and "None" match too. The length test keeps the index inside the path.
bool equals_none(const std::string& path)
{
    if (path.size() != 4)
        return false;
    for (size_t index = 0; index < 4; ++index) {
        if ((path[index] & ~0x20) != "NONE"[index])
            return false;
    }
    return true;
}

// A directory or device of that name does not count, and a failed stat, as for a missing file,
// gives false.
bool is_regular_file(const std::string& path)
{
    struct stat info {
    };
    return ::stat(resolve_name(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void set_help_files(DoorSettings& settings)
{
    for (size_t index = 0; index < settings.help_files.size(); ++index) {
        const size_t number = index + 1;
        // Always two digits, so index 0 gives SVHELP01.HLP; for number 12, 12 / 10 gives the '1'
        // and 12 % 10 the '2'.
        const char digits[] = {static_cast<char>('0' + number / 10),
                               static_cast<char>('0' + number % 10), '\0'};
        settings.help_files[index] = settings.external_dir + "SVHELP" + digits + ".HLP";
    }
}

// The node's DOOR.SYS: in the BBS's letter case when there is one so named, else as found.
std::string default_drop_file(const std::string& node_dir)
{
    const std::string cased = node_file_path(node_dir, "DOOR.SYS");
    return exact_file_exists(cased) ? cased : node_dir + "DOOR.SYS";
}

bool fits(const std::string& path)
{
    // PATH_MAX counts the terminating null, so the longest path that fits has PATH_MAX - 1
    // characters.
    return path.size() < PATH_MAX;
}

} // namespace

void apply_config(const ConfigRecord& record, DoorSettings& settings)
{
    settings.external_dir = record.external_dir;
    // The level runs from 1: a record holding 0 (a damaged or hand-edited file, or a short one
    // converted from an unknown release) would make every remote caller a sysop, free to load and
    // save files on the BBS's disk, so it takes the default level instead.
    settings.sysop_security = usable_sysop_security(record.sysop_security);
    // Copied unchecked; settle_run_paths later puts it through resolve_max_lines, which deals with
    // values out of range.
    settings.max_lines = record.max_lines;
    settings.inactivity_timeout = record.inactivity_timeout;
    settings.main_text_colour = record.main_text_colour;
    settings.bold_menu_colour = record.bold_menu_colour;
    settings.normal_menu_colour = record.normal_menu_colour;
    settings.user_dictionaries = record.user_dictionaries == 1;
}

void settle_run_paths(DoorSettings& settings, DoorControl& control, const DoorOptions& options,
                      const std::optional<std::string>& sbbsnode)
{
    set_help_files(settings);
    settings.taglines_available = is_regular_file(settings.external_dir + "SCRVTAGS.DAT");
    settings.sbbsnode_set = sbbsnode && !sbbsnode->empty();
    settings.node_dir = run_node_directory(options, sbbsnode);
    if (options.load_path) {
        settings.load_path = *options.load_path;
        settings.load_path_from_option = true;
    }
    // The path keeps its "NONE", so the last step below finds it not empty and puts no DOOR.SYS in
    // its place.
    if (equals_none(control.drop_file_path)) {
        control.disable_flags = kit_disable_drop_file;
        control.user_number = 1;
    }
    settings.max_lines = resolve_max_lines(settings.max_lines, options.max_lines);
    if (options.quote_marking)
        settings.quote_marking = *options.quote_marking;
    // These options can only switch a setting on; one already true stays true without them.
    // line_operations goes the other way: -NOLINEOPS can only switch it off.
    settings.hard_returns = settings.hard_returns || options.hard_returns;
    settings.save_utf8 = settings.save_utf8 || options.save_utf8;
    settings.smart_spell = settings.smart_spell || options.smart_spell;
    settings.line_operations = settings.line_operations && !options.no_line_operations;
    control.del_is_delete = control.del_is_delete || options.del_is_delete;
    control.charset_choice = options.charset.value_or(CharsetChoice::detect);
    // A value below the minimum leaves rows_option as it was; rows_option_problem words the
    // message for that case.
    if (options.rows && *options.rows >= minimum_screen_rows)
        settings.rows_option = std::min(*options.rows, ScreenCells::max_rows);
    if (options.draft_dir)
        settings.draft_dir = *options.draft_dir;
    // -5 becomes 0 and 5000 becomes 3650.
    if (options.draft_days)
        settings.draft_days = std::clamp(*options.draft_days, 0, max_draft_days);
    // Settled once, under the exact name every later read, write and removal uses: the -F file as
    // found in any case, the node's MSGTMP in the BBS's letter case.
    settings.load_path = settings.load_path_from_option ? resolve_name(settings.load_path)
                                                        : node_file_path(settings.node_dir, "MSGTMP");
    if (!control.force_local && control.drop_file_path.empty())
        control.drop_file_path = default_drop_file(settings.node_dir);
}

std::string run_node_directory(const DoorOptions& options,
                               const std::optional<std::string>& sbbsnode)
{
    if (options.node_dir)
        return *options.node_dir;
    return node_directory(sbbsnode.value_or(""));
}

std::string node_message_file(const DoorOptions& options,
                              const std::optional<std::string>& sbbsnode)
{
    if (options.load_path)
        return {};
    return node_file_path(run_node_directory(options, sbbsnode), "MSGTMP");
}

std::string rows_option_problem(const DoorOptions& options)
{
    if (!options.rows || *options.rows >= minimum_screen_rows)
        return {};
    return "-ROWS " + std::to_string(*options.rows) + " is fewer than the " +
           std::to_string(minimum_screen_rows) + " rows the editor needs; the option is ignored.";
}

// Call it after settle_run_paths. The node directory is tested first, because one that is too long
// also makes the names built from it too long, and the message should name the cause.
std::string path_length_problem(const DoorSettings& settings, const DoorControl& control)
{
    const char* limit = " is longer than this system allows for a path.";
    if (!fits(settings.node_dir))
        return "The node directory" + std::string(limit);
    if (!fits(settings.load_path))
        return "The message file" + std::string(limit);
    if (!fits(control.drop_file_path))
        return "The drop file" + std::string(limit);
    for (const std::string& help : settings.help_files) {
        if (!fits(help))
            return "A help file" + std::string(limit);
    }
    return {};
}
