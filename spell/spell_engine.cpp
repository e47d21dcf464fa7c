/*
 * Fills in a door's file paths, built as locals and moved into the engine only once all of them
 * fit, and supplies the retry sleeper.
 */
#include "spell/spell_engine.h"

#include <climits>

const Sleeper& engine_sleeper(const SpellEngine& engine)
{
    // Static because the function returns a reference, which must outlive the call.
    static const Sleeper no_wait = [](uint32_t) {};
    return engine.sleep ? engine.sleep : no_wait;
}

bool path_fits(const std::string& path)
{
    // PATH_MAX counts the terminating null, so a length equal to it fails.
    return path.size() < static_cast<std::size_t>(PATH_MAX);
}

bool set_door_spell_paths(SpellEngine& engine, const std::string& external_dir, int user_number)
{
    std::string main_path = external_dir + "SCRIVLET.DIC";
    std::string user_path = user_number < 1 ? std::string() : external_dir + std::to_string(user_number) + ".DIC";
    std::string frequency_path = external_dir + "SCRIVLET.FRQ";
    if (!path_fits(main_path) || !path_fits(user_path) || !path_fits(frequency_path))
        return false;
    engine.main_dictionary_path = std::move(main_path);
    engine.user_word_path = std::move(user_path);
    engine.word_frequency_path = std::move(frequency_path);
    return true;
}
