// The text area with the terminal's line operations and without (-NOLINEOPS): after every key of
// an editing session the caller's screen, an ANSI interpreter fed with what the door sent, is the
// same either way, and the line operations send less where lines move.
#include "door/testing/door_fixture.h"

#include "kit/ansi_interpreter.h"
#include "kit/testing/line_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Paragraphs of two full lines and a short one, hard returns between them.
std::string prose_text(int paragraphs)
{
    std::string text;
    for (int p = 0; p < paragraphs; ++p)
        text += "Paragraph " + std::to_string(p) +
                " holds words enough to be wrapped over more than one line of the window, "
                "so that a join or a wrap moves them.\r\n";
    return text;
}

std::string quoted_text(int lines)
{
    std::string text;
    for (int line = 0; line < lines; ++line)
        text += (line % 3 == 0 ? " JC> quoted line " : "plain line ") + std::to_string(line) + "\r\n";
    return text;
}

std::vector<std::string> typed(std::string_view text)
{
    std::vector<std::string> keys;
    for (char c : text)
        keys.emplace_back(1, c);
    return keys;
}

std::vector<std::string> repeated(std::string_view key, int count)
{
    return std::vector<std::string>(static_cast<size_t>(count), std::string(key));
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> keys;
    for (const auto& part : parts)
        keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

struct Session {
    const char* name;
    std::string text; // with the cursor mark
    int top_line;
    std::vector<std::string> chunks; // each arrives after a pause, except within a chunk
    bool lines_move = true;          // the line operations have something to save
};

struct Screens {
    std::vector<ScreenCells> after_key;
    size_t bytes = 0;
    std::string sent;
};

Screens run_session(const Session& session, bool line_operations)
{
    DoorFixture fixture{DoorFixtureOptions{.local = false}};
    fixture.door.settings.line_operations = line_operations;
    fixture.set_text(session.text, session.top_line);
    fixture.feed(session.chunks);
    Screens screens;
    ScreenCells caller;
    AnsiInterpreter interpreter;
    uint8_t attribute = 7;
    size_t seen = 0;
    fixture.after_key = [&](int) {
        const std::string& sent = fixture.scripted.sent();
        InterpretEffects effects;
        interpret_ansi(interpreter, caller, attribute, std::string_view(sent).substr(seen), effects);
        seen = sent.size();
        screens.after_key.push_back(caller);
    };
    fixture.run();
    screens.sent = fixture.scripted.sent();
    screens.bytes = screens.sent.size();
    return screens;
}

std::string difference(const ScreenCells& a, const ScreenCells& b)
{
    for (int row = 1; row <= a.rows; ++row)
        for (int column = 1; column <= ScreenCells::columns; ++column)
            if (a.at(row, column) != b.at(row, column))
                return "row " + std::to_string(row) + " column " + std::to_string(column) + ": " +
                       a.row_text(row) + " | " + b.row_text(row);
    if (a.cursor_row != b.cursor_row || a.cursor_column != b.cursor_column)
        return "the cursor";
    return "";
}

TEST(LineOperations, TheCallerSeesTheSameWithAndWithoutLineOperations)
{
    const std::string long_text = prose_text(60);
    const Session sessions[] = {
        {"typing with wraps at the top", "|" + long_text, 0,
         joined({{"\n"}, typed("Typed at the top of the text, this sentence runs on past the "
                               "margin, and the next one does the same, so that words wrap "
                               "onto new lines that push the window down.")})},
        {"Ctrl-Y in the middle", long_text.substr(0, 1500) + "|" + long_text.substr(1500), 20,
         repeated(keys::ctrl('Y'), 6)},
        {"Backspace joins", numbered_lines(30) + "|" + numbered_lines(40), 20,
         joined({repeated("\b", 3), {std::string(keys::down), std::string(keys::home), "\b"}})},
        {"Enter and Ctrl-J in the middle", long_text.substr(0, 1510) + "|" + long_text.substr(1510),
         20, {"\r", "\r", "\n", "\r", std::string(keys::del), std::string(keys::del)}},
        {"scrolling", "|" + long_text, 0,
         joined({repeated(keys::page_down, 3), repeated(keys::up, 30), {std::string(keys::page_up)},
                 repeated(keys::down, 25)})},
        {"quote lines move in their colours", quoted_text(40).substr(0, 300) + "|" +
                                                   quoted_text(40).substr(300), 5,
         joined({repeated(keys::ctrl('Y'), 3), {"\r", "> new", "\b\b\b\b\b", "\b"}})},
        {"a pasted block of lines, all at once", long_text.substr(0, 1500) + "|" +
                                                      long_text.substr(1500), 20,
         {"one pasted line\rand another one\rand a third\r"}},
        {"a text shorter than the window", "first\r\nsecond\r\n|third\r\nfourth\r\n", 0,
         {std::string(keys::ctrl('Y')), "\r", "x", "\b", "\b"}, false},
    };
    for (const Session& session : sessions) {
        SCOPED_TRACE(session.name);
        const Screens with = run_session(session, true);
        const Screens without = run_session(session, false);
        ASSERT_EQ(with.after_key.size(), without.after_key.size());
        for (size_t key = 0; key < with.after_key.size(); ++key) {
            const std::string differs = difference(with.after_key[key], without.after_key[key]);
            ASSERT_EQ(differs, "") << "after key " << key + 1;
        }
        EXPECT_FALSE(sends_line_operations(without.sent));
        if (!session.lines_move)
            continue;
        EXPECT_LT(with.bytes, without.bytes);
        EXPECT_TRUE(sends_line_operations(with.sent));
    }
}
} // namespace

// What a slow line pays for lines that move: a line deleted or joined in the middle of the window,
// or a line opened there, costs the line that comes into view at the bottom and a few operations,
// never the lines between that the caller shows already (nor the changed row's neighbour drawn
// again). The keys come after a pause, each on its own.
TEST(LineOperations, LinesMovedInTheMiddleOfTheWindowCostAFewOperations)
{
    const std::string coming_into_view = "a line that comes into view at the bottom of the window";
    std::string below;
    for (int line = 0; line < 30; ++line)
        below += (line == 10 ? coming_into_view : "a line below the cursor, " + std::to_string(line)) +
                 "\r\n";
    const struct {
        const char* name;
        std::string key;
        size_t bytes; // at most, besides the line that comes into view
    } cases[] = {
        {"Ctrl-Y", keys::ctrl('Y'), 24},
        {"Backspace joining two lines", "\b", 48}, // the joined line's new text too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DoorFixture fixture{DoorFixtureOptions{.local = false}};
        fixture.set_text(numbered_lines(20) + "|short line\r\n" + below, 10);
        size_t sent = 0;
        fixture.after_key = [&](int key) {
            if (key == 1)
                fixture.scripted.clear_sent();
            else
                sent = fixture.scripted.sent().size();
        };
        fixture.type({"\x0c", c.key});
        EXPECT_LE(sent, coming_into_view.size() + c.bytes) << fixture.scripted.sent();
        EXPECT_NE(fixture.scripted.sent().find(coming_into_view), std::string::npos);
    }
}
