/*
 * Runs the file command menu on the prompt line and the screens that open from it.
 * file_command_menu draws the prompt once, then hands each key to file_menu_key, which carries out
 * the action and answers with a MenuStep; the loop turns that step into another key wait or into
 * the result for its caller. An action that covers the prompt line and stays in the menu therefore
 * has to put the prompt back itself. The text, cursor, settings and kit are shared through
 * DoorContext, and a none key means that the run has ended, so the key loops return at once.
 */
#include "door/commands/file_menu.h"

#include "common/version.h"
#include "door/commands/help.h"
#include "door/commands/quote_window.h"
#include "door/commands/sysop_files.h"
#include "door/commands/upload.h"
#include "door/screen/menu_character.h"
#include "door/screen/screen_redraw.h"

#include <string>

namespace {

constexpr uint8_t info_label_attribute = 15;
constexpr uint8_t info_value_attribute = 14;
// The message facts and the switches both start on this row and fill five rows, 10 to 14, so the
// footer on row 17 stays clear of them. A sixth entry in either column still fits, but an eighth
// would run into the footer.
constexpr int info_first_row = 10;
constexpr int info_right_column = 56;
constexpr int info_footer_row = 17;
constexpr uint32_t no_memory_ms = 4000;
constexpr uint32_t nothing_to_quote_ms = 3000;

// The banner of the information screen: five rows of a 49-column blue field indented by 15
// columns, holding a single-line box whose top and left edges are bright and whose bottom and
// right edges are black, so that it looks raised. The ANSI is interpreted on the local screen too.
std::string info_banner()
{
    // This sequence moves the cursor right without painting, so the indent keeps the cleared
    // background. Each row of the field must come to 49 columns: the box edges are 2 + 45 + 2, and
    // the title row is 2 + 9 + 27 + 9 + 2. A title of another length needs the nine-space padding
    // changed with it.
    const std::string indent = "\x1b[15C";
    const std::string field = "\x1b[0;1;34;44m";
    const std::string dark = "\x1b[0;30;44m";
    const std::string row_end = "\x1b[40m\r\n";
    const std::string bars(45, '\xc4');
    const std::string nine(9, ' ');
    const std::string blank(49, ' ');
    std::string banner;
    banner += indent + field + blank + row_end;
    banner += indent + field + " \xda" + bars + dark + "\xbf " + row_end;
    banner += indent + field + " \xb3" + nine + "\x1b[1;37m" + "Scrivlet Information Center" + dark + nine + "\xb3 " + row_end;
    banner += indent + field + " \xc0" + dark + bars + "\xd9 " + row_end;
    banner += indent + field + blank + "\r\n";
    return banner;
}

void put_in(DoorContext& door, uint8_t attribute, std::string_view text)
{
    kit_set_attribute(door.kit, attribute);
    kit_put_string(door.kit, text);
}

// The message and the caller's time, each value cut to 33 characters.
void draw_message_facts(DoorContext& door)
{
    const MessageHeader& header = door.header;
    const struct {
        const char* label;
        const std::string& value;
    } facts[] = {
        {"Message Area      : ", header.area},
        {"\r\nMessage To        : ", header.to},
        {"\r\nMessage From      : ", header.from},
        {"\r\nMessage Title     : ", header.subject},
    };
    kit_set_cursor(door.kit, info_first_row, 1);
    for (const auto& fact : facts) {
        put_in(door, info_label_attribute, fact.label);
        kit_set_attribute(door.kit, info_value_attribute);
        // The labels are 20 columns wide, so a value of 33 characters ends in column 53, short of
        // the switches in column 56. The cut is made on the header value before shown_outside_text
        // gets it.
        kit_put_string(door.kit, shown_outside_text(std::string_view(fact.value).substr(0, 33)));
    }
    put_in(door, info_label_attribute, "\r\nTime Left On-line : ");
    kit_set_attribute(door.kit, info_value_attribute);
    kit_printf(door.kit, "%d minutes", door.kit.door_control.minutes_left);
}

// The door's switches in the right-hand column.
void draw_switches(DoorContext& door)
{
    const struct {
        const char* label;
        bool on;
    } switches[] = {
        {"Sysop/Co-Sysop User : ", door.settings.sysop_access},
        {"Message Censoring   : ", !door.censor.words.empty()},
        {"User Taglines       : ", door.settings.taglines_available},
        {"User Dictionaries   : ", door.settings.user_dictionaries},
        {"Private Message     : ", door.header.private_message},
    };
    // The labels are 22 columns wide from column 56, so the answer starts in column 78 and YES
    // ends exactly in column 80. A longer label would push it past the edge of an 80-column
    // screen.
    int row = info_first_row;
    for (const auto& entry : switches) {
        kit_set_cursor(door.kit, row++, info_right_column);
        put_in(door, info_label_attribute, entry.label);
        put_in(door, info_value_attribute, entry.on ? "YES" : "NO");
    }
}

void draw_info_footer(DoorContext& door)
{
    kit_set_cursor(door.kit, info_footer_row, 1);
    kit_set_attribute(door.kit, info_label_attribute);
    // The version goes through a std::string because %s needs a terminated string; the temporary
    // lives until the end of this statement, which covers the call.
    kit_printf(door.kit, "Scrivlet v%s, a full-screen message editor door.\r\n",
               std::string(scrivlet_version).c_str());
    kit_put_string(door.kit, "Scrivlet's own door kit was used for remote processing.\r\n\r\n");
    kit_put_string(door.kit, "<< Press any key to continue >>");
}

// The text is full when it has no room left for one more byte besides its terminating zero.
bool text_has_room(const TextStore& text) { return text.length() + 1 < text.capacity(); }

// A failure of the quote window on the prompt line for a while; then the menu prompt again.
void report_quote_failure(DoorContext& door, int result)
{
    // Any result other than quote_no_memory is reported as nothing to quote, so a new failure code
    // would need its own text here. The caller keeps quote_done away from this function.
    const bool no_memory = result == quote_no_memory;
    kit_set_cursor(door.kit, prompt_row, 1);
    kit_set_attribute(door.kit, door.settings.bold_menu_colour);
    kit_clear_to_eol(door.kit);
    kit_put_string(door.kit, no_memory ? " Memory allocation error!  Notify sysop." : " Nothing to quote!");
    kit_sleep(door.kit, no_memory ? no_memory_ms : nothing_to_quote_ms);
    kit_set_cursor(door.kit, prompt_row, 1);
    kit_clear_to_eol(door.kit);
    draw_file_menu_prompt(door);
}

// True when the quote window ran to its end (the menu then closes).
bool quote_action(DoorContext& door)
{
    const QuoteResult result = quote_window(door);
    if (result == quote_done)
        return true;
    report_quote_failure(door, result);
    return false;
}

void load_from_sysop_menu(DoorContext& door)
{
    // The load can change the text anywhere from the cursor on, so the visible lines are drawn
    // again in the text colour, and the sysop prompt comes last because the sysop menu is still
    // open.
    sysop_load(door, "");
    kit_set_attribute(door.kit, door.settings.main_text_colour);
    redraw_lines(door, door.cursor.top_line, door.cursor.bottom_line);
    draw_sysop_prompt(door);
}

void help_from_file_menu(DoorContext& door)
{
    // The help screen replaces the whole display, and the rebuild after it leaves the prompt line
    // out, so the menu would go on without a visible prompt if it were not drawn here.
    show_help_file(door, help_file_menu);
    draw_file_menu_prompt(door);
}

// What the loop does after a key: stay waits for the next one, and the other four leave the menu.
// Nothing is saved or given up at save and abort; they are only passed on as results.
enum class MenuStep { stay, close, redraw, save, abort };

// One key of the file command menu.
MenuStep file_menu_key(DoorContext& door, Key key)
{
    const DoorSettings& settings = door.settings;
    switch (menu_character(key)) {
    case 'I': message_info_screen(door); return MenuStep::stay;
    case 'S': return MenuStep::save;
    case 'A': return MenuStep::abort;
    case 'N': new_message(door); return MenuStep::close;
    case 'Q': return quote_action(door) ? MenuStep::redraw : MenuStep::stay;
    case 'U':
        // A full text refuses the upload before it starts, and the key is then ignored without a
        // message. With a capacity of 100, a length of 98 still has room (99 < 100) and a length
        // of 99 has none.
        if (settings.local_mode || !text_has_room(door.text))
            return MenuStep::stay;
        ascii_upload(door);
        return MenuStep::close;
    case 'Y':
        // The key is checked here as well as in the menu text, because a caller can press Y even
        // when the prompt does not show it.
        if (settings.sysop_access)
            sysop_command_menu(door);
        return MenuStep::stay;
    case 'H': help_from_file_menu(door); return MenuStep::stay;
    case menu_character(Key::escape): return MenuStep::close;
    default: return MenuStep::stay;
    }
}

} // namespace

