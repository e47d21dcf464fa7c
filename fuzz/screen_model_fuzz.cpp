// Random edits, some typed one at a time and some arriving together, for a remote caller with the
// line operations on (or off). After every key whose output the caller gets (no more input
// waiting), the caller's terminal is libvterm fed with everything sent, and it must show the kit's
// model of the caller's screen: every cell, in the same colours, with the cursor where the model
// has it. Only the last cell of the bottom row is left out: it scrolls the screen when written,
// so it is never written and may stand in another colour.
//
// Input: one byte of settings (bit 0 a text longer than the window, of prose paragraphs, else a
// short one of quote lines; bit 1 a caller of 24 rows; bit 2 -NOLINEOPS), then one byte a key: the
// low seven bits pick it from the table below, the high bit ends a group of keys that arrive
// together (the caller pauses after it).
#include "door/context/door_context.h"
#include "door/testing/door_run.h"
#include "door/testing/screen_check.h"
#include "kit/testing/scripted_kit.h"

#include <vterm.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
const char* const key_table[] = {
    "e", "t", "a", "o", "n", " ", " ", "w", "r", "d", ".", ">", "\r", "\b", "\b", "\x1b[3~",
    "\x19", "\n", "\t", "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1b[H", "\x1b[F", "\x1b[5~",
    "\x1b[6~", "\x12", "\x03", "\x14", "\x1b[2~",
    "\x10g \x1b",     // a help screen opened and closed
    "\x02p\r\x1b",    // the block pasted where the cursor is
    "\x11n",          // the quit question, answered no
    "\x0b",           // the spell check (no dictionary: a message)
    "\x15",           // the quote window (no quote source: a message)
    "Typing a whole word or two ",
};
constexpr size_t key_count = sizeof key_table / sizeof key_table[0];
constexpr size_t max_input = 64;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "screen_model: %s\n", what.c_str());
    std::abort();
}

std::string starting_text(bool long_text)
{
    std::string text;
    if (!long_text) {
        for (int line = 0; line < 14; ++line)
            text += (line % 3 == 0 ? " JC> quoted line " : "a line ") + std::to_string(line) + "\r\n";
        return text;
    }
    for (int paragraph = 0; paragraph < 40; ++paragraph)
        text += "Paragraph " + std::to_string(paragraph) +
                " of words enough to wrap over two lines of the window, so that joins, wraps "
                "and deletions move the lines below it.\r\n";
    return text;
}

// libvterm, each byte a character of its own as a BBS terminal shows CP437.
class Terminal
{
  public:
    explicit Terminal(int rows) : vt_(vterm_new(rows, 80), vterm_free)
    {
        vterm_set_utf8(vt_.get(), 1);
        screen_ = vterm_obtain_screen(vt_.get());
        vterm_screen_reset(screen_, 1);
    }
    void feed(std::string_view bytes)
    {
        std::string converted;
        for (unsigned char byte : bytes) {
            const uint32_t code = byte < 0x80 ? byte : 0xE000u + byte;
            if (code < 0x80) {
                converted += static_cast<char>(code);
            } else {
                converted += static_cast<char>(0xE0 | (code >> 12));
                converted += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                converted += static_cast<char>(0x80 | (code & 0x3F));
            }
        }
        vterm_input_write(vt_.get(), converted.data(), converted.size());
    }
    VTermScreenCell cell(int row, int column) const
    {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
        return cell;
    }
    VTermPos cursor() const
    {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
        return pos;
    }

  private:
    std::unique_ptr<VTerm, void (*)(VTerm*)> vt_;
    VTermScreen* screen_;
};

// The PC colour of a libvterm colour; its default colours are a BBS terminal's, light grey on
// black (what SGR 0 gives there, and what the kit takes it for).
int pc_colour(const VTermColor& colour, bool foreground)
{
    static const int map[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour))
        return foreground ? 7 : 0;
    if (!VTERM_COLOR_IS_INDEXED(&colour))
        return -1;
    return map[colour.indexed.idx & 7];
}

