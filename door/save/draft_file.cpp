/*
 * Packs a draft into one byte string and unpacks such a string again, both in memory: a fixed
 * head, then the four header texts and the message text with no separators. Only the lengths in
 * the head tell where each text ends, so writer and reader must use the same offsets and the same
 * order of texts. The checksum is written last and checked before a field is copied into a Draft,
 * and the caller's draft is assigned only after all the checks have passed.
 */
#include "door/save/draft_file.h"

#include <array>

namespace
{

constexpr std::string_view magic = "SCRVDRFT";
constexpr uint16_t version = 1;
constexpr uint16_t private_flag = 0x0001;
constexpr size_t checksum_offset = 40;
constexpr size_t header_text_limit = 255;

// Entry n is what byte n leaves after eight shift steps, worked out at compile time, so that
// crc32_of needs one lookup per byte.
constexpr std::array<uint32_t, 256> crc_table()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t index = 0; index < 256; ++index) {
        uint32_t value = index;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? 0xEDB88320u ^ (value >> 1) : value >> 1;
        table[index] = value;
    }
    return table;
}

constexpr std::array<uint32_t, 256> crc_values = crc_table();

// Low byte first: 300 in two bytes is 44, 1. The string must already reach offset + size; nothing
// is grown or checked here.
void put(std::string& out, size_t offset, uint64_t value, int size)
{
    for (int index = 0; index < size; ++index)
        out[offset + static_cast<size_t>(index)] = static_cast<char>((value >> (8 * index)) & 0xFF);
}

uint64_t get(std::string_view bytes, size_t offset, int size)
{
    uint64_t value = 0;
    // Starts at the highest byte. The cast to uint8_t keeps a byte above 127 from being
    // sign-extended over the bytes gathered so far.
    for (int index = size - 1; index >= 0; --index)
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + static_cast<size_t>(index)]);
    return value;
}

// The length is stored in one byte, where 256 would become 0, so the cut keeps length and bytes in
// step. The view points into text, which must outlive it.
std::string_view header_text(const std::string& text)
{
    return std::string_view(text).substr(0, header_text_limit);
}

// The checksum of a whole file: every byte but those of the checksum itself.
uint32_t file_checksum(std::string_view bytes)
{
    const uint32_t head = crc32_of(bytes.substr(0, checksum_offset));
    return crc32_of(bytes.substr(checksum_offset + 4), head);
}

} // namespace

uint32_t crc32_of(std::string_view bytes, uint32_t crc)
{
    // Undoes the final inversion of an earlier call, so a result passed back in continues over the
    // next bytes. file_checksum steps over bytes 40 to 43 this way.
    crc = ~crc;
    for (char byte : bytes)
        crc = crc_values[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::string draft_file_bytes(const Draft& draft)
{
    const MessageHeader& header = draft.header;
    const std::string_view texts[] = {header_text(header.from), header_text(header.to),
                                      header_text(header.subject), header_text(header.area)};
    std::string out(draft_head_size, '\0');
    out.replace(0, magic.size(), magic);
    put(out, 8, version, 2);
    put(out, 10, header.private_message ? private_flag : 0, 2);
    put(out, 12, static_cast<uint32_t>(draft.user_number), 4);
    put(out, 16, static_cast<uint64_t>(static_cast<int64_t>(draft.written)), 8);
    put(out, 24, static_cast<uint16_t>(draft.cursor.line), 2);
    put(out, 26, static_cast<uint16_t>(draft.cursor.column), 2);
    put(out, 28, static_cast<uint16_t>(draft.cursor.top_line), 2);
    for (size_t index = 0; index < 4; ++index) {
        put(out, 30 + index, texts[index].size(), 1);
        out.append(texts[index]);
    }
    put(out, 36, draft.text.size(), 4);
    out.append(draft.text);
    put(out, checksum_offset, file_checksum(out), 4);
    return out;
}

DraftCheck read_draft_bytes(std::string_view bytes, int user_number, Draft& draft)
{
    // The size test must come first: get reads the head without a bounds check.
    if (bytes.size() < draft_head_size || bytes.size() > draft_size_limit ||
        bytes.substr(0, magic.size()) != magic || get(bytes, 8, 2) != version)
        return DraftCheck::damaged;
    // Lengths 2, 3, 2 and 0 with a text of 5 bytes expect 44 + 5 + 7 = 56 bytes. Once the sum
    // matches, the cuts below stay inside the file and what remains after the header texts is the
    // whole text.
    size_t expected = draft_head_size + get(bytes, 36, 4);
    for (size_t index = 0; index < 4; ++index)
        expected += get(bytes, 30 + index, 1);
    if (expected != bytes.size() || get(bytes, checksum_offset, 4) != file_checksum(bytes))
        return DraftCheck::damaged;
    // Asked after the checksum, so a damaged user number is reported as damage and not as another
    // user's draft.
    if (get(bytes, 12, 4) != static_cast<uint32_t>(user_number))
        return DraftCheck::other_user;

    Draft read;
    read.user_number = user_number;
    read.written = static_cast<std::time_t>(static_cast<int64_t>(get(bytes, 16, 8)));
    read.header.private_message = (get(bytes, 10, 2) & private_flag) != 0;
    // Through int16_t a negative value survives: -1 is stored as 65535 and comes back as -1.
    read.cursor.line = static_cast<int16_t>(get(bytes, 24, 2));
    read.cursor.column = static_cast<int16_t>(get(bytes, 26, 2));
    read.cursor.top_line = static_cast<int16_t>(get(bytes, 28, 2));
    std::string* texts[] = {&read.header.from, &read.header.to, &read.header.subject,
                            &read.header.area};
    size_t at = draft_head_size;
    for (size_t index = 0; index < 4; ++index) {
        const size_t length = get(bytes, 30 + index, 1);
        *texts[index] = std::string(bytes.substr(at, length));
        at += length;
    }
    read.text = std::string(bytes.substr(at));
    draft = std::move(read);
    return DraftCheck::sound;
}
