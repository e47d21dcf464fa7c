/*
 * Runs the kit against a scripted caller, or a silent one, on a fake clock, and checks key
 * decoding, timeouts, timers, exits and the sysop's keys. A test feeds chunks of input, then reads
 * them through the kit, and each chunk arrives separately from the one before. A read that finds
 * the script used up sees a lost carrier, which ends the run unless kit_disable_carrier was set
 * beforehand. Ending does not stop the test process, so the exit status, the hook runs and the
 * screen model can be examined afterwards.
 */
#include "kit/testing/scripted_kit.h"

#include "common/tests/key_printer.h"

#include <gtest/gtest.h>

namespace {

// The cast goes through uint8_t so that a character above 127 does not turn negative where char is
// signed.
Key c(char character)
{
    return character_key(static_cast<uint8_t>(character));
}

// A default ScriptedKit accepts the sysop's local keys; clearing local makes the same bytes plain
// typing.
ScriptedKitOptions remote_caller()
{
    ScriptedKitOptions options;
    options.local = false;
    return options;
}

TEST(ScriptedKit, KeysComeInOrderAndEscBetweenChunksIsItsOwnKey)
{
    ScriptedKit caller(remote_caller());
    // ESC [ A within one chunk is a single key, while the lone ESC in the next chunk must not join
    // the x that follows it.
    caller.feed("a\x1b[A");
    caller.feed("\x1b");
    caller.feed("x");
    Kit& kit = caller.kit();
    EXPECT_EQ(kit_get_key(kit, true), c('a'));
    EXPECT_EQ(kit_get_key(kit, true), Key::up);
    EXPECT_EQ(kit_get_key(kit, true), Key::escape);
    EXPECT_EQ(kit_get_key(kit, true), c('x'));
    EXPECT_FALSE(caller.ended());
}

TEST(ScriptedKit, GetInputGivesKeysAndTimesOut)
{
    ScriptedKit caller(remote_caller());
    caller.feed("\x1b[15~");
    caller.feed("q");
    Kit& kit = caller.kit();
    Key key;
    ASSERT_TRUE(kit_get_input(kit, key, kit_wait_forever, kit_input_no_control_synonyms));
    EXPECT_EQ(key, function_key(5));
    int64_t before = caller.now_ms();
    // The 100 ms run out before the q chunk arrives, so the clock moves by exactly that much and q
    // is still there for the longer wait below.
    EXPECT_FALSE(kit_get_input(kit, key, 100, kit_input_no_control_synonyms)); // pause of q
    EXPECT_EQ(caller.now_ms() - before, 100);
    ASSERT_TRUE(kit_get_input(kit, key, 1000, kit_input_no_control_synonyms));
    EXPECT_EQ(key, c('q'));
}

TEST(ScriptedKit, ControlKeySynonymsOnlyWithoutTheFlag)
{
    ScriptedKit caller(remote_caller());
    // Ctrl-E, X, S and D read as up, down, left and right; the second Ctrl-E is read with the flag
    // and stays itself. One chunk holds them all, so a timeout of 0 is enough.
    caller.feed("\x05\x18\x13\x04\x05");
    Key key;
    for (const Key synonym : {Key::up, Key::down, Key::left, Key::right}) {
        ASSERT_TRUE(kit_get_input(caller.kit(), key, 0, 0));
        EXPECT_EQ(key, synonym);
    }
    ASSERT_TRUE(kit_get_input(caller.kit(), key, 0, kit_input_no_control_synonyms));
    EXPECT_EQ(key, ctrl_key('E'));
}

TEST(ScriptedKit, EndOfScriptIsALostCarrierWithTheTableErrorlevel)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    // The exit reason picks the entry: a lost carrier takes entry 2, counting from zero, hence the
    // exit status 0 below.
    kit.door_control.errorlevels = {1, 1, 0, 1, 2, 2, 1, 1};
    int hook_runs = 0;
    kit.door_control.before_exit_hook = [&] {
        ++hook_runs;
        // Setting the flag this late does not revive the run: the status stays 0 and the carrier
        // stays lost.
        kit.door_control.disable_flags |= kit_disable_carrier;
        kit_set_colour(kit, 7, 0);
        kit_clear_screen(kit); // the caller is gone: dropped on the line, kept in the model
    };
    caller.feed("k");
    kit_set_cursor(kit, 3, 3);
    kit_put_string(kit, "text");
    EXPECT_TRUE(kit_carrier(kit));
    EXPECT_EQ(kit_get_key(kit, true), c('k'));
    // This read finds the script empty, and the whole exit, hook included, happens inside it.
    EXPECT_TRUE(kit_get_key(kit, true).is_none());
    EXPECT_TRUE(caller.ended());
    EXPECT_EQ(caller.exit_status(), 0);
    EXPECT_EQ(hook_runs, 1);
    // Row 3 held "text" until the hook's clear, so a blank row shows that the clear reached the
    // model.
    EXPECT_EQ(caller.row(3), std::string(80, ' '));
    EXPECT_FALSE(kit_carrier(kit));

