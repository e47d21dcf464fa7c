#pragma once
// Tag files: "*.TAG" in the external files directory (any letter case), one of which is chosen at
// random and appended to every saved message. Only the first 20 regular files the directory
// listing gives are candidates (hidden files, directories and the like are not tags); a tag is
// at most its first 600 bytes, without a final Ctrl-Z.

#include "common/file_io.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t tag_candidates = 20;
constexpr long tag_length_limit = 600;

// The candidates' paths, in the order the listing gives them.
std::vector<std::string> list_tag_files(const std::string& external_dir);

// What a tag file's first bytes give as the tag: a final Ctrl-Z is dropped.
std::string tag_text(std::string content);

// The tag of a save: random gives 0-32767; "" when there is no tag file or it cannot be read.
std::string choose_tag(const std::string& external_dir, const std::function<int()>& random,
                       const Sleeper& sleep);
