// The caller's window: a change reaches the door only while it waits for a key, and output can
// be held back from a window too small for it.
#include "kit/testing/scripted_kit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ScriptedKitOptions remote_caller()
{
    ScriptedKitOptions options;
    options.local = false;
    return options;
}

TEST(CallerWindow, AChangeIsToldWhileTheDoorWaitsForAKey)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    int told = 0;
    kit.door_control.window_changed_hook = [&] { ++told; };
    caller.feed_window(40, 100);
    caller.feed("a");
    kit_sleep(kit, 100); // the change is read, but no output of the door's is cut into
    EXPECT_EQ(kit.door_control.window_rows, 40);
    EXPECT_EQ(kit.door_control.window_columns, 100);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(kit_get_key(kit, true), character_key('a'));
    EXPECT_EQ(told, 1);
    caller.feed_window(40, 100); // the same size again: no change
    caller.feed("b");
    EXPECT_EQ(kit_get_key(kit, true), character_key('b'));
    EXPECT_EQ(told, 1);
}

TEST(CallerWindow, PausedOutputKeepsTheModelAndSendsNothing)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit_clear_screen(kit);
    caller.clear_sent();
    kit_pause_output(kit, "too small");
    EXPECT_EQ(caller.sent(), "\x1b[0m\x1b[2J\x1b[Htoo small");
    EXPECT_TRUE(kit_output_paused(kit));
    caller.clear_sent();
    kit_set_cursor(kit, 3, 1);
    kit_put_string(kit, "held");
    kit_put_char(kit, 7);
    EXPECT_EQ(caller.sent(), "");
    EXPECT_EQ(caller.row(3).substr(0, 4), "held") << "the model follows";
    kit_resume_output(kit);
    kit_put_string(kit, "!");
    EXPECT_EQ(caller.sent(), "\x1b[3;5H!") << "placed: the caller's screen is not known";
}

TEST(CallerWindow, TheEndOfARunReachesAPausedCaller)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit.door_control.before_exit_hook = [&] { kit_put_string(kit, "bye"); };
    kit_pause_output(kit, "too small");
    caller.clear_sent();
    kit_exit(kit, 0, 0);
    EXPECT_NE(caller.sent().find("bye"), std::string::npos);
}

} // namespace
