// The ASCII upload on a scripted remote caller: the bytes until Ctrl-Z go in at the cursor, the
// prompt line counts the kilobytes, and a full text ends the upload early.
#include "door/commands/upload.h"
#include "door/testing/text_invariants.h"

#include "door/testing/door_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Lines of text adding up to exactly size bytes, each ended by CR LF.
std::string upload_text(size_t size)
{
    std::string text;
    for (int line = 0; text.size() < size; ++line) {
        std::string next = "Uploaded line " + std::to_string(line) + " of prepared text.\r\n";
        if (text.size() + next.size() > size)
            next = std::string(size - text.size() - 2, 'e') + "\r\n";
        text += next;
    }
    return text;
}

// Where each counter value first appears in what the caller was sent; npos when it never did.
size_t sent_at(const DoorFixture& fixture, const std::string& text)
{
    return fixture.scripted.sent().find(text);
}

class Upload : public testing::Test {
protected:
    DoorFixture fixture{DoorFixtureOptions{.local = false}};
};

TEST(UploadCounterText, CountsInKilobytes)
{
    EXPECT_EQ(upload_counter_text(0), "0k");
    EXPECT_EQ(upload_counter_text(39), "39k");
}

struct UploadCase {
    size_t size;
    std::vector<std::string> counters; // shown in this order
    std::string last_counter;
};

TEST(UploadBlocks, InsertsUntilCtrlZAndCountsKilobytes)
{
    const UploadCase cases[] = {
        {2500, {"0k", "1k", "2k"}, "2k"},
        {1024, {"0k", "1k"}, "1k"},
        {1023, {"0k"}, "0k"},
    };
    for (const UploadCase& c : cases) {
        SCOPED_TRACE(c.size);
        DoorFixture run{DoorFixtureOptions{.local = false}};
        const std::string text = upload_text(c.size);
        // At line speed: what arrives at once is counted once it has all been taken.
        for (size_t at = 0; at < text.size(); at += 512)
            run.scripted.feed(text.substr(at, 512));
        run.scripted.feed("\x1a");
        run.scripted.feed("after");
        ascii_upload(run.door);
        EXPECT_EQ(text_bytes(run.door.text), text + "\n");
        EXPECT_EQ(check_invariants(run.door.text, run.door.cursor), "");
        size_t previous = 0;
        for (const std::string& counter : c.counters) {
            const size_t at = run.scripted.sent().find(counter, previous);
            EXPECT_NE(at, std::string::npos) << counter;
            previous = at;
        }
        EXPECT_EQ(run.scripted.sent().find(std::to_string(c.counters.size()) + "k"), std::string::npos);
        EXPECT_EQ(run.row_text(2), " ASCII upload active (press CTRL-Z to deactivate) : " + c.last_counter);
        EXPECT_NE(run.scripted.sent().find("\a\a\a"), std::string::npos);
        EXPECT_EQ(kit_get_key(run.door.kit, true), character_key('a')) << "the key after Ctrl-Z is the editor's";
    }
}

TEST_F(Upload, AnsiCodesAreStoredAsTheyCameAndDelBytesDropped)
{
    fixture.set_text("|\r\n");
    fixture.scripted.feed("\x1b[1;31mRed\x1b[0m\x7f\x1b[A\r\n\x1a");
    fixture.scripted.feed("\x1b[A");
    ascii_upload(fixture.door);
    EXPECT_EQ(fixture.marked_text(), "|\x1b[1;31mRed\x1b[0m\x1b[A\r\n\r\n");
    EXPECT_EQ(kit_get_key(fixture.door.kit, true), Key::up)
        << "after the upload the caller's keys are keys again";
}

TEST_F(Upload, ControlStringsAndStrayControlsAreNotStored)
{
    fixture.set_text("|\r\n");
    fixture.scripted.feed("\x1b]52;c;SGk=\x07Hi\x0e\x0c\x1bP1$qm\x1b\\\x1b[1mthere\x05\r\n\x1a");
    ascii_upload(fixture.door);
    EXPECT_EQ(fixture.marked_text(), "|Hi\x1b[1mthere\r\n\r\n");
}

TEST_F(Upload, GoesInAtTheCursorAndShowsTheLinesBelow)
{
    fixture.set_text("first\r\n|last\r\n");
    fixture.scripted.feed("one\r\ntwo\r\n\x1a");
    ascii_upload(fixture.door);
    EXPECT_EQ(fixture.marked_text(), "first\r\n|one\r\ntwo\r\nlast\r\n");
    // Redrawn from the cursor's line down.
    EXPECT_EQ(fixture.row_text(4), "one");
    EXPECT_EQ(fixture.row_text(5), "two");
    EXPECT_EQ(fixture.row_text(6), "last");
}

TEST_F(Upload, LongLinesGetMarksAndLoneCrBecomesAHardReturn)
{
    const std::string hundred(100, 'h');
    fixture.scripted.feed(hundred + "\r\nold\rmac\x1a");
    ascii_upload(fixture.door);
    EXPECT_EQ(text_bytes(fixture.door.text),
              std::string(78, 'h') + "\xff" + std::string(22, 'h') + "\r\nold\r\nmac\n");
    EXPECT_EQ(fixture.row_text(3), std::string(78, 'h') + "\xfa");
    EXPECT_EQ(fixture.row_text(4), std::string(22, 'h'));
}

TEST_F(Upload, AFullTextEndsItAndTheRestIsTyping)
{
    DoorFixture small{DoorFixtureOptions{.local = false, .max_lines = 5}}; // 405 text bytes
    std::string lines;
    for (int i = 0; i < 10; ++i)
        lines += "line " + std::to_string(i) + " " + std::string(60, 'w') + "\r\n";
    small.scripted.feed(lines + "\x1a");
    small.scripted.pause(5000); // the caller stays on line while the door says what was left out
    ascii_upload(small.door);
    EXPECT_EQ(check_invariants(small.door.text, small.door.cursor), "");
    // The sixth line did not fit, and the upload had more to come than the text took.
    EXPECT_EQ(small.row_text(2), " The message is full: more than 1 line of the upload was left out.");
    EXPECT_EQ(small.door.text.line_count(), 5);
    // Four lines of 67 characters and the fifth without its hard return (a sixth line).
    const size_t line = 69;
    EXPECT_EQ(text_bytes(small.door.text), lines.substr(0, 4 * line) + lines.substr(4 * line, 67) + "\n");
    // The room was 404 bytes: the upload stopped there and the rest is left for the editor.
    EXPECT_EQ(kit_get_key(small.door.kit, true), character_key(static_cast<uint8_t>(lines[404])));
    EXPECT_NE(sent_at(small, "\a\a\a"), std::string::npos);
}

} // namespace
