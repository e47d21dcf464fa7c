/*
 * Checks how the door's start turns arguments, configuration and environment into the settings of
 * a run. The first tests take the steps one at a time: scanning options, reading numbers, limiting
 * lines, finding the program's directory and applying the configuration record. The RunPaths tests
 * then chain them through settle, which applies the record before settle_run_paths lets options
 * and SBBSNODE have their say, and look at the final paths, flags and limits.
 */
#include "door/lifecycle/command_line_help.h"
#include "door/lifecycle/door_options.h"
#include "door/lifecycle/door_settings.h"
#include "door/lifecycle/program_location.h"
#include "door/tests/lifecycle_temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Puts a program name in front, as the scan expects its arguments from index 1. No null pointer
// follows the last argument, so the scan must go by the count.
DoorOptions scan(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "scrivlet");
    return scan_door_options(static_cast<int>(arguments.size()), arguments.data());
}

// An option is one leading character and then its name in either letter case; its value is the
// next argument.
TEST(DoorOptions, RecognisedForms)
{
    EXPECT_EQ(scan({"/f", "a.txt"}).load_path, "a.txt");
    EXPECT_EQ(scan({"-F", "b.txt"}).load_path, "b.txt");
    EXPECT_EQ(scan({"/O", "/bbs/node1"}).node_dir, "/bbs/node1/") << "a slash is appended";
    EXPECT_EQ(scan({"-o", "/bbs/node2/"}).node_dir, "/bbs/node2/");
    EXPECT_EQ(scan({"-MAXLINES", "90"}).max_lines, 90);
    EXPECT_EQ(scan({"/maxlines", "12"}).max_lines, 12);
    EXPECT_EQ(scan({"xMaxLines", "7"}).max_lines, 7) << "any first character";
}

TEST(DoorOptions, OtherArgumentsAreTheKits)
{
    // Near misses: "-FX" and "--F" have a character too many, "F" lacks the leading one and
    // "-MAXLINE" is a letter short. Only the whole name counts.
    const DoorOptions options = scan({"-FX", "a", "-D", "door.sys", "-L", "F", "x", "--F", "y", "-MAXLINE", "3"});
    EXPECT_FALSE(options.load_path);
    EXPECT_FALSE(options.node_dir);
    EXPECT_FALSE(options.max_lines);
}

TEST(DoorOptions, ValuesAreConsumedAndLaterOnesWin)
{
    const DoorOptions consumed = scan({"-F", "-O", "x"});
    EXPECT_EQ(consumed.load_path, "-O");
    EXPECT_FALSE(consumed.node_dir) << "\"-O\" was the value of -F, \"x\" is left to the kit";

    // The second -O replaces the first; the two are not joined into "a/b/".
    const DoorOptions later = scan({"-O", "a", "-F", "one", "-O", "b/", "-F", "two"});
    EXPECT_EQ(later.node_dir, "b/");
    EXPECT_EQ(later.load_path, "two");
}

TEST(DoorOptions, OptionWithoutValueIsIgnored)
{
    EXPECT_FALSE(scan({"-F"}).load_path);
    EXPECT_FALSE(scan({"x", "-O"}).node_dir);
    EXPECT_FALSE(scan({"-MAXLINES"}).max_lines);
    // An option given with an empty value still counts as given: an unset optional would not equal
    // "".
    EXPECT_EQ(scan({"-O", ""}).node_dir, "") << "an empty node directory is never the root";
}

TEST(DoorOptions, DecimalValues)
{
    // Leading blanks and a sign are accepted, reading stops at the first other character, no
    // digits give 0, and values out of range stop at the limits of int.
    const std::pair<const char*, int> rows[] = {
        {"42", 42}, {" 7", 7}, {"+3", 3}, {"-5", -5}, {"12abc", 12}, {"abc", 0},
        {"", 0},    {"99999999999999", INT_MAX}, {"-99999999999999", INT_MIN},
    };
    for (const auto& [text, expected] : rows)
        EXPECT_EQ(decimal_value(text), expected) << text;
}

TEST(DoorOptions, LineLimit)
{
    struct Row {
        int configured;
        std::optional<int> option;
        int expected;
    };
    // A positive option wins over the configuration, any other falls back to it, and a configured
    // value of 0 or less means 500. The result is then held to 500, so 900 gives 500 while 120
    // stays.
    const Row rows[] = {
        {300, std::nullopt, 300}, {300, 900, 500}, {1000, std::nullopt, 500}, {300, 120, 120},
        {300, 0, 300} /* -MAXLINES abc */, {300, -4, 300}, {0, std::nullopt, 500}, {-1, 0, 500},
        {0, 40, 40}, {300, 1, 1},
    };
    // -99 in a failure message stands for a row without the option.
    for (const Row& row : rows)
        EXPECT_EQ(resolve_max_lines(row.configured, row.option), row.expected)
            << row.configured << " / " << row.option.value_or(-99);
}

