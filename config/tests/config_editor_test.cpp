/*
 * Drives run_config_editor with scripted keys and checks the record, the bells and the screen last
 * shown. When a script runs out, the editor ends with EditorEnd::stop and leaves the screen as it
 * stood, which is how the tests look at open menus and at the main screen after an edit. Items
 * count from 0 and stand on rows 12 to 19, so item n is on row 12 + n and takes n Downs to reach.
 */
#include "config/config_editor.h"

#include "config/tests/scripted_device.h"

#include <gtest/gtest.h>

namespace {

// Everything is held by value, since the device and the toolkit are gone when run returns.
struct EditorRun {
    EditorEnd end;
    ConfigRecord record;
    int bells;
    TextScreen screen;    // as last shown
    bool keys_left;
};

// The editor changes this function's own copy of the record, so the caller still has the starting
// one to compare with. The script is keys, then typed, then after.
EditorRun run(ConfigRecord record, std::initializer_list<ScriptedKey> keys, std::string_view typed = {},
        std::initializer_list<ScriptedKey> after = {})
{
    ScriptedDevice device(keys);
    device.add_text(typed);
    device.add_keys(after);
    Toolkit toolkit(device);
    const EditorEnd end = run_config_editor(toolkit, record);
    return {end, record, device.bells, device.shown, device.keys_left()};
}

// Takes the column before the row, the other way round from cells.at, both counted from 1. The
// caller keeps column + length - 1 within the 80 columns.
std::string text_at(const TextScreen& screen, int column, int row, size_t length)
{
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text += static_cast<char>(screen.cells.at(row, column + static_cast<int>(i)).character);
    return text;
}

uint8_t attribute_at(const TextScreen& screen, int column, int row)
{
    return screen.cells.at(row, column).attribute;
}

constexpr Key down = Key::down, up = Key::up, enter = Key::enter, esc = Key::escape;

} // namespace

TEST(ConfigEditor, MainScreenLayout)
{
    // With no keys the first wait already ends the run, so this is the main screen before anything
    // has moved.
    const EditorRun r = run(ConfigRecord{}, {});
    const TextScreen& s = r.screen;
    EXPECT_EQ(r.end, EditorEnd::stop);
    EXPECT_EQ(s.cells.at(1, 1), (Cell{0xB1, 0x1F})); // the background pattern
    EXPECT_EQ(text_at(s, 29, 3, 24), "Setup For Scrivlet v2.00");
    EXPECT_EQ(attribute_at(s, 29, 3), 0x1E);
    EXPECT_EQ(text_at(s, 34, 10, 14), "- Setup Menu -");
    // The shadow of the menu box: column 78 and row 23, their first cells the background.
    EXPECT_EQ(s.cells.at(10, 78), (Cell{0xB1, 0x1F}));
    EXPECT_EQ(s.cells.at(11, 78), (Cell{0xB1, 0x07}));
    EXPECT_EQ(s.cells.at(23, 4), (Cell{0xB1, 0x1F}));
    EXPECT_EQ(s.cells.at(23, 5), (Cell{0xB1, 0x07}));
    // Labels: the first selected, the others yellow on blue; the values after them.
    EXPECT_EQ(text_at(s, 7, 12, 29), "Directory of external files :");
    EXPECT_EQ(attribute_at(s, 7, 12), 0x0F);
    EXPECT_EQ(text_at(s, 7, 13, 32), "Sysop Security Level (1-65535) :"); // the box's own text
    EXPECT_EQ(attribute_at(s, 7, 13), 0x1E);
    EXPECT_EQ(text_at(s, 7, 19, 21), "Memory swap method...");
    // Values stand where value_column puts them: 7 + 32 + 1 = 40 for the security level, 7 + 51 +
    // 1 = 59 for the lines and 7 + 48 + 1 = 56 for the minutes.
    EXPECT_EQ(text_at(s, 40, 13, 2), "90");
    EXPECT_EQ(attribute_at(s, 40, 13), 0x1F);
    EXPECT_EQ(text_at(s, 59, 14, 4), "1000");
    EXPECT_EQ(text_at(s, 56, 15, 3), "300");
    // Row 25.
    EXPECT_EQ(text_at(s, 1, 25, 18), " ESC = Exit/Save \xB3");
    EXPECT_EQ(attribute_at(s, 1, 25), 0x3F);
    EXPECT_EQ(text_at(s, 20, 25, 60), "Directory containing SCRIVLET.MAC, SCRIVLET.DIC, *.TAG, ect.");
    EXPECT_EQ(attribute_at(s, 20, 25), 0x3E);
    // The help text's 60 characters fill columns 20 to 79, so this is its last cell.
    EXPECT_EQ(attribute_at(s, 79, 25), 0x3E);
    EXPECT_EQ(attribute_at(s, 80, 25), 0x3F); // past the help line: the row's clear
    EXPECT_EQ(s.cursor_shape, CursorShape::hidden);
}

