/*
 * Tests the way from the command line to the editor, first step by step and then as a whole.
 * scan_door_options turns arguments into DoorOptions, apply_config copies the configuration record
 * into DoorSettings, and settle_run_paths merges options, environment and defaults into the
 * settings and the kit's DoorControl. The later tests run start_door on a ScriptedKit, with a
 * StartupHost whose callbacks record what was printed and what the editor was given. Each test
 * makes its own directories and doors, so none depends on another's order.
 */
#include "door/startup/command_line_help.h"
#include "door/startup/door_options.h"
#include "door/startup/door_settings.h"
#include "door/startup/program_location.h"
#include "door/testing/lifecycle_temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace
{

// Puts a program name in front, so that the arguments under test begin at index 1 as they do in a
// real argv.
DoorOptions scan(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "scrivlet");
    return scan_door_options(static_cast<int>(arguments.size()), arguments.data());
}

TEST(DoorOptions, RecognisedForms)
{
    EXPECT_EQ(scan({"/f", "a.txt"}).load_path, "a.txt");
    EXPECT_EQ(scan({"-F", "b.txt"}).load_path, "b.txt");
    EXPECT_EQ(scan({"/O", "/bbs/node1"}).node_dir, "/bbs/node1/") << "a slash is appended";
    EXPECT_EQ(scan({"-o", "/bbs/node2/"}).node_dir, "/bbs/node2/");
    EXPECT_EQ(scan({"-MAXLINES", "90"}).max_lines, 90);
    EXPECT_EQ(scan({"/maxlines", "12"}).max_lines, 12);
    // The first character of the line limit's option is not looked at; the other options need a
    // dash or a slash, as the xROWS case further down shows.
    EXPECT_EQ(scan({"xMaxLines", "7"}).max_lines, 7) << "any first character";
}

TEST(DoorOptions, SettingsForRealBbses)
{
    EXPECT_TRUE(scan({"-HARDCR"}).hard_returns) << "a flag may be the last argument";
    EXPECT_TRUE(scan({"/hardcr", "-L"}).hard_returns);
    EXPECT_FALSE(scan({"-L"}).hard_returns);
    EXPECT_EQ(scan({"-NOQUOTEMARK"}).quote_marking, QuoteMarking::none);
    EXPECT_EQ(scan({"-initials"}).quote_marking, QuoteMarking::initials);
    EXPECT_EQ(scan({"-INITIALS", "-NOQUOTEMARK"}).quote_marking, QuoteMarking::none)
        << "the later one wins";
    EXPECT_EQ(scan({"-NOQUOTEMARK", "/Initials"}).quote_marking, QuoteMarking::initials);
    // With no option the value stays unset and not at a default, so that settle_run_paths can tell
    // "not given" from a choice.
    EXPECT_FALSE(scan({}).quote_marking);
    EXPECT_EQ(scan({"-ROWS", "24"}).rows, 24);
    EXPECT_EQ(scan({"-ROWS", "20", "-rows", "22"}).rows, 22);
    EXPECT_FALSE(scan({"-ROWS"}).rows);
    EXPECT_FALSE(scan({"xROWS", "24"}).rows) << "only -MAXLINES takes any first character";
    EXPECT_TRUE(scan({"/smartspell", "-F", "a.txt"}).smart_spell);
    EXPECT_EQ(scan({"-SmartSpell", "-F", "a.txt"}).load_path, "a.txt");
    EXPECT_FALSE(scan({"-F", "-SMARTSPELL"}).smart_spell) << "the value of -F";
    // The scan does not know that -MAXTIME takes a value, so it steps over that one argument and
    // still sees the -O after it.
    EXPECT_EQ(scan({"-MAXTIME", "-O", "n"}).node_dir, "n/")
        << "the kit's options are skipped as before, never consumed by the door";
}

TEST(DoorOptions, TheTable)
{
    // Looking each row up by its own name and getting the same address back shows that the names
    // are unique: a duplicate would find the earlier row. A row without an apply function changes
    // nothing in DoorOptions, so it has a reason to stand here only as a file setting.
    for (const DoorOption& option : door_option_table()) {
        EXPECT_EQ(find_door_option(option.name), &option);
        EXPECT_TRUE(option.apply != nullptr || option.place == OptionPlace::also_settings_file)
            << option.name << ": a kit option stands here only to be a file setting";
    }
    // The lookup takes the bare name in any letter case; removing the dash or slash is the
    // caller's work.
    EXPECT_EQ(find_door_option("hardcr"), find_door_option("HARDCR"));
    EXPECT_EQ(find_door_option("-HARDCR"), nullptr);
    EXPECT_EQ(find_door_option("D"), nullptr) << "the kit's own options are not the door's";
}

TEST(DoorOptions, OtherArgumentsAreTheKits)
{
    // These are near misses: a longer name, a name with no prefix, a doubled dash and MAXLINES
    // without its last letter. Matching by the beginning of a name would take some of them by
    // mistake.
    const DoorOptions options =
        scan({"-FX", "a", "-D", "door.sys", "-L", "F", "x", "--F", "y", "-MAXLINE", "3"});
    EXPECT_FALSE(options.load_path);
    EXPECT_FALSE(options.node_dir);
    EXPECT_FALSE(options.max_lines);
}

TEST(DoorOptions, ValuesAreConsumedAndLaterOnesWin)
{
    // A value is taken whatever it looks like. "-O" becomes the file name here, and the scan goes
    // on behind it, so "x" is never read as a node directory.
    const DoorOptions consumed = scan({"-F", "-O", "x"});
    EXPECT_EQ(consumed.load_path, "-O");
    EXPECT_FALSE(consumed.node_dir) << "\"-O\" was the value of -F, \"x\" is left to the kit";

    const DoorOptions later = scan({"-O", "a", "-F", "one", "-O", "b/", "-F", "two"});
    EXPECT_EQ(later.node_dir, "b/");
    EXPECT_EQ(later.load_path, "two");
}

TEST(DoorOptions, OptionWithoutValueIsIgnored)
{
    EXPECT_FALSE(scan({"-F"}).load_path);
    EXPECT_FALSE(scan({"x", "-O"}).node_dir);
    EXPECT_FALSE(scan({"-MAXLINES"}).max_lines);
    // The slash is appended only to a directory that has a name. Appended to an empty one it would
    // give "/", the root of the file system.
    EXPECT_EQ(scan({"-O", ""}).node_dir, "") << "an empty node directory is never the root";
}

