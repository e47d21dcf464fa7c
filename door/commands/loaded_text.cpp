/*
 * Prepares bulk text for the editor and inserts it within the store's limits. Arriving bytes go
 * through TransferFilter first, either from a file or from memory; a message file can then have
 * its soft returns restored. insert_transfer_text takes the cleaned bytes, lets
 * splice_transfer_text find how many of them fit, and writes the joined text back to the store.
 * The count it returns can be given to lines_left_out to tell how many lines were dropped. The
 * later steps rely on the filter's promise that every CR is followed by LF.
 */
#include "door/commands/loaded_text.h"
#include "door/screen/layout.h"

#include <algorithm>

void TransferFilter::feed(uint8_t byte, std::string& out)
{
    // A waiting CR is settled by the byte after it: the pair is written either way, and an LF is
    // then used up as its second half. So CR, b becomes CR LF b, and CR CR LF becomes CR LF CR LF,
    // the second CR waiting in its turn.
    if (pending_cr_) {
        pending_cr_ = false;
        out += static_cast<char>(carriage_return);
        out += static_cast<char>(soft_return);
        if (byte == soft_return)
            return; // the CR LF the input meant
    }
    if (byte == 0)
        return;
    if (byte == carriage_return) {
        pending_cr_ = true;
        return;
    }
    out += static_cast<char>(byte);
}

void TransferFilter::feed(std::string_view bytes, std::string& out)
{
    for (char byte : bytes)
        feed(static_cast<uint8_t>(byte), out);
}

void TransferFilter::finish(std::string& out)
{
    if (!pending_cr_)
        return;
    // Clearing the flag lets the filter be used for another input and makes a second finish add
    // nothing.
    pending_cr_ = false;
    out += static_cast<char>(carriage_return);
    out += static_cast<char>(soft_return);
}

std::string clean_transfer_bytes(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    TransferFilter filter;
    filter.feed(bytes, out);
    filter.finish(out);
    return out;
}

TransferFile read_transfer_file(FileHandle& file, const std::function<void()>& between_blocks)
{
    TransferFile out;
    TransferFilter filter;
    char block[1024];
    long total = 0;
    for (;;) {
        if (total >= transfer_read_limit) {
            out.whole = false;
            break;
        }
        const long count = file.read(block, static_cast<long>(sizeof block));
        if (count <= 0) {
            // A count of zero is the end of the file and a negative one is a read error. After an
            // error the bytes read so far are still returned, with whole set to false.
            out.whole = count == 0;
            break;
        }
        // The limit counts bytes read from the file, not the bytes that the filter lets through.
        total += count;
        filter.feed(std::string_view(block, static_cast<size_t>(count)), out.bytes);
        if (between_blocks)
            between_blocks();
    }
    filter.finish(out.bytes);
    return out;
}

std::string soft_returns_read_back(std::string_view cleaned)
{
    constexpr char soft_carriage_return = static_cast<char>(141);
    std::string out;
    out.reserve(cleaned.size());
    for (size_t index = 0; index < cleaned.size(); ++index) {
        if (cleaned[index] != soft_carriage_return) {
            out += cleaned[index];
            continue;
        }
        // One space at most is taken away. For example, word, space, 141, LF, next becomes word,
        // LF, next, while end, space, 141, CR LF becomes end, CR LF.
        if (!out.empty() && out.back() == ' ')
            out.pop_back();
        const char next = index + 1 < cleaned.size() ? cleaned[index + 1] : '\0';
        if (next == static_cast<char>(carriage_return))
            continue; // the line ends hard anyway
        out += static_cast<char>(soft_return);
        if (next == static_cast<char>(soft_return))
            ++index;
    }
    return out;
}

std::string mark_long_lines(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / max_line_columns + 1);
    int run = 0;
    for (char byte : text) {
        const auto code = static_cast<uint8_t>(byte);
        if (code == soft_return || code == line_break_mark) {
            run = 0;
        } else if (code != carriage_return) {
            // The mark is written only when a further visible byte arrives, so a line of exactly
            // 78 gets none and one of 160 gets two, after bytes 78 and 156. A mark already in the
            // text restarts the count, so marking a marked text again changes nothing.
            if (run == max_line_columns) {
                out += static_cast<char>(line_break_mark);
                run = 0;
            }
            ++run;
        }
        out += byte;
    }
    return out;
}

int count_text_lines(std::string_view text)
{
    int lines = 0;
    for (char byte : text) {
        // The cast matters where char is signed: the mark 255 would otherwise compare as -1 and
        // never match.
        const auto code = static_cast<uint8_t>(byte);
        lines += code == soft_return || code == line_break_mark;
    }
    const auto last = text.empty() ? uint8_t{0} : static_cast<uint8_t>(text.back());
    if (!text.empty() && last != soft_return && last != line_break_mark)
        ++lines; // a last line without its end still shows
    return lines;
}

