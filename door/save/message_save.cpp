#include "door/save/message_save.h"

#include "common/cp437.h"
#include "common/exact_file.h"
#include "common/file_io.h"
#include "door/commands/blocks.h"
#include "door/commands/taglines.h"
#include "door/save/censor.h"
#include "door/save/drafts.h"
#include "door/save/message_file.h"
#include "door/save/message_writer.h"
#include "door/save/tag_file.h"
#include "door/screen/menu_character.h"
#include "door/screen/screen.h"

namespace
{

constexpr uint8_t plain_attribute = 7;

Sleeper kit_sleeper(Kit& kit)
{
    return [&kit](uint32_t milliseconds) { kit_sleep(kit, milliseconds); };
}

void show_saving(DoorContext& door)
{
    kit_set_cursor(door.kit, prompt_row, 1);
    kit_set_attribute(door.kit, door.settings.normal_menu_colour);
    kit_clear_to_eol(door.kit);
    kit_put_string(door.kit, " Saving message...");
}

// The message is not saved: say so, wait for a key, and end the run with errorlevel 1. The file
// at load_path is as it was; the node's MSGTMP then goes, so the BBS never posts the message
// being answered. The text stays in the caller's draft.
void report_failure(DoorContext& door)
{
    // The caller's words are kept before anything else: the run ends after this.
    const bool kept = keep_draft(door);
    kit_set_attribute(door.kit, plain_attribute);
    kit_clear_screen(door.kit);
    kit_set_attribute(door.kit, door.settings.main_text_colour);
    kit_put_string(door.kit, "ERROR!  Unable to open file, notify sysop.\r\n");
    kit_put_string(door.kit, "Message not saved.\r\n");
    if (kept)
        kit_put_string(door.kit, "Your text is kept as a draft for your next message.\r\n");
    pause_prompt(door, PauseMode::hit_a_key);
    remove_message_file(door.settings);
    kit_exit(door.kit, 1, 0);
}

// Y: true; N, Esc or Enter: false; other keys are ignored. False once the run has ended.
bool tagline_wanted(DoorContext& door)
{
    for (;;) {
        const Key key = kit_get_key(door.kit, true);
        const int answer = menu_character(key);
        if (answer == 'Y')
            return true;
        if (key.is_none() || answer == 'N' || key == Key::escape || key == Key::enter)
            return false;
    }
}

// After a completed save the caller may add a tagline to the message file. The text and the block
// clipboard are no longer needed then: they go before the tagline file is read into memory.
void offer_tagline(DoorContext& door)
{
    if (!door.settings.taglines_available)
        return;
    kit_set_cursor(door.kit, prompt_row, 1);
    draw_hotkey_text(door, " Select tagline? (^y/^N)", door.settings.normal_menu_colour,
                     door.settings.bold_menu_colour);
    if (!tagline_wanted(door))
        return;
    release_text(door.text);
    release_block_clipboard(door);
    select_tagline(door);
}

} // namespace

std::string message_file_content(DoorContext& door)
{
    std::string text = door.text.allocated() ? text_bytes(door.text) : std::string("\n");
    if (!door.censor.words.empty())
        censor_text(text, door.censor);
    MessageWriterOptions options;
    options.soft_returns = door.settings.hard_returns ? SoftReturnForm::hard_return
                                                      : SoftReturnForm::soft_carriage_return;
    options.sbbsnode_set = door.settings.sbbsnode_set;
    options.local_mode = door.settings.local_mode;
    options.utf8 = door.settings.save_utf8;
    options.attribute = door.kit.door_control.current_attribute;
    options.now = door.now();
    const Sleeper sleep = kit_sleeper(door.kit);
    const IncludeReader read_include = [&sleep](const std::string& name, std::string& content) {
        return read_file(name, FileAccess::read_binary, sleep, content);
    };
    std::string tag = choose_tag(door.settings.external_dir, door.random, sleep);
    if (door.settings.save_utf8)
        tag = file_text_as_utf8(tag);
    return message_file_bytes(text, options, read_include, tag);
}

void save_message_with(DoorContext& door, const FileReplacer& replace)
{
    show_saving(door);
    const std::string content = message_file_content(door);
    std::string error;
    if (!replace(door.settings.load_path, content, error)) {
        report_failure(door);
        return;
    }
    door.message_saved = true;
    drop_draft(door);
    offer_tagline(door);
    kit_set_attribute(door.kit, plain_attribute);
    kit_clear_screen(door.kit);
    kit_exit(door.kit, 0, 0);
}

void remove_message_file(const DoorSettings& settings)
{
    if (settings.load_path_from_option || settings.load_path.empty())
        return;
    remove_exact(settings.load_path);
}

void finish_message(DoorContext& door, EditorExit exit)
{
    if (exit == EditorExit::save)
        save_message(door);
    else if (exit == EditorExit::quit)
        quit_without_saving(door);
}

void save_message(DoorContext& door)
{
    const FileReplacer as_named = [](const std::string& path, std::string_view content,
                                     std::string& error) {
        return replace_file(path, content, error);
    };
    save_message_with(door, door.settings.load_path_from_option ? as_named : replace_exact);
}

void quit_without_saving(DoorContext& door)
{
    remove_message_file(door.settings);
    kit_exit(door.kit, 1, 0);
}
