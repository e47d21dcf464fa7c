#pragma once
// Where the text screen is shown and keys come from: the terminal in the program, a script in the
// tests. The toolkit hands it the screen whenever it waits, so the device draws only then.

#include "config/text_screen.h"

#include <climits>
#include <cstdint>

// Returned by read_key when no key will come: the terminal went away, or a signal asks the
// program to end. Every loop that reads keys leaves when it sees it.
constexpr int key_stop = INT_MIN;

class ScreenDevice {
public:
    virtual ~ScreenDevice() = default;
    // Brings what the user sees up to date with the screen.
    virtual void show(const TextScreen& screen) = 0;
    // Waits for the next key: a character 0-255 or a negated PC scan code; key_stop at the end.
    virtual int read_key() = 0;
    // The bell character on the console.
    virtual void bell() = 0;
    // Waits the time given, or less when the program is asked to end.
    virtual void sleep(uint32_t milliseconds) = 0;
};
