/*
 * Strips the Telnet protocol from received bytes with a state machine whose state lives between
 * calls, so a sequence may be cut at any byte. receive passes data on at once, hands the byte
 * after IAC to command_byte and collects the content of a subnegotiation; when that ends, a usable
 * window size waits for take_window. send keeps no state.
 */
#include "kit/telnet_filter.h"

using namespace telnet;

void TelnetFilter::receive(const uint8_t* data, int size, std::string& out)
{
    for (int i = 0; i < size; ++i) {
        uint8_t byte = data[i];
        const bool in_subnegotiation =
            state_ == State::subnegotiation || state_ == State::subnegotiation_iac;
        // The count is compared before it grows: bytes 1 to 512 after IAC SB see 0 to 511 and are
        // taken, the 513th sees 512 and is handled as data in this same pass.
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
            else
                keep_subnegotiation_byte(byte);
            break;
        case State::subnegotiation_iac:
            // IAC SE ends it; a doubled 255 inside is a 255 of its content.
            if (byte == se) {
                state_ = State::data;
                subnegotiation_ended();
                break;
            }
            // IAC with any other byte is dropped here and the content goes on.
            state_ = State::subnegotiation;
            if (byte == iac)
                keep_subnegotiation_byte(byte);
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
        kept_length_ = 0;
    } else {
        state_ = State::data; // NOP, GA, AYT, ...: two bytes, gone
    }
}

void TelnetFilter::keep_subnegotiation_byte(uint8_t byte)
{
    // Content past the 64 bytes is dropped, while receive still follows the sequence to its end.
    if (kept_length_ < kept_.size())
        kept_[kept_length_++] = byte;
}

int TelnetFilter::kept_number(size_t at) const
{
    return kept_[at] << 8 | kept_[at + 1];
}

void TelnetFilter::subnegotiation_ended()
{
    // Option, width and height make exactly 5 bytes once doubled 255s are undone: 31 0 80 0 24
    // gives 80 columns from place 1 and 24 rows from place 3.
    if (kept_length_ == 5 && kept_[0] == naws) {
        const WindowSize size{kept_number(3), kept_number(1)};
        if (size.rows > 0 && size.columns > 0) {
            window_ = size;
            window_reported_ = true;
        }
    }
}

bool TelnetFilter::take_window(WindowSize& size)
{
    if (!window_reported_)
        return false;
    window_reported_ = false;
    size = window_;
    return true;
}

void TelnetFilter::send(const uint8_t* data, int size, std::string& out)
{
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<char>(data[i]));
        if (data[i] == iac)
            out.push_back(static_cast<char>(iac));
    }
}
