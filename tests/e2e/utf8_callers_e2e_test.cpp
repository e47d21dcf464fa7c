// Callers whose terminals speak UTF-8, through the real door: the door finds out (or is told) and
// sends its CP437 as UTF-8, reads their typing as UTF-8 and stores CP437.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iconv.h>
#include <sstream>

using namespace std::chrono_literals;

namespace {
constexpr auto start_limit = 10s;
const std::string key_help_utf8 = "\u2500\u2500\u2500\u2500 CTRL+O=Save ";
const std::string key_help_cp437 = "\xC4\xC4\xC4\xC4 CTRL+O=Save ";

// The C library's own CP437 table, to check the door's against.
std::string cp437_as_utf8(std::string cp437)
{
    iconv_t convert = iconv_open("UTF-8", "IBM437");
    if (convert == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string out(cp437.size() * 4, '\0');
    char* in = cp437.data();
    size_t in_left = cp437.size();
    char* to = out.data();
    size_t out_left = out.size();
    const size_t done = iconv(convert, &in, &in_left, &to, &out_left);
    iconv_close(convert);
    if (done == static_cast<size_t>(-1))
        return {};
    out.resize(out.size() - out_left);
    return out;
}

std::string read_share_file(const std::string& name)
{
    std::ifstream file(std::string(SCRIV_SOURCE_DIR) + "/share/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

long bells(const std::string& output)
{
    return static_cast<long>(std::count(output.begin(), output.end(), '\a'));
}

} // namespace

// Over every link a BBS hands the door, a UTF-8 terminal answers the door's question at the start:
// German typing and pasted typography show one column a character, an emoji is refused with
// the bell, and MSGTMP holds CP437.
TEST(Utf8CallersEndToEnd, TypingPastingAndTheSavedBytes)
{
    const std::string german = "Gr\u00FC\u00DFe aus K\u00F6ln";
    const std::string pasted = "It\u2019s a \u201Cquoted\u201D word \u2014 \u2026 5\u00A0\u20AC";
    const std::string pasted_cp437 = "It's a \"quoted\" word -- ... 5 EUR";
    for (const Link link : {Link::pipes, Link::pty, Link::socket}) {
        SCOPED_TRACE(link_name(link));
        DoorNode node;
        node.write_config({});
        node.write_msginf("Jo Caller", "All", "Accents");
        DoorSession caller(node.remote_caller(link), 25, 80, true);
        ASSERT_TRUE(caller.wait_for(key_help_utf8, start_limit));

        ASSERT_TRUE(caller.step(german + " ", german));
        EXPECT_TRUE(caller.wait_for_cursor(3, 16));
        ASSERT_TRUE(caller.step(pasted, pasted_cp437));
        EXPECT_TRUE(caller.wait_for_cursor(3, 16 + static_cast<int>(pasted_cp437.size())));

        const long bells_before = bells(caller.door().output());
        caller.keys("\xF0\x9F\x98\x80");
        ASSERT_TRUE(caller.door().read_until(
            [&](const std::string& output) { return bells(output) > bells_before; }, 5s));
        ASSERT_TRUE(caller.step("!", pasted_cp437 + "!"));
        EXPECT_TRUE(caller.wait_for_cursor(3, 17 + static_cast<int>(pasted_cp437.size())))
            << "the emoji took no column";
        EXPECT_EQ(caller.save(), 0);
        EXPECT_EQ(node.dir.read("node/MSGTMP"),
                  "Gr\x81\xE1\x65 aus K\x94ln " + pasted_cp437 + "!\r\n\r\n");
    }
}

// Word wrap counts characters: a line of accented words wraps where the same line in ASCII would.
// MSGTMP holds CP437, or UTF-8 with -SAVEUTF8; the soft return is a space and byte 141 either way.
TEST(Utf8CallersEndToEnd, AccentedWordsWrapAndSaveInEitherForm)
{
    for (const bool save_utf8 : {false, true}) {
        SCOPED_TRACE(save_utf8 ? "-SAVEUTF8" : "saved as CP437");
        DoorNode node;
        node.write_config({});
        node.write_msginf("Jo Caller", "All", "Wrap");
        LaunchOptions options = node.remote_caller(Link::socket);
        options.arguments.push_back("-UTF8");
        if (save_utf8)
            options.arguments.push_back("-SAVEUTF8");
        DoorSession caller(options, 25, 80, true);
        ASSERT_TRUE(caller.wait_for(key_help_utf8, start_limit));
        // Thirteen words of French, 78 characters, the width of a line, but 103 bytes.
        std::string line = "\u00E9t\u00E9es";
        std::string cp437_line = "\x82t\x82\x65s";
        for (int word = 1; word < 13; ++word) {
            line += " \u00E0l\u00E9as";
            cp437_line += " \x85l\x82\x61s";
        }
        line += "x";
        cp437_line += "x";
        ASSERT_EQ(cp437_line.size(), 78u);
        caller.keys(line + " \u00FCber");
        ASSERT_TRUE(caller.wait_for_row(4, "\u00FCber"));
        EXPECT_EQ(caller.row(3).substr(0, line.size()), line);
        EXPECT_TRUE(caller.wait_for_cursor(4, 5));
        EXPECT_EQ(caller.save(), 0);
        EXPECT_EQ(node.dir.read("node/MSGTMP"), save_utf8 ? line + " \x8D\u00FCber\r\n\r\n"
                                                          : cp437_line + " \x8D\x81\x62\x65r\r\n\r\n");
    }
}

// A BBS whose message bases store UTF-8 leaves the text to quote in UTF-8: quoted for a UTF-8
// caller as that caller's typing would be.
TEST(Utf8CallersEndToEnd, Utf8QuoteSource)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "Sysop", "Re: Gr\u00FC\u00DFe");
    node.dir.write("node/MSGTMP", "Gr\u00FC\u00DFe \u2014 \u201EZitat\u201C \U0001F600\r\n");
    DoorSession caller(node.remote_caller(Link::pty), 25, 80, true);
    ASSERT_TRUE(caller.wait_for(key_help_utf8, start_limit));
    caller.keys("\x15"); // Ctrl-U
    ASSERT_TRUE(caller.wait_for("Message Quoting Keys"));
    ASSERT_TRUE(caller.step("\r", " > Gr\u00FC\u00DFe -- \"Zitat\" "));
    caller.keys("q");
    ASSERT_TRUE(caller.wait_for("ML : 500"));
    EXPECT_EQ(caller.save(), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP"), " > Gr\x81\xE1\x65 -- \"Zitat\" \r\n\r\n\r\n");
}

// An ASCII upload from a UTF-8 caller is read as the typing is: characters stored as CP437, the
// typography in its ASCII forms, a prepared text's colour codes kept, an emoji left out.
TEST(Utf8CallersEndToEnd, UploadIsReadAsUtf8)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "All", "Upload");
    DoorSession caller(node.remote_caller(Link::pipes), 25, 80, true);
    ASSERT_TRUE(caller.wait_for(key_help_utf8, start_limit));
    caller.keys("\x1b"); // a lone Esc: the file command menu
    ASSERT_TRUE(caller.wait_for(" File Command : "));
    caller.keys("u");
    ASSERT_TRUE(caller.wait_for(" ASCII upload active (press CTRL-Z to deactivate) : 0k"));
    caller.keys(
        "Gr\u00FC\u00DFe \u2014 \u201EZitat\u201C\r\n\x1b[1;33mgelb\x1b[0m \U0001F600!\r\n");
    caller.keys("\x1a");
    ASSERT_TRUE(caller.wait_for("gelb\u00B7[0m !"))
        << "the escape shown as the text area shows controls";
    EXPECT_EQ(caller.save(), 0);
    const std::string stored = "Gr\x81\xE1\x65 -- \"Zitat\"\r\n\x1b[1;33mgelb\x1b[0m !\r\n";
    EXPECT_EQ(node.dir.read("node/MSGTMP").substr(0, stored.size() + 4), stored + "\r\n\r\n");
}