std::string_view file_menu_text(const DoorSettings& settings)
{
    // Local mode is tested first, so its text without the upload wins whatever sysop_access says.
    // The letters after ^ have to match the cases in file_menu_key, where the keys are acted on.
    if (settings.local_mode)
        return "^Info  ^Save  ^Abort  ^New  ^Quote  S^ysop  ^Help";
    if (settings.sysop_access)
        return "^Info  ^Save  ^Abort  ^New  ^Quote  Ascii^Upload  S^ysop  ^Help";
    return "^Info  ^Save  ^Abort  ^New  ^Quote  Ascii^Upload  ^Help";
}

void draw_file_menu_prompt(DoorContext& door)
{
    const DoorSettings& settings = door.settings;
    kit_set_cursor(door.kit, prompt_row, 1);
    kit_set_attribute(door.kit, settings.normal_menu_colour);
    kit_clear_to_eol(door.kit);
    put_in(door, settings.bold_menu_colour, " File Command : ");
    draw_hotkey_text(door, file_menu_text(settings), settings.normal_menu_colour, settings.bold_menu_colour);
}

void message_info_screen(DoorContext& door)
{
    // The banner holds no row of its own and starts where the clear leaves the cursor, so the
    // clear must come before it. The three parts after it set their own cursor positions.
    show_until_key(door, [&door] {
        kit_set_attribute(door.kit, info_label_attribute);
        kit_clear_screen(door.kit);
        kit_put_emulated(door.kit, info_banner(), true);
        draw_message_facts(door);
        draw_switches(door);
        draw_info_footer(door);
    });
    screen_rebuild(door);
    draw_file_menu_prompt(door);
}

