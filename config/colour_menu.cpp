// The colour menu: three sample lines in the three stored colours; the arrows pick the line and
// its foreground, PgUp and PgDn its background, each change shown at once. ESC keeps the colours.
#include "config/config_editor.h"

#include "config/screen_colours.h"
#include "config/screen_images.h"

#include <array>
#include <string>

namespace {

// This rectangle is saved before the box is drawn and put back on ESC, so it must cover the whole
// of colour_box_image.
constexpr int left = 20, top = 14, right = 58, bottom = 19;
constexpr int sample_column = 24;
constexpr int mark_column = 22;
constexpr int first_sample_row = 16;
constexpr uint8_t selection_mark = 0x10; // ►
constexpr int area_count = 3;

constexpr std::array<std::string_view, area_count> samples = {
    "         Main Text Color          ",
    "         Bold Menu Color          ",
    "        Normal Menu Color         ",
};

struct ColourPair {
    int foreground; // 0-15
    int background; // 0-7: blink is never set
};

// Bit 7 is masked off: 0x9E gives foreground 14 and background 1, and joined turns that into 0x1E.
// A stored attribute with blink thus loses it on ESC even when no colour key was pressed.
ColourPair split(uint8_t attribute) { return {attribute & 0x0F, (attribute >> 4) & 0x07}; }

uint8_t joined(ColourPair pair) { return static_cast<uint8_t>(pair.background * 16 + pair.foreground); }

void draw_sample(Toolkit& toolkit, int area, ColourPair pair)
{
    write_at(toolkit, sample_column, first_sample_row + area, joined(pair),
             samples[static_cast<size_t>(area)]);
}

void draw_mark(Toolkit& toolkit, int area, uint8_t character)
{
    screen_goto(toolkit.screen, mark_column, first_sample_row + area);
    screen_set_attribute(toolkit.screen, colour::popup);
    screen_put_char(toolkit.screen, character);
}

// Adding count before the remainder keeps the result from going negative: 0 with step -1 and count
// 16 gives 15. This holds for a value within 0 to count - 1 and a step no lower than -count.
int wrapped(int value, int step, int count) { return (value + step + count) % count; }

// Changes the pair for a colour key; false when the key is not one.
bool change_colour(Key key, ColourPair& pair)
{
    switch (key.name) {
    case KeyName::left: pair.foreground = wrapped(pair.foreground, -1, 16); return true;
    case KeyName::right: pair.foreground = wrapped(pair.foreground, 1, 16); return true;
    case KeyName::page_up: pair.background = wrapped(pair.background, -1, 8); return true;
    case KeyName::page_down: pair.background = wrapped(pair.background, 1, 8); return true;
    default: return false;
    }
}

// The area a key moves to, or -1.
int area_for_key(Key key, int area)
{
    switch (key.name) {
    case KeyName::up: return wrapped(area, -1, area_count);
    case KeyName::down: return wrapped(area, 1, area_count);
    case KeyName::home: return 0;
    case KeyName::end: return area_count - 1;
    default: return -1;
    }
}

void draw_help(Toolkit& toolkit)
{
    write_help(toolkit, "\x18/\x19 = Select area; \x1A/\x1B = Foreground; Page Up/Dn = Background");
}

} // namespace

// The changes are made on a local array, and the record is written only after the loop, so
// key_stop leaves the stored colours as they were.
bool run_colour_menu(EditorState& state)
{
    Toolkit& toolkit = state.toolkit;
    ConfigRecord& record = state.record;
    draw_help(toolkit);
    const CellRect saved = screen_get_rect(toolkit.screen, left, top, right, bottom);
    const ScreenImage box = colour_box_image();
    screen_put_rect(toolkit.screen, box.left, box.top, box.right, box.bottom, box.cells);
    // The order must match samples and the three assignments at the end, since area picks both the
    // text and the pair.
    std::array<ColourPair, area_count> pairs = {split(record.main_text_colour),
                                                split(record.bold_menu_colour),
                                                split(record.normal_menu_colour)};
    for (int area = 0; area < area_count; ++area)
        draw_sample(toolkit, area, pairs[static_cast<size_t>(area)]);
    int area = 0;
    draw_mark(toolkit, area, selection_mark);
    for (;;) {
        const Key key = screen_read_key(toolkit);
        if (key == key_stop)
            return false;
        if (key == Key::escape)
            break;
        // Taken anew for each key, since area may have moved; being a reference, it lets
        // change_colour alter the array itself.
        ColourPair& pair = pairs[static_cast<size_t>(area)];
        if (change_colour(key, pair)) {
            draw_sample(toolkit, area, pair);
        } else if (const int next = area_for_key(key, area); next >= 0) {
            // The old mark is blanked while area still names its row.
            draw_mark(toolkit, area, ' ');
            area = next;
            draw_mark(toolkit, area, selection_mark);
        }
    }
    // Row 25 lies outside the saved rectangle, and the main menu rewrites its help only when the
    // highlight moves, so the item's line is put back here.
    write_help(toolkit, "Select colors to use within Scrivlet");
    screen_put_rect(toolkit.screen, left, top, right, bottom, saved);
    record.main_text_colour = joined(pairs[0]);
    record.bold_menu_colour = joined(pairs[1]);
    record.normal_menu_colour = joined(pairs[2]);
    return true;
}