int lines_left_out(std::string_view inserted, size_t kept)
{
    if (kept >= inserted.size())
        return 0;
    // Both counts include the marks. For one CR LF two CR LF three with 5 bytes kept, that is 3 -
    // 1 = 2 lines left out.
    return count_text_lines(mark_long_lines(inserted)) -
           count_text_lines(mark_long_lines(inserted.substr(0, kept)));
}

namespace {

struct SpliceParts {
    std::string_view before;
    std::string_view inserted;
    std::string_view after;
};

// A cut of inserted never falls between the CR and the LF of a hard return.
size_t whole_cut(std::string_view inserted, size_t count)
{
    // In cleaned bytes a CR at the end of the cut means that its LF lies just outside, so the cut
    // moves back before the CR. The test for zero keeps the index from running below the start.
    if (count > 0 && static_cast<uint8_t>(inserted[count - 1]) == carriage_return)
        return count - 1;
    return count;
}

std::string spliced_with(const SpliceParts& parts, size_t count)
{
    std::string joined;
    joined.reserve(parts.before.size() + count + parts.after.size());
    joined.append(parts.before).append(parts.inserted.substr(0, count)).append(parts.after);
    // Marking has to follow the joining, because a line can run across the seams: 70 characters
    // before the cursor and 20 inserted ones need the mark after the eighth inserted byte.
    return mark_long_lines(joined);
}

bool fits(const std::string& text, TextLimits limits)
{
    return text.size() <= limits.max_length && count_text_lines(text) <= limits.max_lines;
}

} // namespace

SplicedText splice_transfer_text(std::string_view before, std::string_view inserted,
                                 std::string_view after, TextLimits limits)
{
    const SpliceParts parts{before, inserted, after};
    std::string best = spliced_with(parts, 0);
    if (!fits(best, limits)) {
        std::string unchanged;
        unchanged.append(before).append(after);
        return {unchanged, 0};
    }
    // More inserted bytes never make the text shorter or give it fewer lines, so the longest
    // start that fits is found by halving.
    size_t low = 0; // fits
    size_t high = inserted.size() + 1; // the first count known not to fit
    // low is a count that fits and high one that does not, or one past the end, until they are
    // neighbours. With 10 bytes of which 6 fit, the counts tried are 5, 8, 6 and 7. best holds the
    // text for low throughout.
    while (high - low > 1) {
        const size_t middle = low + (high - low) / 2;
        const size_t cut = whole_cut(inserted, middle);
        std::string candidate = spliced_with(parts, cut);
        if (fits(candidate, limits)) {
            low = middle;
            best = std::move(candidate);
        } else {
            high = middle;
        }
    }
    return {best, whole_cut(inserted, low)};
}

size_t insert_transfer_text(TextStore& text, EditCursor& cursor, std::string_view cleaned,
                            int screen_rows)
{
    if (!text.allocated() || cleaned.empty())
        return 0;
    // A copy of the text, so that the views cut from it stay valid while the store is rewritten.
    const std::string all = text_bytes(text);
    const int column = std::clamp<int>(cursor.column, 1, visible_length(text, cursor.line) + 1);
    // Columns count from 1: on a line starting at offset 100, column 5 inserts at offset 104.
    const size_t position = line_start(text, cursor.line) + static_cast<uint32_t>(column - 1);
    const std::string_view whole(all);
    // One byte of the capacity is kept for the terminating NUL.
    const TextLimits limits{text.capacity() - 1, std::min<int>(text.max_lines(), max_text_lines)};
    const SplicedText spliced =
        splice_transfer_text(whole.substr(0, position), cleaned, whole.substr(position), limits);

    // set_text is given the cursor too, so the old position is saved and put back afterwards. The
    // line is then limited first, because the top line and the column are limited by it, and the
    // bottom line comes last because it depends on the top line.
    const EditCursor before = cursor;
    set_text(text, cursor, spliced.text);
    cursor = before;
    cursor.line = static_cast<int16_t>(std::clamp<int>(cursor.line, 0, text.line_count() - 1));
    cursor.top_line = static_cast<int16_t>(std::clamp<int>(cursor.top_line, 0, cursor.line));
    cursor.column = static_cast<int16_t>(
        std::clamp(cursor.column, int16_t{1}, static_cast<int16_t>(visible_length(text, cursor.line) + 1)));
    cursor.bottom_line = bottom_line_for(text, cursor.top_line, screen_rows);
    return spliced.kept;
}
