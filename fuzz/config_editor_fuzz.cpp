// Any bytes from the sysop's terminal, through the key input, into the configuration editor: no
// crash, and whatever the keys did, every setting it stored is one the editor accepts.
#include "config/config_editor.h"
#include "config/key_input.h"
#include "config/tests/scripted_device.h"

#include <cstdlib>

namespace {

class FuzzDevice : public ScriptedDevice {
public:
    explicit FuzzDevice(std::vector<Key> keys) : keys_(std::move(keys)) {}
    Key read_key() override { return next_ < keys_.size() ? keys_[next_++] : key_stop; }

private:
    std::vector<Key> keys_;
    size_t next_ = 0;
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    KeyInput input(data[0] & 1, 127);
    int64_t now = 0;
    for (size_t i = 1; i < size; ++i) {
        now += data[i] == 0xFF ? 300 : 1; // 0xFF lets a lone ESC go through
        input.feed(data[i], now);
        input.tick(now);
    }
    input.tick(now + 1000);
    std::vector<Key> keys;
    Key key;
    while (input.next(key))
        keys.push_back(key);

    ConfigRecord record;
    FuzzDevice device(keys);
    Toolkit toolkit(device);
    run_config_editor(toolkit, record);

    const std::string& dir = record.external_dir;
    check(dir.size() <= 40 && (dir.empty() || dir.back() == '/'));
    check(record.sysop_security >= 1);
    check(record.max_lines >= 1 && (record.max_lines <= 500 || record.max_lines == 1000));
    check(record.inactivity_timeout <= 9999);
    for (const uint8_t colour : {record.main_text_colour, record.bold_menu_colour,
                                 record.normal_menu_colour})
        check((colour & 0x80) == 0);
    check(record.status_personality <= 3 && record.user_dictionaries <= 1 && record.swap_method <= 2);
    check(record.reserved == ConfigRecord{}.reserved);
    return 0;
}