TEST(ConfigEditor, EscapeAtOnceKeepsTheRecord)
{
    ConfigRecord record;
    // A byte that no menu item edits must come through a save unchanged.
    record.reserved[7] = 0x42;
    const EditorRun r = run(record, {esc});
    EXPECT_EQ(r.end, EditorEnd::save);
    EXPECT_EQ(r.record, record);
}

TEST(ConfigEditor, MovingTheHighlight)
{
    // The highlight wraps at both ends: Up from row 12 goes to 19, and Down from there returns to
    // 12. In the last case the letter and the function key leave it where the two Downs put it.
    const struct {
        std::initializer_list<ScriptedKey> keys;
        int row;
        const char* help;
    } cases[] = {
        {{Key::end}, 19, "When shelling to DOS; Use EMS, DISK, or no swapping"},
        {{Key::end, Key::home}, 12, "Directory containing SCRIVLET.MAC, SCRIVLET.DIC, *.TAG, ect."},
        {{up}, 19, "When shelling to DOS; Use EMS, DISK, or no swapping"},
        {{up, down}, 12, "Directory containing SCRIVLET.MAC, SCRIVLET.DIC, *.TAG, ect."},
        {{down}, 13, "Enter user security level suffient to access sysop commands"},
        {{down, down, 'x', function_key(1)}, 14, "Enter the maximum number of lines allowed per message"},
    };
    for (const auto& c : cases) {
        const EditorRun r = run(ConfigRecord{}, c.keys);
        // All eight rows are checked, so a label left highlighted behind the moving one is caught
        // too.
        for (int row = 12; row <= 19; ++row)
            EXPECT_EQ(attribute_at(r.screen, 7, row), row == c.row ? 0x0F : 0x1E) << row;
        const std::string help = c.help;
        EXPECT_EQ(text_at(r.screen, 20, 25, help.size()), help);
        // The blank shows that nothing of a longer help line remains; for the 60-character text it
        // is column 80.
        EXPECT_EQ(text_at(r.screen, 20 + static_cast<int>(help.size()), 25, 1), " ");
        EXPECT_EQ(attribute_at(r.screen, 80, 25), 0x3E); // cleared with the help line
    }
    // Once the highlight has passed, item 1 shows the label table's spelling.
    const EditorRun passed = run(ConfigRecord{}, {down, down});
    EXPECT_EQ(text_at(passed.screen, 7, 13, 32), "Sysop security level (1-65535) :");
}

TEST(ConfigEditor, DirectoryEntry)
{
    const std::string forty(40, 'x');
    // Enter stores the text with a closing slash, except that an emptied text stays empty. Forty
    // typed characters keep 39 to make room for the slash. ESC drops the typing. Editing goes on
    // at the end of the old text: "/old/" less one character plus "er" gives "/older", stored as
    // "/older/".
    const struct {
        std::string before;
        std::initializer_list<ScriptedKey> prefix; // keys before typing
        std::string typed;
        Key last; // Enter or ESC
        std::string stored;
    } cases[] = {
        {"", {}, "/bbs/Edit", enter, "/bbs/Edit/"},
        {"", {}, forty, enter, std::string(39, 'x') + "/"},
        {"\\", {}, "abc", esc, "\\"},
        {"/old/", {Key::backspace, Key::backspace, Key::backspace, Key::backspace, Key::backspace},
         "", enter, ""},
        {"/old/", {Key::backspace}, "er", enter, "/older/"},
    };
    for (const auto& c : cases) {
        ConfigRecord record;
        record.external_dir = c.before;
        // Item 0 is selected at the start, so this Enter opens the directory entry.
        ScriptedDevice device{enter};
        device.add_keys(c.prefix);
        device.add_text(c.typed);
        device.add_keys({c.last});
        Toolkit toolkit(device);
        run_config_editor(toolkit, record);
        EXPECT_EQ(record.external_dir, c.stored) << c.typed;
        const TextScreen& s = device.shown;
        // Padding to the full 40 columns catches characters left over from a longer text, such as
        // the "abc" that ESC dropped.
        EXPECT_EQ(text_at(s, 37, 12, 40), c.stored + std::string(40 - c.stored.size(), ' '));
        EXPECT_EQ(attribute_at(s, 37, 12), 0x1F);
        // The field's last cell, 37 + 40 - 1 = 76, must have lost the entry colour too.
        EXPECT_EQ(attribute_at(s, 76, 12), 0x1F);
        EXPECT_EQ(attribute_at(s, 7, 12), 0x0F);
    }
}