// The cell libvterm shows against the model's: the character, and the colours a caller sees
// (of a blank only its background).
std::string compare_cell(const Terminal& terminal, int row, int column, const Cell& model)
{
    const VTermScreenCell cell = terminal.cell(row, column);
    uint32_t code = cell.chars[0] == 0 ? ' ' : cell.chars[0];
    if (code >= 0xE080 && code <= 0xE0FF)
        code -= 0xE000;
    const int background = pc_colour(cell.bg, false);
    int foreground = pc_colour(cell.fg, true);
    if (foreground >= 0 && cell.attrs.bold)
        foreground += 8;
    const bool blank = model.character == ' ';
    const bool same = code == model.character && background == ((model.attribute >> 4) & 7) &&
                      (blank || (foreground == (model.attribute & 0x0F) &&
                                 (cell.attrs.blink != 0) == ((model.attribute & 0x80) != 0)));
    if (same)
        return "";
    return "row " + std::to_string(row) + " column " + std::to_string(column) + ": the model has " +
           std::to_string(model.character) + " in " + std::to_string(model.attribute) +
           ", the terminal " + std::to_string(code) + " in " + std::to_string(foreground) + " on " +
           std::to_string(background);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    size = std::min(size, max_input); // longer sessions add time, not cases
    const uint8_t flags = data[0];
    const int rows = (flags & 2) != 0 ? 24 : 25;
    ScriptedKitOptions options;
    options.local = false;
    options.screen_rows = rows;
    ScriptedKit scripted(options);
    scripted.kit().door_control.clear_on_exit = false;
    DoorContext door(scripted.kit());
    DoorSettings& settings = door.settings;
    settings.screen_rows = rows;
    settings.line_operations = (flags & 4) == 0;
    settings.load_path = "/nonexistent-scrivlet-fuzz/MSGTMP";
    settings.node_dir = "/nonexistent-scrivlet-fuzz/";
    settings.external_dir = "/nonexistent-scrivlet-fuzz/";
    for (size_t i = 0; i < settings.help_files.size(); ++i)
        settings.help_files[i] = std::string(SCRIV_SOURCE_DIR "/share/SVHELP") +
                                 (i < 9 ? "0" : "") + std::to_string(i + 1) + ".HLP";
    door.clipboard.bytes = "a pasted line\r\nand another\r\n";
    door.clipboard.present = true;
    if (allocate_text(door.text, door.cursor, settings.max_lines))
        set_text(door.text, door.cursor, starting_text((flags & 1) != 0));
    std::string group;
    for (size_t i = 1; i < size; ++i) {
        group += key_table[(data[i] & 0x7F) % key_count];
        if ((data[i] & 0x80) != 0 || i + 1 == size) {
            scripted.feed(group);
            group.clear();
        }
    }
    Terminal terminal(rows);
    size_t seen = 0;
    ScreenCells checked; // the model as last checked: unchanged with nothing sent, nothing to do
    run_door_editor(door, [&] {
        if (kit_ended(door.kit) || kit_input_pending(door.kit))
            return; // in a group of keys: the caller gets the screen once they have been taken
        const std::string& sent = scripted.sent();
        const ScreenCells& model = kit_screen(door.kit);
        if (sent.size() == seen && model.cells == checked.cells &&
            model.cursor_row == checked.cursor_row && model.cursor_column == checked.cursor_column)
            return;
        terminal.feed(std::string_view(sent).substr(seen));
        seen = sent.size();
        checked = model;
        for (int row = 1; row <= rows; ++row)
            for (int column = 1; column <= ScreenCells::columns; ++column) {
                if (row == rows && column == ScreenCells::columns)
                    continue;
                const std::string differs = compare_cell(terminal, row, column, model.at(row, column));
                if (!differs.empty())
                    fail(differs);
            }
        const VTermPos cursor = terminal.cursor();
        if (cursor.row + 1 != model.cursor_row || cursor.col + 1 != model.cursor_column)
            fail("cursor at " + std::to_string(cursor.row + 1) + "," + std::to_string(cursor.col + 1) +
                 ", the model's at " + std::to_string(model.cursor_row) + "," +
                 std::to_string(model.cursor_column));
        const std::string screen = check_text_area(door);
        if (!screen.empty())
            fail("text area: " + screen);
    });
    return 0;
}
