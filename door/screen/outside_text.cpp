// Header fields come from MSGINF, which the BBS fills with what another user typed: SO, FF, CAN,
// ENQ or BEL there would switch the caller's character set, clear the screen, cut a sequence short,
// make the terminal answer or ring. The text area shows such bytes as byte 250; so does this.
#include "door/screen/screen.h"

std::string shown_outside_text(std::string_view text)
{
    std::string shown(text);
    for (char& byte : shown) {
        const auto code = static_cast<uint8_t>(byte);
        if (code < 32 || code == 127)
            byte = static_cast<char>(shown_control);
    }
    return shown;
}
