// The warnings before the caller's time or the inactivity limit ends the run, on the scripted
// kit's clock: when each comes, that a key resets the inactivity warnings, and that the door hears
// of the first key after a warning before the key itself.
#include "kit/testing/scripted_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Heard {
    int64_t at_ms;
    std::string what;
    bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& heard)
{
    return out << heard.what << " at " << heard.at_ms;
}

// A remote caller whose warnings, keys and end the test records on the kit's clock.
struct WarnedCaller {
    explicit WarnedCaller(int minutes_left, int inactivity_seconds)
        : caller(options(minutes_left))
    {
        DoorControl& control = caller.kit().door_control;
        control.errorlevels = {1, 1, 0, 1, 4, 5, 1, 1}; // time up 4, inactivity 5
        control.inactivity_seconds = inactivity_seconds;
        control.limit_warning_hook = [this](const KitLimitWarning& warning) {
            const char* limit = warning.limit == KitLimit::time_left ? "time " : "idle ";
            record(limit + std::to_string(warning.seconds_left));
        };
        control.after_warning_hook = [this] { record("cleared"); };
        control.before_exit_hook = [this] { record("end"); };
    }

    static ScriptedKitOptions options(int minutes_left)
    {
        ScriptedKitOptions result;
        result.local = false;
        result.minutes_left = minutes_left;
        return result;
    }

    void record(const std::string& what) { heard.push_back({caller.now_ms(), what}); }

    // Reads keys until the run ends, recording each.
    void run()
    {
        for (Key key; !caller.ended();) {
            key = kit_get_key(caller.kit(), true);
            if (!key.is_none())
                record(std::string("key ") + static_cast<char>(key.character));
        }
    }

    ScriptedKit caller;
    std::vector<Heard> heard;
};

TEST(LimitWarnings, InactivityWarnsAMinuteAndTenSecondsBeforeTheEnd)
{
    WarnedCaller run(60, 120);
    run.caller.pause(500000);
    run.run();
    const std::vector<Heard> expected = {
        {60000, "idle 60"}, {110000, "idle 10"}, {120000, "end"}};
    EXPECT_EQ(run.heard, expected);
    EXPECT_EQ(run.caller.exit_status(), 5) << "the inactivity errorlevel";
}

TEST(LimitWarnings, AKeyClearsTheWarningAndStartsTheCountAgain)
{
    WarnedCaller run(60, 120);
    run.caller.pause(70000);
    run.caller.feed("a");
    run.caller.pause(500000);
    run.run();
    const std::vector<Heard> expected = {
        {60000, "idle 60"},  {70000, "cleared"}, {70000, "key a"},
        {130000, "idle 60"}, {180000, "idle 10"}, {190000, "end"}};
    EXPECT_EQ(run.heard, expected);
}

TEST(LimitWarnings, TheCallersTimeWarnsAMinuteAndTenSecondsBeforeItEnds)
{
    WarnedCaller run(3, 0);
    run.caller.pause(500000);
    run.run();
    const std::vector<Heard> expected = {{120000, "time 60"}, {170000, "time 10"}, {180000, "end"}};
    EXPECT_EQ(run.heard, expected);
    EXPECT_EQ(run.caller.exit_status(), 4) << "the time-up errorlevel";
}

// A limit no longer than a warning's lead has no such warning; a run that starts within the
// minute hears the minute's warning at once, not a late one.
TEST(LimitWarnings, ShortLimits)
{
    struct Case {
        int minutes_left;
        int inactivity_seconds;
        std::vector<Heard> expected;
    };
    const Case cases[] = {
        {60, 30, {{20000, "idle 10"}, {30000, "end"}}},
        {60, 60, {{50000, "idle 10"}, {60000, "end"}}},
        {60, 10, {{10000, "end"}}},
        {1, 0, {{0, "time 60"}, {50000, "time 10"}, {60000, "end"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minutes_left) + " minutes, " +
                     std::to_string(c.inactivity_seconds) + " seconds");
        WarnedCaller run(c.minutes_left, c.inactivity_seconds);
        run.caller.pause(500000);
        run.run();
        EXPECT_EQ(run.heard, c.expected);
    }
}

// Without the door's hook the kit gives no warning and ends the run as before.
TEST(LimitWarnings, NoHookNoWarning)
{
    WarnedCaller run(60, 30);
    run.caller.kit().door_control.limit_warning_hook = {};
    run.caller.pause(500000);
    run.run();
    const std::vector<Heard> expected = {{30000, "end"}};
    EXPECT_EQ(run.heard, expected);
}

} // namespace