TEST(DoorOptions, DecimalValues)
{
    // Leading blanks and a sign are accepted and reading stops at the first character that is no
    // digit, so "12abc" gives 12 and "abc" gives 0. Numbers too large for an int stop at its
    // limits instead of overflowing.
    const std::pair<const char*, int> rows[] = {
        {"42", 42},
        {" 7", 7},
        {"+3", 3},
        {"-5", -5},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"99999999999999", INT_MAX},
        {"-99999999999999", INT_MIN},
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
    // An option of 0 or less counts as not given, and a configured limit of 0 or less means the
    // most allowed, 500. So 300 with -4 stays 300, -1 with 0 gives 500, and 900 is brought down to
    // 500.
    const Row rows[] = {
        {300, std::nullopt, 300},
        {300, 900, 500},
        {1000, std::nullopt, 500},
        {300, 120, 120},
        {300, 0, 300} /* -MAXLINES abc */,
        {300, -4, 300},
        {0, std::nullopt, 500},
        {-1, 0, 500},
        {0, 40, 40},
        {300, 1, 1},
    };
    // The -99 appears only in the message of a failed check, to mark a row without an option.
    for (const Row& row : rows)
        EXPECT_EQ(resolve_max_lines(row.configured, row.option), row.expected)
            << row.configured << " / " << row.option.value_or(-99);
}

