#pragma once
// Where the text screen is shown and keys come from: the terminal in the program, a script in the
// tests. The toolkit hands it the screen whenever it waits, so the device draws only then.

#include "common/key.h"
#include "config/text_screen.h"

#include <cstdint>

// Returned by read_key when no key will come (no key at all): the terminal went away, or a
// signal asks the program to end. Every loop that reads keys leaves when it sees it.
constexpr Key key_stop{};

class ScreenDevice {
public:
    virtual ~ScreenDevice() = default;
    // Brings what the user sees up to date with the screen.
    virtual void show(const TextScreen& screen) = 0;
    // Waits for the next key; key_stop at the end.
    virtual Key read_key() = 0;
    // The bell character on the console.
    virtual void bell() = 0;
    // Waits the time given, or less when the program is asked to end.
    virtual void sleep(uint32_t milliseconds) = 0;
};
