#pragma once
// The text-screen toolkit of the configuration program: the screen in memory (text_screen.h) and
// the device that shows it and reads keys, with the key reader, the one-line editor, the bell and
// the idle wait built on them.

#include "config/screen_device.h"
#include "config/text_screen.h"

#include <cstdint>
#include <string>

struct Toolkit {
    explicit Toolkit(ScreenDevice& device_) : device(device_) {}
    TextScreen screen;
    ScreenDevice& device;
};

// Shows the screen and waits for a key (key_stop when none will come).
Key screen_read_key(Toolkit& toolkit);
// The bell, after the screen has been brought up to date.
void screen_bell(Toolkit& toolkit);
// Waits up to 30000 ms; the screen is shown first.
void idle_wait(Toolkit& toolkit, uint32_t milliseconds);

enum class EditResult { entered, cancelled, stopped };

// Edits buffer in place at the output position, at most max_length characters: the start text
// is written, the cursor shown; Backspace removes the last character, Enter finishes, ESC ends
// the edit as cancelled (the caller keeps the value it had); control codes, other keys and
// characters beyond the limit sound the bell. The cursor is hidden at the end.
EditResult edit_line(Toolkit& toolkit, std::string& buffer, size_t max_length);