// A sysop links /usr/local/bin/scrivlet to the installed /opt/scrivlet/bin/scrivlet: started by
// that path or through PATH, the door finds the SCRIVLET.CFG beside the real program. A link
// given a configuration of its own uses that one.
TEST(ProgramLocation, OneRuleByPathOrThroughPath)
{
    LifecycleTempDir dir;
    std::filesystem::create_directories(dir.file("opt/bin"));
    std::filesystem::create_directories(dir.file("usr/bin"));
    std::filesystem::create_directories(dir.file("own/bin"));
    // The layout has one real program with a configuration beside it, a link in usr/bin without
    // one and a link in own/bin with its own. The configuration files are empty because the search
    // asks only whether they are there.
    const std::string real = dir.file("opt/bin/scrivlet");
    dir.write("opt/bin/scrivlet", "#!/bin/sh\n");
    std::filesystem::permissions(real, std::filesystem::perms::owner_all);
    dir.write("opt/bin/SCRIVLET.CFG", "");
    std::filesystem::create_symlink(real, dir.file("usr/bin/scrivlet"));
    std::filesystem::create_symlink(real, dir.file("own/bin/scrivlet"));
    dir.write("own/bin/SCRIVLET.CFG", "");
    // The first entry does not exist, so the search has to go on to the second one.
    const std::string path = "/nonexistent:" + dir.file("usr/bin");
    // program is the name the door was started by, search_path the PATH, executable the resolved
    // file of the running process, and found the directory expected. With no executable known and
    // no configuration beside the link, the link's own directory is the answer; with nothing known
    // at all the answer is empty.
    const struct {
        std::string program;
        std::string search_path;
        std::string executable;
        std::string found;
    } cases[] = {
        {dir.file("usr/bin/scrivlet"), path, real, dir.file("opt/bin/")},
        {"scrivlet", path, real, dir.file("opt/bin/")},
        {dir.file("own/bin/scrivlet"), path, real, dir.file("own/bin/")},
        {"scrivlet", dir.file("own/bin"), real, dir.file("own/bin/")},
        {dir.file("usr/bin/scrivlet"), path, "", dir.file("usr/bin/")}, // none holds it
        {"scrivlet", "/nonexistent", real, dir.file("opt/bin/")},
        {"scrivlet", "/nonexistent", "", ""},
        {"", "", real, dir.file("opt/bin/")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(program_directory(c.program, c.search_path, c.executable), c.found)
            << c.program << " on " << c.search_path;
    }
    // This step does not follow links: it gives the directory the program was called from, as
    // written or as found on the PATH. An empty PATH does not matter when the name holds a slash.
    EXPECT_EQ(invoked_directory("./scrivlet", ""), "./");
    EXPECT_EQ(invoked_directory("scrivlet", path), dir.file("usr/bin/"));
    EXPECT_FALSE(running_executable().empty());
}

// The fixed text comes first, as it stands; the options added since follow it, each with its own
// lines, and then the settings the file may hold.
TEST(CommandLineHelp, FixedTextThenTheOptionsAddedSince)
{
    const std::string help = command_line_help_text();
    const std::string last_fixed = "\n -LOCATION x      - Location from which user is calling.";
    EXPECT_TRUE(help.starts_with("\n -L or -LOCAL     - Causes door"));
    const size_t fixed_end = help.find(last_fixed);
    ASSERT_NE(fixed_end, std::string::npos);
    // The text begins with a line feed and the searched line does too. The 22 counted here
    // therefore open the lines before -LOCATION, and an option slipped into the fixed part would
    // change the number.
    EXPECT_EQ(std::count(help.begin(), help.begin() + static_cast<long>(fixed_end), '\n'), 22);
    EXPECT_NE(help.find("                    for COM2: use -P 1 or -P COM2, ctc.\n"),
              std::string::npos);
    // The search runs in the rest of the text, so an option listed among the fixed ones would not
    // satisfy it.
    const std::string added = help.substr(fixed_end + last_fixed.size());
    for (const char* line : {"\n -HARDCR          - ", "\n -NOQUOTEMARK     - ",
                             "\n -INITIALS        - ", "\n -ROWS x          - ", "\n -SMARTSPELL      - ",
                             "\n -NOLINEOPS       - ", "\n -DELISDEL        - ", "\n -UTF8            - ",
                             "\n -CP437           - ", "\n -SAVEUTF8        - ",
                             "\n -DRAFTDIR x      - ",
                             "\n -DRAFTDAYS x     - "})
        EXPECT_NE(added.find(line), std::string::npos) << line;
    EXPECT_NE(added.find("SCRIVLET.INI"), std::string::npos);
    EXPECT_NE(added.find(" MAXLINES HARDCR NOQUOTEMARK INITIALS ROWS SMARTSPELL NOLINEOPS DELISDEL"),
              std::string::npos);
    EXPECT_FALSE(help.ends_with("\n"));
    // Measures the lines by the distance between line feeds, since a line of 80 characters could
    // wrap on an 80-column screen.
    size_t start = 0;
    for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
}

TEST(ApplyConfig, SysopLevelRunsFromOne)
{
    // 0 would make every remote caller a sysop: a damaged record gets the default level.
    const struct {
        // The stored level is unsigned, and its top value must come through as 65535. Read as a
        // signed number it would be -1, a level that any caller reaches.
        uint16_t stored;
        unsigned used;
    } rows[] = {{0, 90}, {1, 1}, {90, 90}, {65535, 65535}};
    for (const auto& row : rows) {
        ConfigRecord record;
        record.sysop_security = row.stored;
        DoorSettings settings;
        apply_config(record, settings);
        EXPECT_EQ(settings.sysop_security, row.used) << row.stored;
    }
}

// The two objects that settle_run_paths writes to, returned together so that a test can look at
// both.
struct RunPaths {
    DoorSettings settings;
    DoorControl control;
};

// Runs the steps in the order they need: the configuration goes in first because -MAXLINES is
// weighed against the configured limit, and the drop file path is set before settling because a
// path already given must be kept.
RunPaths settle(std::vector<const char*> arguments, std::optional<std::string> sbbsnode,
                const std::string& drop_file = "", int configured_lines = 300)
{
    RunPaths run;
    ConfigRecord record;
    record.max_lines = static_cast<int16_t>(configured_lines);
    apply_config(record, run.settings);
    run.control.drop_file_path = drop_file;
    settle_run_paths(run.settings, run.control, scan(std::move(arguments)), sbbsnode);
    return run;
}

TEST(RunPaths, NodeDirectoryFromSbbsnodeAndOption)
{
    // Both spellings of the directory must give the same paths; without the added slash the file
    // name would run into the directory's, as in "node1MSGTMP".
    for (const char* sbbsnode : {"/sbbs/node1", "/sbbs/node1/"}) {
        const RunPaths environment = settle({}, sbbsnode);
        EXPECT_EQ(environment.settings.node_dir, "/sbbs/node1/") << "the final / as -O has it";
        EXPECT_TRUE(environment.settings.sbbsnode_set);
        EXPECT_EQ(environment.settings.load_path, "/sbbs/node1/MSGTMP");
        EXPECT_EQ(environment.control.drop_file_path, "/sbbs/node1/DOOR.SYS");
    }

    // -O takes the place of the directory from SBBSNODE, and the message and drop file paths
    // follow it. sbbsnode_set still records that the variable was there.
    const RunPaths option = settle({"-O", "/wwiv/temp1"}, "/sbbs/node1/");
    EXPECT_EQ(option.settings.node_dir, "/wwiv/temp1/");
    EXPECT_TRUE(option.settings.sbbsnode_set) << "SBBSNODE still decides the quote source";
    EXPECT_EQ(option.settings.load_path, "/wwiv/temp1/MSGTMP");
    EXPECT_EQ(option.control.drop_file_path, "/wwiv/temp1/DOOR.SYS");

    // A variable that is set but empty is treated like one that is not set, and the message file
    // is then looked for in the current directory.
    const RunPaths empty = settle({}, "");
    EXPECT_FALSE(empty.settings.sbbsnode_set);
    EXPECT_EQ(empty.settings.node_dir, "");
    EXPECT_EQ(empty.settings.load_path, "MSGTMP");
}

TEST(RunPaths, QuotingLineEndsAndRows)
{
    // These are the values a run has when no option is given. A rows_option of 0 means that none
    // was chosen and the rows are found in another way.
    const RunPaths plain = settle({}, std::nullopt);
    EXPECT_EQ(plain.settings.quote_marking, QuoteMarking::plain);
    EXPECT_FALSE(plain.settings.hard_returns);
    EXPECT_EQ(plain.settings.rows_option, 0);
    EXPECT_FALSE(plain.control.del_is_delete);
    EXPECT_EQ(plain.control.charset_choice, CharsetChoice::detect);

    const RunPaths set =
        settle({"-INITIALS", "-HARDCR", "-ROWS", "24", "/delisdel", "-UTF8"}, std::nullopt);
    EXPECT_EQ(set.settings.quote_marking, QuoteMarking::initials);
    EXPECT_TRUE(set.settings.hard_returns);
    EXPECT_EQ(set.settings.rows_option, 24);
    EXPECT_TRUE(set.control.del_is_delete) << "the kit's, set before kit_init";
    EXPECT_EQ(set.control.charset_choice, CharsetChoice::utf8);
    EXPECT_EQ(settle({"-utf8", "/cp437"}, std::nullopt).control.charset_choice,
              CharsetChoice::cp437)
        << "the later wins";

    // Fewer rows than the editor needs are passed over, with a word for the sysop.
    const struct {
        // Too many rows are cut to 100 without a report, as 101 shows. Fewer than 6 become 0,
        // which is the same as no option, and are reported; "abc" reads as 0 and goes that way
        // too.
        const char* value;
        int rows;
        bool reported;
    } rows[] = {{"25", 25, false}, {"60", 60, false}, {"100", 100, false}, {"101", 100, false},
                {"6", 6, false},   {"5", 0, true},    {"2", 0, true},      {"0", 0, true},
                {"abc", 0, true}};
    for (const auto& row : rows) {
        EXPECT_EQ(settle({"-ROWS", row.value}, std::nullopt).settings.rows_option, row.rows)
            << row.value;
        EXPECT_EQ(rows_option_problem(scan({"-ROWS", row.value})).empty(), !row.reported)
            << row.value;
    }
    EXPECT_EQ(rows_option_problem(scan({"-ROWS", "3"})),
              "-ROWS 3 is fewer than the 6 rows the editor needs; the option is ignored.");
    EXPECT_EQ(rows_option_problem(scan({})), "");
}

TEST(RunPaths, MessageFileOfARunThatEndsEarly)
{
    LifecycleTempDir node;
    // The node holds its MSGINF in lower case and no message file yet. The expected "msgtmp" shows
    // that the letter case is taken from the MSGINF found there.
    node.write("msginf", "");
    EXPECT_EQ(node_message_file(scan({"-O", node.path().c_str()}), std::nullopt),
              node.file("msgtmp"));
    EXPECT_EQ(node_message_file(scan({}), node.path()), node.file("msgtmp"));
    // With -F the message file is the user's own, and the empty result says that there is nothing
    // to remove.
    EXPECT_EQ(node_message_file(scan({"-O", node.path().c_str(), "-F", "x"}), std::nullopt), "");
    // Without a node directory a quit removes the current directory's MSGTMP: so does an early end.
    EXPECT_EQ(node_message_file(scan({}), std::nullopt), "MSGTMP");
    EXPECT_EQ(node_message_file(scan({}), ""), "MSGTMP");
    EXPECT_EQ(node_message_file(scan({"-F", "x"}), std::nullopt), "");
}

TEST(RunPaths, LoadFileFromOption)
{
    const RunPaths run = settle({"-O", "/n", "-F", "/tmp/letter.txt"}, std::nullopt);
    EXPECT_EQ(run.settings.load_path, "/tmp/letter.txt");
    EXPECT_TRUE(run.settings.load_path_from_option);
    EXPECT_FALSE(settle({}, std::nullopt).settings.load_path_from_option);
}

TEST(RunPaths, DropFile)
{
    // The word "none" is not a path and is kept as it is. It turns off the drop file in the kit
    // and gives the run user number 1, and no path is built from the node directory.
    const RunPaths none = settle({"-O", "/n"}, std::nullopt, "none");
    EXPECT_EQ(none.control.disable_flags, kit_disable_drop_file);
    EXPECT_EQ(none.control.user_number, 1);
    EXPECT_EQ(none.control.drop_file_path, "none");

    const RunPaths given = settle({"-O", "/n"}, std::nullopt, "/bbs/door32.sys");
    EXPECT_EQ(given.control.drop_file_path, "/bbs/door32.sys");
    EXPECT_EQ(given.control.disable_flags, 0u);

    // A run forced to be local needs no drop file, so its path stays empty even though a node
    // directory is known. This case is built by hand because settle has no parameter for
    // force_local.
    RunPaths local;
    local.control.force_local = true;
    settle_run_paths(local.settings, local.control, scan({"-O", "/n"}), std::nullopt);
    EXPECT_EQ(local.control.drop_file_path, "");

    // A long node directory keeps its whole drop-file path.
    const std::string deep = "/" + std::string(70, 'd') + "/";
    const RunPaths long_path = settle({"-O", deep.c_str()}, std::nullopt);
    EXPECT_EQ(long_path.control.drop_file_path, deep + "DOOR.SYS");
    EXPECT_EQ(path_length_problem(long_path.settings, long_path.control), "");
}

TEST(RunPaths, LineLimitOptionAndConfiguration)
{
    // The option and the configured limit pass through the same rule as in resolve_max_lines: 900
    // and 1000 both end at 500, and "abc" reads as 0 and leaves the configured 250.
    EXPECT_EQ(settle({"-MAXLINES", "900"}, std::nullopt).settings.max_lines, 500);
    EXPECT_EQ(settle({}, std::nullopt, "", 1000).settings.max_lines, 500);
    EXPECT_EQ(settle({"-MAXLINES", "abc"}, std::nullopt, "", 250).settings.max_lines, 250);
    EXPECT_EQ(settle({"-maxlines", "40"}, std::nullopt, "", 250).settings.max_lines, 40);
}

TEST(RunPaths, HelpFilesAndTaglines)
{
    LifecycleTempDir dir;
    RunPaths run;
    run.settings.external_dir = dir.path();
    settle_run_paths(run.settings, run.control, {}, std::nullopt);
    // The file numbers start at 01 and the array at 0, so index 11 holds number 12.
    EXPECT_EQ(run.settings.help_files[0], dir.path() + "SVHELP01.HLP");
    EXPECT_EQ(run.settings.help_files[11], dir.path() + "SVHELP12.HLP");
    EXPECT_FALSE(run.settings.taglines_available);

    dir.write("scrvtags.dat", "tags");
    // Settling again on the same settings looks at the directory afresh, so the tagline file
    // written in between is found now.
    settle_run_paths(run.settings, run.control, {}, std::nullopt);
    EXPECT_TRUE(run.settings.taglines_available) << "found in any letter case";

    // Without an external directory the names stand alone and mean the current directory.
    RunPaths current;
    settle_run_paths(current.settings, current.control, {}, std::nullopt);
    EXPECT_EQ(current.settings.help_files[4], "SVHELP05.HLP");
}

TEST(RunPaths, PathTooLongIsRefused)
{
    // One slash and PATH_MAX more characters are over the limit before any file name is added.
    const std::string huge = "/" + std::string(PATH_MAX, 'x');
    // The message and drop file paths built from this directory are too long as well. The text
    // expected names the directory, so it has to be checked before them.
    const RunPaths node = settle({"-O", huge.c_str()}, std::nullopt);
    EXPECT_EQ(path_length_problem(node.settings, node.control),
              "The node directory is longer than this system allows for a path.");

    const RunPaths load = settle({"-F", huge.c_str()}, std::nullopt);
    EXPECT_EQ(path_length_problem(load.settings, load.control),
              "The message file is longer than this system allows for a path.");

    const RunPaths drop = settle({}, std::nullopt, huge);
    EXPECT_EQ(path_length_problem(drop.settings, drop.control),
              "The drop file is longer than this system allows for a path.");
}

} // namespace

