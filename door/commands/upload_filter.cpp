#include "door/commands/upload_filter.h"

#include "common/control_codes.h"

#include <string_view>

namespace {

constexpr uint8_t cancel = 24;
constexpr uint8_t substitute = 26;
constexpr uint8_t escape = 27;
constexpr uint8_t del = 127; // a control too: a reader's terminal may take it for a rub-out
// A CSI of colour or cursor codes is short; anything longer is no art of ours.
constexpr size_t longest_kept_csi = 64;
constexpr std::string_view kept_csi_finals = "mABCDEFGHfdsuJK";

bool is_kept_control(uint8_t byte)
{
    return byte == '\r' || byte == '\n' || byte == '\t' || byte == 1;
}

bool is_intermediate(uint8_t byte) { return byte >= 0x20 && byte <= 0x2F; }
bool is_parameter(uint8_t byte) { return byte >= 0x30 && byte <= 0x3F; }
bool is_final(uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

// Digits, ";" and ":" only: "<", "=", ">" and "?" mark private modes and reports.
bool plain_parameters(std::string_view parameters)
{
    return parameters.find_first_not_of("0123456789;:") == std::string_view::npos;
}

} // namespace

void UploadControlFilter::feed(uint8_t byte, std::string& out)
{
    switch (state_) {
    case State::text: return feed_text(byte, out);
    case State::escape: return feed_escape(byte, out);
    case State::escape_intermediate:
        if (is_intermediate(byte))
            return;
        state_ = State::text;
        if (byte >= 0x30 && byte <= 0x7E)
            return; // the sequence's final byte
        return feed_text(byte, out);
    case State::csi: return feed_csi(byte, out);
    case State::csi_dropped:
        if (is_parameter(byte) || is_intermediate(byte))
            return;
        state_ = State::text;
        if (is_final(byte))
            return;
        return feed_text(byte, out);
    case State::control_string:
        if (byte == escape)
            state_ = State::string_escape;
        else if ((byte == control_code::bell && osc_) || byte == cancel || byte == substitute)
            state_ = State::text;
        return;
    case State::string_escape:
        // ESC \ is the string terminator; ESC and anything else ends the string and starts a
        // new escape sequence, as a terminal reads it.
        if (byte == '\\') {
            state_ = State::text;
            return;
        }
        state_ = State::escape;
        return feed_escape(byte, out);
    }
}

void UploadControlFilter::feed_text(uint8_t byte, std::string& out)
{
    if (byte == escape) {
        state_ = State::escape;
        return;
    }
    if ((byte < 32 && !is_kept_control(byte)) || byte == del)
        return;
    out += static_cast<char>(byte);
}

void UploadControlFilter::feed_escape(uint8_t byte, std::string& out)
{
    state_ = State::text;
    switch (byte) {
    case '[':
        state_ = State::csi;
        held_.assign(1, '[');
        return;
    case ']':
    case 'P':
    case 'X':
    case '^':
    case '_':
        state_ = State::control_string;
        osc_ = byte == ']';
        return;
    case '7':
    case '8':
        out += static_cast<char>(escape);
        out += static_cast<char>(byte);
        return;
    case escape: state_ = State::escape; return; // the first one is dropped
    default: break;
    }
    if (is_intermediate(byte)) {
        state_ = State::escape_intermediate;
        return;
    }
    if (byte >= 0x30 && byte <= 0x7E)
        return; // a two-byte escape of another kind, dropped whole
    feed_text(byte, out); // a control or a character cuts the sequence short
}

void UploadControlFilter::feed_csi(uint8_t byte, std::string& out)
{
    if (is_parameter(byte) || is_intermediate(byte)) {
        held_ += static_cast<char>(byte);
        if (held_.size() > longest_kept_csi) {
            held_.clear();
            state_ = State::csi_dropped;
        }
        return;
    }
    state_ = State::text;
    if (!is_final(byte)) {
        held_.clear();
        return feed_text(byte, out); // a control or a character cuts the sequence short
    }
    const bool kept_final = kept_csi_finals.find(static_cast<char>(byte)) != std::string_view::npos;
    if (kept_final && plain_parameters(std::string_view(held_).substr(1))) {
        out += static_cast<char>(escape);
        out += held_;
        out += static_cast<char>(byte);
    }
    held_.clear();
}

std::string filter_upload_controls(std::string_view input)
{
    UploadControlFilter filter;
    std::string out;
    for (char byte : input)
        filter.feed(static_cast<uint8_t>(byte), out);
    filter.finish();
    return out;
}