TEST(ProgramLocation, DirectoryOfTheProgram)
{
    // A slash in the first path settles it, even for a relative "./". The second path is used only
    // when the first has no directory, and without either the result is empty.
    EXPECT_EQ(program_directory_from("/opt/bbs/scrivlet", "/elsewhere/x"), "/opt/bbs/");
    EXPECT_EQ(program_directory_from("./scrivlet", "/elsewhere/x"), "./");
    EXPECT_EQ(program_directory_from("scrivlet", "/usr/local/bin/scrivlet"), "/usr/local/bin/");
    EXPECT_EQ(program_directory_from("scrivlet", ""), "");
    EXPECT_EQ(program_directory_from("", "/a/b"), "/a/");
    EXPECT_FALSE(program_directory("scrivlet").empty()) << "the running executable is found";
}

TEST(CommandLineHelp, StartsWithANewlineAndEndsWithoutOne)
{
    const std::string help = command_line_help_text();
    EXPECT_TRUE(help.starts_with("\n -L or -LOCAL     - Causes door"));
    EXPECT_TRUE(help.ends_with("\n -LOCATION x      - Location from which user is calling."));
    EXPECT_NE(help.find("                    for COM2: use -P 1 or -P COM2, ctc.\n"), std::string::npos);
    // The text opens with a newline and ends without one, so 23 newlines mean 23 lines of help. A
    // line added to the help changes this count.
    EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 23);
}

TEST(ApplyConfig, PersonalityAndSwap)
{
    struct Row {
        uint8_t personality;
        uint8_t swap;
        bool system;
        int style;
        bool disabled;
        bool no_ems;
    };
    // The two numbers are independent and share rows only to save some. Personality 0 leaves the
    // system off, and an unknown one such as 7 turns it on with the default style. Swap method 1
    // rules out EMS, 2 disables swapping, and an unknown 9 does neither.
    const Row rows[] = {
        {0, 0, false, kit_personality_default, false, false},
        {2, 1, true, kit_personality_remote_access, false, true},
        {3, 2, true, kit_personality_wildcat, true, false},
        {7, 9, true, kit_personality_default, false, false},
    };
    for (const Row& row : rows) {
        ConfigRecord record;
        record.status_personality = row.personality;
        record.swap_method = row.swap;
        DoorSettings settings;
        DoorControl control;
        apply_config(record, settings, control);
        // The int casts make the message show a number, since a uint8_t would print as a
        // character.
        EXPECT_EQ(control.personality_system, row.system) << int(row.personality);
        EXPECT_EQ(control.default_personality, row.style) << int(row.personality);
        EXPECT_EQ(control.swapping_disabled, row.disabled) << int(row.swap);
        EXPECT_EQ(control.swapping_no_ems, row.no_ems) << int(row.swap);
    }
}

struct RunPaths {
    DoorSettings settings;
    DoorControl control;
};

// Runs the start's steps in order on a fresh record. For sbbsnode, nullopt is a variable that is
// not set and "" one that is set but empty; an empty drop_file means that none was configured.
RunPaths settle(std::vector<const char*> arguments, std::optional<std::string> sbbsnode,
                const std::string& drop_file = "", int configured_lines = 300)
{
    RunPaths run;
    ConfigRecord record;
    record.max_lines = static_cast<int16_t>(configured_lines);
    apply_config(record, run.settings, run.control);
    run.control.drop_file_path = drop_file;
    // This must come last: it works from the record's values and the drop file set above.
    settle_run_paths(run.settings, run.control, scan(std::move(arguments)), sbbsnode);
    return run;
}

TEST(RunPaths, NodeDirectoryFromSbbsnodeAndOption)
{
    // No slash is added to the variable's value, so the file name joins it directly: "/sbbs/node1"
    // and "MSGTMP" give "/sbbs/node1MSGTMP".
    const RunPaths environment = settle({}, "/sbbs/node1");
    EXPECT_EQ(environment.settings.node_dir, "/sbbs/node1") << "taken as it is";
    EXPECT_TRUE(environment.settings.sbbsnode_set);
    EXPECT_EQ(environment.settings.load_path, "/sbbs/node1MSGTMP");

    // -O replaces the directory for both the message file and the drop file, but leaves
    // sbbsnode_set as the variable made it.
    const RunPaths option = settle({"-O", "/wwiv/temp1"}, "/sbbs/node1/");
    EXPECT_EQ(option.settings.node_dir, "/wwiv/temp1/");
    EXPECT_TRUE(option.settings.sbbsnode_set) << "SBBSNODE still decides the quote source";
    EXPECT_EQ(option.settings.load_path, "/wwiv/temp1/MSGTMP");
    EXPECT_EQ(option.control.drop_file_path, "/wwiv/temp1/DOOR.SYS");

    // A variable that is set but empty counts as not set, and the paths become relative.
    const RunPaths empty = settle({}, "");
    EXPECT_FALSE(empty.settings.sbbsnode_set);
    EXPECT_EQ(empty.settings.node_dir, "");
    EXPECT_EQ(empty.settings.load_path, "MSGTMP");
}

