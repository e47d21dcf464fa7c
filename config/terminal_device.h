#pragma once
// The screen device of the real program: draws the text screen on the terminal of a
// TerminalSession and reads its keys, waking for signals.

#include "config/ansi_renderer.h"
#include "config/key_input.h"
#include "config/screen_device.h"
#include "config/terminal_session.h"

class TerminalDevice : public ScreenDevice {
public:
    TerminalDevice(TerminalSession& session, bool utf8);

    void show(const TextScreen& screen) override;
    Key read_key() override;
    void bell() override;
    void sleep(uint32_t milliseconds) override;

private:
    // Waits for input or a signal up to timeout_ms (-1: no limit); false when the run must end.
    bool wait_for_input(int timeout_ms);
    bool read_input();
    void handle_resize();

    TerminalSession& session_;
    AnsiRenderer renderer_;
    KeyInput input_;
    TextScreen last_;   // the screen last shown, drawn again after a resize
    bool too_small_ = false;
    bool ended_ = false;
};
