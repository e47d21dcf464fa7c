/*
 * Strips Telnet framing from received bytes with a state machine and doubles 255 on the way out.
 * receive passes each byte to the step for state_, which lives on between calls, so a command cut
 * off by one read is finished by the next. A subnegotiation is gathered in a small buffer and
 * judged only when it closes.
 */
#include "kit/telnet_filter.h"

namespace {

constexpr uint8_t iac = 255;
constexpr uint8_t sb = 250;
constexpr uint8_t se = 240;
constexpr uint8_t will = 251;
constexpr uint8_t naws = 31;

} // namespace

void TelnetFilter::receive(const uint8_t* data, int size, std::string& out)
{
    for (int i = 0; i < size; ++i) {
        uint8_t byte = data[i];
        switch (state_) {
        case State::data:
            if (byte == iac)
                state_ = State::command;
            else
                data_byte(byte, out);
            break;
        case State::command: command_byte(byte, out); break;
        case State::option: state_ = State::data; break;
        case State::subnegotiation:
            if (byte == iac)
                state_ = State::subnegotiation_iac;
            else
                subnegotiation_byte(byte);
            break;
        case State::subnegotiation_iac: subnegotiation_iac_byte(byte); break;
        }
    }
}

void TelnetFilter::command_byte(uint8_t byte, std::string& out)
{
    // Must be tested first: 255 would also pass the comparison with will below and be taken for an
    // option command.
    if (byte == iac) {
        state_ = State::data;
        data_byte(iac, out);
    } else if (byte >= will) { // WILL, WONT, DO, DONT: one option byte follows
        state_ = State::option;
    } else if (byte == sb) {
        state_ = State::subnegotiation;
        subnegotiation_length_ = 0;
    } else {
        state_ = State::data; // NOP, GA, AYT, ...: two bytes, gone
    }
}

void TelnetFilter::subnegotiation_iac_byte(uint8_t byte)
{
    if (byte == se) {
        end_subnegotiation();
        state_ = State::data;
        return;
    }
    if (byte == iac)
        subnegotiation_byte(iac); // a doubled 255 inside
    state_ = State::subnegotiation;
}

void TelnetFilter::send(const uint8_t* data, int size, std::string& out)
{
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<char>(data[i]));
        if (data[i] == iac)
            out.push_back(static_cast<char>(iac));
    }
}

void TelnetFilter::data_byte(uint8_t byte, std::string& out)
{
    // The swallowed byte clears the flag too, so 13 10 10 comes out as 13 10.
    bool was_cr = after_cr_;
    after_cr_ = byte == 13;
    if (was_cr && (byte == 0 || byte == 10))
        return;
    out.push_back(static_cast<char>(byte));
}

void TelnetFilter::subnegotiation_byte(uint8_t byte)
{
    if (subnegotiation_length_ < static_cast<int>(sizeof subnegotiation_))
        subnegotiation_[subnegotiation_length_] = byte;
    // The length stops at 9, one more than the buffer holds; bytes past the eighth are dropped.
    if (subnegotiation_length_ <= static_cast<int>(sizeof subnegotiation_))
        ++subnegotiation_length_; // counts on only far enough to tell "too long"
}

void TelnetFilter::end_subnegotiation()
{
    // Sizes are two bytes each, high byte first: 31 0 80 0 25 gives 80 columns and 25 rows. Any
    // other length or option leaves the last known size alone.
    if (subnegotiation_length_ == 5 && subnegotiation_[0] == naws) {
        columns_ = subnegotiation_[1] * 256 + subnegotiation_[2];
        rows_ = subnegotiation_[3] * 256 + subnegotiation_[4];
    }
}
