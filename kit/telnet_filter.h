#pragma once
// Telnet on a socket the door inherited (RFC 854/855). The BBS negotiated the options before the
// door started; the kit only keeps the protocol out of the data:
// - received: IAC IAC is a data byte 255; IAC WILL/WONT/DO/DONT + option, IAC SB ... IAC SE and
//   IAC + any other command are removed, even when split over several reads; CR NUL, CR LF and a
//   lone CR are one Enter (13), and only the byte right after a CR is swallowed (a lone LF stays).
// - sent: every data byte 255 is doubled.

#include <cstdint>
#include <string>

class TelnetFilter {
public:
    void receive(const uint8_t* data, int size, std::string& out);
    static void send(const uint8_t* data, int size, std::string& out);

    // The window size a NAWS subnegotiation reported, 0 when none came.
    int window_columns() const { return columns_; }
    int window_rows() const { return rows_; }

private:
    enum class State { data, command, option, subnegotiation, subnegotiation_iac };
    void data_byte(uint8_t byte, std::string& out);
    void command_byte(uint8_t byte, std::string& out);
    void subnegotiation_iac_byte(uint8_t byte);
    void subnegotiation_byte(uint8_t byte);
    void end_subnegotiation();

    State state_ = State::data;
    bool after_cr_ = false;
    uint8_t subnegotiation_[8] = {};
    int subnegotiation_length_ = 0;
    int columns_ = 0;
    int rows_ = 0;
};
