#include "kit/telnet_filter.h"

namespace {

constexpr uint8_t iac = 255;
constexpr uint8_t sb = 250;
constexpr uint8_t se = 240;
constexpr uint8_t will = 251;

} // namespace

void TelnetFilter::receive(const uint8_t* data, int size, std::string& out)
{
    for (int i = 0; i < size; ++i) {
        uint8_t byte = data[i];
        const bool in_subnegotiation =
            state_ == State::subnegotiation || state_ == State::subnegotiation_iac;
        if (in_subnegotiation && subnegotiation_bytes_++ == subnegotiation_limit)
            state_ = State::data; // it never ended: from here on the bytes are typing again
        switch (state_) {
        case State::data:
            if (byte == iac)
                state_ = State::command;
            else
                out.push_back(static_cast<char>(byte));
            break;
        case State::command: command_byte(byte, out); break;
        case State::option: state_ = State::data; break;
        case State::subnegotiation:
            if (byte == iac)
                state_ = State::subnegotiation_iac;
            break;
        case State::subnegotiation_iac:
            // IAC SE ends it; a doubled 255 inside (or any other pair) leaves it going on.
            state_ = byte == se ? State::data : State::subnegotiation;
            break;
        }
    }
}

void TelnetFilter::command_byte(uint8_t byte, std::string& out)
{
    if (byte == iac) {
        state_ = State::data;
        out.push_back(static_cast<char>(iac));
    } else if (byte >= will) { // WILL, WONT, DO, DONT: one option byte follows
        state_ = State::option;
    } else if (byte == sb) {
        state_ = State::subnegotiation;
        subnegotiation_bytes_ = 0;
    } else {
        state_ = State::data; // NOP, GA, AYT, ...: two bytes, gone
    }
}

void TelnetFilter::send(const uint8_t* data, int size, std::string& out)
{
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<char>(data[i]));
        if (data[i] == iac)
            out.push_back(static_cast<char>(iac));
    }
}