// ---- A whole start-up on a scripted kit -------------------------------------------------------

#include "common/config_record.h"
#include "door/startup/kit_settings.h"
#include "door/startup/startup.h"
#include "kit/testing/scripted_kit.h"

namespace
{

// A door installation (the program's directory with SCRIVLET.CFG and the external files) and a
// node directory, and what the editor saw when start-up handed over to it.
struct StartupFixture {
    LifecycleTempDir door_dir;
    LifecycleTempDir node_dir;
    std::string printed;
    int editor_runs = 0;
    // The editor's view is copied while run_editor runs. Looking at the door after start_door
    // returns could show changes made by the ending of the run.
    std::optional<DoorSettings> settings_seen;
    std::optional<MessageHeader> header_seen;
    // Starts at -1 so that an editor given no macros (0) differs from an editor that never ran.
    int macros_seen = -1;
    size_t censor_words_seen = 0;

    // Writes a configuration in the current format through encode_config, so the tests do not
    // depend on where a field lies in the record. The external directory is the program's own, so
    // the macro and censor files are put there too.
    void write_config(int16_t max_lines = 300, uint16_t inactivity = 120,
                      uint16_t sysop_security = 50)
    {
        ConfigRecord record;
        record.external_dir = door_dir.path();
        record.max_lines = max_lines;
        record.inactivity_timeout = inactivity;
        record.sysop_security = sysop_security;
        const ConfigBytes bytes = encode_config(record);
        door_dir.write("SCRIVLET.CFG", std::string(bytes.begin(), bytes.end()));
    }

