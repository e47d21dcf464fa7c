#pragma once
// A door over a scripted kit, for tests of the editor and its commands: settings as a local run
// sets them, a text given with a cursor mark, keys queued as the caller types them, and the
// screen read back from the kit's 80 x 25 model.

#include "door/context/door_context.h"
#include "kit/testing/scripted_kit.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Key bytes as a caller's ANSI terminal sends them. A lone Esc must be a chunk of its own.
namespace keys
{
inline constexpr std::string_view up = "\x1b[A";
inline constexpr std::string_view down = "\x1b[B";
inline constexpr std::string_view right = "\x1b[C";
inline constexpr std::string_view left = "\x1b[D";
inline constexpr std::string_view home = "\x1b[H";
inline constexpr std::string_view end = "\x1b[F";
inline constexpr std::string_view page_up = "\x1b[5~";
inline constexpr std::string_view page_down = "\x1b[6~";
inline constexpr std::string_view insert = "\x1b[2~";
inline constexpr std::string_view del = "\x1b[3~";
inline constexpr std::string_view f1 = "\x1bOP";
inline constexpr std::string_view shift_f1 = "\x1b[1;2P";
std::string ctrl(char letter); // ctrl('O') == "\x0f"
} // namespace keys

// The colours of a fixture's door: the configuration's defaults.
constexpr uint8_t main_colour = 0x0F;
constexpr uint8_t bold_colour = 0x1E;
constexpr uint8_t normal_colour = 0x1F;

struct DoorFixtureOptions {
    bool local = true;
    int max_lines = 500;
    bool header_present = true;
    bool del_is_delete = false; // -DELISDEL
};

class DoorFixture
{
  public:
    explicit DoorFixture(DoorFixtureOptions options = {});

    // The text in the store's bytes ("\n" soft return, "\r\n" hard return), with the cursor where
    // the mark stands (at the end when there is none). The window starts at top_line, or where
    // the cursor's line is on the last row when top_line is -1 and the line is below the first
    // page.
    void set_text(std::string_view marked, int top_line = -1, char mark = '|');
    // The text with the mark at the cursor.
    std::string marked_text(char mark = '|') const;

    // Queues chunks of key bytes (each chunk arrives after a pause), then runs the editor until
    // the script is used up. After every key the text's invariants and the text area on screen
    // are checked (failures are recorded with the key's number).
    void type(std::initializer_list<std::string_view> chunks);
    // Queues the chunks without running the editor (for a command that a test starts itself).
    void feed(std::initializer_list<std::string_view> chunks);
    void feed(const std::vector<std::string>& chunks);
    void run();
    // Keeps the caller on line for this long after the keys queued so far (the scripted caller
    // hangs up soon after the last chunk, also while the door waits): Ctrl-\ chunks, which the
    // editor ignores.
    void idle(int milliseconds);

    std::string row(int row) const { return scripted.row(row); }
    // A row without its trailing blanks.
    std::string row_text(int row) const;

    // Called after every key with its number (from 1), after the checks.
    std::function<void(int key_number)> after_key;

    ScriptedKitOptions kit_options;
    ScriptedKit scripted;
    DoorContext door;
    int keys_dispatched = 0;
    // Where the screen model's cursor stood after the last key (the kit homes it when the run
    // ends).
    int cursor_row = 0;
    int cursor_column = 0;
    bool check_screen = true;
};

// Whether the door showed the caller this text at any time in the run: sent as it is, or on a row
// of the caller's screen after a write.
bool was_sent(const DoorFixture& fixture, std::string_view text);

// "line 0", "line 1" ... each followed by end: a text longer than the window.
std::string numbered_lines(int count, std::string_view end = "\r\n");
