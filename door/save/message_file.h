#pragma once
// The message file of a save: what goes into it, and the save itself with the file replacement as
// a seam, so that a test can make the write fail.

#include "door/context/door_context.h"

#include <functional>
#include <string>
#include <string_view>

// Writes a file whole, or leaves the old one as it was and gives the reason.
using FileReplacer =
    std::function<bool(const std::string& path, std::string_view content, std::string& error)>;

// The bytes for load_path: the text censored (when the list holds words), translated into the
// BBS format, CR LF, and the tag.
std::string message_file_content(DoorContext& door);

// save_message with this way of writing the file.
void save_message_with(DoorContext& door, const FileReplacer& replace);