    // Builds the callbacks that start_door uses for the world outside. Several of them keep a
    // pointer to this fixture, so the host must not outlive it.
    StartupHost host(std::optional<std::string> sbbsnode = std::nullopt)
    {
        StartupHost result;
        result.program_path = door_dir.file("scrivlet");
        result.sbbsnode = std::move(sbbsnode);
        // Waiting returns at once, so the retries on a file that is held cost the tests no time.
        result.sleep = [](uint32_t) {};
        result.start_kit = [](Kit&) {}; // the scripted kit is already connected
        result.run_editor = [this](DoorContext& door) {
            ++editor_runs;
            settings_seen = door.settings;
            header_seen = door.header;
            macros_seen = door.macros.count;
            censor_words_seen = door.censor.words.size();
        };
        result.print = [this](std::string_view text) { printed += text; };
        // Ending the process does nothing here, so control comes back and the test can look at
        // what was left behind.
        result.end_process = [](int) {};
        return result;
    }

    int run(DoorContext& door, std::vector<std::string> arguments,
            std::optional<std::string> sbbsnode = std::nullopt)
    {
        return run_with(door, std::move(arguments), host(std::move(sbbsnode)));
    }

    // The arguments after the program's own path, with a host of the test's making.
    int run_with(DoorContext& door, std::vector<std::string> arguments, const StartupHost& with)
    {
        // The program's path has to go in before the pointers are collected: inserting moves the
        // strings, and pointers taken earlier could be left dangling.
        arguments.insert(arguments.begin(), door_dir.file("scrivlet"));
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        // argv ends in a null pointer, as the C standard requires for main, and argc does not
        // count it.
        argv.push_back(nullptr);
        return start_door(door, static_cast<int>(arguments.size()), argv.data(), with);
    }
};

// A configuration that is missing, or cannot be read (a directory of that name), ends the run.
TEST(Startup, MissingConfigurationEndsBeforeTheKit)
{
    for (const bool directory : {false, true}) {
        StartupFixture fixture;
        // A directory with that name exists but cannot be read as a file. It must end in the same
        // message as no file at all, so a check for the name alone would not do.
        if (directory)
            std::filesystem::create_directory(fixture.door_dir.file("SCRIVLET.CFG"));
        ScriptedKit scripted;
        DoorContext door(scripted.kit());
        EXPECT_EQ(fixture.run(door, {"-L"}), 1);
        EXPECT_EQ(fixture.printed,
                  std::string(startup_banner) + "\n\nCould not find SCRIVLET.CFG!\n\n");
        EXPECT_EQ(fixture.editor_runs, 0);
        // The kit was not started at this point, so it must not be ended either; the message goes
        // out through the host's print.
        EXPECT_FALSE(scripted.ended());
    }
}

TEST(Startup, LocalRun)
{
    // The scripted kit is local unless told otherwise, so this test needs neither -L nor a drop
    // file. It supplies every external file that start-up reads, to show that each reaches the
    // editor.
    StartupFixture fixture;
    fixture.write_config();
    fixture.door_dir.write("SCRIVLET.MAC", "; F1\nHello\n");
    fixture.door_dir.write("CENSOR.DAT", "dam\n");
    fixture.node_dir.write("MSGINF", "Sysop\r\nAll #12\r\nRe: hello\r\n1\r\nGeneral\r\nNO\r\n");
    ScriptedKit scripted;
    DoorContext door(scripted.kit());
    const int status = fixture.run(door, {"-O", fixture.node_dir.path(), "-MAXLINES", "900", "-SMARTSPELL",
                                          "/nolineops"});

    ASSERT_EQ(fixture.editor_runs, 1);
    const DoorSettings& settings = *fixture.settings_seen;
    EXPECT_TRUE(settings.local_mode);
    EXPECT_TRUE(settings.smart_spell);
    EXPECT_FALSE(settings.line_operations);
    // The configured level is 50, but a local run has sysop access whatever the level.
    EXPECT_TRUE(settings.sysop_access);
    // The scripted terminal gives no size, so the default for a local run is used.
    EXPECT_EQ(settings.screen_rows, 25);
    EXPECT_EQ(settings.max_lines, 500);
    EXPECT_EQ(settings.load_path, fixture.node_dir.path() + "MSGTMP");
    EXPECT_EQ(settings.program_dir, fixture.door_dir.path());
    EXPECT_EQ(fixture.header_seen->to, "All");
    // The macro file has two lines, but the first is a comment and takes no slot.
    EXPECT_EQ(fixture.macros_seen, 1);
    EXPECT_EQ(fixture.censor_words_seen, 1u);

    const DoorControl& control = scripted.kit().door_control;
    EXPECT_EQ(control.program_name, "Scrivlet");
    EXPECT_EQ(control.program_version, "Version 3.01");
    EXPECT_EQ(control.minutes_left, 1440);
    // The configuration says 120 seconds; a local run has no inactivity limit, and the remote run
    // below gets the 120.
    EXPECT_EQ(control.inactivity_seconds, 0);
    EXPECT_EQ(control.key_shell, 0x2400);
    // The four keys are joined with OR, so the result is 0 only when each of them is switched off.
    EXPECT_EQ(control.key_chat | control.key_drop | control.key_hangup | control.key_lockout, 0);
    EXPECT_FALSE(control.clear_on_exit);
    EXPECT_EQ(control.colour_escape_char, 0);
    EXPECT_TRUE(control.inactivity_warning.empty());
    EXPECT_EQ(control.errorlevels, door_errorlevels);
    EXPECT_EQ(control.drop_file_path, fixture.node_dir.path() + "DOOR.SYS");

    // The editor came back without ending the run: the door ends it through the kit.
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(scripted.ended());
}

TEST(Startup, RemoteRun)
{
    StartupFixture fixture;
    // The limit of 1000 lines is over what is allowed, and the sysop level equals the caller's
    // security set below, which tests the edge of the comparison.
    fixture.write_config(1000, 120, 50);
    fixture.door_dir.write("SCRIVLET.MAC", "Hello\n");
    fixture.door_dir.write("CENSOR.DAT", "dam\n");
    fixture.node_dir.write("MSGINF", "Sysop\nJo\nHi\n1\nNetmail\nNO\n");
    ScriptedKitOptions options;
    options.local = false;
    // A drop file with 1 row gives no usable page length, and the run then uses 23.
    options.screen_rows = 1;
    options.user_security = 50;
    ScriptedKit scripted(options);
    DoorContext door(scripted.kit());
    // -O and SBBSNODE name different directories. The node directory must come from the option,
    // while sbbsnode_set stays true, and the -F path must be kept as given.
    fixture.run(door, {"/o", fixture.node_dir.path(), "-F", fixture.node_dir.file("letter")},
                "/sbbs/");

    ASSERT_EQ(fixture.editor_runs, 1);
    const DoorSettings& settings = *fixture.settings_seen;
    EXPECT_FALSE(settings.local_mode);
    EXPECT_EQ(settings.screen_rows, 23);
    EXPECT_TRUE(settings.sysop_access) << "security 50 reaches the sysop level 50";
    EXPECT_EQ(settings.max_lines, 500);
    EXPECT_EQ(settings.node_dir, fixture.node_dir.path());
    EXPECT_TRUE(settings.sbbsnode_set);
    EXPECT_TRUE(settings.load_path_from_option);
    EXPECT_EQ(fixture.macros_seen, 0) << "macros are for local runs";
    // The area Netmail makes the message private although its flag is NO. The censor file is
    // there, so a count of 0 shows that it was left out on purpose.
    EXPECT_EQ(fixture.censor_words_seen, 0u) << "a private message is not censored";
    EXPECT_TRUE(fixture.header_seen->private_message);

    const DoorControl& control = scripted.kit().door_control;
    EXPECT_EQ(control.inactivity_seconds, 120);
    EXPECT_EQ(control.screen_rows, 23);
}

TEST(Startup, RemoteCallerBelowSysopLevel)
{
    StartupFixture fixture;
    // The caller's 89 is one below the level of 90, the other side of the edge tested in the
    // remote run above.
    fixture.write_config(300, 120, 90);
    ScriptedKitOptions options;
    options.local = false;
    options.screen_rows = 40;
    options.user_security = 89;
    ScriptedKit scripted(options);
    DoorContext door(scripted.kit());
    fixture.run(door, {"-O", fixture.node_dir.path()});
    ASSERT_EQ(fixture.editor_runs, 1);
    EXPECT_FALSE(fixture.settings_seen->sysop_access);
    EXPECT_EQ(fixture.settings_seen->screen_rows, 40) << "the caller's whole page";
    // The rows have to agree in three places: the settings the editor reads, the kit's control
    // block and the kit's screen model. If they differed, the editor would draw on rows that the
    // model does not have.
    EXPECT_EQ(scripted.kit().door_control.screen_rows, 40);
    EXPECT_EQ(kit_screen(scripted.kit()).rows, 40);
    EXPECT_FALSE(fixture.header_seen->header_present) << "no MSGINF in the node";
    EXPECT_EQ(fixture.header_seen->subject, "N/A");
}

// The drop file's rows (23 when it gives none), no more than the caller's terminal has, at most
// the 100 of the kit's screen model; -ROWS sets them outright.
TEST(Startup, ScreenRowsOfARemoteCaller)
{
    struct Row {
        int drop_file_rows;
        int terminal_rows;
        std::vector<std::string> arguments;
        int expected;
    };
    // Without -ROWS the smaller of the two sources counts: 40 from the drop file on a terminal of
    // 30 gives 30, and 24 on one of 40 gives 24. A terminal of 0 rows is unknown and limits
    // nothing. With -ROWS 25 even a terminal of 24 is overruled.
    const Row rows[] = {
        {25, 24, {}, 24}, // Magicka: DOOR.SYS says 25 over an 80 x 24 pseudo-terminal
        {25, 0, {}, 25},  // no terminal (pipes, a socket)
        {1, 24, {}, 23},  // none given: 23, which the terminal has room for
        {1, 20, {}, 20},
        {40, 30, {}, 30},
        {24, 40, {}, 24},
        {60, 0, {}, 60},
        {150, 0, {}, 100},
        {25, 0, {"-ROWS", "60"}, 60},
        {25, 24, {"-ROWS", "25"}, 25},
        {20, 0, {"-rows", "22"}, 22},
        {20, 0, {"-ROWS", "0"}, 20}, // no screen length: passed over
    };
    for (const Row& row : rows) {
        // Joins both row counts into one number for the failure message, so 25 and 24 show as
        // 2524.
        SCOPED_TRACE(row.drop_file_rows * 100 + row.terminal_rows);
        StartupFixture fixture;
        fixture.write_config();
        ScriptedKitOptions options;
        options.local = false;
        options.screen_rows = row.drop_file_rows;
        ScriptedKit scripted(options);
        // The terminal's size must be in the control block before start_door runs, because
        // start-up reads it while settling the rows.
        scripted.kit().door_control.window_rows = row.terminal_rows;
        DoorContext door(scripted.kit());
        std::vector<std::string> arguments = row.arguments;
        arguments.insert(arguments.end(), {"-O", fixture.node_dir.path()});
        fixture.run(door, arguments);
        ASSERT_EQ(fixture.editor_runs, 1);
        EXPECT_EQ(fixture.settings_seen->screen_rows, row.expected);
        EXPECT_EQ(scripted.kit().door_control.screen_rows, row.expected);
    }

    StartupFixture local_fixture;
    local_fixture.write_config();
    ScriptedKit local;
    DoorContext door(local.kit());
    local_fixture.run(door, {"-ROWS", "20"});
    EXPECT_EQ(local_fixture.settings_seen->screen_rows, 20) << "a local run's rows too";

    // A local run takes the sysop's terminal's rows: 25 when it says none, 11 at the least.
    const std::pair<int, int> local_rows[] = {{0, 25}, {24, 24}, {50, 50}, {8, 11}, {300, 100}};
    for (const auto& [terminal_rows, expected] : local_rows) {
        StartupFixture fixture;
        fixture.write_config();
        ScriptedKit sysop;
        sysop.kit().door_control.window_rows = terminal_rows;
        DoorContext local_door(sysop.kit());
        fixture.run(local_door, {});
        EXPECT_EQ(fixture.settings_seen->screen_rows, expected) << terminal_rows;
        EXPECT_EQ(kit_screen(sysop.kit()).rows, expected) << terminal_rows;
    }
}

// SCRIVLET.INI beside the program gives settings for every run; the command line wins over it,
// and what is no setting is reported on standard error without stopping the run.
TEST(Startup, SettingsFileBesideTheProgram)
{
    StartupFixture fixture;
    fixture.write_config();
    fixture.door_dir.write("SCRIVLET.INI", "; the board's settings\nHARDCR\nINITIALS\nROWS 20\nBOGUS 1\n");
    ScriptedKitOptions options;
    options.local = false;
    ScriptedKit scripted(options);
    DoorContext door(scripted.kit());
    std::string reported;
    StartupHost host = fixture.host();
    // The reports get their own string, apart from what is printed, so the test can tell the
    // sysop's text from the caller's.
    host.report = [&reported](std::string_view text) { reported += text; };
    fixture.run_with(door, {"-ROWS", "22", "-NOQUOTEMARK", "-O", fixture.node_dir.path()}, host);

    ASSERT_EQ(fixture.editor_runs, 1);
    EXPECT_TRUE(fixture.settings_seen->hard_returns);
    EXPECT_EQ(fixture.settings_seen->quote_marking, QuoteMarking::none);
    EXPECT_EQ(fixture.settings_seen->screen_rows, 22);
    EXPECT_EQ(reported,
              "Scrivlet: SCRIVLET.INI line 5: BOGUS is not a setting; the line is ignored.\n");
    EXPECT_EQ(fixture.printed, "") << "nothing for the caller";
}

// A configuration of an older release is converted as scrivcfg converts it, in memory: a caller
// whose level equals the old file's line limit or inactivity time (where the current record
// holds the sysop level) gets no sysop commands, and the file stays as it was.
TEST(Startup, OlderConfigurationIsConvertedNotReadAsTheCurrentRecord)
{
    // The size alone tells the releases apart. Were the 88-byte file read as the current record,
    // its 60 would become the sysop level and the caller with 60 would pass; converted, the level
    // is the default 90 and the caller is refused.
    const struct {
        size_t size;
        unsigned caller;
        bool sysop;
    } cases[] = {
        {88, 60, false},  // max_lines 60 at offset 41
        {82, 60, false},  // inactivity 60 at offset 41
        {41, 90, true},   // nothing at 41: the default level 90
        {41, 0, false},
        {0, 89, false},   // empty: the defaults
        {106, 60, true},  // the current record: level 60 stands
    };
    for (const auto& c : cases) {
        StartupFixture fixture;
        // The other bytes are zero, so the two bytes at offsets 41 and 42, low byte first, make
        // the number 60. The shorter files end before that field and are left as zeros.
        std::string bytes(c.size, '\0');
        if (c.size > 42)
            bytes[41] = 60;
        fixture.door_dir.write("SCRIVLET.CFG", bytes);
        ScriptedKitOptions options;
        options.local = false;
        options.user_security = c.caller;
        ScriptedKit scripted(options);
        DoorContext door(scripted.kit());
        fixture.run(door, {"-O", fixture.node_dir.path()});
        ASSERT_EQ(fixture.editor_runs, 1) << c.size;
        EXPECT_EQ(fixture.settings_seen->sysop_access, c.sysop) << c.size << " " << c.caller;
        // The conversion must not be written back: the bytes on disk are compared with those put
        // there before the run.
        EXPECT_EQ(fixture.door_dir.read("SCRIVLET.CFG"), bytes) << "left for scrivcfg";
    }
}

// Every way a run can end before the editor starts removes the node's MSGTMP (the reply the BBS
// put there), as quitting does, so that a BBS deciding "saved" by the file's presence never posts
// the message being answered; a -F file and a stale file in the other letter case stay.
TEST(Startup, EndingBeforeTheEditorRemovesTheNodesMsgtmp)
{
    struct Case {
        const char* name;
        bool config;
        std::vector<std::string> arguments; // "NODE" stands for the node directory
        bool by_sbbsnode;
        bool drop_file_missing;
        int status;
    };
    // Given with -D this makes the drop file's path too long, so the run stops although the node
    // directory itself is fine.
    const std::string huge = "/" + std::string(PATH_MAX, 'x');
    const Case cases[] = {
        {"no SCRIVLET.CFG", false, {"-O", "NODE"}, false, false, 1},
        {"no SCRIVLET.CFG, SBBSNODE", false, {}, true, false, 1},
        {"a path too long", true, {"-O", "NODE", "-D", huge}, false, false, 1},
        {"the help", true, {"-O", "NODE", "-?"}, false, false, 1},
        {"no drop file", true, {"-O", "NODE"}, false, true, 1},
    };
    for (const Case& c : cases) {
        // The lower-case round puts both msgtmp and MSGTMP in the node. The file that belongs to
        // the run is the one in the same letter case as the MSGINF, so this round needs a file
        // system that tells the two names apart.
        for (const bool lower_case : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (lower_case ? " (lower case)" : ""));
            StartupFixture fixture;
            if (c.config)
                fixture.write_config();
            const std::string msgtmp = lower_case ? "msgtmp" : "MSGTMP";
            fixture.node_dir.write(lower_case ? "msginf" : "MSGINF", "Jo\r\nSysop\r\nRe: hi\r\n");
            fixture.node_dir.write(msgtmp, "The message being answered.\r\n");
            if (lower_case)
                fixture.node_dir.write("MSGTMP", "a stale file of an earlier run\r\n");
            ScriptedKit scripted;
            DoorContext door(scripted.kit());
            std::vector<std::string> arguments;
            // The directory is made anew in each round and its name is not known when the table is
            // written, so the word NODE is replaced here.
            for (const std::string& argument : c.arguments)
                arguments.push_back(argument == "NODE" ? fixture.node_dir.path() : argument);
            StartupHost host = fixture.host(c.by_sbbsnode ? std::optional(fixture.node_dir.path())
                                                          : std::nullopt);
            int ended_with = -1;
            host.end_process = [&ended_with](int status) { ended_with = status; };
            // The hook is called as soon as the kit starts, after start-up has installed it. A
            // start-up that installed it later would be caught here.
            if (c.drop_file_missing) // as kit_init does when it finds none
                host.start_kit = [](Kit& kit) { kit.door_control.no_drop_file_hook(); };
            fixture.run_with(door, arguments, host);
            // The host's end_process returns here where a real one would not, so start_door may go
            // on past the hook. For this case the status passed to it is checked, and not whether
            // the editor ran.
            if (c.drop_file_missing) {
                EXPECT_EQ(ended_with, c.status);
            } else {
                EXPECT_EQ(fixture.editor_runs, 0);
            }
            EXPECT_FALSE(fixture.node_dir.exists(msgtmp));
            if (lower_case) {
                EXPECT_TRUE(fixture.node_dir.exists("MSGTMP")) << "never the other case's";
            }
        }
    }
}