TEST(ConfigEditor, NumberEntriesAcceptOrRefuseWithTheBell)
{
    // bells counts the rings after the start value is cleared. A refused number rings once, keeps
    // the stored value and shows it again. An accepted one stays on the screen as typed, so "  12"
    // stores 12 but keeps its blanks, and "120a" stores the 120 it begins with.
    const struct {
        int item;
        std::string typed;
        Key last;
        int bells;
        std::string shown;
        uint16_t security;
        int16_t lines;
        uint16_t minutes;
    } cases[] = {
        {1, "0", enter, 1, "90", 90, 1000, 300},
        {1, "-1", enter, 1, "90", 90, 1000, 300},
        {1, "70000", enter, 1, "90", 90, 1000, 300},
        {1, "65535", enter, 0, "65535", 65535, 1000, 300},
        {1, "  12", enter, 0, "  12", 12, 1000, 300},
        {1, "5", esc, 0, "90", 90, 1000, 300},
        {2, "501", enter, 1, "1000", 90, 1000, 300},
        {2, "120abc", enter, 2, "120a", 90, 120, 300}, // four fit: "b" and "c" ring
        {2, "500", enter, 0, "500", 90, 500, 300},
        {3, "0", enter, 0, "0", 90, 1000, 0},
        {3, "-1", enter, 1, "300", 90, 1000, 300},
        {3, "10000", enter, 1, "1000", 90, 1000, 1000}, // the fifth character rings
        {3, "", enter, 0, "", 90, 1000, 0}, // no digits read as 0, which the minutes accept
    };
    for (const auto& c : cases) {
        ScriptedDevice device;
        for (int i = 0; i < c.item; ++i)
            device.add_keys({down});
        device.add_keys({enter});
        // Clear the start value, then type.
        for (int i = 0; i < 5; ++i)
            device.add_keys({Key::backspace});
        device.add_text(c.typed);
        device.add_keys({c.last});
        ConfigRecord record;
        Toolkit toolkit(device);
        run_config_editor(toolkit, record);
        // Five Backspaces over the start value; those on the empty text ring too.
        const int cleared_bells = c.item == 1 ? 3 : c.item == 2 ? 1 : 2;
        // The start values 90, 1000 and 300 use up 2, 4 and 3 of the Backspaces, so 3, 1 and 2 of
        // them ring before the typing begins.
        EXPECT_EQ(device.bells - cleared_bells, c.bells) << c.item << " " << c.typed;
        // All three numbers are checked in each case, so an entry that stores into another item's
        // field is caught.
        EXPECT_EQ(record.sysop_security, c.security) << c.typed;
        EXPECT_EQ(record.max_lines, c.lines) << c.typed;
        EXPECT_EQ(record.inactivity_timeout, c.minutes) << c.typed;
        const int row = 12 + c.item;
        const int column = c.item == 1 ? 40 : c.item == 2 ? 59 : 56;
        const size_t width = c.item == 1 ? 5 : 4;
        // Padded to the entry's width: "0" typed over "300" must leave no old digits behind it.
        EXPECT_EQ(text_at(device.shown, column, row, width),
                  c.shown + std::string(width - c.shown.size(), ' '))
            << c.typed;
    }
}

