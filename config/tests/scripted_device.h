#pragma once
// A screen device for tests: keys from a list, the screen kept as last shown, bells and waits
// counted. When the keys run out it answers key_stop, so no test can hang.

#include "config/screen_device.h"

#include <deque>
#include <initializer_list>
#include <string_view>
#include <vector>

// A key of a script: a Key, or a character given as itself ('a', 0x82).
struct ScriptedKey {
    ScriptedKey(Key key_) : key(key_) {}
    ScriptedKey(char character) : key(character_key(static_cast<uint8_t>(character))) {}
    ScriptedKey(int character) : key(character_key(static_cast<uint8_t>(character))) {}
    Key key;
};

class ScriptedDevice : public ScreenDevice {
public:
    ScriptedDevice() = default;
    ScriptedDevice(std::initializer_list<ScriptedKey> keys) { add_keys(keys); }

    void add_keys(std::initializer_list<ScriptedKey> keys)
    {
        for (const ScriptedKey& key : keys)
            keys_.push_back(key.key);
    }
    void add_text(std::string_view text)
    {
        for (const char c : text)
            keys_.push_back(character_key(static_cast<uint8_t>(c)));
    }

    void show(const TextScreen& screen) override { shown = screen; }
    Key read_key() override
    {
        ++reads;
        if (keys_.empty())
            return key_stop;
        const Key key = keys_.front();
        keys_.pop_front();
        return key;
    }
    void bell() override { ++bells; }
    void sleep(uint32_t milliseconds) override { waits.push_back(milliseconds); }

    bool keys_left() const { return !keys_.empty(); }

    TextScreen shown;
    int bells = 0;
    int reads = 0;
    std::vector<uint32_t> waits;

private:
    std::deque<Key> keys_;
};
