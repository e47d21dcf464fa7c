/*
 * Checks how a run ends: by saving, by quitting, by a failed write, or by the kit's own exit when
 * the caller hangs up. Each test builds a door on a scripted kit with a temporary node directory,
 * puts text into it, ends the run and then looks at the exit status, the screen and the files left
 * behind. The exit hooks installed by the fixture do the cleaning up, and they go by two flags:
 * message_saved and load_path_from_option each keep the message file from being removed. The
 * scripted kit only records the end, so a test carries on after it.
 */
#include "door/startup/exit_hooks.h"
#include "door/save/message_file.h"
#include "door/save/drafts.h"
#include "door/save/message_save.h"
#include "door/context/node_files.h"
#include "door/testing/lifecycle_temp_dir.h"
#include "kit/testing/scripted_kit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

// A door in the middle of a run, answering the message in a node's MSGTMP.
struct SaveFixture {
    explicit SaveFixture(ScriptedKitOptions options = {}) : scripted(options), door(scripted.kit())
    {
        door.settings.node_dir = node.path();
        door.settings.load_path = node.file("MSGTMP");
        // This directory is never made, so a test has no tag file and no drafts unless it points
        // external_dir somewhere else.
        door.settings.external_dir = node.file("none/");
        door.settings.local_mode = options.local;
        node.write("MSGTMP", "the message being answered\r\n");
        install_exit_hooks(door);
    }
    // The hooks work on door, so they are taken off here, before the members they use are
    // destroyed.
    ~SaveFixture() { remove_hooks(scripted.kit().door_control); }

    void set_text(std::string_view bytes)
    {
        // A failed ASSERT leaves only this function, not the test that called it. The :: below is
        // needed because this member hides the free function of the same name.
        ASSERT_TRUE(allocate_text(door.text, door.cursor, 500));
        ::set_text(door.text, door.cursor, bytes);
    }

    // The order matters: members are made from top to bottom and destroyed in reverse, so the kit
    // exists before the door built on it and outlasts it.
    LifecycleTempDir node;
    ScriptedKit scripted;
    DoorContext door;
};

TEST(MessageSave, WritesTheMessageAndEndsWithZero)
{
    SaveFixture fixture;
    fixture.node.write("SIG.TAG", "--- tag\r\n\x1a");
    fixture.door.settings.external_dir = fixture.node.path();
    fixture.door.censor.words = {"dam"};
    fixture.set_text("line1\nline2 dam\nline3\n");
    save_message(fixture.door);

    EXPECT_TRUE(fixture.scripted.ended());
    EXPECT_EQ(fixture.scripted.exit_status(), 0);
    EXPECT_TRUE(fixture.door.message_saved);
    // The first two line ends are soft returns, a space and byte 141; the last line ends with CR
    // LF, and another CR LF closes the message before the tag. The censored word keeps its length,
    // dam becoming ***, and the tag loses its final Ctrl-Z.
    EXPECT_EQ(fixture.node.read("MSGTMP"), "line1 \x8dline2 *** \x8dline3\r\n\r\n--- tag\r\n");
    EXPECT_FALSE(fixture.door.text.allocated()) << "the before-exit hook released the text";
}

// The message goes to the node's MSGTMP in the BBS's letter case (MSGINF's), also when there is
// none yet (a new post under WWIV) or a stale one in the other case; quitting removes only that
// one. Files differing from it in case are never touched.
TEST(MessageSave, MessageFileInTheBbsesLetterCase)
{
    struct Case {
        std::vector<std::string> files; // in the node before the run, beside MSGTMP's content
        std::string saved_as;
    };
    // The case of MSGINF decides when there is one, even against an existing file in the other
    // case. Without it the name found is used, and with an empty directory the name is in
    // capitals.
    const Case cases[] = {
        {{"msgtmp"}, "msgtmp"},                    // no MSGINF: the name found
        {{"msginf"}, "msgtmp"},                    // WWIV's new post: no msgtmp yet
        {{"msginf", "msgtmp", "MSGTMP"}, "msgtmp"}, // a stale MSGTMP beside the BBS's msgtmp
        {{"msginf", "MSGTMP"}, "msgtmp"},          // and in place of it
        {{"MSGINF", "MSGTMP"}, "MSGTMP"},          // Magicka
        {{"MSGINF", "msgtmp"}, "MSGTMP"},
        {{}, "MSGTMP"},
    };
    for (const bool save : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::PrintToString(c.files) + (save ? " save" : " quit"));
            SaveFixture fixture;
            // The fixture has already written MSGTMP in capitals, which would spoil the cases that
            // must start without it.
            std::filesystem::remove(fixture.node.file("MSGTMP"));
            for (const std::string& name : c.files)
                fixture.node.write(name, name.starts_with("msgi") || name.starts_with("MSGI")
                                             ? "Jo\r\nAll\r\nHi\r\n1\r\nGeneral\r\nNO\r\n"
                                             : "the " + name + " found\r\n");
            // This has to come after the files are written, because the answer depends on what is
            // in the directory: with msginf and MSGTMP there it is msgtmp, a file that does not
            // exist yet.
            fixture.door.settings.load_path = node_file_path(fixture.node.path(), "MSGTMP");
            EXPECT_EQ(fixture.door.settings.load_path, fixture.node.file(c.saved_as));
            fixture.set_text("\n");
            if (save)
                save_message(fixture.door);
            else
                quit_without_saving(fixture.door);
            EXPECT_EQ(fixture.node.exists(c.saved_as), save);
            if (save) {
                // An empty text gives its own line end and the closing one. Nothing of the earlier
                // content may remain, so the file is replaced and not added to.
                EXPECT_EQ(fixture.node.read(c.saved_as), "\r\n\r\n");
            }
            for (const std::string& name : c.files) {
                if (name != c.saved_as) {
                    EXPECT_TRUE(fixture.node.exists(name)) << name << " is left alone";
                }
            }
        }
    }
}

