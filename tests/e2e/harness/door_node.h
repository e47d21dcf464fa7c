#pragma once
// A door installation and a BBS node in a temporary directory, as a sysop would set them up:
//   door/scrivlet       the program (a link to the built one), with door/SCRIVLET.CFG beside it
//   door/...            external files (help, taglines, tags, dictionary) when the test adds them
//   node/               MSGINF, MSGTMP and the drop file

#include "tests/e2e/harness/door_process.h"

#include <cstdint>
#include <string>

struct ConfigValues {
    std::string external_dir;
    uint16_t sysop_security = 90;
    int16_t max_lines = 500;
    uint16_t inactivity_timeout = 300;
    uint8_t main_text_colour = 15;
    uint8_t bold_menu_colour = 30;
    uint8_t normal_menu_colour = 31;
};

class DoorNode {
public:
    DoorNode();
    TempDir dir;
    std::string program() const { return dir.file("door/scrivlet"); }
    std::string node() const { return dir.file("node") + "/"; }
    void write_config(const ConfigValues& values) const;
    void write_msginf(const std::string& from, const std::string& to, const std::string& subject,
                      const std::string& area = "General", const std::string& is_private = "NO") const;
    // A 52-line DOOR.SYS for a remote caller.
    void write_door_sys(long baud, int security, int minutes_left, int page_length) const;
    void write_door32_sys(int comm_type, int handle, long baud, int security, int minutes_left) const;

    // The sysop's local run, "-L -O node/", in a pseudo-terminal with a UTF-8 locale.
    LaunchOptions local_launch() const;
    // A remote caller: "-D node/<drop_file> -O node/", by default over pipes.
    LaunchOptions remote_launch(const std::string& drop_file = "DOOR.SYS", Link link = Link::pipes) const;
    // A remote caller on the link, after writing its drop file: a DOOR.SYS of 24 rows, or for
    // Link::socket a DOOR32.SYS naming the socket, inherited as descriptor 7.
    LaunchOptions remote_caller(Link link) const;
};

// The 106 bytes of SCRIVLET.CFG for these values.
std::string config_bytes(const ConfigValues& values);

// A 52-line DOOR.SYS for a remote caller, each line ending in line_end.
std::string door_sys_text(long baud, int security, int minutes_left, int page_length,
                          const std::string& line_end = "\r\n");