    // After the end: nothing is shown or sent, every read returns at once.
    caller.clear_sent();
    kit_put_string(kit, "more");
    // A second exit neither runs the hook again nor replaces the first status, 0, with 1.
    kit_exit(kit, 1, 0);
    EXPECT_EQ(hook_runs, 1);
    EXPECT_EQ(caller.exit_status(), 0);
    EXPECT_EQ(caller.sent(), "");
    EXPECT_EQ(caller.row(1), std::string(80, ' '));
    int64_t before = caller.now_ms();
    EXPECT_TRUE(kit_get_key(kit, true).is_none());
    kit_sleep(kit, 5000);
    EXPECT_EQ(caller.now_ms(), before);
}

TEST(ScriptedKit, KitDefaultErrorlevelsWithoutTheTable)
{
    ScriptedKit caller(remote_caller());
    kit_get_key(caller.kit(), true);
    EXPECT_TRUE(caller.ended());
    // With no table set, the reason's own number becomes the exit status.
    EXPECT_EQ(caller.exit_status(), kit_reason_carrier_lost);
}

TEST(ScriptedKit, CarrierIgnoredWhenTheDoorSaysSo)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit.door_control.disable_flags |= kit_disable_carrier;
    EXPECT_TRUE(kit_get_key(kit, true).is_none()); // the caller is gone: no key will come
    EXPECT_FALSE(caller.ended());
    EXPECT_FALSE(kit_carrier(kit));
    kit_exit(kit, 0, 0);
    EXPECT_EQ(caller.exit_status(), 0);
}

TEST(ScriptedKit, DoorExitRunsTheHookOnceWithItsErrorlevel)
{
    ScriptedKit caller;
    int hook_runs = 0;
    caller.kit().door_control.before_exit_hook = [&] {
        ++hook_runs;
        kit_exit(caller.kit(), 5, 0); // a nested exit is ignored
    };
    kit_exit(caller.kit(), 1, 0);
    EXPECT_EQ(hook_runs, 1);
    EXPECT_EQ(caller.exit_status(), 1);
}

TEST(ScriptedKit, SleepKeepsKeysAndMovesTheClock)
{
    ScriptedKit caller(remote_caller());
    caller.feed("zy");
    kit_sleep(caller.kit(), 200);
    EXPECT_EQ(caller.now_ms(), 200);
    EXPECT_EQ(kit_get_key(caller.kit(), false), c('z'));
    EXPECT_EQ(kit_get_key(caller.kit(), false), c('y'));
}

TEST(ScriptedKit, ClearInputDropsWhatIsWaiting)
{
    ScriptedKit caller(remote_caller());
    caller.feed("abc");
    caller.feed("d");
    // Only the chunk that has already arrived is dropped; d comes in a later one and survives.
    kit_clear_input(caller.kit());
    EXPECT_EQ(kit_get_key(caller.kit(), true), c('d'));
}

TEST(ScriptedKit, TimeUpAndInactivity)
{
    {
        ScriptedKitOptions options = remote_caller();
        options.minutes_left = 2;
        ScriptedKit caller(options);
        Kit& kit = caller.kit();
        kit.door_control.errorlevels = {1, 1, 0, 1, 2, 2, 1, 1};
        // Zero turns the inactivity limit off. Both limits give 2 in this table, so the status
        // alone could not tell which of them ended the run.
        kit.door_control.inactivity_seconds = 0;
        kit.door_control.disable_flags |= kit_disable_carrier; // the script's hang-up is ignored
        kit_sleep(kit, 60000);
        EXPECT_EQ(kit.door_control.minutes_left, 1);
        EXPECT_FALSE(caller.ended());
        // 60 s and 61 s make 121 s, just past the two minutes allowed.
        kit_sleep(kit, 61000);
        EXPECT_TRUE(caller.ended());
        EXPECT_EQ(caller.exit_status(), 2);
    }
}

