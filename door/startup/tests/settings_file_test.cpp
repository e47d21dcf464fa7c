// SCRIVLET.INI: its lines become arguments in front of the command line, what is no setting is
// reported with its line number, and the command line, read after the file, wins.
#include "door/startup/door_options.h"
#include "door/startup/settings_file.h"
#include "door/testing/lifecycle_temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Strings = std::vector<std::string>;

TEST(SettingsFile, LinesBecomeArguments)
{
    // problems is the number of reports expected; their wording is checked in the tests that
    // follow.
    struct Case {
        std::string text;
        Strings arguments;
        size_t problems;
    };
    // Each accepted line gives the name in capitals behind a dash, then its value as a separate
    // argument, whatever prefix or case the file used. In the six-problem row FOO is unknown, ROWS
    // lacks a value, HARDCR has one too many, and F, O and D are options a file may not set.
    const Case cases[] = {
        {"HARDCR\nROWS 24\nINITIALS\n", {"-HARDCR", "-ROWS", "24", "-INITIALS"}, 0},
        {"hardcr\r\n  rows\t  23  \r\n", {"-HARDCR", "-ROWS", "23"}, 0},  // any case, CR LF, blanks
        {"; a comment\n\n   \nROWS 24 ; Magicka's pty\n", {"-ROWS", "24"}, 0},
        {"-NOQUOTEMARK\n/MAXLINES 200", {"-NOQUOTEMARK", "-MAXLINES", "200"}, 0}, // no final LF
        {"MAXTIME 30\n", {"-MAXTIME", "30"}, 0},                                 // a kit option
        {"SmartSpell\n", {"-SMARTSPELL"}, 0},
        {"NOLINEOPS\n", {"-NOLINEOPS"}, 0},
        {"FOO\nROWS\nHARDCR yes\nF /etc/passwd\nO /tmp\nD door.sys\n", {}, 6},
        {"", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SettingsFile parsed = parse_settings_file(c.text);
        EXPECT_EQ(parsed.arguments, c.arguments);
        EXPECT_EQ(parsed.problems.size(), c.problems);
    }
}

TEST(SettingsFile, ProblemsNameTheLine)
{
    // The four lines hold one good setting and the three kinds of mistake. The good one is still
    // taken, so a bad line costs no more than itself.
    const SettingsFile parsed = parse_settings_file("ROWS 24\nSMARTSPEL\nROWS\nINITIALS x\n");
    EXPECT_EQ(parsed.problems,
              (Strings{"SCRIVLET.INI line 2: SMARTSPEL is not a setting; the line is ignored.",
                       "SCRIVLET.INI line 3: ROWS needs a value; the line is ignored.",
                       "SCRIVLET.INI line 4: INITIALS takes no value; the line is ignored."}));
    EXPECT_EQ(parsed.arguments, (Strings{"-ROWS", "24"}));
}

TEST(SettingsFile, EveryFileSettingOfTheTableIsTaken)
{
    // Walks the option table, so an option added later is tested without a change here. An option
    // marked also_settings_file must be accepted, and one for the command line alone must be
    // reported.
    for (const DoorOption& option : door_option_table()) {
        // An option with a range gets its lowest allowed value, which must pass the range check;
        // one without a range (most is 0) gets a plain word.
        const std::string value = option.most > 0 ? std::to_string(option.least) : "x";
        const std::string line =
            std::string(option.name) + (option.value == OptionValue::one ? " " + value : "");
        const SettingsFile parsed = parse_settings_file(line);
        EXPECT_EQ(parsed.problems.empty(), option.place == OptionPlace::also_settings_file)
            << option.name;
    }
}

// A value the setting cannot take is reported, never taken silently or clamped: not a number,
// out of the setting's range, or more than one.
TEST(SettingsFile, ValuesOutOfRangeAreReported)
{
    // The rows pair both ends of a range with the values just outside: ROWS takes 6 and 100 but
    // not 5 or 999, and MAXTIME takes 1440 but not 1441. The very long number must fail as out of
    // range and not wrap round into it.
    const struct {
        const char* line;
        const char* reported; // "" when the line is taken
    } cases[] = {
        {"MAXLINES 500", ""},
        {"MAXLINES 1", ""},
        {"ROWS 6", ""},
        {"ROWS 100", ""},
        {"MAXTIME 0", ""},
        {"MAXTIME 1440", ""},
        {"MAXLINES abc", "MAXLINES abc is not a number from 1 to 500"},
        {"MAXLINES -5", "MAXLINES -5 is not a number from 1 to 500"},
        {"MAXLINES 0", "MAXLINES 0 is not a number from 1 to 500"},
        {"MAXLINES 12x", "MAXLINES 12x is not a number from 1 to 500"},
        {"MAXLINES 99999999999999", "MAXLINES 99999999999999 is not a number from 1 to 500"},
        {"ROWS 999", "ROWS 999 is not a number from 6 to 100"},
        {"ROWS 5", "ROWS 5 is not a number from 6 to 100"},
        {"MAXTIME 1441", "MAXTIME 1441 is not a number from 0 to 1440"},
        {"ROWS 20 30", "ROWS 20 30 has more than one value"},
        {"MAXTIME\t30 ; a comment", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const SettingsFile parsed = parse_settings_file(c.line);
        if (*c.reported == '\0') {
            EXPECT_TRUE(parsed.problems.empty());
            // Two arguments are the name and its value.
            EXPECT_EQ(parsed.arguments.size(), 2u);
        } else {
            EXPECT_EQ(parsed.problems, Strings{"SCRIVLET.INI line 1: " + std::string(c.reported) +
                                               "; the line is ignored."});
            EXPECT_TRUE(parsed.arguments.empty());
        }
    }
}

// CR LF, LF and CR alone all end a line, and the line numbers count them so.
TEST(SettingsFile, EveryLineEnd)
{
    const SettingsFile cr_only = parse_settings_file("HARDCR\rROWS 24\rINITIALS\r");
    EXPECT_EQ(cr_only.arguments, (Strings{"-HARDCR", "-ROWS", "24", "-INITIALS"}));
    EXPECT_TRUE(cr_only.problems.empty());
    const SettingsFile mixed = parse_settings_file("HARDCR\r\nFOO\rBAR\nBAZ\r\n\r\nQUX");
    EXPECT_EQ(mixed.arguments, Strings{"-HARDCR"});
    ASSERT_EQ(mixed.problems.size(), 4u);
    EXPECT_EQ(mixed.problems[0].substr(0, 20), "SCRIVLET.INI line 2:");
    EXPECT_EQ(mixed.problems[3].substr(0, 20), "SCRIVLET.INI line 6:");
}

// A report may go to a terminal: the line's control bytes are shown, never sent; and a file of
// bad lines is reported by its first twenty, the rest counted.
TEST(SettingsFile, ReportsShowControlBytesAndStayShort)
{
    // The semicolon in the second line starts a comment, so its value ends at "]0" and the "x" is
    // not reported. The first line is refused for its name, so its 24 does not appear in the
    // report.
    const SettingsFile parsed = parse_settings_file("RO\x1b[2JWS\x07\x9b 24\nROWS \x1b]0;x\n");
    EXPECT_EQ(parsed.problems,
              (Strings{"SCRIVLET.INI line 1: RO\\x1B[2JWS\\x07\\x9B is not a setting; the line is "
                       "ignored.",
                       "SCRIVLET.INI line 2: ROWS \\x1B]0 is not a number from 6 to 100; the line "
                       "is ignored."}));
    std::string many;
    for (int line = 0; line < 30; ++line)
        many += "BAD\n";
    // Thirty bad lines give twenty reports and one closing line that counts the other ten.
    const SettingsFile shortened = parse_settings_file(many);
    ASSERT_EQ(shortened.problems.size(), 21u);
    EXPECT_EQ(shortened.problems[19].substr(0, 21), "SCRIVLET.INI line 20:");
    EXPECT_EQ(shortened.problems[20], "SCRIVLET.INI: 10 more lines are ignored.");
}

TEST(SettingsFile, AFileBeyondItsLimitIsReadToItsLastWholeLineAndSaysSo)
{
    LifecycleTempDir dir;
    // "ROWS 24" begins four bytes before the limit.
    std::string text = "HARDCR\n; " + std::string(64 * 1024 - 4 - 10, 'x') + "\n";
    ASSERT_EQ(text.size(), 64u * 1024 - 4);
    text += "ROWS 24\nINITIALS\n";
    dir.write("SCRIVLET.INI", text);
    const SettingsFile read = read_settings_file(dir.path(), {});
    EXPECT_EQ(read.arguments, Strings{"-HARDCR"})
        << "ROWS 24 is cut by the limit, not read as ROWS 2";
    // The whole cut is one report; ROWS 24 and INITIALS get none of their own.
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0], "SCRIVLET.INI is longer than 65536 bytes; what follows its last "
                                "whole line within them is ignored.");
}