TEST(MessageSave, FailedWriteLeavesTheFileAndEndsWithOne)
{
    SaveFixture fixture;
    fixture.door.settings.load_path = fixture.node.file("letter.txt");
    fixture.door.settings.load_path_from_option = true;
    fixture.node.write("letter.txt", "the sysop's letter\n");
    fixture.set_text("new text\n");
    fixture.scripted.feed("x"); // the key for "[Hit a key]"
    // The writer is passed in, so a failure can be staged without a full disk. Returning false is
    // what counts as failure; the text in error is not what the caller is shown below.
    save_message_with(fixture.door, [](const std::string&, std::string_view, std::string& error) {
        error = "disk full";
        return false;
    });

    EXPECT_EQ(fixture.scripted.exit_status(), 1);
    EXPECT_FALSE(fixture.door.message_saved);
    EXPECT_EQ(fixture.node.read("letter.txt"), "the sysop's letter\n")
        << "a -F file is left as it was";
    const std::string& sent = fixture.scripted.sent();
    const size_t message =
        sent.find("ERROR!  Unable to open file, notify sysop.\r\nMessage not saved.\r\n");
    ASSERT_NE(message, std::string::npos);
    EXPECT_NE(sent.find("[Hit a key]", message), std::string::npos) << "then a key is waited for";
}

TEST(MessageSave, FailedWriteRemovesTheNodesMsgtmp)
{
    SaveFixture fixture;
    fixture.set_text("new text\n");
    fixture.scripted.feed("x");
    // The same failure without load_path_from_option: now the file is the node's own, and it is
    // removed instead of kept.
    save_message_with(fixture.door,
                      [](const std::string&, std::string_view, std::string&) { return false; });
    EXPECT_EQ(fixture.scripted.exit_status(), 1);
    EXPECT_FALSE(fixture.node.exists("MSGTMP")) << "a BBS must not post the message being answered";
}

// A save that fails keeps the caller's words in the draft, and says so; one that succeeds takes
// the draft of this run away.
TEST(MessageSave, AFailedSaveKeepsTheTextInTheDraft)
{
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "failed");
        SaveFixture fixture;
        fixture.door.settings.external_dir = fixture.node.path();
        ASSERT_EQ(prepare_draft_directory(fixture.door.settings, std::time(nullptr)), "");
        // The user number names the draft, 7 giving 7.DRF, so it is set before drafts are started.
        fixture.scripted.kit().door_control.user_number = 7;
        start_keeping_drafts(fixture.door);
        fixture.set_text("the words of a caller\n");
        // This stands for the empty text at the start of editing, so the words set above count as
        // new and not as already kept.
        fixture.door.draft.kept_text = "\n"; // as editing began
        if (saved) {
            ASSERT_TRUE(keep_draft(fixture.door)); // written while the caller typed
            // Seeing the draft here gives its absence after the save a meaning: it was removed,
            // not simply never written.
            ASSERT_TRUE(fixture.node.exists("DRAFTS/7.DRF"));
        }
        fixture.scripted.feed("x");
        save_message_with(fixture.door, [saved](const std::string&, std::string_view, std::string&) {
            return saved;
        });
        const std::string draft = fixture.node.read("DRAFTS/7.DRF");
        if (saved) {
            EXPECT_FALSE(fixture.node.exists("DRAFTS/7.DRF"));
            continue;
        }
        EXPECT_NE(draft.find("the words of a caller\n"), std::string::npos);
        EXPECT_NE(fixture.scripted.sent().find(
                      "Message not saved.\r\nYour text is kept as a draft for your next message."),
                  std::string::npos);
    }
}