TEST(ConfigEditor, ColourMenuWrapsAndKeepsItsChanges)
{
    ConfigRecord record;
    record.main_text_colour = 0x7F;   // foreground 15, background 7
    record.bold_menu_colour = 0x1E;
    record.normal_menu_colour = 0x1F;
    ScriptedDevice device;
    device.add_keys({Key::down, Key::down, Key::down, Key::down}); // item 4
    Toolkit toolkit(device);
    // Right and Left step the foreground, Page Down and Page Up the background. Past 15 and 7 they
    // start again at 0, so these two steps turn 0x7F into 0x00.
    device.add_keys({enter, Key::right, Key::page_down});           // main: 15+1 -> 0, 7+1 -> 0
    device.add_keys({Key::down, Key::left, Key::page_up});           // bold: 14-1, 1-1
    // The lines stand in the order main, bold, normal: the first Up reaches main and the second
    // wraps to normal.
    device.add_keys({Key::up, Key::up, Key::left});                  // wraps to normal: 15-1
    device.add_keys({Key::end, Key::page_up, Key::home, Key::right}); // normal bg 1-1; main fg 0+1
    run_config_editor(toolkit, record);
    // Still in the menu: the samples in their colours, the mark on the main text line.
    const TextScreen& s = device.shown;
    EXPECT_EQ(text_at(s, 24, 16, 34), "         Main Text Color          ");
    // The main text stood at 0x00 after its first two steps, and the last Right made it 0x01. Bold
    // went from 0x1E to 0x0D and normal from 0x1F to 0x0E, one less in each half.
    EXPECT_EQ(attribute_at(s, 24, 16), 0x01);
    EXPECT_EQ(attribute_at(s, 24, 17), 0x0D);
    EXPECT_EQ(attribute_at(s, 24, 18), 0x0E);
    EXPECT_EQ(s.cells.at(16, 22), (Cell{0x10, 0x3F}));
    // The mark stood on this row until Home moved it, so the blank shows that it is wiped when it
    // leaves.
    EXPECT_EQ(s.cells.at(18, 22), (Cell{' ', 0x3F}));
    EXPECT_EQ(text_at(s, 33, 14, 12), " Color Menu ");
    // The title's 12 characters take columns 33 to 44, so the frame pieces beside it are at 32 and
    // 45.
    EXPECT_EQ(s.cells.at(14, 32).character, 0xB4);
    EXPECT_EQ(s.cells.at(14, 45).character, 0xC3);
    // The open menu puts its own key help on row 25; 0x18 and 0x19 are the up and down arrows of
    // CP437.
    EXPECT_EQ(text_at(s, 20, 25, 4), "\x18/\x19 ");
    // The menu only closes with ESC, and then keeps the colours.
    EXPECT_EQ(record.main_text_colour, 0x7F);
}

TEST(ConfigEditor, ColourMenuEscapeStoresAndRestoresTheScreen)
{
    ConfigRecord record;
    // The same four Downs without opening the menu give the screen that must be back after ESC.
    ScriptedDevice before_device{down, down, down, down};
    Toolkit before_toolkit(before_device);
    ConfigRecord unused;
    run_config_editor(before_toolkit, unused);

    ScriptedDevice device{down, down, down, down, enter, Key::right, Key::page_down, esc};
    Toolkit toolkit(device);
    run_config_editor(toolkit, record);
    EXPECT_EQ(record.main_text_colour, 0x10); // 15+1 -> 0 on 0+1
    EXPECT_EQ(record.bold_menu_colour, 0x1E);
    // Compares all the cells at once, so any remains of the box, the samples or its help line
    // would show.
    EXPECT_EQ(device.shown.cells.cells, before_device.shown.cells.cells);
}

