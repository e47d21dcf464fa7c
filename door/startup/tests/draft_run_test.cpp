// The caller's drafts across whole runs of the door on a scripted kit: a run that ends without a
// save keeps the text, the next run of the same user (on any node) offers it, Y restores it and a
// save removes it, N keeps it one more run; another user's draft is never offered, a damaged one
// never loaded. And the warnings before the caller's time or the inactivity limit ends the run.
#include "common/config_record.h"
#include "door/save/draft_file.h"
#include "door/save/drafts.h"
#include "door/startup/kit_settings.h"
#include "door/startup/startup.h"
#include "door/testing/door_run.h"
#include "door/testing/lifecycle_temp_dir.h"
#include "kit/testing/scripted_kit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

constexpr int caller = 7;

// The door's installation (SCRIVLET.CFG, the external files with DRAFTS/) shared by the runs.
struct Installation {
    LifecycleTempDir door_dir;

    explicit Installation(uint16_t inactivity = 300)
    {
        ConfigRecord record;
        record.external_dir = door_dir.path();
        record.inactivity_timeout = inactivity;
        const ConfigBytes bytes = encode_config(record);
        door_dir.write("SCRIVLET.CFG", std::string(bytes.begin(), bytes.end()));
    }

    std::string draft(DraftSlot slot, int user = caller) const
    {
        return door_dir.read("DRAFTS/" + draft_file_name(user, slot));
    }
    bool has(DraftSlot slot, int user = caller) const
    {
        return door_dir.exists("DRAFTS/" + draft_file_name(user, slot));
    }
};

// One call: a remote caller on a node of its own, running the whole door, keys and all.
struct Call {
    explicit Call(const Installation& door_installation, int user = caller, int minutes_left = 60)
        : installation(door_installation), scripted(options(minutes_left)), door(scripted.kit())
    {
        scripted.kit().door_control.user_number = user;
        node.write("MSGINF", "Jo Caller\r\nAll\r\nRe: the meeting\r\n1\r\nGeneral\r\nNO\r\n");
    }

    static ScriptedKitOptions options(int minutes_left)
    {
        ScriptedKitOptions result;
        result.local = false;
        result.minutes_left = minutes_left;
        return result;
    }

    // Runs the door with the keys queued; the caller hangs up after the last of them.
    int run(std::vector<std::string> arguments = {})
    {
        StartupHost host;
        host.program_path = installation.door_dir.file("scrivlet");
        host.sleep = [](uint32_t) {};
        host.start_kit = [](Kit&) {};
        host.run_editor = [this](DoorContext& running) {
            run_door_editor(running, [this] {
                if (after_key)
                    after_key();
            });
        };
        host.print = [](std::string_view) {};
        host.report = [this](std::string_view text) { reported += text; };
        host.end_process = [](int) {};
        arguments.insert(arguments.begin(), {host.program_path, "-O", node.path()});
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        return start_door(door, static_cast<int>(arguments.size()), argv.data(), host);
    }

    bool sent(std::string_view text) const
    {
        return scripted.sent().find(text) != std::string::npos;
    }

    const Installation& installation;
    LifecycleTempDir node;
    ScriptedKit scripted;
    DoorContext door;
    std::string reported;
    std::function<void()> after_key;
};

const std::string question_start = " Draft \"Re: the meeting\" of 24-Dec25 10:00, ";

Draft read_back(const std::string& bytes)
{
    Draft draft;
    EXPECT_EQ(read_draft_bytes(bytes, caller, draft), DraftCheck::sound);
    return draft;
}

TEST(Drafts, AHangUpKeepsTheTextAndTheNextCallRestoresIt)
{
    Installation installation;
    {
        Call first(installation);
        first.scripted.feed("Half a reply\rsecond line\x1b[D\x1b[D\x1b[D\x1b[D");
        first.run();
        EXPECT_FALSE(first.node.exists("MSGTMP"));
        const Draft kept = read_back(installation.draft(DraftSlot::newest));
        EXPECT_EQ(kept.text, "Half a reply\r\nsecond line\n");
        EXPECT_EQ(kept.header.subject, "Re: the meeting");
        EXPECT_EQ(kept.cursor.line, 1);
        EXPECT_EQ(kept.cursor.column, 8);
    }
    Call second(installation);
    second.scripted.feed("y");
    second.scripted.feed("!");
    second.scripted.feed("\x0f"); // Ctrl-O
    second.scripted.feed("y");
    EXPECT_EQ(second.run(), 0);
    EXPECT_TRUE(second.sent(question_start + "2 lines. Restore it? "));
    // Restored with its cursor: the "!" went where the cursor was left.
    EXPECT_EQ(second.node.read("MSGTMP"), "Half a reply\r\nsecond !line\r\n\r\n");
    EXPECT_FALSE(installation.has(DraftSlot::newest)) << "the save removed it";
    EXPECT_FALSE(installation.has(DraftSlot::declined));
}

