#include "door/spellcheck/word_walker.h"

#include "door/text/text_store.h"
#include "spell/word.h"

#include <algorithm>

namespace {
constexpr uint32_t quote_mark_window = 5;

bool ends_display_line(uint8_t byte) { return byte == soft_return || byte == line_break_mark; }

bool ends_line_text(uint8_t byte)
{
    return byte == carriage_return || byte == soft_return || byte == line_break_mark || byte == 0;
}

uint32_t line_begin(std::string_view text, uint32_t position)
{
    uint32_t begin = std::min<uint32_t>(position, static_cast<uint32_t>(text.size()));
    while (begin > 0 && !ends_display_line(static_cast<uint8_t>(text[begin - 1])))
        --begin;
    return begin;
}

// Just past the next LF, or the end of the text.
uint32_t after_next_lf(std::string_view text, uint32_t position)
{
    const size_t lf = text.find(static_cast<char>(soft_return), position);
    return lf == std::string_view::npos ? static_cast<uint32_t>(text.size()) : static_cast<uint32_t>(lf + 1);
}

uint32_t word_length_at(std::string_view text, uint32_t position)
{
    uint32_t length = 0;
    while (length < max_word_length && position + length < text.size() &&
           is_word_character(text[position + length]))
        ++length;
    return length;
}

// A letter CP437 has beyond ASCII: the accented Latin letters (Ç to Ü, á to Ñ) and ß.
bool is_letter_beyond_ascii(uint8_t byte)
{
    return (byte >= 0x80 && byte <= 0x9A) || (byte >= 0xA0 && byte <= 0xA5) || byte == 0xE1;
}

// Just past a word that holds a letter beyond ASCII, from any of its characters. The dictionary
// holds ASCII words only, so such a word is passed over whole: looked up in pieces, "café" would
// be flagged as "caf".
uint32_t past_accented_word(std::string_view text, uint32_t position)
{
    while (position < text.size() && (is_word_character(text[position]) ||
                                       is_letter_beyond_ascii(static_cast<uint8_t>(text[position]))))
        ++position;
    return position;
}

// The 30 letters of a longer run: the next character is still a letter.
bool cut_from_longer_run(std::string_view text, uint32_t position, uint32_t length)
{
    const uint32_t next = position + length;
    return length == max_word_length && next < text.size() && is_ascii_letter(text[next]);
}

// Whether the line that begins at begin is a quote line.
bool quote_line_from(std::string_view text, uint32_t begin)
{
    for (uint32_t i = begin; i < text.size() && i - begin < quote_mark_window; ++i) {
        const auto byte = static_cast<uint8_t>(text[i]);
        if (ends_line_text(byte))
            return false;
        if (byte == '>')
            return true;
    }
    return false;
}
} // namespace

std::string word_at(std::string_view text, uint32_t position)
{
    if (position >= text.size())
        return {};
    return std::string(text.substr(position, word_length_at(text, position)));
}

// The walk keeps the start of the line it is on (just after the last line end it passed) and
// whether that line is a quote line, so that each line is looked at once.
std::optional<uint32_t> find_next_misspelled(std::string_view text, uint32_t position,
                                             const WordPasses& passes)
{
    uint32_t at = position;
    uint32_t line = line_begin(text, at);
    uint32_t quote_checked = line;
    bool quote = quote_line_from(text, line);
    while (at < text.size()) {
        const auto byte = static_cast<uint8_t>(text[at]);
        if (is_letter_beyond_ascii(byte)) {
            at = past_accented_word(text, at);
            continue;
        }
        if (!is_ascii_letter(static_cast<char>(byte))) {
            // A Ctrl-A code is passed with the byte after it.
            const uint32_t next = std::min<uint32_t>(at + (byte == ctrl_a ? 2 : 1), static_cast<uint32_t>(text.size()));
            for (; at < next; ++at)
                if (ends_display_line(static_cast<uint8_t>(text[at])))
                    line = at + 1;
            continue;
        }
        if (line != quote_checked) {
            quote_checked = line;
            quote = quote_line_from(text, line);
        }
        if (quote) {
            at = after_next_lf(text, at);
            line = at;
            continue;
        }
        const uint32_t length = word_length_at(text, at);
        const uint32_t next = at + length;
        if (next < text.size() && is_letter_beyond_ascii(static_cast<uint8_t>(text[next]))) {
            at = past_accented_word(text, at);
            continue;
        }
        if (!cut_from_longer_run(text, at, length) && !passes(text.substr(at, length)))
            return at;
        at += length;
    }
    return std::nullopt;
}

void for_each_word_to_look_up(std::string_view text, const std::function<void(std::string_view normal)>& visit)
{
    const WordPasses collect = [&visit](std::string_view word) {
        char normal[max_word_length];
        const int length = normal_form(word, normal);
        if (length >= 3)
            visit(std::string_view(normal, static_cast<std::size_t>(length)));
        return true;
    };
    find_next_misspelled(text, 0, collect);
}