// The door's own CP437 screens come as the Unicode characters they show: the rule of the key
// help line, a help screen's box, and every character of the Ctrl-G chart beside its code.
TEST(Utf8CallersEndToEnd, HelpScreenAndChartInUnicode)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "All", "Charts");
    node.dir.write("SVHELP01.HLP", read_share_file("SVHELP01.HLP"));
    node.dir.write("SVHELP04.HLP",
                   "\xDA\xC4\xC4\xBF\r\n\xB3\x82\x94\xB3 General help\r\n\xC0\xC4\xC4\xD9\r\n");
    DoorSession caller(node.remote_caller(Link::pipes), 25, 80, true);
    ASSERT_TRUE(caller.wait_for(key_help_utf8, start_limit));

    ASSERT_TRUE(caller.step("\x10", " Select Topic : "));
    ASSERT_TRUE(caller.step("g", "<< Press any key to continue >>"));
    EXPECT_EQ(caller.row(1).substr(0, 12), "\u250C\u2500\u2500\u2510");
    EXPECT_EQ(caller.row(2).substr(0, 23), "\u2502\u00E9\u00F6\u2502 General help");
    EXPECT_EQ(caller.row(3).substr(0, 12), "\u2514\u2500\u2500\u2518");
    ASSERT_TRUE(caller.step(" ", " Select Topic : "));
    caller.keys("\x1b");
    ASSERT_TRUE(caller.wait_for(key_help_utf8));

    ASSERT_TRUE(caller.step("\x07", "Enter ASCII graphics code"));
    ASSERT_TRUE(caller.step("?\r", "<< Press any key to continue >>"));
    const std::string screen = caller.screen();
    for (int code = 128; code <= 254; ++code) {
        const std::string glyph = cp437_as_utf8(std::string(1, static_cast<char>(code)));
        ASSERT_FALSE(glyph.empty());
        EXPECT_NE(screen.find(std::to_string(code) + ' ' + glyph), std::string::npos)
            << "code " << code;
    }
}

