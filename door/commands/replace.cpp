// Replace and Replace All. Each match in text order is replaced by the new text, whose letters
// take the case of the text they cover (case_rule.h); Replace shows every match highlighted and
// asks first. A replacement that would take the text beyond the store's capacity or line limit is
// not made: the bell sounds and the replacing stops there.
#include "door/commands/search.h"

#include "common/control_codes.h"
#include "door/commands/case_rule.h"
#include "door/editor/cursor_motion.h"
#include "door/screen/menu_character.h"
#include "door/screen/screen.h"
#include "door/text/text_search.h"

#include <algorithm>
#include <string>

namespace {

constexpr int replace_text_limit = 55;
constexpr uint32_t not_found_ms = 3000;
constexpr uint8_t blinking = 0x80;

enum class Answer { replace, skip, stop };

// Reads one of the two texts on the prompt line; empty when the caller gave none.
std::string ask_for_text(DoorContext& door, std::string_view label)
{
    clear_prompt_line(door);
    kit_set_attribute(door.kit, door.settings.bold_menu_colour);
    kit_put_string(door.kit, label);
    kit_set_attribute(door.kit, door.settings.normal_menu_colour);
    std::string text;
    line_input(door, text, replace_text_limit, LineInputCharacters::text);
    return text;
}

void show_searching(DoorContext& door)
{
    clear_prompt_line(door);
    kit_set_attribute(door.kit, static_cast<uint8_t>(door.settings.bold_menu_colour | blinking));
    kit_put_string(door.kit, " Searching...");
}

// A match is in view when it starts on a line from the top line to the one above the bottom line
// (the bottom line itself when it is the text's last), so that a match wrapped onto the next line
// is seen whole.
bool in_view(const DoorContext& door, uint32_t match)
{
    const EditCursor& cursor = door.cursor;
    const int last = cursor.bottom_line == door.text.line_count() - 1 ? cursor.bottom_line
                                                                    : cursor.bottom_line - 1;
    if (last < cursor.top_line)
        return false;
    const uint32_t end = line_start(door.text, last) +
                         static_cast<uint32_t>(door.text.lines()[static_cast<size_t>(last)].length);
    return match >= line_start(door.text, cursor.top_line) && match < end;
}

// The line holding the match becomes the current line; the column stays until the view is put
// back at the end.
void go_to_line_of(DoorContext& door, uint32_t match)
{
    door.cursor.line = static_cast<int16_t>(line_of_position(door.text, match));
}

// Draws the matched bytes where they stand on screen, line by line (a match may run over a soft
// return onto the next line): highlighted, or as the editor shows them.
enum class Highlight { on, off };
void draw_match(DoorContext& door, uint32_t match, uint32_t count, Highlight highlight)
{
    const TextStore& text = door.text;
    const EditCursor& cursor = door.cursor;
    const uint32_t end = match + count;
    for (int line = line_of_position(text, match); line <= cursor.bottom_line; ++line) {
        const uint32_t start = line_start(text, line);
        if (start >= end)
            break;
        const uint32_t from = std::max(match, start);
        const uint32_t to =
            std::min(end, start + static_cast<uint32_t>(visible_length(text, line)));
        if (line < cursor.top_line || to <= from)
            continue;
        kit_set_cursor(door.kit, text_row(cursor.top_line, line),
                       static_cast<int>(from - start) + 1);
        if (highlight == Highlight::off) {
            kit_set_attribute(door.kit, door.settings.main_text_colour);
            draw_line(door, from); // the rest of the line, in its quote colours if any
            continue;
        }
        kit_set_attribute(door.kit, door.settings.normal_menu_colour);
        std::string shown;
        for (uint32_t i = from; i < to; ++i)
            shown += static_cast<char>(shown_byte(text.buffer()[i]));
        kit_put_string(door.kit, shown);
    }
}

Answer ask(DoorContext& door)
{
    clear_prompt_line(door);
    draw_hotkey_text(door, " Replace text? ^Yes/^no/^quit : ", door.settings.normal_menu_colour,
                     door.settings.bold_menu_colour);
    for (;;) {
        const Key key = kit_get_key(door.kit, true);
        const int answer = menu_character(key);
        if (answer == 'Y' || key == Key::enter)
            return Answer::replace;
        if (answer == 'N')
            return Answer::skip;
        if (answer == 'Q' || key == Key::escape || key.is_none()) // no key: the run has ended
            return Answer::stop;
    }
}

// Where the text after the new text begins once the replacement is settled. The re-wrap may have
// turned a space of the new text into a soft return, and may have put soft returns into a word
// it made longer than a line; both are passed over here.
uint32_t after_replacement(const TextStore& text, uint32_t match, std::string_view inserted)
{
    uint32_t position = match;
    for (const char wanted : inserted) {
        while (position < text.length() && text.buffer()[position] == soft_return && wanted != ' ')
            ++position;
        if (position < text.length())
            ++position;
    }
    return position;
}

struct Replacer {
    DoorContext& door;
    ReplaceMode mode;
    std::string find;
    std::string replacement;
    int count = 0;

