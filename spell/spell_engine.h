#pragma once
// The engine's settings: which main dictionary and which user word file it works on, and the
// sleeper that paces the retries of a file held by another node. Nothing else survives between
// calls: every operation opens its files, uses them and closes them before it returns.

#include "common/file_io.h"

#include <string>

struct SpellEngine {
    std::string main_dictionary_path; // set_door_spell_paths sets both, or a tool its own
    std::string user_word_path;       // "": the caller has no user word file
    // The ranked list of common words that the likelier suggestions read (LikelyWords); "": none.
    std::string word_frequency_path;
    Sleeper sleep; // empty: retries do not wait
};

// The sleeper to hand to the file layer (a no-op when the engine has none).
const Sleeper& engine_sleeper(const SpellEngine& engine);

// Points the engine at a door's files: external_dir + "SCRIVLET.DIC" and the caller's own user
// word file external_dir + user_number + ".DIC" (the caller with user number 12 has 12.DIC), and
// the word frequency list external_dir + "SCRIVLET.FRQ". A user number below 1 is unknown: the
// caller has no user word file (an empty path).
// external_dir is "" or ends with "/". False, and the engine unchanged, when a path would not fit
// the platform's path length.
bool set_door_spell_paths(SpellEngine& engine, const std::string& external_dir, int user_number);

// Whether a path fits the platform's path length.
bool path_fits(const std::string& path);
