/*
 * Walks the text once from front to back and appends the translated bytes to out_. write_next
 * chooses by the byte at position_ and steps over it, except that Ctrl-A codes and include lines
 * move position_ themselves. Two flags carry over from line to line: code_met_ changes how a later
 * soft return is written, and included_ bars a second include. The tag is added at the very end,
 * untranslated.
 */
#include "door/save/message_writer.h"

#include "door/save/ctrl_a.h"
#include "door/save/ctrl_a_pair.h"

#include "common/cp437.h"

#include <climits>

namespace
{

constexpr char soft_carriage_return = static_cast<char>(141);
// An include name longer than any path the system takes is no include.
constexpr size_t include_name_limit = PATH_MAX - 1;

// Good for one write, which moves out_ away. The options and the reader are held by reference and
// must outlive the object.
class MessageWriter
{
  public:
    MessageWriter(std::string_view text, const MessageWriterOptions& options,
                  const IncludeReader& read_include)
        : text_(text), options_(options), read_include_(read_include)
    {
    }

    std::string write()
    {
        while (position_ < text_.size())
            write_next();
        // Comes on top of the text's own last line end: "Hi" and LF give "Hi", CR LF, CR LF, then
        // the tag.
        out_ += "\r\n";
        return std::move(out_);
    }

  private:
    void write_next()
    {
        const char byte = text_[position_];
        // Where char is signed, byte 255 would be -1 and miss its case without the cast.
        switch (static_cast<uint8_t>(byte)) {
        case '\r':
            out_ += byte;
            break; // a hard return's LF follows and is written as CR LF
        case '\n':
            write_soft_return();
            break;
        case 2:
            out_ += ' ';
            break;
        case 255:
            break;
        case 1:
            write_ctrl_a();
            return;
        case '%':
            // When this fails nothing has been written or moved, so the "%" goes out as a plain
            // byte and the name after it is translated like other text.
            if (try_include())
                return;
            out_ += byte;
            break;
        default:
            if (options_.utf8 && static_cast<uint8_t>(byte) >= 0x80)
                append_cp437_utf8(out_, static_cast<uint8_t>(byte));
            else
                out_ += byte;
            break;
        }
        ++position_;
    }

    void write_soft_return()
    {
        const bool hard_before = position_ > 0 && text_[position_ - 1] == '\r';
        // The CR of a hard return is already written, so only its LF is added. code_met_ is left
        // alone here: a code before a hard return still acts on the next soft return.
        if (hard_before || position_ + 1 == text_.size()) {
            out_ += hard_before ? "\n" : "\r\n";
            return;
        }
        // If a code stands in the first of three wrapped lines, that line ends in CR LF and clears
        // the flag; the second ends in space and 141 again.
        if (code_met_ || options_.soft_returns == SoftReturnForm::hard_return) {
            code_met_ = false;
            out_ += "\r\n";
            return;
        }
        out_ += ' ';
        out_ += soft_carriage_return;
    }

    void write_ctrl_a()
    {
        const bool pair = ctrl_a_pair_at(text_, position_);
        if (!options_.sbbsnode_set) {
            // Set even for a lone byte 1 or a code that has no ANSI text.
            code_met_ = true;
            if (pair && ctrl_a_to_ansi(static_cast<uint8_t>(text_[position_ + 1]),
                                       options_.attribute, options_.now, out_)) {
                position_ += 2;
                return;
            }
        }
        // A pair is copied in one step, so its second byte is never handled as text of its own.
        out_ += text_.substr(position_, pair ? 2 : 1);
        position_ += pair ? 2 : 1;
    }

    // "%name%": the name runs to the next "%", CR or LF; line break marks are display splits and
    // not part of it, fixed spaces are spaces.
    bool try_include()
    {
        if (!options_.local_mode || included_ || !read_include_)
            return false;
        std::string name;
        size_t scan = position_ + 1;
        for (; scan < text_.size(); ++scan) {
            const char byte = text_[scan];
            if (byte == '%' || byte == '\r' || byte == '\n')
                break;
            if (static_cast<uint8_t>(byte) != 255)
                name += byte == 2 ? ' ' : byte;
        }
        // "%%" has an empty name and "50% off" meets the line end first; both stay text.
        if (scan >= text_.size() || text_[scan] != '%' || name.empty() ||
            name.size() > include_name_limit)
            return false;
        std::string content;
        if (!read_include_(name, content))
            return false;
        // The file's bytes go in as they are, neither translated nor searched for further
        // includes.
        out_ += content;
        // Set only after a successful read, so an unreadable name leaves the chance to a later
        // one.
        included_ = true;
        // "See %NOTE.TXT% now", LF, "Bye" becomes "See ", the file's content and "Bye". Without a
        // further LF the rest of the text is dropped.
        const size_t line_end = text_.find('\n', scan);
        position_ = line_end == std::string_view::npos ? text_.size() : line_end + 1;
        return true;
    }

    std::string_view text_;
    const MessageWriterOptions& options_;
    const IncludeReader& read_include_;
    std::string out_;
    size_t position_ = 0;
    bool code_met_ = false; // a byte 1 was seen (no SBBSNODE) since the last soft return made CR LF
    bool included_ = false;
};

} // namespace

std::string message_file_bytes(std::string_view text, const MessageWriterOptions& options,
                               const IncludeReader& read_include, std::string_view tag)
{
    std::string out = MessageWriter(text, options, read_include).write();
    out += tag;
    return out;
}
