#pragma once
// The door's state in one place: the settings made at start-up, the text, the cursor, the message
// header, the macro and censor lists, and the kit. Commands are free functions that take the
// context, so that a test builds its own.

#include "door/text/text_store.h"
#include "door/text/undo_history.h"
#include "door/context/quote_marking.h"
#include "kit/kit.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

// Settings made at start-up and read everywhere.
struct DoorSettings {
    std::string external_dir; // "" or ends with "/"; a plain prefix
    int max_lines = 500;
    uint8_t main_text_colour = 0x0F;
    uint8_t bold_menu_colour = 0x1E;
    uint8_t normal_menu_colour = 0x1F;
    unsigned sysop_security = 90;
    unsigned inactivity_timeout = 300;
    bool user_dictionaries = true;
    bool smart_spell = false; // -SMARTSPELL: suggestions ranked by the word most likely meant
    // Lines that move in the text area move with the terminal's insert and delete line or its
    // scrolling region; -NOLINEOPS draws them again instead.
    bool line_operations = true;

    std::string node_dir; // "" or ends with "/" (SBBSNODE is taken as it is)
    bool sbbsnode_set = false;
    std::string load_path; // node_dir + "MSGTMP", or the -F file
    bool load_path_from_option = false;
    bool taglines_available = false;
    std::array<std::string, 12> help_files; // external_dir + "SVHELP01.HLP" ... "SVHELP12.HLP"
    bool local_mode = false;
    int screen_rows = 25;
    bool sysop_access = false;
    std::string program_dir; // the directory of the program, ends with "/"

    QuoteMarking quote_marking = QuoteMarking::plain; // -NOQUOTEMARK, -INITIALS
    bool hard_returns = false; // -HARDCR: a word-wrapped line is saved with CR LF, not space + 141
    // -SAVEUTF8: the message file is written in UTF-8 (soft returns and Ctrl-A codes as ever),
    // for message bases that store UTF-8.
    bool save_utf8 = false;
    int rows_option = 0;       // -ROWS: the screen rows outright; 0 = none given
    // -DRAFTDIR: where the callers' drafts are kept (external_dir + "DRAFTS/" unless set); ""
    // when this run keeps none. -DRAFTDAYS: how long a draft is kept; 0 keeps none.
    std::string draft_dir;
    int draft_days = 7;
};

// From MSGINF. Texts hold at most 80 characters.
struct MessageHeader {
    std::string from = "N/A";
    std::string to = "N/A";
    std::string subject = "N/A";
    std::string area = "N/A";
    bool private_message = false;
    bool header_present = true;
};

// Function-key macros: slot i belongs to the i-th key of F1-F10, Shift-, Ctrl-, Alt-F1-F10.
struct MacroTable {
    static constexpr int slots = 40;
    static constexpr int max_length = 79;
    std::array<std::string, slots> macros;
    int count = 0;
};

// Words masked with asterisks when a public message is saved, in file order.
struct CensorList {
    static constexpr int max_words = 250;
    static constexpr int max_file_bytes = 25000;
    std::vector<std::string> words;
};

// The block copied or cut; empty when there is none.
struct BlockClipboard {
    std::string bytes;
    bool present = false;
};

// A screen a command has open, for a window change to draw again (door/screen/screen_redraw.h).
struct OpenScreen {
    std::function<void()> redraw;
    bool keeps_prompt_line = false;
};

// The clock's remembered date, hour and minute.
struct ClockState {
    std::string date;
    int hour = -1;
    int minute = -1;
};

// Lines of a text brought in (a file, an upload, a block) that did not fit the message; more when
// the rest was not even read (a file beyond the read limit, an upload that went on).
struct LinesLeftOut {
    int lines = 0;
    bool more = false;
    bool any() const { return lines > 0 || more; }
};

// The caller's draft of this run (door/save/drafts.h).
struct DraftKeeping {
    bool enabled = false;  // a known caller and a usable directory
    // What the newest draft holds, or the text as editing began: a text that has not changed is
    // not written again.
    std::string kept_text;
    int64_t next_check_ms = 0;  // the kit's clock: when a changed text is written next
    bool newest_is_ours = false; // the newest draft holds this run's text: a save removes it
};

struct DoorContext {
    explicit DoorContext(Kit& door_kit) : kit(door_kit) {}

    Kit& kit;
    DoorSettings settings;
    TextStore text;
    EditCursor cursor;
    UndoHistory undo; // of the text, recording while the editor runs
    MessageHeader header;
    MacroTable macros;
    CensorList censor;
    BlockClipboard clipboard;
    std::vector<std::string> skip_list; // words the caller chose to skip in this run's spell checks
    std::string search_text;            // set by the search command; empty = none defined
    ClockState clock;
    int last_line_count_shown = -1;
    // The screens commands have open over the editing screen, the innermost last.
    std::vector<OpenScreen> open_screens;

    // The time of day for the status-line clock and the Ctrl-A date and time codes: wall_clock
    // when set (a test's own), else the kit's clock (the scripted kit's moves only while it waits).
    std::function<std::time_t()> wall_clock;
    std::time_t now() const;

    // The hot keys the main loop gives back to the kit while it waits for a key.
    uint16_t saved_key_chat = 0;
    uint16_t saved_key_shell = 0;

    // Set once the message file has been written: a run that ends without it removes the node's
    // MSGTMP (unless it came from -F), so a BBS never posts the message being answered.
    bool message_saved = false;

    // 0-32767, for the tag and tagline choices. Start-up sets it from the kit's system; a test
    // sets its own. Empty means the first choice every time.
    std::function<int()> random;

    // The file name the sysop last loaded or saved (at most 65 characters), offered again by the
    // next prompt for one.
    std::string sysop_file_name;

    DraftKeeping draft;
    // What of the -F file did not fit the text when it was loaded: saving over that file asks
    // first.
    LinesLeftOut file_left_out;
};
