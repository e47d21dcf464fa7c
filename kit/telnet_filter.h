#pragma once
// Telnet on a socket the door inherited (RFC 854/855). The BBS negotiated the options before the
// door started; the kit only keeps the protocol out of the data:
// - received: IAC IAC is a data byte 255; IAC WILL/WONT/DO/DONT + option, IAC SB ... IAC SE and
//   IAC + any other command are removed, even when split over several reads. Every other byte
//   is data as it came: a client's Enter (CR LF or CR NUL) is the key decoder's business, as it
//   is on every other connection of a caller.
// - sent: every data byte 255 is doubled.

#include <cstdint>
#include <string>

class TelnetFilter {
public:
    void receive(const uint8_t* data, int size, std::string& out);
    static void send(const uint8_t* data, int size, std::string& out);

private:
    enum class State { data, command, option, subnegotiation, subnegotiation_iac };
    void command_byte(uint8_t byte, std::string& out);

    State state_ = State::data;
};
