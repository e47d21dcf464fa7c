// The warnings on the prompt line: their texts, and that the row they covered comes back as it
// was (whatever the screen was) at the next key, unless something was drawn over the warning.
#include "door/screen/screen.h"
#include "door/startup/limit_warnings.h"
#include "door/testing/door_fixture.h"

#include <gtest/gtest.h>

namespace
{

TEST(LimitWarningText, WhatTheCallerReads)
{
    // The warning's seconds choose the wording: 60 is given as "one minute", 10 as "10 seconds".
    // The drafts flag adds the sentence about the kept text to either kind of limit. With it the
    // 10-second inactivity text is the longest here at 73 characters, so it still fits the 79 of
    // one line.
    const struct {
        KitLimitWarning warning;
        bool drafts;
        const char* text;
    } cases[] = {
        {{KitLimit::time_left, 60}, true,
         " Your time is almost up: one minute left. Your text will be kept."},
        {{KitLimit::time_left, 10}, false, " Your time is almost up: 10 seconds left."},
        {{KitLimit::inactivity, 60}, false, " Press a key, or the editor closes in one minute."},
        {{KitLimit::inactivity, 10}, true,
         " Press a key, or the editor closes in 10 seconds. Your text will be kept."},
    };
    for (const auto& c : cases) {
        const std::string text = limit_warning_text(c.warning, c.drafts);
        EXPECT_EQ(text, c.text);
        EXPECT_LE(text.size(), 79u) << "one prompt line";
    }
}

// Sets up a prompt row in two colours, so that a restore which brought back the characters alone
// would differ from the snapshot in its attributes.
struct WarnedDoor {
    WarnedDoor()
    {
        install_limit_warnings(fixture.door);
        Kit& kit = fixture.door.kit;
        kit_set_cursor(kit, 2, 1);
        kit_set_attribute(kit, normal_colour);
        kit_clear_to_eol(kit);
        draw_hotkey_text(fixture.door, " Block Command : ^Copy  Cu^t", normal_colour, bold_colour);
        // The cursor and colour are left away from the prompt row and unlike those it was drawn
        // with. A warning that failed to put either back would show in the tests.
        kit_set_cursor(kit, 7, 12);
        kit_set_attribute(kit, main_colour);
        // Cursor rows count from 1 and the cells array from 0, so cells[1] is the row drawn at row
        // 2. The copy must be taken after the drawing.
        before = kit_screen(kit).cells[1];
    }
    // Calling the hooks directly stands in for a limit running out and for a key press, so no test
    // has to wait.
    void warn() { fixture.door.kit.door_control.limit_warning_hook({KitLimit::time_left, 60}); }
    void key() { fixture.door.kit.door_control.after_warning_hook(); }

    DoorFixture fixture;
    std::array<Cell, ScreenCells::columns> before{};
};

TEST(LimitWarningScreen, TheCoveredRowComesBackAtTheNextKey)
{
    WarnedDoor door;
    // Forgets the bytes sent by the setup, so a bell found later came from the warning.
    door.fixture.scripted.clear_sent();
    door.warn();
    EXPECT_EQ(door.fixture.row_text(2), " Your time is almost up: one minute left.");
    EXPECT_NE(door.fixture.scripted.sent().find('\a'), std::string::npos) << "with the bell";
    EXPECT_EQ(door.fixture.scripted.cursor_row(), 7) << "the cursor where it was";
    EXPECT_EQ(door.fixture.scripted.cursor_column(), 12);
    EXPECT_EQ(door.fixture.door.kit.door_control.current_attribute, main_colour);
    door.key();
    EXPECT_EQ(kit_screen(door.fixture.door.kit).cells[1], door.before) << "characters and colours";
    EXPECT_EQ(door.fixture.scripted.cursor_row(), 7);
    EXPECT_EQ(door.fixture.scripted.cursor_column(), 12);
    EXPECT_EQ(door.fixture.door.kit.door_control.current_attribute, main_colour);
}

TEST(LimitWarningScreen, WhatWasDrawnOverTheWarningStays)
{
    WarnedDoor door;
    door.warn();
    // This replaces the warning on the same row. The key hook must then notice that its own text
    // is gone and leave the row alone, or the new message would vanish.
    write_prompt_message(door.fixture.door, " Text not found.");
    door.key();
    EXPECT_EQ(door.fixture.row_text(2), " Text not found.");
}

} // namespace