TEST(ConfigEditor, PickListMenus)
{
    // A fresh record holds 0, 1, 0 in these three fields, so a case differs from that only by what
    // its keys store. Up from the first of four personalities gives (0 + 4 - 1) % 4 = 3, and three
    // Rights through the three swap entries come back to 0. "Yes" is listed first in the
    // dictionary menu, so Down and Enter store 0.
    const struct {
        int item;
        std::initializer_list<ScriptedKey> keys;
        uint8_t personality, dictionaries, swap;
    } cases[] = {
        {5, {enter, down, down, enter}, 2, 1, 0},
        {5, {enter, up, enter}, 3, 1, 0},           // wraps from the first to the last
        {5, {enter, Key::end, Key::left, enter}, 2, 1, 0},
        {5, {enter, down, down, esc}, 0, 1, 0},     // ESC leaves the value
        {6, {enter, down, enter}, 0, 0, 0},
        {6, {enter, Key::right, Key::left, Key::end, enter}, 0, 0, 0},
        {6, {enter, Key::end, esc}, 0, 1, 0},
        {7, {enter, Key::right, Key::right, Key::right, enter}, 0, 1, 0},
        {7, {enter, Key::end, enter}, 0, 1, 2},
        {7, {enter, down, esc}, 0, 1, 0},
    };
    for (const auto& c : cases) {
        ScriptedDevice device;
        for (int i = 0; i < c.item; ++i)
            device.add_keys({down});
        device.add_keys(c.keys);
        ConfigRecord record;
        Toolkit toolkit(device);
        run_config_editor(toolkit, record);
        EXPECT_EQ(record.status_personality, c.personality) << c.item;
        EXPECT_EQ(record.user_dictionaries, c.dictionaries) << c.item;
        EXPECT_EQ(record.swap_method, c.swap) << c.item;
        // Closed again: the main menu with the item selected.
        EXPECT_EQ(attribute_at(device.shown, 7, 12 + c.item), 0x0F);
        // The main menu is blank here, right of the "Color Setup..." label in columns 7 to 20, so
        // a piece of a pop-up left on this cell would show.
        EXPECT_EQ(device.shown.cells.at(16, 31), (Cell{' ', 0x1F}));
    }
}

TEST(ConfigEditor, PickListShowsTheStoredEntry)
{
    ConfigRecord record;
    // Both values belong to the second entry of their menu: 1 is "Disk", and 0 is "No" because
    // "Yes" comes first.
    record.swap_method = 1;
    record.user_dictionaries = 0;
    ScriptedDevice swap{down, down, down, down, down, down, down, enter};
    Toolkit swap_toolkit(swap);
    run_config_editor(swap_toolkit, record);
    // run_pick_menu puts the old cells back only after Enter or ESC, so when the keys run out the
    // open box stays on the screen.
    const TextScreen& s = swap.shown;
    EXPECT_EQ(text_at(s, 33, 16, 13), "Disk         ");
    EXPECT_EQ(attribute_at(s, 33, 16), 0x0F);
    // The first entry keeps the pop-up colour, since the highlight starts on the stored one.
    EXPECT_EQ(attribute_at(s, 33, 15), 0x3F);
    EXPECT_EQ(text_at(s, 34, 13, 11), " Swap Menu ");

    ScriptedDevice dictionary{down, down, down, down, down, down, enter};
    Toolkit dictionary_toolkit(dictionary);
    // The record can be used again, because the run before ended in an open menu and stored
    // nothing.
    run_config_editor(dictionary_toolkit, record);
    EXPECT_EQ(text_at(dictionary.shown, 29, 17, 21), "No                   ");
    EXPECT_EQ(attribute_at(dictionary.shown, 29, 17), 0x0F);

    // A value no entry has (from a damaged file) selects the first entry and stays unless chosen.
    record.status_personality = 9;
    ScriptedDevice personality{down, down, down, down, down, enter, esc};
    Toolkit personality_toolkit(personality);
    run_config_editor(personality_toolkit, record);
    // ESC makes choose_entry return -1, so the 9 is not replaced by the 0 of the entry shown as
    // selected.
    EXPECT_EQ(record.status_personality, 9);
}

TEST(ConfigEditor, NoMoreKeysEndsEveryScreen)
{
    // One item for each way of editing: the directory text, a number, the colour menu and a pick
    // list. The script ends right after Enter has opened it, so the stop has to pass from that
    // inner loop out through the main menu.
    for (const int item : {0, 1, 4, 5}) {
        ScriptedDevice device;
        for (int i = 0; i < item; ++i)
            device.add_keys({down});
        device.add_keys({enter});
        ConfigRecord record;
        Toolkit toolkit(device);
        EXPECT_EQ(run_config_editor(toolkit, record), EditorEnd::stop) << item;
    }
}
