/*
 * Builds the files a door run needs and the options to start it with. The constructor lays out the
 * directories, the write methods fill in the configuration, message information and drop file, and
 * the launch methods put together a LaunchOptions without starting anything. Files have to be
 * written before the launch, since the door reads them itself; remote_caller() does this for its
 * drop file, the other two launch methods leave it to the test.
 */
#include "tests/e2e/harness/door_node.h"

#include <filesystem>

namespace {
// Low byte first: 500 is 0x01F4, so offset 43 gets F4 and offset 44 gets 01. Both offsets must lie
// inside the string.
void put16(std::string& bytes, size_t offset, unsigned value)
{
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}
} // namespace

std::string config_bytes(const ConfigValues& values)
{
    std::string bytes(106, '\0');
    // Replaces as many bytes as it inserts, so the fixed offsets below hold and the rest of the
    // field stays zero. A path beyond 41 characters would run into the number at offset 41.
    bytes.replace(0, values.external_dir.size(), values.external_dir);
    put16(bytes, 41, values.sysop_security);
    // The cast keeps the bit pattern of a negative value: -1 is stored as FF FF.
    put16(bytes, 43, static_cast<uint16_t>(values.max_lines));
    put16(bytes, 45, values.inactivity_timeout);
    bytes[47] = static_cast<char>(values.main_text_colour);
    bytes[48] = static_cast<char>(values.bold_menu_colour);
    bytes[49] = static_cast<char>(values.normal_menu_colour);
    bytes[51] = 1;
    return bytes;
}

DoorNode::DoorNode()
{
    std::filesystem::create_directories(dir.file("door"));
    std::filesystem::create_directories(dir.file("node"));
    // The directory must exist before the link is made in it. A test that needs a real file there
    // can remove the link and copy the program.
    std::filesystem::create_symlink(SCRIVLET_PATH, dir.file("door/scrivlet"));
}

void DoorNode::write_config(const ConfigValues& values) const
{
    dir.write("door/SCRIVLET.CFG", config_bytes(values));
}

void DoorNode::write_msginf(const std::string& from, const std::string& to,
                            const std::string& subject, const std::string& area,
                            const std::string& is_private) const
{
    dir.write("node/MSGINF",
              from + "\r\n" + to + "\r\n" + subject + "\r\n1\r\n" + area + "\r\n" + is_private + "\r\n");
}

std::string door_sys_text(long baud, int security, int minutes_left, int page_length,
                          const std::string& line_end)
{
    std::string lines[52] = {
        "COM1:", std::to_string(baud), "8", "1", "19200", "Y", "Y", "Y", "Y", "Jo Caller",
        "Lewisville, Tx.", "214 221-7814", "214 221-7814", "X", std::to_string(security), "12",
        "12/20/26", std::to_string(minutes_left * 60), std::to_string(minutes_left), "GR",
        std::to_string(page_length), "Y", "1,2,3", "1", "01/01/99", "7", "Y", "0", "0", "0",
        "999999", "10/22/88", "/bbs/main", "/bbs/gen", "Sysop", "Jo", "00:05", "Y", "N", "Y",
        "14", "0", "12/20/26", "14:32", "22:30", "9999", "0", "0", "0", "None", "0", "0"};
    std::string text;
    for (const auto& line : lines)
        text += line + line_end;
    return text;
}

void DoorNode::write_door_sys(long baud, int security, int minutes_left, int page_length) const
{
    dir.write("node/DOOR.SYS", door_sys_text(baud, security, minutes_left, page_length));
}

void DoorNode::write_door32_sys(int comm_type, int handle, long baud, int security,
                                int minutes_left) const
{
    // Eleven lines, again known by position alone.
    std::string text = std::to_string(comm_type) + "\r\n" + std::to_string(handle) + "\r\n" +
                       std::to_string(baud) + "\r\nTest BBS 1.0\r\n7\r\nJo Caller\r\nJo\r\n" +
                       std::to_string(security) + "\r\n" + std::to_string(minutes_left) +
                       "\r\n1\r\n1\r\n";
    dir.write("node/DOOR32.SYS", text);
}

LaunchOptions DoorNode::local_launch() const
{
    LaunchOptions options;
    options.program = program();
    options.arguments = {"-L", "-O", node()};
    options.directory = dir.path();
    // LC_ALL outranks LANG and the other locale variables, so the run is in UTF-8 whatever the
    // test runner's own locale is.
    options.environment = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "TERM=xterm"};
    options.link = Link::pty;
    return options;
}

LaunchOptions DoorNode::remote_caller(Link link) const
{
    if (link == Link::socket) {
        // The handle in the file and socket_fd_number below must be the same number, or the door
        // would look for its caller on the wrong descriptor.
        write_door32_sys(2, 7, 38400, 10, 30);
        LaunchOptions options = remote_launch("DOOR32.SYS", Link::socket);
        options.socket_fd_number = 7;
        return options;
    }
    write_door_sys(38400, 10, 30, 24);
    return remote_launch("DOOR.SYS", link);
}

LaunchOptions DoorNode::remote_launch(const std::string& drop_file, Link link) const
{
    LaunchOptions options;
    options.program = program();
    // node() already ends in a slash, so the file name is simply appended.
    options.arguments = {"-D", node() + drop_file, "-O", node()};
    options.directory = dir.path();
    options.link = link;
    return options;
}
