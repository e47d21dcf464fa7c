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
    struct Case {
        std::string text;
        Strings arguments;
        size_t problems;
    };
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
    const SettingsFile parsed = parse_settings_file("ROWS 24\nSMARTSPEL\nROWS\nINITIALS x\n");
    EXPECT_EQ(parsed.problems,
              (Strings{"SCRIVLET.INI line 2: SMARTSPEL is not a setting; the line is ignored.",
                       "SCRIVLET.INI line 3: ROWS needs a value; the line is ignored.",
                       "SCRIVLET.INI line 4: INITIALS takes no value; the line is ignored."}));
    EXPECT_EQ(parsed.arguments, (Strings{"-ROWS", "24"}));
}

TEST(SettingsFile, EveryFileSettingOfTheTableIsTaken)
{
    for (const DoorOption& option : door_option_table()) {
        const std::string line =
            std::string(option.name) + (option.value == OptionValue::one ? " 1" : "");
        const SettingsFile parsed = parse_settings_file(line);
        EXPECT_EQ(parsed.problems.empty(), option.place == OptionPlace::also_settings_file)
            << option.name;
    }
}

TEST(SettingsFile, CommandLineWins)
{
    const SettingsFile file = parse_settings_file("ROWS 20\nINITIALS\nMAXLINES 100\n");
    const char* argv[] = {"scrivlet", "-ROWS", "22", "-NOQUOTEMARK", nullptr};
    const Strings arguments = run_arguments(file, 4, argv);
    EXPECT_EQ(arguments, (Strings{"scrivlet", "-ROWS", "20", "-INITIALS", "-MAXLINES", "100",
                                  "-ROWS", "22", "-NOQUOTEMARK"}));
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