// Undo goes back as far as the restored draft, never to the empty text the run began with.
TEST(Drafts, UndoStopsAtTheRestoredDraft)
{
    Installation installation;
    {
        Call first(installation);
        first.scripted.feed("Kept words");
        first.run();
    }
    Call second(installation);
    second.scripted.feed("y");
    second.scripted.feed("\x0c\x0c!"); // Ctrl-L twice, then a typed character
    second.scripted.feed("\x0f");
    second.scripted.feed("y");
    EXPECT_EQ(second.run(), 0);
    EXPECT_EQ(second.node.read("MSGTMP"), "Kept words!\r\n\r\n");
}

// N keeps the draft for one more call, then it goes; the declined draft is offered after a newer
// one, and a run that keeps nothing of its own leaves no draft.
TEST(Drafts, DeclinedOnceItIsOfferedOnceMore)
{
    Installation installation;
    {
        Call first(installation);
        first.scripted.feed("Old words");
        first.run();
    }
    const std::string old_draft = installation.draft(DraftSlot::newest);
    {
        Call second(installation);
        second.scripted.feed("n");
        second.scripted.feed("New words");
        second.run();
        EXPECT_TRUE(second.sent(question_start + "1 line. Restore it? "));
        EXPECT_EQ(installation.draft(DraftSlot::declined), old_draft);
        EXPECT_EQ(read_back(installation.draft(DraftSlot::newest)).text, "New words\n");
    }
    {
        Call third(installation);
        third.scripted.feed("n");
        third.scripted.feed("y"); // the declined one, offered once more
        third.scripted.feed("\x11");
        third.scripted.feed("y"); // quit
        EXPECT_EQ(third.run(), 1);
        // The old words are this run's now, as the newest; the new words wait one more run.
        EXPECT_EQ(read_back(installation.draft(DraftSlot::newest)).text, "Old words\n");
        EXPECT_EQ(read_back(installation.draft(DraftSlot::declined)).text, "New words\n");
    }
    {
        Call fourth(installation);
        fourth.scripted.feed("n");
        fourth.scripted.feed("n");
        fourth.run();
        // The new words were declined twice and went; the old words, declined now, wait.
        EXPECT_FALSE(installation.has(DraftSlot::newest));
        EXPECT_EQ(read_back(installation.draft(DraftSlot::declined)).text, "Old words\n");
    }
}

TEST(Drafts, AnotherUsersDraftIsNeverOffered)
{
    Installation installation;
    {
        Call first(installation, 8);
        first.scripted.feed("Someone else's words");
        first.run();
    }
    const std::string theirs = installation.draft(DraftSlot::newest, 8);
    // The same draft under this caller's name (a copy, or a number reused): still not theirs.
    installation.door_dir.write("DRAFTS/7.DRF", theirs);
    Call second(installation);
    second.scripted.feed("\x11");
    second.scripted.feed("y");
    second.run();
    EXPECT_FALSE(second.sent(" Draft "));
    EXPECT_FALSE(second.sent("Someone else"));
    EXPECT_EQ(installation.draft(DraftSlot::newest, 8), theirs);
    EXPECT_FALSE(installation.has(DraftSlot::newest)) << "set aside, as 7.BAD";
}

TEST(Drafts, ADamagedDraftIsRefusedWithAMessage)
{
    Installation installation;
    {
        Call first(installation);
        first.scripted.feed("Words that will be damaged");
        first.run();
    }
    std::string bytes = installation.draft(DraftSlot::newest);
    bytes[bytes.size() - 5] = 'X'; // a letter of the text: the checksum no longer matches
    installation.door_dir.write("DRAFTS/7.DRF", bytes);
    Call second(installation);
    second.scripted.pause(4000); // while the message stands
    second.scripted.feed("x");
    second.scripted.feed("\x11");
    second.scripted.feed("y");
    second.run();
    EXPECT_TRUE(second.sent(" is damaged and cannot be restored."));
    EXPECT_FALSE(second.sent(" Draft "));
    EXPECT_FALSE(second.sent("Words that"));
    EXPECT_EQ(installation.door_dir.read("DRAFTS/7.BAD"), bytes);
    EXPECT_EQ(read_back(installation.draft(DraftSlot::newest)).text, "x\n")
        << "this run's own text";
}