// SIGTERM or SIGHUP while another process holds SCRIVLET.CFG or SCRIVLET.INI: the retries give
// up, the run ends as a hang-up before the editor would (errorlevel 0) and MSGTMP goes.
TEST(Startup, AnEndingSignalWhileAFileIsHeldEndsTheRun)
{
    for (const char* held : {"SCRIVLET.CFG", "SCRIVLET.INI"}) {
        SCOPED_TRACE(held);
        StartupFixture fixture;
        fixture.write_config();
        fixture.door_dir.write("SCRIVLET.INI", "HARDCR\n");
        fixture.node_dir.write("MSGTMP", "The message being answered.\r\n");
        // Opening for append leaves the contents as they are. The handle has to live until the run
        // is over, because its lock is what makes start-up wait and retry.
        const FileHandle lock =
            open_shared(fixture.door_dir.file(held), FileAccess::append_text, {});
        ASSERT_TRUE(lock.valid());
        bool signalled = false;
        int waits = 0;
        StartupHost host = fixture.host();
        // The first two waits leave the flag false, the third sets it, and from then on it stays
        // set. The signal thus arrives in the middle of the retries, not before the first attempt.
        host.sleep = [&](uint32_t) { signalled = signalled || ++waits == 3; };
        host.ending_signal = [&] { return signalled; };
        ScriptedKit scripted;
        DoorContext door(scripted.kit());
        EXPECT_EQ(fixture.run_with(door, {"-O", fixture.node_dir.path()}, host), 0);
        EXPECT_EQ(fixture.editor_runs, 0);
        // A held file is not a file that is missing: the message about SCRIVLET.CFG must not
        // appear when the wait was broken off by the signal.
        EXPECT_EQ(fixture.printed, "");
        EXPECT_FALSE(fixture.node_dir.exists("MSGTMP"));
    }
}