    // Shows the match and asks about it (Replace only), then replaces it when so answered. The
    // position to search on from, or none when the replacing stops.
    std::optional<uint32_t> handle(uint32_t match);
    bool replace_at(uint32_t match, uint32_t& next);
};

bool Replacer::replace_at(uint32_t match, uint32_t& next)
{
    TextStore& text = door.text;
    const uint32_t covered = std::min<uint32_t>(static_cast<uint32_t>(replacement.size()),
                                                text.length() - match);
    const std::string_view following(reinterpret_cast<const char*>(text.buffer().data() + match),
                                     covered);
    const std::string cased = apply_case_rule(replacement, following);
    if (!replace_bytes(text, door.cursor.line, match, static_cast<uint32_t>(find.size()), cased)) {
        kit_put_char(door.kit, control_code::bell);
        return false;
    }
    kit_sleep(door.kit, 0);
    ++count;
    EditCursor& cursor = door.cursor;
    cursor.bottom_line = bottom_line_for(text, cursor.top_line, door.settings.screen_rows);
    go_to_line_of(door, match);
    next = after_replacement(text, match, cased);
    return true;
}

std::optional<uint32_t> Replacer::handle(uint32_t match)
{
    const bool shown = in_view(door, match);
    go_to_line_of(door, match);
    const auto length = static_cast<uint32_t>(find.size());
    if (mode == ReplaceMode::all) {
        uint32_t next = 0;
        return replace_at(match, next) ? std::optional<uint32_t>(next) : std::nullopt;
    }
    EditCursor& cursor = door.cursor;
    if (!shown) {
        cursor.top_line = cursor.line;
        cursor.bottom_line = bottom_line_for(door.text, cursor.top_line, door.settings.screen_rows);
        cursor.column = 1;
        redraw_lines(door, cursor.top_line, cursor.bottom_line);
    }
    draw_match(door, match, length, Highlight::on);
    const Answer answer = ask(door);
    uint32_t next = match + length;
    if (answer != Answer::replace || !replace_at(match, next)) {
        draw_match(door, match, length, Highlight::off);
        return answer == Answer::skip ? std::optional<uint32_t>(next) : std::nullopt;
    }
    door.undo.step_done(door.text, door.cursor); // each replacement asked about is a step
    return next;
}

} // namespace

std::optional<int> run_replace(DoorContext& door, ReplaceMode mode)
{
    Replacer replacer{door, mode, ask_for_text(door, " Enter text to find : "), {}};
    if (replacer.find.empty())
        return std::nullopt;
    replacer.replacement = ask_for_text(door, " Enter new text : ");
    if (replacer.replacement.empty())
        return std::nullopt;
    show_searching(door);
    std::optional<uint32_t> match =
        find_text(door.text, cursor_position(door.text, door.cursor), replacer.find);
    if (!match) {
        clear_prompt_line(door);
        kit_put_string(door.kit, " Text not found.");
        kit_sleep(door.kit, not_found_ms);
        return 0;
    }
    while (match) {
        const int count_before = replacer.count;
        const std::optional<uint32_t> next = replacer.handle(*match);
        if (!next)
            break;
        if (mode == ReplaceMode::ask_each)
            show_searching(door);
        match = find_text(door.text, *next, replacer.find);
        // A replacement on screen is shown before the next match in view is asked about; one
        // out of view redraws the window when it scrolls there, and the end redraws it anyway.
        if (mode == ReplaceMode::ask_each && replacer.count > count_before && match &&
            in_view(door, *match))
            redraw_lines(door, door.cursor.line, door.cursor.bottom_line);
    }
    return replacer.count;
}
