// A caller whose terminal stops taking output, on the scripted kit's fake clock: the kit waits for
// room only as long as the caller takes something now and then and nothing else must end the run.
#include "kit/kit_state.h"
#include "kit/testing/scripted_kit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The door's errorlevel table: a lost carrier is 0, time up and inactivity 2.
constexpr std::array<uint8_t, 8> door_levels = {1, 1, 0, 1, 2, 2, 1, 1};

struct StalledRun {
    explicit StalledRun(int inactivity_seconds = 0, int minutes_left = 60)
        : caller(ScriptedKitOptions{false, 24, 10, minutes_left})
    {
        DoorControl& control = caller.kit().door_control;
        control.errorlevels = door_levels;
        control.inactivity_seconds = inactivity_seconds;
        control.before_exit_hook = [this] {
            ++hook_calls;
            kit_put_string(caller.kit(), "GOODBYE");
        };
    }
    // Screens of new text, each written as a key's output is, until the run ends or the limit
    // of screens is reached.
    void draw(int screens)
    {
        for (int i = 0; i < screens && !caller.ended(); ++i) {
            kit_set_cursor(caller.kit(), 1, 1);
            kit_put_string(caller.kit(), std::string(1900, static_cast<char>('a' + i)));
            kit_flush_output(caller.kit());
        }
    }
    ScriptedKit caller;
    int hook_calls = 0;
};

TEST(StalledCaller, TakingNothingForAMinuteIsALostCarrier)
{
    StalledRun run;
    kit_put_string(run.caller.kit(), "seen");
    kit_flush_output(run.caller.kit());
    run.caller.set_output_pace(-1);
    run.draw(3);
    EXPECT_TRUE(run.caller.ended());
    EXPECT_EQ(run.caller.exit_status(), 0);
    EXPECT_GE(run.caller.now_ms(), 60000);
    EXPECT_LT(run.caller.now_ms(), 62000);
    EXPECT_EQ(run.hook_calls, 1);
    EXPECT_FALSE(kit_carrier(run.caller.kit()));
    // The exit's own output waits for nobody: the caller got nothing after the stall.
    EXPECT_EQ(run.caller.sent().find("GOODBYE"), std::string::npos);
}

TEST(StalledCaller, ASlowTerminalThatTakesAByteNowAndThenStaysOnLine)
{
    StalledRun run;
    run.caller.set_output_pace(50000); // a byte every 50 seconds, forever under the limit
    kit_put_string(run.caller.kit(), "abc");
    EXPECT_FALSE(run.caller.ended());
    EXPECT_NE(run.caller.sent().find("abc"), std::string::npos);
    EXPECT_GE(run.caller.now_ms(), 150000);
}

// The caller's time and the inactivity limit end a run stalled in a write when they fall due, not
// a minute of stall later; no message can reach such a caller, so it ends as a lost carrier.
TEST(StalledCaller, TimeLimitAndInactivityEndAStalledWriteWhenDue)
{
    const struct {
        const char* name;
        int inactivity_seconds;
        int minutes_left;
        int64_t stall_from_ms;
        int64_t due_ms;
    } cases[] = {
        {"inactivity", 10, 60, 0, 10000},
        {"the caller's last minute", 0, 1, 30000, 60000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StalledRun run(c.inactivity_seconds, c.minutes_left);
        kit_put_string(run.caller.kit(), "seen");
        kit_flush_output(run.caller.kit());
        if (c.stall_from_ms > 0) { // one byte at a slow pace moves the clock on (reading a key
                                   // would end the script)
            run.caller.set_output_pace(c.stall_from_ms);
            kit_put_char(run.caller.kit(), 'a');
            kit_flush_output(run.caller.kit());
        }
        ASSERT_FALSE(run.caller.ended());
        run.caller.set_output_pace(-1);
        run.draw(3);
        EXPECT_TRUE(run.caller.ended());
        EXPECT_EQ(run.caller.exit_status(), 0);
        EXPECT_GE(run.caller.now_ms(), c.due_ms);
        EXPECT_LT(run.caller.now_ms(), c.due_ms + 1100);
        EXPECT_EQ(run.hook_calls, 1);
    }
}

} // namespace