TEST(RunPaths, LoadFileFromOption)
{
    // The path from -F is used whole; the node directory is not put in front of it.
    const RunPaths run = settle({"-O", "/n", "-F", "/tmp/letter.txt"}, std::nullopt);
    EXPECT_EQ(run.settings.load_path, "/tmp/letter.txt");
    EXPECT_TRUE(run.settings.load_path_from_option);
    EXPECT_FALSE(settle({}, std::nullopt).settings.load_path_from_option);
}

TEST(RunPaths, DropFile)
{
    // The word "none" is no path: it switches the kit's drop file off, makes the caller user 1 and
    // stays in drop_file_path unchanged.
    const RunPaths none = settle({"-O", "/n"}, std::nullopt, "none");
    EXPECT_EQ(none.control.disable_flags, kit_disable_drop_file);
    EXPECT_EQ(none.control.user_number, 1);
    EXPECT_EQ(none.control.drop_file_path, "none");

    const RunPaths given = settle({"-O", "/n"}, std::nullopt, "/bbs/door32.sys");
    EXPECT_EQ(given.control.drop_file_path, "/bbs/door32.sys");
    EXPECT_EQ(given.control.disable_flags, 0u);

    // Built by hand because settle cannot set force_local. A local run gets no DOOR.SYS path,
    // although a node directory is given.
    RunPaths local;
    local.control.force_local = true;
    settle_run_paths(local.settings, local.control, scan({"-O", "/n"}), std::nullopt);
    EXPECT_EQ(local.control.drop_file_path, "");

    // A long node directory keeps its whole drop-file path.
    const std::string deep = "/" + std::string(70, 'd') + "/";
    // The directory has 72 characters and DOOR.SYS 8 more, so the path of 80 must come through
    // uncut.
    const RunPaths long_path = settle({"-O", deep.c_str()}, std::nullopt);
    EXPECT_EQ(long_path.control.drop_file_path, deep + "DOOR.SYS");
    EXPECT_EQ(path_length_problem(long_path.settings, long_path.control), "");
}

TEST(RunPaths, LineLimitOptionAndConfiguration)
{
    EXPECT_EQ(settle({"-MAXLINES", "900"}, std::nullopt).settings.max_lines, 500);
    EXPECT_EQ(settle({}, std::nullopt, "", 1000).settings.max_lines, 500);
    // "abc" scans as 0, which the limit treats as no option, so the configured 250 stands.
    EXPECT_EQ(settle({"-MAXLINES", "abc"}, std::nullopt, "", 250).settings.max_lines, 250);
    EXPECT_EQ(settle({"-maxlines", "40"}, std::nullopt, "", 250).settings.max_lines, 40);
}

TEST(RunPaths, HelpFilesAndTaglines)
{
    LifecycleTempDir dir;
    RunPaths run;
    run.settings.external_dir = dir.path();
    settle_run_paths(run.settings, run.control, {}, std::nullopt);
    // The array counts from 0 and the file names from 01, so index 11 holds SVHELP12.
    EXPECT_EQ(run.settings.help_files[0], dir.path() + "SVHELP01.HLP");
    EXPECT_EQ(run.settings.help_files[11], dir.path() + "SVHELP12.HLP");
    EXPECT_FALSE(run.settings.taglines_available);

    dir.write("scrvtags.dat", "tags");
    // The search for the taglines happens inside this call, so it has to run again once the file
    // exists.
    settle_run_paths(run.settings, run.control, {}, std::nullopt);
    EXPECT_TRUE(run.settings.taglines_available) << "found in any letter case";

    // With an empty external_dir the names stay bare and so refer to the current directory.
    RunPaths current;
    settle_run_paths(current.settings, current.control, {}, std::nullopt);
    EXPECT_EQ(current.settings.help_files[4], "SVHELP05.HLP");
}

TEST(RunPaths, PathTooLongIsRefused)
{
    // One character more than PATH_MAX, so the path is too long even before a file name is added.
    const std::string huge = "/" + std::string(PATH_MAX, 'x');
    // The message and drop file paths built from this directory are too long as well; the report
    // names the directory because it comes first.
    const RunPaths node = settle({"-O", huge.c_str()}, std::nullopt);
    EXPECT_EQ(path_length_problem(node.settings, node.control),
              "The node directory is longer than this system allows for a path.");

    const RunPaths load = settle({"-F", huge.c_str()}, std::nullopt);
    EXPECT_EQ(path_length_problem(load.settings, load.control),
              "The message file is longer than this system allows for a path.");

    // No node directory is set here, so the message file is a short "MSGTMP" and only the drop
    // file is at fault.
    const RunPaths drop = settle({}, std::nullopt, huge);
    EXPECT_EQ(path_length_problem(drop.settings, drop.control),
              "The drop file is longer than this system allows for a path.");
}

} // namespace