TEST(SettingsFile, CommandLineWins)
{
    // run_arguments keeps the program name first, then puts the file's arguments, then those of
    // the command line. As the scan lets a later option replace an earlier one, ROWS ends at 22,
    // not 20, and INITIALS gives way to NOQUOTEMARK, while MAXLINES 100 has no rival and stays.
    const SettingsFile file = parse_settings_file("ROWS 20\nINITIALS\nMAXLINES 100\n");
    const char* argv[] = {"scrivlet", "-ROWS", "22", "-NOQUOTEMARK", nullptr};
    const Strings arguments = run_arguments(file, 4, argv);
    EXPECT_EQ(arguments, (Strings{"scrivlet", "-ROWS", "20", "-INITIALS", "-MAXLINES", "100",
                                  "-ROWS", "22", "-NOQUOTEMARK"}));
    // The pointers lead into the strings of arguments, which must therefore stay alive and
    // unchanged until the scan is done.
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());
    const DoorOptions options = scan_door_options(static_cast<int>(pointers.size()), pointers.data());
    EXPECT_EQ(options.rows, 22);
    EXPECT_EQ(options.quote_marking, QuoteMarking::none);
    EXPECT_EQ(options.max_lines, 100);
}

TEST(SettingsFile, ReadFromTheProgramDirectoryInAnyCase)
{
    LifecycleTempDir dir;
    EXPECT_TRUE(read_settings_file(dir.path(), {}).arguments.empty()) << "no file, no settings";
    dir.write("scrivlet.ini", "HARDCR\n");
    EXPECT_EQ(read_settings_file(dir.path(), {}).arguments, Strings{"-HARDCR"});
}

} // namespace