void sysop_command_menu(DoorContext& door)
{
    draw_sysop_prompt(door);
    for (;;) {
        const Key key = kit_get_key(door.kit, true);
        // No prompt is drawn on this way out. The file menu loop gets the stay step and asks for a
        // key again itself.
        if (key.is_none())
            return; // the run has ended
        switch (menu_character(key)) {
        case 'L': load_from_sysop_menu(door); break;
        case 'S': sysop_save(door); break; // it draws the sysop prompt again itself
        case 'H':
            show_help_file(door, help_sysop_menu);
            draw_sysop_prompt(door);
            break;
        case menu_character(Key::escape):
            kit_set_cursor(door.kit, prompt_row, 1);
            kit_clear_to_eol(door.kit);
            draw_file_menu_prompt(door);
            return;
        default: break;
        }
    }
}

void new_message(DoorContext& door)
{
    // The text is emptied before the redraw, so that the lines are drawn from the new state. The
    // menu closes after this, which is why no prompt is drawn here.
    clear_text(door.text, door.cursor);
    kit_set_attribute(door.kit, door.settings.main_text_colour);
    redraw_lines(door, 0, 0);
}

FileMenuResult file_command_menu(DoorContext& door)
{
    draw_file_menu_prompt(door);
    for (;;) {
        const Key key = kit_get_key(door.kit, true);
        if (key.is_none())
            return file_menu_left; // the run has ended
        // Only stay goes round again, and it does so without drawing anything.
        switch (file_menu_key(door, key)) {
        case MenuStep::stay: break;
        case MenuStep::close: return file_menu_left;
        case MenuStep::redraw: return file_menu_redraw_screen;
        case MenuStep::save: return file_menu_save;
        case MenuStep::abort: return file_menu_abort;
        }
    }
}