TEST(Startup, EndingBeforeTheEditorKeepsAnOptionFile)
{
    StartupFixture fixture; // no SCRIVLET.CFG
    fixture.node_dir.write("MSGTMP", "The message being answered.\r\n");
    fixture.node_dir.write("letter.txt", "The sysop's letter.\r\n");
    ScriptedKit scripted;
    DoorContext door(scripted.kit());
    // The order of -F and -O does not matter: once a message file is named by option, the early
    // end removes neither that file nor the one in the node directory.
    EXPECT_EQ(fixture.run(door, {"-F", fixture.node_dir.file("letter.txt"), "-O",
                                 fixture.node_dir.path()}),
              1);
    EXPECT_TRUE(fixture.node_dir.exists("letter.txt"));
    EXPECT_TRUE(fixture.node_dir.exists("MSGTMP")) << "with -F the node's MSGTMP is not the run's";
}

TEST(Startup, PathTooLongEndsBeforeTheKit)
{
    StartupFixture fixture;
    fixture.write_config();
    ScriptedKit scripted;
    DoorContext door(scripted.kit());
    // The configuration is there and readable, so the path check alone ends this run. It comes
    // before the kit starts, and its text is therefore found in what the host printed.
    EXPECT_EQ(fixture.run(door, {"-F", "/" + std::string(PATH_MAX, 'x')}), 1);
    EXPECT_NE(
        fixture.printed.find("The message file is longer than this system allows for a path."),
        std::string::npos);
    EXPECT_EQ(fixture.editor_runs, 0);
}

// The real program, started from a directory without SCRIVLET.CFG: the banner and the message on
// standard output, exit code 1.
TEST(Startup, RealProgramWithoutConfiguration)
{
    LifecycleTempDir dir;
    const std::string program = std::string(SCRIV_BINARY_DIR) + "/bin/scrivlet";
    if (!std::filesystem::exists(program))
        GTEST_SKIP() << "the program is not built";
    // The program is started through a link in an empty directory. By the rule of
    // program_directory the configuration beside the real program would be used next, so the
    // message expected below needs both places to have none.
    std::filesystem::create_symlink(program, dir.file("scrivlet"));
    // Starting from / shows that the program goes by its own path and not by the current
    // directory. Standard error is sent to the same file, so an unexpected report there would fail
    // the comparison too.
    const std::string command =
        "cd / && " + dir.file("scrivlet") + " -L > " + dir.file("out") + " 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status on this platform. WEXITSTATUS has a meaning only if the
    // shell exited normally, so that is asserted first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(dir.read("out"),
              std::string(startup_banner) + "\n\nCould not find SCRIVLET.CFG!\n\n");
}

} // namespace