// A terminal that never answers the question (an ANSI-BBS terminal of old) holds the start no
// longer than a moment; what the caller typed meanwhile is kept, and the run stays CP437. A
// CP437 terminal that answers is left in CP437 too.
TEST(Utf8CallersEndToEnd, TheQuestionAnsweredOrNot)
{
    {
        DoorNode node;
        node.write_config({});
        node.write_msginf("Jo Caller", "All", "Silent");
        DoorProcess door(node.remote_caller(Link::pipes));
        CallerTerminal terminal(25, 80, false);
        size_t fed = 0;
        const auto shows = [&](const std::string& text) {
            return [&, text](const std::string& output) {
                terminal.feed(std::string_view(output).substr(fed));
                fed = output.size();
                return terminal.contains(text);
            };
        };
        const auto start = std::chrono::steady_clock::now();
        door.send("typed early");
        ASSERT_TRUE(door.read_until(shows("ML : 500"), start_limit));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s)
            << "loosely: a moment, no timing goal";
        EXPECT_NE(door.output().find("\x1b[6n"), std::string::npos);
        ASSERT_TRUE(door.read_until(shows("typed early"), 5s)) << terminal.screen_text();
        EXPECT_NE(terminal.row(3).find("typed early"), std::string::npos) << terminal.screen_text();
        EXPECT_TRUE(terminal.contains(key_help_cp437));
    }
    {
        DoorNode node;
        node.write_config({});
        node.write_msginf("Jo Caller", "All", "CP437");
        DoorSession caller(node.remote_caller(Link::socket), 25, 80, false);
        ASSERT_TRUE(caller.wait_for(key_help_cp437, start_limit));
        ASSERT_TRUE(caller.step("caf\x82", "caf\x82"));
        EXPECT_EQ(caller.save(), 0);
        EXPECT_EQ(node.dir.read("node/MSGTMP"), "caf\x82\r\n\r\n");
    }
}

// A telnet client answers the door's DO NAWS before it answers the question; the question still
// waits for its answer, so the first screen already goes in UTF-8 and is not sent twice.
TEST(Utf8CallersEndToEnd, TelnetOptionsBeforeTheAnswer)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Jo Caller", "All", "Telnet");
    DoorProcess door(node.remote_caller(Link::socket));
    door.send("\xFF\xFB\x1F"); // IAC WILL NAWS
    const auto asked = [](const std::string& output) {
        return output.find("\x1b[6n") != std::string::npos;
    };
    ASSERT_TRUE(door.read_until(asked, start_limit));
    door.send("\x1b[1;2R");
    const auto shown = [](const std::string& output) {
        return output.find("CTRL+O=Save") != std::string::npos;
    };
    ASSERT_TRUE(door.read_until(shown, start_limit));
    EXPECT_NE(door.output().find("\u2500\u2500\u2500\u2500"), std::string::npos); // the rule
    EXPECT_EQ(door.output().find("\xC4\xC4\xC4\xC4"), std::string::npos);
}

// The sysop's terminal in a UTF-8 locale follows the same rules: pasted typography is kept in its
// ASCII form, not dropped.
TEST(Utf8CallersEndToEnd, LocalRunInAUtf8Locale)
{
    DoorNode node;
    node.write_config({});
    node.write_msginf("Sysop", "All", "Local");
    DoorSession sysop(node.local_launch(), 25, 80, true);
    ASSERT_TRUE(sysop.wait_for(key_help_utf8, start_limit));
    ASSERT_TRUE(sysop.step("It\u2019s a \u201Cquoted\u201D word \u2014 \u2026 caf\u00E9",
                           "It's a \"quoted\" word -- ... caf\u00E9"));
    EXPECT_EQ(sysop.save(), 0);
    EXPECT_EQ(node.dir.read("node/MSGTMP"), "It's a \"quoted\" word -- ... caf\x82\r\n\r\n");
}
