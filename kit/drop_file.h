#pragma once
// Drop files: the caller's data a BBS writes for a door, in one of four formats. Every format is
// read by fixed line positions (an empty line is a field with an empty value; blank lines are
// never skipped while counting), with tolerant values, and written back on exit in its own
// format: the same lines, the same line ends, only the lines the kit owns (time left, and the
// security level after a lock-out) changed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class DropFileFormat { door_sys, door32_sys, dorinfo, chain_txt };

// A drop file as lines, each with the line end it had ("\r\n", "\n", "\r" or "" for a last line
// without one), and whatever followed a Ctrl-Z, so that joining gives back the bytes read.
struct DropFileLine {
    std::string text;
    std::string end;
};
struct DropFileText {
    std::vector<DropFileLine> lines;
    std::string tail; // from the Ctrl-Z on
};

DropFileText split_drop_file(std::string_view bytes);
std::string join_drop_file(const DropFileText& text);
// Line number (1-based) trimmed of trailing blanks; "" when the file is shorter.
std::string_view drop_file_line(const DropFileText& text, int number);
// Replaces the text of an existing line; a shorter file does not grow.
void set_drop_file_line(DropFileText& text, int number, const std::string& value);

// What the kit takes from a drop file. Numbers that were not in the file keep these defaults.
struct DropFileData {
    DropFileFormat format = DropFileFormat::door_sys;
    long baud_rate = 38400;
    bool local = false;
    int node_number = 0; // 0 = not in the file
    std::string bbs_name; // DOOR32.SYS, for the BBS's quirks (bbs_quirks.h)
    // 0 when the file gives none that can be read (DORINFOx.DEF never does): the caller then has
    // no personal word file, rather than user 1's, the sysop's.
    int user_number = 0;
    unsigned user_security = 0;
    int minutes_left = 60;
    int screen_rows = 0; // 0 = not given
    int comm_type = -1;          // DOOR32.SYS line 1
    long comm_handle = -1;       // DOOR32.SYS line 2
    bool capped_seconds = false; // DOOR.SYS line 18 held the 16-bit cap of 32767
    bool seconds_left = false;   // DOOR32.SYS line 9 holds seconds (a BBS quirk, bbs_quirks.h)
};

// The values at the end of the run that go back into the file.
struct DropFileUpdate {
    int minutes_left = 0;
    bool locked_out = false;
};

// Reads the values of a format; false when the file has no line at all (no drop file).
bool read_drop_file(DropFileFormat format, const DropFileText& text, DropFileData& data);
// The file with the update applied, in its own format.
void update_drop_file(DropFileText& text, const DropFileData& read, const DropFileUpdate& update);

// Per format.
void read_door_sys(const DropFileText& text, DropFileData& data);
void read_door32_sys(const DropFileText& text, DropFileData& data);
void read_dorinfo(const DropFileText& text, DropFileData& data);
void read_chain_txt(const DropFileText& text, DropFileData& data);
void update_door_sys(DropFileText& text, const DropFileData& read, const DropFileUpdate& update);
void update_door32_sys(DropFileText& text, const DropFileData& read, const DropFileUpdate& update);
void update_dorinfo(DropFileText& text, const DropFileData& read, const DropFileUpdate& update);
void update_chain_txt(DropFileText& text, const DropFileData& read, const DropFileUpdate& update);

// Shared by the formats.
int clamp_minutes(long minutes);              // 0..1440
int clamp_node(long node);                    // 1..9999
int clamp_user_number(long number);           // 1..999999; 0 (unknown) outside
unsigned clamp_security(long level);          // 0..65535
int screen_rows_value(std::string_view line); // below 2: 0, "not given"
