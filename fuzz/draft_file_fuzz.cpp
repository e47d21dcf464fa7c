// Draft files from any bytes: a file is either refused or read whole, and what is read goes into
// the text store with every invariant kept. The input also serves as a draft's text and header:
// written and read back it is the same draft, and any one byte of the file changed makes it
// damaged.
#include "door/save/draft_file.h"
#include "door/testing/text_invariants.h"

#include <cstdlib>
#include <string_view>

namespace
{

void check_read(std::string_view bytes)
{
    Draft draft;
    if (read_draft_bytes(bytes, 7, draft) != DraftCheck::sound)
        return;
    if (draft.text.size() > bytes.size() || draft.header.subject.size() > 255)
        std::abort();
    TextStore text;
    EditCursor cursor;
    if (!allocate_text(text, cursor, 500))
        std::abort();
    set_text(text, cursor, draft.text);
    if (!check_invariants(text, cursor).empty())
        std::abort();
}

// The input as a draft: its first bytes the subject, the rest the text.
Draft draft_of(std::string_view input)
{
    Draft draft;
    draft.user_number = 7;
    draft.written = static_cast<std::time_t>(input.size()) * 977;
    const size_t subject = input.empty() ? 0 : static_cast<uint8_t>(input[0]) % 100;
    draft.header.subject = std::string(input.substr(0, std::min(subject, input.size())));
    draft.text = std::string(input.substr(std::min(subject, input.size())));
    draft.cursor.line = static_cast<int16_t>(input.size() % 500);
    return draft;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    check_read(input);

    const Draft written = draft_of(input);
    std::string bytes = draft_file_bytes(written);
    Draft read;
    if (read_draft_bytes(bytes, 7, read) != DraftCheck::sound || read.text != written.text ||
        read.header.subject != written.header.subject || read.written != written.written ||
        read.cursor.line != written.cursor.line)
        std::abort();
    const size_t at = (size * 31 + 7) % bytes.size();
    bytes[at] = static_cast<char>(bytes[at] ^ (1 + size % 255));
    if (read_draft_bytes(bytes, 7, read) != DraftCheck::damaged)
        std::abort();
    return 0;
}
