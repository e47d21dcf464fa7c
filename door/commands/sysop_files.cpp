#include "door/commands/sysop_files.h"

#include "common/file_io.h"
#include "door/commands/help.h"
#include "door/editor/left_out_message.h"
#include "door/commands/loaded_text.h"
#include "door/screen/screen.h"
#include "door/screen/yes_no_prompt.h"

#include <string_view>

namespace {

constexpr uint32_t save_report_ms = 3000;

Sleeper kit_sleeper(DoorContext& door)
{
    return [&door](uint32_t milliseconds) { kit_sleep(door.kit, milliseconds); };
}

void put_in(DoorContext& door, uint8_t attribute, std::string_view text)
{
    kit_set_attribute(door.kit, attribute);
    kit_put_string(door.kit, text);
}

// " File Name : " and the sysop file name edited after it; false when it is left empty.
bool ask_file_name(DoorContext& door)
{
    clear_prompt_line(door);
    put_in(door, door.settings.bold_menu_colour, " File Name : ");
    kit_set_attribute(door.kit, door.settings.normal_menu_colour);
    line_input(door, door.sysop_file_name, sysop_file_name_limit);
    return !door.sysop_file_name.empty();
}

// The question after a name that did not open: Y or Enter try again, N or Esc give up.
bool ask_retry(DoorContext& door)
{
    return ask_yes_no(door, " ERROR!  Couldn't open file!  Try again? ");
}

// A device is loaded as far as the text has room (and as it gives bytes without waiting); a FIFO
// or anything else but a file does not open.
FileHandle open_for_loading(DoorContext& door, const std::string& path)
{
    return open_shared(path, FileAccess::read_binary, kit_sleeper(door), FileKind::regular_or_device);
}

// The typed name, asked for again after each failed open for as long as the sysop wants.
FileHandle open_typed_name(DoorContext& door)
{
    if (!ask_file_name(door))
        return {};
    for (;;) {
        FileHandle file = open_for_loading(door, door.sysop_file_name);
        if (file.valid() || !ask_retry(door))
            return file;
        door.sysop_file_name.clear();
        if (!ask_file_name(door))
            return {};
    }
}

// A file the sysop names is text as it stands; the -F file is a message file, whose soft carriage
// returns are soft returns again.
enum class LoadedFile { text, message };

// Returns what of the file did not fit.
LinesLeftOut load_opened_file(DoorContext& door, FileHandle& file, LoadedFile kind)
{
    const int line_count_before = door.text.line_count();
    clear_prompt_line(door);
    kit_put_string(door.kit, " Loading file...");
    const TextStore& text = door.text;
    const size_t room = text.capacity() > text.length() + 1 ? text.capacity() - 1 - text.length() : 0;
    TransferFile read = read_transfer_file(file, [&door] { kit_sleep(door.kit, 0); });
    file.close();
    const std::string cleaned =
        kind == LoadedFile::message ? soft_returns_read_back(read.bytes) : std::move(read.bytes);
    // More than room bytes can never all fit: the cut need not look further.
    const std::string_view candidate = std::string_view(cleaned).substr(0, room + 1);
    const size_t kept = insert_transfer_text(door.text, door.cursor, candidate, door.settings.screen_rows);
    if (door.text.line_count() != line_count_before) {
        kit_set_attribute(door.kit, door.settings.normal_menu_colour);
        draw_line_count(door);
    }
    // Beyond the read limit more was left out, when the text could take no more anyway.
    const int lines = lines_left_out(cleaned, kept);
    return {lines, lines > 0 && !read.whole};
}

} // namespace

std::string sysop_save_bytes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char byte : text) {
        const auto code = static_cast<uint8_t>(byte);
        if (code == carriage_return || code == line_break_mark)
            continue;
        out += code == fixed_space ? ' ' : byte;
    }
    return out;
}

void draw_sysop_prompt(DoorContext& door)
{
    clear_prompt_line(door);
    put_in(door, door.settings.bold_menu_colour, " Sysop Command : ");
    draw_hotkey_text(door, "^LoadFile  ^SaveFile  ^Help", door.settings.normal_menu_colour,
                     door.settings.bold_menu_colour);
}

void sysop_load(DoorContext& door, const std::string& name)
{
    if (!door.text.allocated())
        return;
    FileHandle file = name.empty() ? open_typed_name(door) : open_for_loading(door, name);
    if (file.valid())
        tell_left_out(door, load_opened_file(door, file, LoadedFile::text), "the file");
}

void load_file_into_text(DoorContext& door, const std::string& path)
{
    if (path.empty() || !door.text.allocated())
        return;
    FileHandle file = open_for_loading(door, path);
    if (file.valid())
        door.file_left_out = load_opened_file(door, file, LoadedFile::message);
}

// The file is written whole to a temporary file beside it and renamed over it, so a save that
// fails half-way (a full disk) leaves the sysop's old file as it was; every failure is reported.
void sysop_save(DoorContext& door)
{
    if (!ask_file_name(door))
        return draw_sysop_prompt(door);
    clear_prompt_line(door);
    kit_put_string(door.kit, " Saving \"");
    put_in(door, door.settings.bold_menu_colour, door.sysop_file_name);
    put_in(door, door.settings.normal_menu_colour, "\"...");
    std::string error;
    const bool written = replace_file(resolve_name(door.sysop_file_name),
                                      to_dos_text(sysop_save_bytes(text_bytes(door.text))), error);
    clear_prompt_line(door);
    kit_put_string(door.kit, written ? " Message was correctly written to disk."
                                     : " ERROR!  File not saved to disk.");
    kit_sleep(door.kit, save_report_ms);
    draw_sysop_prompt(door);
}
