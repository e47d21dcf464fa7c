#include "spell/word_record.h"

#include "spell/code_table.h"

namespace {
std::size_t shared_length(std::string_view a, std::string_view b)
{
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}
} // namespace

std::string compress_word(std::string_view word, std::string& previous)
{
    std::size_t n = shared_length(word, previous);
    if (n > static_cast<std::size_t>(largest_prefix_count))
        n = largest_prefix_count;
    std::string record;
    if (n >= 2) {
        record.push_back(prefix_mark);
        record.push_back(static_cast<char>('A' + n));
        record.append(word.substr(n));
    } else {
        record.assign(word);
    }
    previous.assign(word);
    return record;
}

std::string expand_word(std::string_view record, std::string& previous)
{
    std::string word;
    if (!record.empty() && record[0] == prefix_mark) {
        if (record.size() >= 2) {
            int n = record[1] - 'A';
            if (n < 0)
                n = 0;
            if (static_cast<std::size_t>(n) > previous.size())
                n = static_cast<int>(previous.size());
            word.assign(previous, 0, static_cast<std::size_t>(n));
            word.append(record.substr(2));
        }
    } else {
        word.assign(record);
    }
    if (word.size() > static_cast<std::size_t>(max_word_length))
        word.resize(max_word_length);
    previous = word;
    return word;
}

RecordRead read_word(CodeReader& codes, std::string& record)
{
    record.clear();
    for (;;) {
        const int code = codes.read_code();
        if (code < 0)
            return RecordRead::end_of_file;
        if (code == end_of_record_code)
            return RecordRead::whole;
        if (record.size() < static_cast<std::size_t>(max_record_length))
            record.push_back(char_of_code(code));
    }
}

int write_word(CodeWriter& codes, std::string_view record)
{
    if (record.empty())
        return 0;
    for (char c : record)
        codes.write_code(code_of_char(c));
    codes.write_code(end_of_record_code);
    return static_cast<int>(record.size()) + 1;
}
