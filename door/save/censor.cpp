#include "door/save/censor.h"

#include "door/save/ctrl_a_pair.h"

#include <cstdint>

namespace
{

bool is_letter(char character)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

char lower(char character)
{
    return (character >= 'A' && character <= 'Z') ? static_cast<char>(character - 'A' + 'a')
                                                  : character;
}

// The text character at a position as matching reads it: a soft return counts as a space.
char matched_character(std::string_view text, size_t position)
{
    return text[position] == '\n' ? ' ' : text[position];
}

// The first position at or after this one that is not the start of a Ctrl-A code.
size_t skip_codes(std::string_view text, size_t position)
{
    while (ctrl_a_pair_at(text, position))
        position += 2;
    return position;
}

// Whether the word stands at the position; end receives the position after its last character.
bool word_at(std::string_view text, size_t position, std::string_view word, size_t& end)
{
    for (char wanted : word) {
        position = skip_codes(text, position);
        if (position >= text.size() || lower(matched_character(text, position)) != lower(wanted))
            return false;
        ++position;
    }
    end = position;
    const size_t after = skip_codes(text, position);
    return after >= text.size() || !is_letter(text[after]);
}

void mask(std::string& text, size_t position, size_t end)
{
    while (position < end) {
        if (ctrl_a_pair_at(text, position)) {
            position += 2;
            continue;
        }
        if (text[position] != '\n')
            text[position] = '*';
        ++position;
    }
}

// The candidate after the word at this position: one past the first byte that is neither a
// letter nor part of a Ctrl-A code; npos at the end of the text.
size_t next_word_start(std::string_view text, size_t position)
{
    while (position < text.size()) {
        if (ctrl_a_pair_at(text, position))
            position += 2;
        else if (is_letter(text[position]))
            ++position;
        else
            return position + 1;
    }
    return std::string_view::npos;
}

void censor_word(std::string& text, std::string_view word)
{
    size_t position = 0;
    while (position < text.size()) {
        size_t end = 0;
        if (word_at(text, position, word, end)) {
            mask(text, position, end);
            position = end;
        }
        position = next_word_start(text, position);
    }
}

} // namespace

CensorList parse_censor_list(std::string_view file_text)
{
    CensorList list;
    file_text = file_text.substr(0, CensorList::max_file_bytes);
    int lines = 0;
    while (!file_text.empty() && lines < CensorList::max_words) {
        const size_t end = file_text.find('\n');
        std::string_view line = file_text.substr(0, end);
        file_text = end == std::string_view::npos ? std::string_view() : file_text.substr(end + 1);
        ++lines;
        // The list is one NUL-terminated block: a NUL ends the word it stands in.
        line = line.substr(0, line.find('\0'));
        if (!line.empty())
            list.words.emplace_back(line);
    }
    return list;
}

CensorList load_censor_list(const std::string& external_dir, const Sleeper& sleep)
{
    std::string content;
    if (!read_file(external_dir + "CENSOR.DAT", FileAccess::read_text, sleep, content,
                   CensorList::max_file_bytes))
        return {};
    return parse_censor_list(content);
}

void censor_text(std::string& text, const CensorList& list)
{
    for (const std::string& word : list.words)
        censor_word(text, word);
}