// A caller of unknown number, -DRAFTDAYS 0 and a directory others may write keep no draft.
TEST(Drafts, RunsThatKeepNone)
{
    Installation installation;
    {
        Call unknown(installation, 0);
        unknown.scripted.feed("words");
        unknown.run();
    }
    {
        Call none(installation);
        none.scripted.feed("words");
        none.run({"-DRAFTDAYS", "0"});
    }
    EXPECT_TRUE(std::filesystem::is_empty(installation.door_dir.file("DRAFTS")));
    std::filesystem::create_directory(installation.door_dir.file("open"));
    std::filesystem::permissions(installation.door_dir.file("open"), std::filesystem::perms::all);
    Call open(installation);
    open.scripted.feed("words");
    open.run({"-DRAFTDIR", installation.door_dir.file("open")});
    EXPECT_TRUE(std::filesystem::is_empty(installation.door_dir.file("open")));
    EXPECT_EQ(open.reported, "Scrivlet: no drafts are kept: " + installation.door_dir.file("open") +
                                 " can be written by other users\n");
}

// A caller who stops taking what the door sends is gone after a minute, as after a hang-up: the
// text is kept.
TEST(Drafts, AStalledCallerKeepsTheText)
{
    Installation installation;
    Call call(installation);
    // Typed key by key: keys that came at once would all be taken before the echo is written.
    for (char key : std::string_view("Typed, then the terminal froze"))
        call.scripted.feed(std::string(1, key));
    call.scripted.pause(200000);
    int keys = 0;
    call.after_key = [&] {
        if (++keys == 6)
            call.scripted.set_output_pace(-1);
    };
    EXPECT_EQ(call.run(), door_errorlevels[kit_reason_carrier_lost]);
    // The sixth key's echo went out before the work after it; the seventh key's never got
    // through, and the keys after it were never taken.
    EXPECT_EQ(read_back(installation.draft(DraftSlot::newest)).text, "Typed, \n");
}

// While the caller types the draft is written now and then, not at every key; the end of the run
// writes the rest.
TEST(Drafts, WrittenEveryFewSecondsOfTyping)
{
    Installation installation;
    Call call(installation);
    for (const char* chunk : {"a", "b", "c"})
        call.scripted.feed(chunk);
    call.scripted.pause(5000);
    call.scripted.feed("d");
    std::vector<std::string> kept;
    call.after_key = [&] {
        kept.push_back(installation.has(DraftSlot::newest)
                           ? read_back(installation.draft(DraftSlot::newest)).text
                           : "");
    };
    call.run();
    const std::vector<std::string> expected = {"", "", "", "abcd\n"};
    EXPECT_EQ(kept, expected);
}

// The caller's time: a minute and ten seconds before it ends, the prompt line says so with the
// bell and keeps saying it; a key puts the prompt line back; the end keeps the text.
TEST(LimitWarnings, TheCallersTimeRunsOutAndTheTextIsKept)
{
    Installation installation;
    Call call(installation, caller, 2);
    call.scripted.feed("Last words");
    call.scripted.pause(60000);
    call.scripted.feed("!");
    call.scripted.pause(200000);
    std::vector<std::string> prompt_rows;
    call.after_key = [&] { prompt_rows.push_back(call.scripted.row(2)); };
    EXPECT_EQ(call.run(), door_errorlevels[kit_reason_time_up]);
    EXPECT_TRUE(call.sent("\x07"));
    EXPECT_TRUE(call.sent(" Your time is almost up: one minute left. Your text will be kept."));
    EXPECT_TRUE(call.sent(" Your time is almost up: 10 seconds left. Your text will be kept."));
    ASSERT_EQ(prompt_rows.size(), 11u);
    EXPECT_EQ(prompt_rows.back().substr(0, 24), " Title : Re: the meeting") << "put back";
    EXPECT_EQ(read_back(installation.draft(DraftSlot::newest)).text, "Last words!\n");
}

TEST(LimitWarnings, InactivityWarnsTenSecondsBefore)
{
    Installation installation(30);
    Call call(installation);
    call.scripted.feed("Gone for coffee");
    call.scripted.pause(100000);
    EXPECT_EQ(call.run(), door_errorlevels[kit_reason_inactivity]);
    EXPECT_TRUE(call.sent(" Press a key, or the editor closes in 10 seconds. Your text will be kept."));
    EXPECT_FALSE(call.sent("one minute")) << "the limit is no longer than a minute";
    EXPECT_EQ(read_back(installation.draft(DraftSlot::newest)).text, "Gone for coffee\n");
}

} // namespace