TEST(MessageSave, RealWriteFailureIsNotASave)
{
    SaveFixture fixture;
    fixture.door.settings.load_path = fixture.node.file("no-such-directory/MSGTMP");
    fixture.set_text("text\n");
    fixture.scripted.feed("x");
    save_message(fixture.door);
    EXPECT_EQ(fixture.scripted.exit_status(), 1);
    EXPECT_FALSE(fixture.door.message_saved);
}

TEST(QuitWithoutSaving, RemovesMsgtmpUnlessFromOption)
{
    SaveFixture node_file;
    quit_without_saving(node_file.door);
    EXPECT_EQ(node_file.scripted.exit_status(), 1);
    EXPECT_FALSE(node_file.node.exists("MSGTMP"));

    SaveFixture option_file;
    // The flag is the only difference from the first fixture; the exit status is 1 both times, but
    // this file stays.
    option_file.door.settings.load_path_from_option = true;
    quit_without_saving(option_file.door);
    EXPECT_EQ(option_file.scripted.exit_status(), 1);
    EXPECT_TRUE(option_file.node.exists("MSGTMP"));
}

// Every end of a run that is not a save removes the node's MSGTMP; the errorlevel stays the
// kit's.
TEST(BeforeExit, LostCarrierRemovesMsgtmp)
{
    SaveFixture fixture;
    // The only 0 in this table is at index 2. An exit status of 0 therefore shows that the kit's
    // own entry was used, and not the 1 that quitting gives.
    fixture.door.kit.door_control.errorlevels = {1, 1, 0, 1, 2, 2, 1, 1};
    fixture.set_text("half a reply\n");
    EXPECT_TRUE(kit_get_key(fixture.door.kit, true).is_none()); // nothing fed: the caller hangs up
    EXPECT_TRUE(fixture.scripted.ended());
    EXPECT_EQ(fixture.scripted.exit_status(), 0);
    EXPECT_FALSE(fixture.node.exists("MSGTMP"));
    // Checking for the carrier must be switched off once the run has ended this way.
    EXPECT_NE(fixture.door.kit.door_control.disable_flags & kit_disable_carrier, 0u);
    EXPECT_FALSE(fixture.door.text.allocated());
}

TEST(BeforeExit, KeepsASavedMessageAndAnOptionFile)
{
    SaveFixture saved;
    // Set by hand, without a save: the flag alone decides whether the hook keeps the file.
    saved.door.message_saved = true;
    kit_exit(saved.door.kit, 2, 0);
    EXPECT_TRUE(saved.node.exists("MSGTMP"));

    SaveFixture option;
    option.door.settings.load_path_from_option = true;
    kit_exit(option.door.kit, 2, 0);
    EXPECT_TRUE(option.node.exists("MSGTMP"));
}

TEST(BeforeExit, LeavesTheScreenBlankInGrey)
{
    SaveFixture fixture;
    // A colour other than grey is set first, so that the 7 expected below can only come from the
    // exit.
    kit_set_attribute(fixture.door.kit, 0x1E);
    kit_put_string(fixture.door.kit, "some text");
    kit_exit(fixture.door.kit, 1, 0);
    EXPECT_EQ(fixture.scripted.row(1), std::string(80, ' '));
    EXPECT_EQ(fixture.door.kit.door_control.current_attribute, 7);
}

TEST(ShellHooks, BeforeGivesABrightWhiteBlankScreen)
{
    SaveFixture fixture;
    kit_put_string(fixture.door.kit, "text");
    fixture.door.kit.door_control.before_shell_hook();
    EXPECT_EQ(fixture.scripted.row(1), std::string(80, ' '));
    EXPECT_EQ(fixture.door.kit.door_control.current_attribute, 15);
}

TEST(ShellHooks, AfterRedrawsTheEditingScreen)
{
    SaveFixture fixture;
    fixture.set_text("first line\n");
    DoorControl& control = fixture.door.kit.door_control;
    control.before_shell_hook();
    // The blank row in between proves that the text seen afterwards was drawn again and had not
    // just been left there. Row 1 then holds the title and row 3 the first line of text.
    EXPECT_EQ(fixture.scripted.row(1), std::string(80, ' '));
    control.after_shell_hook();
    EXPECT_NE(fixture.scripted.row(1).find("Scrivlet"), std::string::npos);
    EXPECT_EQ(fixture.scripted.row(3).substr(0, 10), "first line");
}

} // namespace
