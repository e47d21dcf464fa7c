#pragma once
// Telnet on a socket the door inherited (RFC 854/855). The BBS negotiated the options before the
// door started; the kit only keeps the protocol out of the data:
// - received: IAC IAC is a data byte 255; IAC WILL/WONT/DO/DONT + option, IAC SB ... IAC SE and
//   IAC + any other command are removed, even when split over several reads. Every other byte
//   is data as it came: a client's Enter (CR LF or CR NUL) is the key decoder's business, as it
//   is on every other connection of a caller.
//   A subnegotiation is at most subnegotiation_limit bytes (NAWS, TTYPE and CHARSET need a few
//   dozen): one that runs on longer, an IAC SB that never gets its IAC SE, ends there, and what
//   follows is data again, so that a stray IAC SB costs at most that many bytes of typing.
// - sent: every data byte 255 is doubled.

#include <cstdint>
#include <string>

class TelnetFilter {
public:
    static constexpr int subnegotiation_limit = 512;

    void receive(const uint8_t* data, int size, std::string& out);
    static void send(const uint8_t* data, int size, std::string& out);

private:
    enum class State { data, command, option, subnegotiation, subnegotiation_iac };
    void command_byte(uint8_t byte, std::string& out);

    State state_ = State::data;
    int subnegotiation_bytes_ = 0; // taken since IAC SB
};