// A caller who stays on line and types nothing, on a fake clock that moves by the waits.
struct SilentCaller : KitConnection {
    // Both pointers refer to locals of the test that are declared before the kit, so they outlive
    // the connection it owns.
    int64_t* now;
    std::string* sent;
    SilentCaller(int64_t* clock, std::string* out) : now(clock), sent(out) {}
    // Returning 0 means nothing was typed, not a hang-up. An endless wait still advances the clock
    // by a second, otherwise the inactivity limit would never fall due.
    int read(uint8_t*, int, int timeout_ms) override
    {
        *now += timeout_ms < 0 ? 1000 : timeout_ms;
        return 0;
    }
    int send(const uint8_t* data, int size, int) override
    {
        sent->append(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
        return size;
    }
};

TEST(KitTimers, InactivitySendsTheWarningThenEnds)
{
    int64_t now = 0;
    std::string sent;
    KitSystem system;
    system.monotonic_ms = [&] { return now; };
    system.sleep_ms = [&](uint32_t ms) { now += ms; };
    // Does nothing, so the test carries on after the kit has ended.
    system.exit_process = [](int) {};
    Kit kit(system);
    kit_init_with_connection(kit, std::make_unique<SilentCaller>(&now, &sent), false);
    // The 9 appears only in entry 5, so the status proves that inactivity was the reason.
    kit.door_control.errorlevels = {1, 1, 7, 1, 2, 9, 1, 1};
    kit.door_control.inactivity_seconds = 30;
    kit.door_control.inactivity_warning = "Wake up!";
    // Sleeping counts as inactivity: 29 s leave one second of the 30, and the endless wait below
    // ends at 30000.
    kit_sleep(kit, 29000);
    EXPECT_FALSE(kit_ended(kit));
    Key key;
    EXPECT_FALSE(kit_get_input(kit, key, kit_wait_forever, 0));
    EXPECT_TRUE(kit_ended(kit));
    EXPECT_EQ(now, 30000);
    EXPECT_EQ(kit_exit_status(kit), 9);
    EXPECT_NE(sent.find("Wake up!\r\n"), std::string::npos);
}

TEST(ScriptedKit, InactivityWithoutWarningSendsNothing)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit.door_control.inactivity_seconds = 10;
    kit.door_control.inactivity_warning.clear();
    kit.door_control.disable_flags |= kit_disable_carrier; // the script's hang-up does not end it
    // Discards anything sent so far, so that the final check covers the sleep and the exit alone.
    caller.clear_sent();
    kit_sleep(kit, 20000);
    EXPECT_TRUE(caller.ended());
    EXPECT_EQ(caller.exit_status(), kit_reason_inactivity);
    EXPECT_EQ(caller.sent(), "");
}

TEST(ScriptedKit, LocalShellKeyRunsTheHooksAndOtherAltKeysStayTyping)
{
    ScriptedKit local;
    Kit& kit = local.kit();
    kit.door_control.key_shell = 0x2400;
    std::string order;
    kit.door_control.before_shell_hook = [&] { order += "before "; };
    kit.door_control.after_shell_hook = [&] { order += "after"; };
    // ESC j matches the shell key and is consumed, running both hooks during the first read. ESC q
    // matches no sysop key, so it comes back as escape and then q.
    local.feed("\x1bj\x1bq!");
    EXPECT_EQ(kit_get_key(kit, true), Key::escape);
    EXPECT_EQ(order, "before after");
    EXPECT_EQ(kit_get_key(kit, true), c('q'));
    EXPECT_EQ(kit_get_key(kit, true), c('!'));
}

TEST(ScriptedKit, RemoteCallerCannotUseSysopKeys)
{
    ScriptedKit caller(remote_caller());
    Kit& kit = caller.kit();
    kit.door_control.key_shell = 0x2400;
    bool shell = false;
    kit.door_control.before_shell_hook = [&] { shell = true; };
    // The same bytes that open the shell locally arrive here as two ordinary keys.
    caller.feed("\x1bj");
    EXPECT_EQ(kit_get_key(kit, true), Key::escape);
    EXPECT_EQ(kit_get_key(kit, true), c('j'));
    EXPECT_FALSE(shell);
}

TEST(ScriptedKit, LocalTimeKeysAndHangup)
{
    ScriptedKit local;
    Kit& kit = local.kit();
    kit.door_control.key_more_time = 0x1300; // Alt-R
    kit.door_control.key_less_time = 0x1F00; // Alt-S, key word of an extended key
    kit.door_control.key_hangup = 0x2300;    // Alt-H
    kit.door_control.minutes_left = 10;
    kit.door_control.errorlevels = {1, 1, 0, 4, 2, 2, 1, 1};
    // One read works through all four keys: 10 + 1 + 1 - 1 leaves 11 minutes, then the hang-up
    // ends the run with entry 3 of the table, 4, and the read returns no key.
    local.feed("\x1br\x1br\x1bs\x1bh");
    EXPECT_TRUE(kit_get_key(kit, true).is_none());
    EXPECT_EQ(kit.door_control.minutes_left, 11);
    EXPECT_TRUE(local.ended());
    EXPECT_EQ(local.exit_status(), 4);
}

} // namespace
