#pragma once
// Telnet on a socket the door inherited (RFC 854/855). The BBS negotiated the options before the
// door started; the kit keeps the protocol out of the data and listens to what the caller's
// client reports of its terminal:
// - received: IAC IAC is a data byte 255; IAC WILL/WONT/DO/DONT + option, IAC SB ... IAC SE and
//   IAC + any other command are removed, even when split over several reads. Every other byte
//   is data as it came: a client's Enter (CR LF or CR NUL) is the key decoder's business, as it
//   is on every other connection of a caller.
//   A subnegotiation is at most subnegotiation_limit bytes (NAWS, TTYPE and CHARSET need a few
//   dozen): one that runs on longer, an IAC SB that never gets its IAC SE, ends there, and what
//   follows is data again, so that a stray IAC SB costs at most that many bytes of typing.
//   A window-size report (NAWS, RFC 1073: IAC SB 31 width height IAC SE, each a 16-bit number)
//   is kept for take_window.
// - sent: every data byte 255 is doubled.

#include "kit/kit.h"

#include <array>
#include <cstdint>
#include <string>

namespace telnet {
constexpr uint8_t iac = 255;
constexpr uint8_t dont = 254;
constexpr uint8_t do_option = 253;
constexpr uint8_t wont = 252;
constexpr uint8_t will = 251;
constexpr uint8_t sb = 250;
constexpr uint8_t se = 240;
constexpr uint8_t naws = 31;
} // namespace telnet

class TelnetFilter {
public:
    static constexpr int subnegotiation_limit = 512;

    void receive(const uint8_t* data, int size, std::string& out);
    static void send(const uint8_t* data, int size, std::string& out);

    // True, with its size, when the client reported its window since the last call (the latest
    // report counts). A report of 0 rows or columns says the client does not know: it is none.
    bool take_window(WindowSize& size);

private:
    enum class State { data, command, option, subnegotiation, subnegotiation_iac };
    void command_byte(uint8_t byte, std::string& out);
    void keep_subnegotiation_byte(uint8_t byte);
    void subnegotiation_ended();
    int kept_number(size_t at) const; // the 16-bit number at a place of the kept bytes

    State state_ = State::data;
    int subnegotiation_bytes_ = 0; // taken since IAC SB
    // The start of the subnegotiation, its doubled 255s undone: the option and what it says.
    std::array<uint8_t, 64> kept_{};
    size_t kept_length_ = 0;
    bool window_reported_ = false;
    WindowSize window_;
};
